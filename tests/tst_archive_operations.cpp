// What the Archives tab does to an archive besides restoring it: the right
// click menu, deletion with the client password, verification, and what the
// user is told; checked by the bytes the service received.

#include "ClientPassword.h"
#include "DialogAnswers.h"
#include "MessageChannel.h"
#include "ServiceQueues.h"
#include "ServiceRequests.h"
#include "ExchangeLockHolder.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestRecords.h"
#include "TestScenarios.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <QWindow>
#include <algorithm>
#include <boost/interprocess/sync/scoped_lock.hpp>
#include <thread>
#include <atomic>

#include <functional>

#include <boost/interprocess/sync/named_mutex.hpp>

using hvsim::Fault;
Q_DECLARE_METATYPE(hvsim::Fault)

namespace {

using TestRecords::archive;
using TestRecords::localArchive;

const char password[] = "correct horse";
const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");

bool exchangeLockIsFree()
{
    return ExchangeLockHolder::lockIsFree();
}

// An operation on the chosen repository archive, as the user starts it
// from the menu.
enum class Operation
{
    Delete,
    Verify,
    Restore,
};

// How the list changes while the operation's first question is open.
enum class ListChange
{
    // Archive 100 leaves: the Id column narrows from three to two.
    WidestLeaves,
    // Archive 1000 comes: the column widens to four.
    WiderComes,
    // Archives 12 and 100 leave: the chosen one is gone.
    ChosenLeaves,
};

} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(ListChange)

class TestArchiveOperations : public GuiTestBase
{
    Q_OBJECT

private:
    std::string hash = *ClientPassword::hash(password);

    // Archives 7, 12 and 100: the Id cell of 12 reads " 12".
    void startClientServer()
    {
        hvsim::Scenario s = TestScenarios::clientServer();
        s.passwordHash = hash;
        s.taskStepMs = -1;
        s.deletionDelayMs = 200;
        s.archives = {archive(7), archive(12), archive(100)};
        s.moduleHeaderLabels["postgresql"] = {"Database", "Size"};
        s.moduleResources["postgresql"] = {"inventory|12 MB", "timesheets|3 MB"};
        startService(s);
    }
    void startAutonomous()
    {
        hvsim::Scenario s = TestScenarios::autonomous();
        s.taskStepMs = -1;
        s.autonomousArchives = {localArchive("a-1"), localArchive("a-3")};
        startService(s);
    }
    QStringList seen()
    {
        QStringList texts;
        for (const ModalDriver::Seen& s : driver().seen())
            texts << s.className + QStringLiteral(": ") + s.text;
        return texts;
    }
    QStringList shownIds()
    {
        QStringList ids;
        QAbstractItemModel* model = archivesTable()->model();
        for (int row = 0; model && row < model->rowCount(); ++row)
            ids << model->index(row, 0).data().toString();
        return ids;
    }
    // `user` presses Cancel on the busy indicator as soon as it shows;
    // `gaveUp` says that it did.
    void giveUpWhenBusy(QTimer& user, bool& gaveUp)
    {
        connect(&user, &QTimer::timeout, this, [&gaveUp] {
            QWidget* busy = busyIndicator();
            if (!gaveUp && busy)
                gaveUp = ModalDriver::press(busy, QStringLiteral("Cancel"));
        });
        user.start(20);
    }

    // The Id cells as the list gave them, with the blanks that align them:
    // the archive's name in the requests.
    QStringList storedIds()
    {
        QStringList ids;
        QAbstractItemModel* model = archivesTable()->model();
        for (int row = 0; model && row < model->rowCount(); ++row)
            ids << model->index(row, 0).data(Qt::UserRole).toString();
        return ids;
    }

    QStringList operationRequests()
    {
        QStringList sent = requestsStartingWith("DELETE");
        sent += requestsStartingWith("VERIFY");
        sent += requestsStartingWith("RESTORE");
        return sent;
    }

    // Starts `operation` on the chosen archive from the menu and answers
    // every dialog it opens as a user going ahead would: the password, yes
    // to the question, deployment, the directory `target`. `meanwhile` runs
    // while the first of them (the password prompt, or the question of a
    // verification) is open, before it is answered.
    void runOperation(Operation operation, const QString& target, const std::function<void()>& meanwhile)
    {
        const auto typePassword = DialogAnswers::typePassword(QString::fromLatin1(password));
        const auto pressOk = [](QWidget* dialog) { ModalDriver::press(dialog, QStringLiteral("OK")); };
        const std::function<void(QWidget*)> first = operation == Operation::Verify ? pressOk : typePassword;
        driver().handleNext([meanwhile, first](QWidget* dialog) {
            meanwhile();
            first(dialog);
        });
        QString action;
        switch (operation) {
        case Operation::Delete:
            driver().answer(QStringLiteral("OK"));
            action = QStringLiteral("actionDelete");
            break;
        case Operation::Verify:
            action = QStringLiteral("actionVerify");
            break;
        case Operation::Restore:
            driver().answer(QStringLiteral("Close")); // what will be restored
            driver().answer(QStringLiteral("Yes"));   // with deployment
            driver().handleNext(DialogAnswers::chooseDirectory(target));
            driver().answer(QStringLiteral("Close")); // the service's answer
            action = QStringLiteral("actionRestore");
            break;
        }
        QVERIFY(waitForAction(action));
        QVERIFY(triggerAction(action));
    }

    // The request `operation` sends for the archive whose Id cell reads
    // `cell` when it is sent.
    QString requestFor(Operation operation, const QString& cell, const QString& target) const
    {
        const QString hashText = QString::fromStdString(hash);
        switch (operation) {
        case Operation::Delete:
            return QStringLiteral("DELETE ARCHIVE ID:") + cell.trimmed() + QStringLiteral(":PWD_SEPARATE:") +
                   hashText;
        case Operation::Verify:
            return QStringLiteral("VERIFY RECORD ID: ") + cell.trimmed();
        case Operation::Restore:
            return QStringLiteral("RESTORE ARCHIVES CHAIN:") + hashText + QStringLiteral(":PWD_SEPARATE:") +
                   target + QStringLiteral(":SEPARATE:") + cell + QLatin1Char(' ');
        }
        return QString();
    }

private slots:
    void contextMenu_data()
    {
        QTest::addColumn<bool>("autonomous");
        QTest::addColumn<bool>("rowChosen");
        QTest::addColumn<QStringList>("entries");
        const QStringList four{"&Urgent backup", "&Restore", "&Delete", "Re&load"};
        QTest::newRow("client-server") << false << true << (QStringList(four) << "&Verify");
        QTest::newRow("client-server, no row") << false << false << (QStringList(four) << "&Verify");
        QTest::newRow("autonomous") << true << true << four;
    }

    // A right click, on a row or beside the rows, opens the menu; it is gone
    // once it closed.
    void contextMenu()
    {
        QFETCH(bool, autonomous);
        QFETCH(bool, rowChosen);
        QFETCH(QStringList, entries);
        autonomous ? startAutonomous() : startClientServer();
        QVERIFY(waitForArchiveRows(2));
        if (rowChosen)
            archivesTable()->selectRow(0);
        else
            archivesTable()->clearSelection();
        const int menusBefore = window().findChildren<QMenu*>().size();
        emit archivesTable()->customContextMenuRequested(QPoint(5, 5));
        QMenu* menu = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
            5000));
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        QCOMPARE(texts, entries);
        QPointer<QMenu> closing(menu);
        menu->close();
        QTRY_VERIFY(closing.isNull());
        QCOMPARE(window().findChildren<QMenu*>().size(), menusBefore);
    }

    // Archive 12 under its padded Id cell goes out as plain 12 with the
    // hash; the queued deletion shows nothing and the archive leaves the
    // table a little later.
    void deleteWithThePassword()
    {
        startClientServer();
        QVERIFY(selectArchive(QStringLiteral("12")));
        QVERIFY(waitForAction(QStringLiteral("actionDelete")));
        driver().clear();
        driver().handleNext(DialogAnswers::typePassword(QString::fromLatin1(password)));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionDelete")));
        QCOMPARE(hash.size(), std::size_t(34));
        QCOMPARE(operationRequests(), QStringList{QStringLiteral("DELETE ARCHIVE ID:12:PWD_SEPARATE:") +
                                                  QString::fromStdString(hash)});
        QCOMPARE(seen().mid(1), QStringList{QStringLiteral("DialogYesNo: Delete archive record id 12?")});
        QTRY_VERIFY(exchangeLockIsFree());
        QTRY_COMPARE(shownIds(), (QStringList{"7", "100"}));
    }

    // Without the password nothing is asked or sent; with a wrong one the
    // deletion question never comes.
    void deleteRefusedBeforeTheQuestion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("prompt cancelled")
            << QString() << QStringList{"DialogInfo: You must provide password to delete operation"};
        QTest::newRow("wrong password") << "not it" << QStringList{"DialogInfo: Wrong password"};
    }

    void deleteRefusedBeforeTheQuestion()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, told);
        startClientServer();
        QVERIFY(selectArchive(QStringLiteral("12")));
        QVERIFY(waitForAction(QStringLiteral("actionDelete")));
        driver().clear();
        service().clearRequests();
        if (typed.isEmpty())
            driver().answer(QStringLiteral("Cancel"));
        else
            driver().handleNext(DialogAnswers::typePassword(typed));
        QVERIFY(triggerAction(QStringLiteral("actionDelete")));
        QCOMPARE(seen().mid(1), told);
        QCOMPARE(operationRequests(), QStringList());
        // A cancelled prompt takes no lock: no password check was made.
        QCOMPARE(requestsStartingWith("CLIENT PASSWORD:").size(), typed.isEmpty() ? 0 : 1);
        QTRY_VERIFY(exchangeLockIsFree());
    }

    void answers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("told");
        const QString del = QStringLiteral("actionDelete");
        const QString verify = QStringLiteral("actionVerify");
        QTest::newRow("deletion queued, more text")
            << del
            << "DELETE ARCHIVE ID:" << Fault::reply("DELETE ARCHIVE REQUEST IS IN THE QUEUE NOW. TASK 9")
            << QStringList();
        QTest::newRow("deletion refused")
            << del << "DELETE ARCHIVE ID:" << Fault::reply("ARCHIVE 12 IS LOCKED")
            << QStringList{"Error_Dialog: ARCHIVE 12 IS LOCKED"};
        QTest::newRow("deletion unanswered") << del << "DELETE ARCHIVE ID:" << Fault::noReply()
                                             << QStringList{"Error_Dialog: " + receiveFailure};
        QTest::newRow("verification queued")
            << verify << "VERIFY RECORD ID:" << Fault::reply("VERIFY TASK ADDED TO QUEUE") << QStringList();
        QTest::newRow("verification refused")
            << verify << "VERIFY RECORD ID:" << Fault::reply("NO SUCH RECORD")
            << QStringList{"Error_Dialog: NO SUCH RECORD"};
    }

    // A queued request shows nothing; any other answer is shown as it came.
    void answers()
    {
        QFETCH(QString, action);
        QFETCH(QString, prefix);
        QFETCH(Fault, fault);
        QFETCH(QStringList, told);
        startClientServer();
        QVERIFY(selectArchive(QStringLiteral("12")));
        QVERIFY(waitForAction(action));
        service().setFault(prefix.toStdString(), fault);
        driver().clear();
        if (action == QLatin1String("actionDelete"))
            driver().handleNext(DialogAnswers::typePassword(QString::fromLatin1(password)));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(action));
        QStringList shown = seen();
        // The prompt and the question come first.
        shown = shown.mid(action == QLatin1String("actionDelete") ? 2 : 1);
        QCOMPARE(shown, told);
    }

    void verify_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("yes") << "OK" << QStringList{"VERIFY RECORD ID: 12"};
        QTest::newRow("no") << "Cancel" << QStringList();
    }

    void verify()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, sent);
        startClientServer();
        QVERIFY(selectArchive(QStringLiteral("12")));
        QVERIFY(waitForAction(QStringLiteral("actionVerify")));
        driver().clear();
        driver().answer(answer);
        QVERIFY(triggerAction(QStringLiteral("actionVerify")));
        QCOMPARE(seen().first(), QStringLiteral("DialogYesNo: Do you want to verify record id 12?"));
        QCOMPARE(operationRequests(), sent);
    }

    void deleteAutonomous()
    {
        startAutonomous();
        QVERIFY(selectArchive(QStringLiteral("a-3")));
        QVERIFY(waitForAction(QStringLiteral("actionDelete")));
        driver().clear();
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionDelete")));
        QCOMPARE(seen(), QStringList{"DialogYesNo: Delete archive record id a-3?"});
        QCOMPARE(operationRequests(), QStringList{"DELETE AUTONOMOUS ARCHIVE ID:a-3"});
        QTRY_VERIFY(exchangeLockIsFree());
    }

    // Deleting an archive others build on names them, and Enter then
    // cancels; a deletion that breaks no chain asks as before, Ok first.
    void deletionQuestion_data()
    {
        QTest::addColumn<bool>("autonomous");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QStringList>("sentOnEnter");
        const QString pwd = QStringLiteral(":PWD_SEPARATE:") + QString::fromStdString(hash);
        QTest::newRow("the base of a chain")
            << false << "7"
            << "Archives 12, 100 refer to archive 7 and cannot be restored without it\n"
               "Delete archive record id 7?"
            << "Cancel" << QStringList();
        QTest::newRow("inside a chain")
            << false << "12"
            << "Archives 100 refer to archive 12 and cannot be restored without it\n"
               "Delete archive record id 12?"
            << "Cancel" << QStringList();
        QTest::newRow("the end of a chain") << false << "100" << "Delete archive record id 100?" << "OK"
                                            << QStringList{"DELETE ARCHIVE ID:100" + pwd};
        QTest::newRow("autonomous: the base")
            << true << "a-1"
            << "Archives a-3, a-5 refer to archive a-1 and cannot be restored without it\n"
               "Delete archive record id a-1?"
            << "Cancel" << QStringList();
        QTest::newRow("autonomous: the end") << true << "a-5" << "Delete archive record id a-5?" << "OK"
                                             << QStringList{"DELETE AUTONOMOUS ARCHIVE ID:a-5"};
    }
    void deletionQuestion()
    {
        QFETCH(bool, autonomous);
        QFETCH(QString, archive);
        QFETCH(QString, question);
        QFETCH(QString, defaultButton);
        QFETCH(QStringList, sentOnEnter);
        if (autonomous) {
            hvsim::Scenario s = TestScenarios::autonomous();
            s.taskStepMs = -1;
            s.autonomousArchives = {localArchive("a-1"), localArchive("a-3", "incremental"),
                                    localArchive("a-5", "incremental"), localArchive("a-9")};
            s.autonomousArchives[1].reference_ = "a-1";
            s.autonomousArchives[2].reference_ = "a-3";
            startService(s);
        } else {
            hvsim::Scenario s = TestScenarios::clientServer();
            s.passwordHash = hash;
            s.taskStepMs = -1;
            s.archives = {TestRecords::archive(7), TestRecords::archive(12, 7, "incremental"),
                          TestRecords::archive(100, 12, "incremental"), TestRecords::archive(5)};
            startService(s);
        }
        QVERIFY(selectArchive(archive));
        QVERIFY(waitForAction(QStringLiteral("actionDelete")));
        driver().clear();
        service().clearRequests();
        if (!autonomous)
            driver().handleNext(DialogAnswers::typePassword(QString::fromLatin1(password)));
        QString defaulted;
        bool closedByEnter = false;
        driver().handleNext([&](QWidget* dialog) {
            for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) {
                if (qobject_cast<QPushButton*>(button)->isDefault())
                    defaulted += button->text().remove(QLatin1Char('&'));
            }
            DialogAnswers::pressEnter(dialog);
            closedByEnter = !dialog->isVisible();
            if (!closedByEnter)
                ModalDriver::press(dialog, QStringLiteral("Cancel"));
        });
        QVERIFY(triggerAction(QStringLiteral("actionDelete")));
        QCOMPARE(seen().mid(autonomous ? 0 : 1).first(), QStringLiteral("DialogYesNo: ") + question);
        QCOMPARE(defaulted, defaultButton);
        QVERIFY(closedByEnter);
        QCOMPARE(operationRequests(), sentOnEnter);
    }

    // A queued request says so in the status bar; a deletion is told done
    // once a list comes without the archive. A refusal is told only in its
    // dialog.
    void statusBarWords_data()
    {
        QTest::addColumn<bool>("autonomous");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("queued");
        QTest::addColumn<QString>("done");
        QTest::newRow("deletion") << false << "actionDelete" << "" << "Archive 12 is queued for deletion."
                                  << "Archive 12 was deleted.";
        QTest::newRow("autonomous deletion") << true << "actionDelete" << ""
                                             << "Archive a-3 is queued for deletion."
                                             << "Archive a-3 was deleted.";
        QTest::newRow("verification") << false << "actionVerify" << ""
                                      << "Archive 12 is queued for verification." << "";
        QTest::newRow("deletion refused")
            << false << "actionDelete" << "ARCHIVE 12 IS LOCKED" << "" << "";
    }
    void statusBarWords()
    {
        QFETCH(bool, autonomous);
        QFETCH(QString, action);
        QFETCH(QString, refusal);
        QFETCH(QString, queued);
        QFETCH(QString, done);
        if (autonomous) {
            hvsim::Scenario s = TestScenarios::autonomous();
            s.taskStepMs = 20;
            s.autonomousArchives = {localArchive("a-1"), localArchive("a-3")};
            startService(s);
        } else {
            startClientServer();
        }
        const QString archive = autonomous ? QStringLiteral("a-3") : QStringLiteral("12");
        QVERIFY(selectArchive(archive));
        QVERIFY(waitForAction(action));
        if (!refusal.isEmpty())
            service().setFault(action == QLatin1String("actionDelete") ? "DELETE" : "VERIFY",
                               Fault::reply(refusal.toStdString()));
        if (!autonomous && action == QLatin1String("actionDelete"))
            driver().handleNext(DialogAnswers::typePassword(QString::fromLatin1(password)));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(action));
        QStatusBar* bar = window().statusBar();
        QCOMPARE(bar->currentMessage(), queued);
        if (!done.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(bar->currentMessage(), done, 10000);
            QVERIFY(!shownIds().contains(archive));
        }
    }

    // The archive is the one chosen before the question; one that left the
    // table meanwhile is not asked for by its old id.
    void anArchiveGoneWhileAskedIsKept()
    {
        startClientServer();
        QVERIFY(selectArchive(QStringLiteral("12")));
        QVERIFY(waitForAction(QStringLiteral("actionVerify")));
        driver().clear();
        bool gone = false;
        driver().handleNext([this, &gone](QWidget* question) {
            service().changeScenario([](hvsim::Scenario& s) { s.archives.erase(s.archives.begin() + 1); });
            gone = QTest::qWaitFor([this] { return shownIds().size() == 2; }, 5000);
            ModalDriver::press(question, QStringLiteral("OK"));
        });
        QVERIFY(triggerAction(QStringLiteral("actionVerify")));
        QVERIFY(gone);
        QCOMPARE(operationRequests(), QStringList());
        QCOMPARE(seen().mid(1), QStringList{"DialogInfo: Can't find record ID: 12"});
    }

    void paddingChangeWhileAsked_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<ListChange>("change");
        // The Id cells as stored once the table is rebuilt meanwhile.
        QTest::addColumn<QStringList>("storedMeanwhile");
        // The Id cell of archive 12 when the request goes; null: nothing goes.
        QTest::addColumn<QString>("sentCell");

        const QStringList narrower{" 7", "12"};
        const QStringList wider{"   7", "  12", " 100", "1000"};
        const QStringList without12{"7"};
        const struct
        {
            const char* name;
            Operation operation;
        } operations[] = {
            {"delete", Operation::Delete}, {"verify", Operation::Verify}, {"restore", Operation::Restore}};
        for (const auto& o : operations) {
            QTest::addRow("%s: the column narrows", o.name)
                << o.operation << ListChange::WidestLeaves << narrower << QStringLiteral("12");
            QTest::addRow("%s: the column widens", o.name)
                << o.operation << ListChange::WiderComes << wider << QStringLiteral("  12");
            QTest::addRow("%s: the archive leaves", o.name)
                << o.operation << ListChange::ChosenLeaves << without12 << QString();
        }
    }

    // Archive 12 is chosen under its Id cell " 12" (shown "12"); while the operation's
    // first question is open the list changes and the table is rebuilt
    // with another padding. The archive is found by its number all the
    // same, and only one that really left is refused.
    void paddingChangeWhileAsked()
    {
        QFETCH(Operation, operation);
        QFETCH(ListChange, change);
        QFETCH(QStringList, storedMeanwhile);
        QFETCH(QString, sentCell);
        startClientServer();
        QTemporaryDir target;
        QVERIFY(selectArchive(QStringLiteral("12")));
        QCOMPARE(storedIds(), (QStringList{"  7", " 12", "100"}));
        QCOMPARE(shownIds(), (QStringList{"7", "12", "100"}));
        driver().clear();
        service().clearRequests();

        bool rebuilt = false;
        runOperation(operation, target.path(), [&] {
            service().changeScenario([change](hvsim::Scenario& s) {
                switch (change) {
                case ListChange::WidestLeaves:
                    s.archives.pop_back();
                    break;
                case ListChange::WiderComes:
                    s.archives.push_back(archive(1000));
                    break;
                case ListChange::ChosenLeaves:
                    s.archives.resize(1);
                    break;
                }
            });
            rebuilt = QTest::qWaitFor([&] { return storedIds() == storedMeanwhile; }, 5000);
        });
        QVERIFY(rebuilt);

        const QString gone = QStringLiteral("DialogInfo: Can't find record ID: 12");
        if (sentCell.isNull()) {
            QCOMPARE(operationRequests(), QStringList());
            QVERIFY2(seen().contains(gone), qPrintable(seen().join(QLatin1Char('|'))));
        } else {
            QCOMPARE(operationRequests(), QStringList{requestFor(operation, sentCell, target.path())});
            QVERIFY2(!seen().contains(gone), qPrintable(seen().join(QLatin1Char('|'))));
        }
        QTRY_VERIFY(exchangeLockIsFree());
    }

    void idsAbove32Bits_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("question");
        QTest::newRow("delete") << Operation::Delete << "DialogYesNo: Delete archive record id 4294967301?";
        QTest::newRow("verify") << Operation::Verify
                                << "DialogYesNo: Do you want to verify record id 4294967301?";
        QTest::newRow("restore") << Operation::Restore << QString();
    }

    // An id of 2^32 + 5 is asked about and sent as it is, not cut to 5 nor
    // dropped.
    void idsAbove32Bits()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, question);
        hvsim::Scenario s = TestScenarios::clientServer();
        s.passwordHash = hash;
        s.taskStepMs = -1;
        s.archives = {archive(5), archive(4294967301UL)};
        startService(s);
        QTemporaryDir target;
        QVERIFY(selectArchive(QStringLiteral("4294967301")));
        driver().clear();
        service().clearRequests();
        runOperation(operation, target.path(), [] {});
        QCOMPARE(operationRequests(),
                 QStringList{requestFor(operation, QStringLiteral("4294967301"), target.path())});
        if (!question.isNull())
            QVERIFY2(seen().contains(question), qPrintable(seen().join(QLatin1Char('|'))));
        // The service took it for that archive, not for archive 5.
        QVERIFY2(!seen().join(QLatin1Char('|')).contains(QLatin1String("NOT FOUND")),
                 qPrintable(seen().join(QLatin1Char('|'))));
        QTRY_VERIFY(exchangeLockIsFree());
    }

    // Without a chosen row there is nothing to ask about.
    void withoutARowNothingHappens()
    {
        startClientServer();
        QVERIFY(waitForArchiveRows(3));
        archivesTable()->clearSelection();
        archivesTable()->setCurrentIndex(QModelIndex());
        driver().clear();
        for (const char* slot : {"slotDeleteItemAR", "slotVerifyItemAR"})
            QVERIFY(QMetaObject::invokeMethod(tabWidget()->widget(MainWindow::Archives), slot));
        QVERIFY(waitForRefreshCycles(1));
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
        QCOMPARE(operationRequests(), QStringList());
    }

    void urgentBackup_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("tab");
        // The database is chosen in the module's resource list, the
        // directory in the client's browser, which starts at the module's
        // default resource.
        QTest::newRow("database from the resource list")
            << "PostgreSQL"
            << "Dialog_Module_Selector"
            << QStringList{"URGENT BACKUP:postgresql:SEPARATE:timesheets:SEPARATE:nocrypt:SEPARATE:1"}
            << int(MainWindow::Tasks);
        QTest::newRow("directory from the browser")
            << "File system"
            << "DialogFileSelectorLocal"
            << QStringList{"URGENT BACKUP:filesystem:SEPARATE:/home/:SEPARATE:nocrypt:SEPARATE:1"}
            << int(MainWindow::Tasks);
        QTest::newRow("cancelled") << "File system" << QString() << QStringList()
                                   << int(MainWindow::Archives);
    }

    // Action > Urgent backup: the dialog over the window's connection, the
    // resource chosen with "...", the request as sent, then the Tasks tab.
    void urgentBackup()
    {
        QFETCH(QString, module);
        QFETCH(QString, chooser);
        QFETCH(QStringList, sent);
        QFETCH(int, tab);
        startClientServer();
        QVERIFY(waitForArchiveRows(3));
        QVERIFY(waitForAction(QStringLiteral("actionAdd")));
        driver().clear();
        QString chooserSeen;
        driver().handleNext([&](QWidget* dialog) {
            if (chooser.isEmpty()) {
                ModalDriver::press(dialog, QStringLiteral("Cancel"));
                return;
            }
            dialog->findChild<QComboBox*>(QStringLiteral("comboResourceType"))->setCurrentText(module);
            // The chooser runs inside this click and is answered below.
            dialog->findChild<QPushButton*>(QStringLiteral("pushSelectResource"))->click();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        if (!chooser.isEmpty()) {
            driver().handleNext([&chooserSeen](QWidget* dialog) {
                chooserSeen = QString::fromLatin1(dialog->metaObject()->className());
                // The second database; the browser as it opened.
                if (auto* table = dialog->findChild<QTableView*>(QStringLiteral("tableView")))
                    table->selectRow(1);
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
        }
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        QCOMPARE(chooserSeen, chooser);
        QCOMPARE(requestsStartingWith("URGENT BACKUP:"), sent);
        QCOMPARE(currentTab(), tab);
        QTRY_VERIFY(exchangeLockIsFree());
    }

    // The user gives up on a verification whose answer is slow: the window
    // is free at once and the status bar says the request went out, but
    // the lock stays with this window until the late answer has come and
    // been dropped, so that neither the refresh nor the next operation
    // takes it for its own.
    void aGivenUpExchangeKeepsTheLockUntilItsAnswer()
    {
        startClientServer();
        QVERIFY(selectArchive(QStringLiteral("12")));
        QVERIFY(waitForAction(QStringLiteral("actionVerify")));
        const QStringList ids = shownIds();
        service().setFault("VERIFY RECORD ID:", hvsim::Fault::delay(1000, 1));
        driver().clear();
        driver().answer(QStringLiteral("OK"));
        // The busy indicator, which the driver leaves alone, given up as
        // soon as it shows.
        bool gaveUp = false;
        QTimer user;
        giveUpWhenBusy(user, gaveUp);
        QVERIFY(triggerAction(QStringLiteral("actionVerify")));
        user.stop();
        QVERIFY(gaveUp);
        QCOMPARE(seen(), QStringList{"DialogYesNo: Do you want to verify record id 12?"});
        QCOMPARE(window().statusBar()->currentMessage(),
                 QStringLiteral("The request was sent; its answer was not awaited."));
        QCOMPARE(operationRequests(), QStringList{"VERIFY RECORD ID: 12"});
        QVERIFY(!exchangeLockIsFree());

        // The late answer comes, and goes with the lock.
        QTRY_VERIFY_WITH_TIMEOUT(exchangeLockIsFree(), 15000);
        QCOMPARE(service().pendingReplies(), std::size_t(0));
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(seen().size(), 1);
        QCOMPARE(shownIds(), ids);

        // The next verification gets an answer of its own.
        driver().clear();
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionVerify")));
        QCOMPARE(operationRequests(), (QStringList{"VERIFY RECORD ID: 12", "VERIFY RECORD ID: 12"}));
        QVERIFY2(!seen().contains(QStringLiteral("Error_Dialog: ") + receiveFailure), qPrintable(seen().join('|')));
        QVERIFY(waitForRefreshCycles(2));
        QTRY_VERIFY(exchangeLockIsFree());
    }

    // Another manager: on a thread of its own it waits for the lock, greets
    // the service and says what it got back.
    static std::string greetAsAnotherManager()
    {
        boost::interprocess::named_mutex mutex(boost::interprocess::open_only, SystemLayout::mutexName().c_str());
        boost::interprocess::scoped_lock<boost::interprocess::named_mutex> lock(mutex);
        ServiceQueues queues;
        std::string error;
        if (!queues.open(error))
            return "no queues: " + error;
        std::string reply;
        const MessageChannel::Result result = MessageChannel(queues.receiveQueue(), queues.sendQueue())
                                                  .request(ServiceRequests::greeting(), reply,
                                                           MessageChannel::newDeadline());
        return result == MessageChannel::Result::Ok ? reply : "no answer";
    }

    // Each operation given up after its request is out, its answer slow:
    // the service has the whole request (its follow-up too), another
    // manager that waits for the lock meanwhile gets its own greeting
    // answered, and so do this window's refresh and its next operation.
    void aGivenUpOperationLeavesEveryoneTheirOwnAnswers_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("following");
        QTest::newRow("verify") << int(Operation::Verify) << "VERIFY RECORD ID:" << 0;
        QTest::newRow("delete") << int(Operation::Delete) << "DELETE ARCHIVE ID:" << 0;
        QTest::newRow("restore") << int(Operation::Restore) << "RESTORE ARCHIVES CHAIN:" << 1;
    }
    void aGivenUpOperationLeavesEveryoneTheirOwnAnswers()
    {
        QFETCH(int, operation);
        QFETCH(QString, command);
        QFETCH(int, following);
        startClientServer();
        QVERIFY(selectArchive(QStringLiteral("12")));
        const QStringList ids = shownIds();
        QTemporaryDir target;
        service().setFault(command.toStdString(), hvsim::Fault::delay(1500, 1));
        driver().clear();
        service().clearRequests();
        bool gaveUp = false;
        QTimer user;
        giveUpWhenBusy(user, gaveUp);
        runOperation(static_cast<Operation>(operation), target.path(), [] {});
        user.stop();
        QVERIFY(gaveUp);
        QCOMPARE(window().statusBar()->currentMessage(),
                 QStringLiteral("The request was sent; its answer was not awaited."));
        QVERIFY2(!seen().join('|').contains(QStringLiteral("Error_Dialog")), qPrintable(seen().join('|')));

        std::atomic<bool> greeted{false};
        std::string otherReply;
        std::thread other([&] {
            otherReply = greetAsAnotherManager();
            greeted = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(greeted, 20000);
        other.join();
        QCOMPARE(otherReply, std::string("ok"));

        const std::vector<hvsim::RecordedRequest> requests = service().requests();
        const hvsim::RecordedRequest* sent = firstStartingWith(requests, command.toStdString().c_str());
        QVERIFY(sent);
        QCOMPARE(int(sent->following.size()), following);
        QCOMPARE(requestsStartingWith(requests, command.toStdString().c_str()).size(), 1);

        // The window's own cycles and operations go on with their own answers.
        driver().clear();
        QVERIFY(waitForRefreshCycles(3));
        // The deletion was carried out all the same.
        QStringList left = ids;
        if (static_cast<Operation>(operation) == Operation::Delete)
            left.erase(std::remove_if(left.begin(), left.end(),
                                      [](const QString& id) { return id.trimmed() == QLatin1String("12"); }),
                       left.end());
        QTRY_COMPARE(shownIds(), left);
        QVERIFY(selectArchive(QStringLiteral("7")));
        QVERIFY(waitForAction(QStringLiteral("actionVerify")));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionVerify")));
        QCOMPARE(seen(), QStringList{"DialogYesNo: Do you want to verify record id 7?"});
        QTRY_VERIFY(exchangeLockIsFree());
    }

    // The restore's prompt, questions, chooser and answer are all read
    // with the lock free: another program takes it and gives it back while
    // each is open. The request still goes, for the archive chosen.
    void restoreDialogsLeaveTheLockFree()
    {
        startClientServer();
        QVERIFY(selectArchive(QStringLiteral("12")));
        QVERIFY(waitForAction(QStringLiteral("actionRestore")));
        QTemporaryDir target;
        driver().clear();
        service().clearRequests();
        QStringList openUnderTheLock;
        const auto lockFree = [this, &openUnderTheLock](const std::function<void(QWidget*)>& answer) {
            return [this, &openUnderTheLock, answer](QWidget* dialog) {
                // Another program gets the lock within moments (between the
                // refresh's cycles), however long the dialog stays open.
                if (!QTest::qWaitFor([] { return ExchangeLockHolder::lockIsFree(); }, 5000))
                    openUnderTheLock << QString::fromLatin1(dialog->metaObject()->className());
                answer(dialog);
            };
        };
        const auto press = [](const QString& button) {
            return [button](QWidget* dialog) { ModalDriver::press(dialog, button); };
        };
        driver().handleNext(lockFree(DialogAnswers::typePassword(QString::fromLatin1(password))));
        driver().handleNext(lockFree(press(QStringLiteral("Close")))); // what will be restored
        driver().handleNext(lockFree(press(QStringLiteral("Yes"))));   // with deployment
        driver().handleNext(lockFree(DialogAnswers::chooseDirectory(target.path())));
        driver().handleNext(lockFree(press(QStringLiteral("Close")))); // the service's answer
        QVERIFY(triggerAction(QStringLiteral("actionRestore")));
        QCOMPARE(driver().seen().size(), 5);
        QCOMPARE(openUnderTheLock, QStringList());
        QCOMPARE(operationRequests(), QStringList{requestFor(Operation::Restore, QStringLiteral(" 12"), target.path())});
    }

    // The window closed (from its title bar) while an operation waits for a
    // slow answer: the exit question comes; yes gives the wait up and the
    // window closes, no goes on waiting for the answer.
    void aCloseDuringTheWaitAsksFirst_data()
    {
        QTest::addColumn<bool>("exit");
        QTest::newRow("exit") << true;
        QTest::newRow("stay") << false;
    }
    void aCloseDuringTheWaitAsksFirst()
    {
        QFETCH(bool, exit);
        startClientServer();
        QVERIFY(showWindow());
        QVERIFY(selectArchive(QStringLiteral("12")));
        QVERIFY(waitForAction(QStringLiteral("actionVerify")));
        // Slow, but within the deadline (2 s, counted from a clock of whole
        // seconds: at least 1 s), so that the answer awaited comes.
        service().setFault("VERIFY RECORD ID:", hvsim::Fault::delay(800, 1));
        driver().clear();
        service().clearRequests();
        driver().answer(QStringLiteral("OK"));
        driver().answer(exit ? QStringLiteral("OK") : QStringLiteral("Cancel"));
        bool closed = false;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [this, &closed] {
            if (!closed && busyIndicator()) {
                closed = true;
                // As the window manager's close button does.
                window().windowHandle()->close();
            }
        });
        user.start(20);
        QVERIFY(triggerAction(QStringLiteral("actionVerify")));
        user.stop();
        QVERIFY(closed);
        QVERIFY2(seen() == (QStringList{"DialogYesNo: Do you want to verify record id 12?",
                                        "DialogYesNo: Do you want to exit?"}),
                 qPrintable(seen().join('|')));
        QCOMPARE(operationRequests(), QStringList{"VERIFY RECORD ID: 12"});
        if (exit) {
            QTRY_VERIFY(!window().isVisible());
            // The late answer is still taken off the queue, then the lock goes.
            QTRY_VERIFY_WITH_TIMEOUT(exchangeLockIsFree(), 15000);
            QCOMPARE(seen().size(), 2);
        } else {
            QVERIFY(window().isVisible());
            // The answer was awaited: the bar tells the verification queued,
            // not a request whose answer nobody took.
            QCOMPARE(window().statusBar()->currentMessage(),
                     QStringLiteral("Archive 12 is queued for verification."));
            QTRY_VERIFY(exchangeLockIsFree());
        }
    }
};

QTEST_MAIN(TestArchiveOperations)
#include "tst_archive_operations.moc"
