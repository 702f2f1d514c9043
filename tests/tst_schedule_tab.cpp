// The Schedule tab: the rules of the global schedule as the service lists
// them, rebuilt only when the list changes, kept when a fetch breaks.

#include "ArchiveCodec.h"
#include "ExchangeLockHolder.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestRecords.h"
#include "TestScenarios.h"
#include "ToldTexts.h"
#include "global_rule_short_req.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <algorithm>

#include <boost/interprocess/sync/named_mutex.hpp>

using hvsim::Fault;
// Lets the data table of deleteAsksThenSends carry a Fault in a column of its own; the macro has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(hvsim::Fault)

namespace {

using TestRecords::rule;

// Compared as a whole string, character for character, so the wording here has to match what the
// window shows, spelling included.
const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");

bool exchangeLockIsFree()
{
    return ExchangeLockHolder::lockIsFree();
}

} // namespace

class TestScheduleTab : public GuiTestBase
{
    Q_OBJECT

private:
    QTableView* rulesTable() { return tableView(QStringLiteral("tableViewGlobalSchedule")); }
    // Reads the display text of a cell through the model, so it may be called only once the table
    // has one, which openScheduleTab ensures.
    QString shown(int row, int column)
    {
        QAbstractItemModel* model = rulesTable()->model();
        return model->data(model->index(row, column)).toString();
    }
    void startWithRules(std::vector<global_rule_short> rules)
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.rules = std::move(rules);
        startService(scenario);
    }
    // Succeeds only when the table has at least one row within five seconds, so a scenario with an
    // empty rule list would fail here. The model is tested first because the table can be without
    // one.
    bool openScheduleTab()
    {
        if (!showWindow())
            return false;
        tabWidget()->setCurrentIndex(MainWindow::Schedule);
        return QTest::qWaitFor(
            [this] { return rulesTable()->model() && rulesTable()->model()->rowCount() > 0; }, 5000);
    }

    // Selects the row whose Id reads `id`, as a click would.
    bool selectRule(const QString& id)
    {
        QAbstractItemModel* model = rulesTable()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Ids can be padded to line up in the column, so the cell is trimmed before it is
            // compared.
            if (shown(row, 0).trimmed() == id) {
                rulesTable()->selectRow(row);
                return true;
            }
        }
        return false;
    }
    // Gives one line for each dialog in the order they appeared, such as "DialogYesNo: Delete rule
    // id 12?", so that a single comparison checks kind, text and order.
    QStringList seenWithClass() const
    {
        QStringList texts;
        for (const ModalDriver::Seen& s : const_cast<TestScheduleTab*>(this)->driver().seen())
            texts << s.className + QStringLiteral(": ") + s.text;
        return texts;
    }
    // The context menu of the table, as a right click opens it.
    QMenu* openContextMenu()
    {
        // Emitting the signal stands in for the mouse event. The menu is looked up afterwards, so
        // this relies on the connected slot returning while the menu is still open.
        emit rulesTable()->customContextMenuRequested(QPoint(10, 10));
        QMenu* menu = nullptr;
        const bool opened = QTest::qWaitFor(
            [&menu] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu != nullptr;
            },
            5000);
        return opened ? menu : nullptr;
    }

private slots:
    void rulesInWords()
    {
        // The numbers are id, minute, month and weekday. The first rule has 999 as its minute and
        // the second as its month, so the "*" is expected in column 3 of one row and column 6 of
        // the other.
        startWithRules({rule(12, 999, 3, 0), rule(7, 30, 999, 7)});
        QVERIFY(openScheduleTab());
        QCOMPARE(rulesTable()->model()->rowCount(), 2);
        QVERIFY(!requestsStartingWith("GET RULE LIST").isEmpty());
        // Minute 999 is any minute; March; day 0 and day 7 are Sunday.
        QCOMPARE(shown(0, 3), QStringLiteral("*"));
        QCOMPARE(shown(0, 6), QStringLiteral("March"));
        QCOMPARE(shown(0, 7), QStringLiteral("Sunday"));
        QCOMPARE(shown(1, 6), QStringLiteral("*"));
        QCOMPARE(shown(1, 7), QStringLiteral("Sunday"));
        // Ids aligned to the last rule's own width: nothing wider.
        QCOMPARE(shown(0, 0), QStringLiteral("12"));
        QCOMPARE(shown(1, 0), QStringLiteral("7"));
    }

    // An idle tick leaves the table as it is: the selection survives.
    void anIdleTickKeepsTheSelection()
    {
        startWithRules({rule(1, 0, 1, 1), rule(2, 0, 2, 2), rule(3, 0, 3, 3)});
        QVERIFY(openScheduleTab());
        rulesTable()->selectRow(2);
        // A rebuild may show up as a model reset or as removed rows, so both are counted and their
        // sum must stay zero.
        QSignalSpy resets(rulesTable()->model(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(rulesTable()->model(), &QAbstractItemModel::rowsRemoved);
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(resets.count() + removed.count(), 0);
        QCOMPARE(rulesTable()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(rulesTable()->selectionModel()->selectedRows().first().row(), 2);
    }

    // A list that does not decode keeps the one shown, and says so.
    void aBrokenListKeepsTheOneShown()
    {
        startWithRules({rule(1, 0, 1, 1), rule(2, 0, 2, 2)});
        QVERIFY(openScheduleTab());
        service().setFault("GET RULE LIST", Fault::notAnArchive("this is not an archive", 1));
        QTRY_COMPARE(barText(), ToldTexts::unreadableAnswer());
        QCOMPARE(rulesTable()->model()->rowCount(), 2);
        QCOMPARE(shown(1, 6), QStringLiteral("February"));
    }

    // Each row gives the button pressed, whether a fault is set and which one, the requests
    // expected and the dialogs expected in order. The separate flag keeps the default Fault() of
    // the first two rows from being passed to the service.
    void deleteAsksThenSends_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("faulty");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("told");
        const QString question = QStringLiteral("DialogYesNo: Delete rule id 12?");
        const QStringList sent{QStringLiteral("DELETE RULE ID: 12")};
        QTest::newRow("yes") << "OK" << false << Fault() << sent
                             << QStringList{question, "DialogInfo: RULE TO DELETE UNDER REVIEW"};
        QTest::newRow("no") << "Cancel" << false << Fault() << QStringList() << QStringList{question};
        QTest::newRow("refused") << "OK" << true << Fault::reply("RULE ID NOT FOUND: 12") << sent
                                 << QStringList{question, "Error_Dialog: RULE ID NOT FOUND: 12"};
        QTest::newRow("no answer") << "OK" << true << Fault::noReply() << sent
                                   << QStringList{question, "Error_Dialog: " + receiveFailure};
    }

    // The rule asked about is the one selected, by its id; the service's
    // answer is shown as it came, as news when the deletion is under review
    // and as an error otherwise.
    void deleteAsksThenSends()
    {
        QFETCH(QString, answer);
        QFETCH(bool, faulty);
        QFETCH(Fault, fault);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, told);
        startWithRules({rule(7, 0, 1, 1), rule(12, 0, 2, 2), rule(30, 0, 3, 3)});
        QVERIFY(openScheduleTab());
        QVERIFY(selectRule(QStringLiteral("12")));
        QVERIFY(waitForAction(QStringLiteral("actionDelete")));
        if (faulty)
            service().setFault("DELETE RULE ID:", fault);
        driver().clear();
        driver().answer(answer);
        QVERIFY(triggerAction(QStringLiteral("actionDelete")));
        QCOMPARE(requestsStartingWith("DELETE RULE ID"), sent);
        QCOMPARE(seenWithClass(), told);
        QTRY_VERIFY(exchangeLockIsFree());
    }

    // While the question is open the refresh goes on; a rule that left the
    // schedule meanwhile is not asked for by its old id.
    void aRuleGoneWhileAskedIsKept()
    {
        startWithRules({rule(7, 0, 1, 1), rule(12, 0, 2, 2)});
        QVERIFY(openScheduleTab());
        QVERIFY(selectRule(QStringLiteral("12")));
        QVERIFY(waitForAction(QStringLiteral("actionDelete")));
        driver().clear();
        bool gone = false;
        // Runs while the question is open: it drops the last rule, which is 12, waits for the
        // table to shrink to one row and only then presses OK. The result goes into a flag because
        // a QVERIFY in here would leave only the lambda, not the test.
        driver().handleNext([this, &gone](QWidget* question) {
            service().changeScenario([](hvsim::Scenario& s) { s.rules.pop_back(); });
            gone = QTest::qWaitFor([this] { return rulesTable()->model()->rowCount() == 1; }, 5000);
            ModalDriver::press(question, QStringLiteral("OK"));
        });
        QVERIFY(triggerAction(QStringLiteral("actionDelete")));
        QVERIFY(gone);
        QCOMPARE(requestsStartingWith("DELETE RULE ID"), QStringList());
        // The question comes first, then a notice that names the missing rule.
        QCOMPARE(driver().seen().size(), 2);
        QCOMPARE(driver().seen().at(1).className, QStringLiteral("DialogInfo"));
        QVERIFY2(driver().seen().at(1).text.contains(QStringLiteral("12")),
                 qPrintable(driver().seen().at(1).text));
    }

    // Without a chosen row there is nothing to ask about.
    void deleteWithoutARowDoesNothing()
    {
        startWithRules({rule(7, 0, 1, 1)});
        QVERIFY(openScheduleTab());
        rulesTable()->clearSelection();
        rulesTable()->setCurrentIndex(QModelIndex());
        driver().clear();
        QVERIFY(QMetaObject::invokeMethod(tabWidget()->widget(MainWindow::Schedule), "slotDeleteItemGS"));
        QVERIFY(waitForRefreshCycles(1));
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
        QCOMPARE(requestsStartingWith("DELETE RULE ID"), QStringList());
    }

    // A right click offers Add, Delete and Reload; Reload rebuilds the table
    // even though the list did not change. The menu is gone once it closed.
    void contextMenu()
    {
        startWithRules({rule(7, 0, 1, 1), rule(12, 0, 2, 2)});
        QVERIFY(openScheduleTab());
        // Taken before the menu opens, as the baseline that shows whether a closed menu stays
        // behind as a child of the window.
        const int menusBefore = window().findChildren<QMenu*>().size();
        QMenu* menu = openContextMenu();
        QVERIFY(menu);
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        QCOMPARE(texts, (QStringList{"&Add", "&Delete", "Re&load"}));
        QSignalSpy resets(rulesTable()->model(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(rulesTable()->model(), &QAbstractItemModel::rowsRemoved);
        QPointer<QMenu> closing(menu);
        // Index 2 is Reload, as the comparison of texts above has established. Triggering an
        // action from code does not close the menu, hence the explicit close.
        menu->actions().at(2)->trigger();
        menu->close();
        QTRY_VERIFY(resets.count() + removed.count() > 0);
        QCOMPARE(rulesTable()->model()->rowCount(), 2);
        QTRY_VERIFY(closing.isNull());
        QCOMPARE(window().findChildren<QMenu*>().size(), menusBefore);
    }

    // The request dialog takes the lock for its request only: while the user
    // fills it in, the refresh goes on and another program may take the
    // lock and give it back; the request then follows its own greeting.
    void addRuleDialogLeavesTheLockFree()
    {
        startWithRules({rule(7, 0, 1, 1)});
        QVERIFY(openScheduleTab());
        QVERIFY(waitForAction(QStringLiteral("actionAdd")));
        bool lockFree = false;
        int greetingsWhileOpen = -1;
        bool takenByAnother = false;
        driver().handleNext([&](QWidget* dialog) {
            // Another program gets the lock within moments (between the
            // refresh's cycles) while the dialog is open.
            lockFree = QTest::qWaitFor([] { return ExchangeLockHolder::lockIsFree(); }, 5000);
            const int greetings = greetingsReceived();
            waitForRefreshPeriods(3);
            greetingsWhileOpen = greetingsReceived() - greetings;
            takenByAnother = QTest::qWaitFor([] { return ExchangeLockHolder::lockIsFree(); }, 5000);
            dialog->findChild<QLineEdit*>(QStringLiteral("lineName"))->setText(QStringLiteral("Nightly"));
            dialog->findChild<QLineEdit*>(QStringLiteral("lineResource"))->setText(QStringLiteral("/home"));
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("textComments"))
                ->setPlainText(QStringLiteral("Daily: /home, 5% max!"));
            service().clearRequests();
            // The comments as they will be sent, without their punctuation:
            // agreed.
            driver().answer(QStringLiteral("OK"));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        QVERIFY(lockFree);
        QVERIFY(takenByAnother);
        QVERIFY(greetingsWhileOpen > 0);
        QTRY_VERIFY(exchangeLockIsFree());

        const std::vector<hvsim::RecordedRequest> requests = service().requests();
        const auto add = std::find_if(requests.begin(), requests.end(), [](const hvsim::RecordedRequest& r) {
            return QByteArray::fromStdString(r.message).startsWith("ADD NEW RULE IN GS");
        });
        QVERIFY(add != requests.end() && add != requests.begin());
        QVERIFY(QByteArray::fromStdString((add - 1)->message).startsWith("HELLO:"));
        QCOMPARE(QByteArray::fromStdString(add->message), QByteArray("ADD NEW RULE IN GS\0", 19));
        QCOMPARE(add->following.size(), std::size_t(1));
        global_rule_short_req sent;
        QVERIFY(ArchiveCodec::decode(add->following[0], sent));
        QCOMPARE(sent.name, std::string("Nightly"));
        QCOMPARE(sent.comment, std::string("Daily home 5 max!"));
        QCOMPARE(driver().seen().size(), 3);
        QCOMPARE(driver().seen().at(1).className, QStringLiteral("DialogYesNo"));
        QCOMPARE(driver().seen().at(2).text,
                 QStringLiteral("REQUEST TO ADD NEW RULE IS SENT TO HALVANE SERVER ADMINISTRATOR"));
    }

    // In autonomous mode there is no global schedule: the tab is disabled,
    // has no model, and its slots do nothing.
    void autonomousModeHasNoSchedule()
    {
        startService(TestScenarios::autonomous());
        QVERIFY(showWindow());
        QVERIFY(!tabWidget()->isTabEnabled(MainWindow::Schedule));
        QVERIFY(!rulesTable()->model());
        service().clearRequests();
        for (const char* slot : {"slotAddItemGS", "slotDeleteItemGS", "slotReloadGS"})
            QVERIFY(QMetaObject::invokeMethod(tabWidget()->widget(MainWindow::Schedule), slot));
        emit rulesTable()->customContextMenuRequested(QPoint(10, 10));
        QVERIFY(waitForRefreshCycles(1));
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(requestsStartingWith("GET RULE LIST"), QStringList());
        QCOMPARE(requestsStartingWith("ADD NEW RULE"), QStringList());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output is included below,
// after the full definition.
QTEST_MAIN(TestScheduleTab)
#include "tst_schedule_tab.moc"
