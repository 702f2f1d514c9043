// The keys of a desktop program in the main window: F5 reloads the tab in
// front, Delete and Ctrl+S ask what the tab's Delete and Save ask, Ctrl+Q
// closes through the exit question; a key does nothing on a tab whose menu
// does not offer its action. Pressed on the window as a user presses them.

#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "TestRecords.h"
#include "TestScenarios.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

using TestRecords::archive;
using TestRecords::rule;
using TestRecords::task;

QByteArray scheduleRule(const char* name)
{
    return QByteArray("filesystem 0 5 * 2 0 /home i nocrypt - \"") + name + "\"\n";
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

const QString exitQuestion = QStringLiteral("DialogYesNo: Do you want to exit?");

} // namespace

class TestShortcuts : public GuiTestBase
{
    Q_OBJECT

private:
    QString etc() { return environment().root() + QStringLiteral("/etc"); }
    QString schedulePath() { return etc() + QStringLiteral("/halvane.lsf"); }
    // The list of the module the Local Restrictions tab shows first.
    QString restrictionsPath() { return etc() + QStringLiteral("/halvane_restriction.list.filesystem"); }
    QListView* restrictionList() { return child<QListView>(QStringLiteral("listViewLRL")); }

    // A service with archives 7 and 12, rule 7 and task 7; a local schedule
    // with one rule and a restriction list with one entry.
    void startEverything()
    {
        QVERIFY(QDir().mkpath(etc()));
        QVERIFY(writeFile(schedulePath(), scheduleRule("Weekly")));
        QVERIFY(writeFile(restrictionsPath(), "/home/tmp\n"));
        hvsim::Scenario s = TestScenarios::clientServer();
        s.taskStepMs = -1;
        s.archives = {archive(7), archive(12)};
        s.rules = {rule(7)};
        s.tasks = {task(7)};
        startService(s);
    }

    // The window on the screen and active, so that it gets the keys.
    bool showActiveWindow()
    {
        if (!showWindow())
            return false;
        QApplication::setActiveWindow(&window());
        return QTest::qWaitForWindowActive(&window());
    }

    // The view of a tab, which has the keyboard focus while the tab is in
    // front.
    QAbstractItemView* view(int tab)
    {
        switch (tab) {
        case MainWindow::Archives:
            return archivesTable();
        case MainWindow::Schedule:
            return tableView(QStringLiteral("tableViewGlobalSchedule"));
        case MainWindow::Tasks:
            return tableView(QStringLiteral("tableViewClientsTasks"));
        case MainWindow::LocalSchedule:
            return tableView(QStringLiteral("tableViewLocalSchedule"));
        default:
            return restrictionList();
        }
    }

    // What the tab shows: the ids of its rows, the names of the local
    // schedule's rules, the entries of the restriction list.
    QStringList shown(int tab)
    {
        const QAbstractItemModel* model = view(tab)->model();
        const int column = tab == MainWindow::LocalSchedule ? 10 : 0;
        QStringList texts;
        for (int row = 0; model && row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString().trimmed();
        return texts;
    }

    // What a tab shows changes at its source: the service's list or the
    // local file.
    void changeSource(int tab)
    {
        switch (tab) {
        case MainWindow::Archives:
            service().changeScenario([](hvsim::Scenario& s) { s.archives.push_back(archive(100)); });
            break;
        case MainWindow::Schedule:
            service().changeScenario([](hvsim::Scenario& s) { s.rules.push_back(rule(12)); });
            break;
        case MainWindow::Tasks:
            service().changeScenario([](hvsim::Scenario& s) { s.tasks.push_back(task(12)); });
            break;
        case MainWindow::LocalSchedule:
            QVERIFY(writeFile(schedulePath(), scheduleRule("Weekly") + scheduleRule("Daily")));
            break;
        default:
            QVERIFY(writeFile(restrictionsPath(), "/home/tmp\n/var/cache\n"));
            break;
        }
    }

    void press(const QString& keys)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
        QTest::keySequence(target, QKeySequence(keys));
    }

private slots:
    // With the refresh period an hour long, only the key reloads: the tab
    // shows its source when F5 is pressed, and again after the source
    // changed, asking the service each time.
    void reloadKey_data()
    {
        QTest::addColumn<int>("tab");
        // The request of the tab's list; empty for the local files.
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");

        QTest::newRow("Archives") << int(MainWindow::Archives) << "GET ARCHIVE LIST" << QStringList{"7", "12"}
                                  << QStringList{"7", "12", "100"};
        QTest::newRow("Schedule") << int(MainWindow::Schedule) << "GET RULE LIST" << QStringList{"7"}
                                  << QStringList{"7", "12"};
        QTest::newRow("Tasks") << int(MainWindow::Tasks) << "GET TASK LIST" << QStringList{"7"}
                               << QStringList{"7", "12"};
        QTest::newRow("Local Schedule") << int(MainWindow::LocalSchedule) << "" << QStringList{"Weekly"}
                                        << QStringList{"Weekly", "Daily"};
        QTest::newRow("Local Restrictions")
            << int(MainWindow::LocalRestrictions) << "" << QStringList{"/home/tmp"}
            << QStringList{"/home/tmp", "/var/cache"};
    }
    void reloadKey()
    {
        QFETCH(int, tab);
        QFETCH(QString, request);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        startEverything();
        SystemLayout::useRefreshIntervalForTests(60 * 60 * 1000);
        QVERIFY(showActiveWindow());
        tabWidget()->setCurrentIndex(tab);
        view(tab)->setFocus();
        service().clearRequests();

        press(QStringLiteral("F5"));
        QCOMPARE(shown(tab), before);
        changeSource(tab);
        press(QStringLiteral("F5"));
        QCOMPARE(shown(tab), after);

        if (!request.isEmpty())
            QCOMPARE(requestsStartingWith(request.toLatin1().constData()).size(), 2);
        QCOMPARE(seenDialogs(), QStringList());
    }

    // Each key on each tab: the question the user sees (answered Cancel),
    // or nothing where the tab's menu does not offer the key's action; the
    // action itself does not fire there either. A row of the tab is
    // selected first, so that nothing but the tab keeps an action away.
    void keys_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("action");
        // The tab's list holds edits that are not saved.
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QStringList>("seen");

        const int archives = MainWindow::Archives;
        const int schedule = MainWindow::Schedule;
        const int tasks = MainWindow::Tasks;
        const int local = MainWindow::LocalSchedule;
        const int restrictions = MainWindow::LocalRestrictions;

        // The deletion of a repository archive asks for the client password
        // first; without it, it says so.
        QTest::newRow("Delete, Archives")
            << archives << "Del"
            << "actionDelete" << false
            << QStringList{"Dialog_Get_Password: ",
                           "DialogInfo: You must provide password to delete operation"};
        QTest::newRow("Delete, Schedule")
            << schedule << "Del"
            << "actionDelete" << false << QStringList{"DialogYesNo: Delete rule id 7?"};
        QTest::newRow("Delete, Tasks") << tasks << "Del"
                                       << "actionDelete" << false << QStringList();
        QTest::newRow("Delete, Local Schedule")
            << local << "Del"
            << "actionDelete" << false << QStringList{"DialogYesNo: Delete rule?"};
        QTest::newRow("Delete, Local Restrictions")
            << restrictions << "Del"
            << "actionDelete" << false << QStringList{"DialogYesNo: Delete restriction?"};

        QTest::newRow("Ctrl+S, Archives") << archives << "Ctrl+S"
                                          << "actionSave" << false << QStringList();
        QTest::newRow("Ctrl+S, Schedule") << schedule << "Ctrl+S"
                                          << "actionSave" << false << QStringList();
        QTest::newRow("Ctrl+S, Tasks") << tasks << "Ctrl+S"
                                       << "actionSave" << false << QStringList();
        QTest::newRow("Ctrl+S, Local Schedule")
            << local << "Ctrl+S"
            << "actionSave" << false << QStringList{"DialogYesNo: Save local schedule?"};
        QTest::newRow("Ctrl+S, Local Restrictions")
            << restrictions << "Ctrl+S"
            << "actionSave" << false << QStringList{"DialogYesNo: Save local restricrion list?"};

        // F5 drops edits of the local tabs only after a question.
        QTest::newRow("F5, Local Schedule edited")
            << local << "F5"
            << "actionReload" << true
            << QStringList{"DialogYesNo: Drop the changes of the local schedule that are not saved?"};
        QTest::newRow("F5, Local Restrictions edited")
            << restrictions << "F5"
            << "actionReload" << true
            << QStringList{"DialogYesNo: Drop the changes of the restriction list that are not saved?"};

        const std::pair<int, const char*> everyTab[] = {{archives, "Archives"},
                                                        {schedule, "Schedule"},
                                                        {tasks, "Tasks"},
                                                        {local, "Local Schedule"},
                                                        {restrictions, "Local Restrictions"}};
        for (const auto& [tab, name] : everyTab)
            QTest::addRow("Ctrl+Q, %s", name) << tab << "Ctrl+Q"
                                              << "actionExit" << false << QStringList{exitQuestion};
    }
    void keys()
    {
        QFETCH(int, tab);
        QFETCH(QString, keys);
        QFETCH(QString, action);
        QFETCH(bool, edited);
        QFETCH(QStringList, seen);
        startEverything();
        QVERIFY(showActiveWindow());
        tabWidget()->setCurrentIndex(tab);
        QTRY_VERIFY(!shown(tab).isEmpty());
        QAbstractItemView* list = view(tab);
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        list->selectionModel()->select(list->currentIndex(),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (edited)
            QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        // The window enables Delete once its refresh has seen the selection.
        if (!seen.isEmpty())
            QVERIFY(waitForAction(action));
        else
            QVERIFY(waitForRefreshCycles(2));
        driver().clear();
        QSignalSpy fired(this->action(action), &QAction::triggered);

        // What follows a cancelled question is closed.
        if (!seen.isEmpty())
            driver().answer(QStringLiteral("Cancel"));
        press(keys);

        QCOMPARE(seenDialogs(), seen);
        QCOMPARE(fired.count(), seen.isEmpty() ? 0 : 1);
        QVERIFY(window().isVisible());
    }

    // Ctrl+S pressed while a text is being typed into the table saves the
    // text as typed: the question takes the keyboard from the editor, which
    // hands its text to the table first.
    void saveKeyWhileTyping_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("Local Schedule, a rule's name")
            << int(MainWindow::LocalSchedule)
            << QByteArray("filesystem 0 5 * 2 0 /home incremental nocrypt none \"Nightly run\"\n");
        QTest::newRow("Local Restrictions, an entry")
            << int(MainWindow::LocalRestrictions) << QByteArray("Nightly run\n");
    }
    void saveKeyWhileTyping()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, written);
        startEverything();
        QVERIFY(showActiveWindow());
        tabWidget()->setCurrentIndex(tab);
        QTRY_VERIFY(!shown(tab).isEmpty());
        QAbstractItemView* list = view(tab);
        const QModelIndex cell = list->model()->index(0, tab == MainWindow::LocalSchedule ? 10 : 0);
        list->setFocus();
        list->setCurrentIndex(cell);
        if (tab == MainWindow::LocalSchedule)
            emit list->doubleClicked(cell);
        else
            press(QStringLiteral("F2"));
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = list->viewport()->findChild<QLineEdit*>()) != nullptr && editor->hasFocus());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Nightly run"));

        driver().answer(QStringLiteral("OK"));
        press(QStringLiteral("Ctrl+S"));

        const QString path = tab == MainWindow::LocalSchedule ? schedulePath() : restrictionsPath();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY2(content.endsWith(written), content.right(120).constData());
        QCOMPARE(seenDialogs().size(), 1);
        QVERIFY(seenDialogs().first().startsWith(QLatin1String("DialogYesNo: Save local")));
        QVERIFY(!tabWidget()->tabText(tab).endsWith(QLatin1String(" *")));
    }

    // Ctrl+Q answered with OK closes the window.
    void quitKeyCloses()
    {
        startEverything();
        QVERIFY(showActiveWindow());
        driver().answer(QStringLiteral("OK"));
        press(QStringLiteral("Ctrl+Q"));
        QCOMPARE(seenDialogs(), QStringList{exitQuestion});
        QVERIFY(!window().isVisible());
    }
};

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
