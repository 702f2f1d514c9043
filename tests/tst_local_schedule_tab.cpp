// The Local Schedule tab: the rules of the local schedule file as a table
// the user edits, and the file written back from it. Nothing the user typed
// is lost without a question.

#include "GuiTestBase.h"
#include "LocalPolicyFile.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

namespace {

const QByteArray firstHeaderLine = "# Halvane local schedule file\n";

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The rule lines of a written file: what follows its header.
QByteArray rulesOf(const QByteArray& file)
{
    const int end = file.indexOf("#\n#\n\n\n");
    return end < 0 ? QByteArray("<no header>") : file.mid(end + 6);
}

} // namespace

class TestLocalScheduleTab : public GuiTestBase
{
    Q_OBJECT

private:
    QString etc() { return environment().root() + QStringLiteral("/etc"); }
    QString schedulePath() { return etc() + QStringLiteral("/halvane.lsf"); }
    QTableView* table() { return tableView(QStringLiteral("tableViewLocalSchedule")); }
    QString shown(int row, int column)
    {
        QAbstractItemModel* model = table()->model();
        return model->data(model->index(row, column)).toString();
    }
    QStringList shownRow(int row)
    {
        QStringList cells;
        for (int column = 0; column < table()->model()->columnCount(); ++column)
            cells << shown(row, column);
        return cells;
    }
    int rows() { return table()->model() ? table()->model()->rowCount() : -1; }
    QString tabTitle() { return tabWidget()->tabText(MainWindow::LocalSchedule); }

    // The service is up, the schedule file holds `rules`, and the tab is in
    // front with the file's rules shown.
    bool openWith(const QByteArray& rules, hvsim::Scenario scenario = TestScenarios::clientServer())
    {
        QDir().mkpath(etc());
        if (!writeFile(schedulePath(), QByteArray("# comment\n\n") + rules))
            return false;
        startService(scenario);
        if (!showWindow())
            return false;
        tabWidget()->setCurrentIndex(MainWindow::LocalSchedule);
        const int expected = rules.count("\"") / 2;
        return QTest::qWaitFor([this, expected] { return rows() == expected; }, 5000) &&
               waitForRefreshCycles(1);
    }

    void doubleClick(int row, int column)
    {
        const QModelIndex index = table()->model()->index(row, column);
        table()->setCurrentIndex(index);
        emit table()->doubleClicked(index);
    }

private slots:
    // Module, month and day names are shown for what the file stores; a rule
    // of a module the service does not know is red.
    void rulesInWords()
    {
        QVERIFY(openWith("filesystem 0 5 * 2 0 /home/My%20Files i nocrypt - \"Weekly  home\"\n"
                         "\tcamera\t*/5  23 31 * 7 /dev/video0 diff aes-256-cbc /opt/s.sh \"Cam\"\n"));
        QCOMPARE(shownRow(0),
                 (QStringList{"File system", "0", "5", "*", "February", "Sunday", "/home/My Files",
                              "incremental", "nocrypt", "none", "Weekly home"}));
        QCOMPARE(shownRow(1), (QStringList{"camera", "*/5", "23", "31", "*", "Sunday", "/dev/video0",
                                           "differential", "aes-256-cbc", "/opt/s.sh", "Cam"}));
        const QAbstractItemModel* model = table()->model();
        for (int column = 0; column < 11; ++column) {
            QVERIFY(!model->data(model->index(0, column), Qt::BackgroundRole).isValid());
            QCOMPARE(model->data(model->index(1, column), Qt::BackgroundRole).value<QBrush>().color(),
                     QColor(Qt::red));
        }
        QCOMPARE(requestsStartingWith("GET").filter("lsf"), QStringList());
    }

    // A new rule, its resource chosen in the client's browser, saved under
    // the header; the old file is kept beside it.
    void addChooseAndSave()
    {
        const QByteArray before = "filesystem 0 5 * * 1 /home/quilo full nocrypt none \"Weekly home\"\n";
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.catalogs["/home"] = {"/home", "quilo", "My Files"};
        QVERIFY(openWith(before, scenario));
        const QByteArray original = readAll(schedulePath());

        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        QCOMPARE(rows(), 2);
        QCOMPARE(shownRow(1), (QStringList{"File system", "0", "0", "1", "*", "*", "/home", "full", "nocrypt",
                                           "none", "Unknown name"}));
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));

        driver().handleNext([](QWidget* dialog) {
            auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            const QModelIndexList found =
                tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("My Files"));
            QVERIFY(!found.isEmpty());
            tree->setCurrentIndex(found.first());
            ModalDriver::press(dialog, QStringLiteral("OK"));
        });
        doubleClick(1, 6);
        QCOMPARE(shown(1, 6), QStringLiteral("/home/My Files"));
        // Browsed from the module's default resource, in the mode of paths.
        QCOMPARE(requestsStartingWith("LS ").size(), 1);
        QVERIFY(requestsStartingWith("LS ").first().contains(QLatin1String("@/home")));

        const QDateTime savedAt = QDateTime::currentDateTime();
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        // The browser, then the question.
        QCOMPARE(seenDialogs().mid(1), QStringList{"DialogYesNo: Save local schedule?"});
        const QByteArray written = readAll(schedulePath());
        QVERIFY(written.startsWith(firstHeaderLine));
        QCOMPARE(rulesOf(written),
                 before + "filesystem 0 0 1 * * /home/My%20Files full nocrypt none \"Unknown name\"\n");
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule"));

        // The copy is named after the second of the save.
        QStringList backups;
        for (int second = -1; second <= 2; ++second) {
            const QString path = LocalPolicyFile::backupPath(schedulePath(), savedAt.addSecs(second));
            if (QFile::exists(path))
                backups << path;
        }
        QCOMPARE(backups.size(), 1);
        QCOMPARE(readAll(backups.first()), original);
    }

    // Edits stay on screen across refreshes, also when the file changes;
    // Reload drops them after a question and shows the file again.
    void editsStayUntilSavedOrDropped()
    {
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        QVERIFY(writeFile(schedulePath(), "filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"
                                          "filesystem 0 6 * * 1 /srv full nocrypt none \"B\"\n"
                                          "filesystem 0 7 * * 1 /opt full nocrypt none \"C\"\n"));
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(rows(), 2);
        QCOMPARE(shown(1, 10), QStringLiteral("Unknown name"));

        driver().answer(QStringLiteral("OK"));
        emit table()->customContextMenuRequested(QPoint(5, 5));
        QMenu* menu = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
        QStringList entries;
        for (QAction* entry : menu->actions())
            entries << entry->text();
        QCOMPARE(entries, (QStringList{"&Add", "&Delete", "&Save", "Re&load"}));
        const QPointer<QMenu> open(menu);
        menu->actions().at(3)->trigger();
        if (open)
            open->close();
        QCOMPARE(seenDialogs(),
                 QStringList{"DialogYesNo: Drop the changes of the local schedule that are not saved?"});
        QCOMPARE(rows(), 3);
        QCOMPARE(shown(2, 10), QStringLiteral("C"));
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule"));
    }

    // Answering no to the save leaves the file as it was, and the table
    // shows the file again.
    void answeringNoDropsTheEdits()
    {
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        const QByteArray original = readAll(schedulePath());
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().answer(QStringLiteral("Cancel"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule"));
        QTRY_COMPARE(rows(), 1);
        QCOMPARE(readAll(schedulePath()), original);
        QCOMPARE(QDir(etc()).entryList(QDir::Files), QStringList{"halvane.lsf"});
    }

    // Leaving the tab with edits asks to save them.
    void leavingTheTabAsks()
    {
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        table()->selectRow(0);
        QVERIFY(waitForAction(QStringLiteral("actionDelete")));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionDelete")));
        QCOMPARE(rows(), 0);
        driver().answer(QStringLiteral("OK"));
        tabWidget()->setCurrentIndex(MainWindow::Tasks);
        QCOMPARE(seenDialogs(),
                 (QStringList{"DialogYesNo: Delete rule?", "DialogYesNo: Save local schedule?"}));
        QCOMPARE(rulesOf(readAll(schedulePath())), QByteArray());
    }

    void failedSavesKeepTheEdits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("told");
        QTest::newRow("cannot open") << "etc is a file"
                                     << "Error_Dialog: Can't open: %1";
        QTest::newRow("write fails") << "onto /dev/full"
                                     << "Error_Dialog: Can't write: %1 (No space left on device)";
    }

    // A save that cannot write keeps the edits and their mark, the next
    // refresh does not replace them, and the window stays open when closed.
    void failedSavesKeepTheEdits()
    {
        QFETCH(QString, how);
        QFETCH(QString, told);
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        if (how == QLatin1String("onto /dev/full")) {
            QVERIFY(QFile::remove(schedulePath()));
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), schedulePath()));
        } else {
            QVERIFY(QDir(etc()).removeRecursively());
            QVERIFY(writeFile(etc(), "not a directory"));
        }
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs().mid(1).filter("Error_Dialog"), QStringList{told.arg(schedulePath())});
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(rows(), 2);

        driver().clear();
        driver().answer(QStringLiteral("OK"));
        driver().answer(QStringLiteral("OK"));
        window().close();
        QCOMPARE(seenDialogs().mid(0, 2),
                 (QStringList{"DialogYesNo: Do you want to exit?", "DialogYesNo: Save local schedule?"}));
        QVERIFY(window().isVisible());
        QCOMPARE(rows(), 2);
    }

    // Two saves in the same second: the second copy's name is taken, which
    // is told, and the file is written all the same.
    void aTakenBackupNameIsToldAndTheFileWritten()
    {
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        const QDateTime now = QDateTime::currentDateTime();
        for (int second = 0; second <= 3; ++second)
            QVERIFY(writeFile(LocalPolicyFile::backupPath(schedulePath(), now.addSecs(second)), "taken"));
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        const QStringList told = seenDialogs().filter("Error_Dialog");
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(
                     "Error_Dialog: Can't make copy of local schedule file: " + schedulePath() + ".old."),
                 qPrintable(told.first()));
        QCOMPARE(rulesOf(readAll(schedulePath())).count('\n'), 2);
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule"));
    }

    // A file with bytes that are not UTF-8 is shown, and is written over
    // only when the user agrees.
    void aLossyFileIsWrittenOverOnlyWhenAgreed()
    {
        const QByteArray lossy = "filesystem 0 5 * * 1 /home/\xff\xfe full nocrypt none \"A\"\n";
        QVERIFY(openWith(lossy));
        const QByteArray original = readAll(schedulePath());
        QCOMPARE(shown(0, 6), QStringLiteral("/home/\uFFFD\uFFFD"));
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().answer(QStringLiteral("OK"));
        driver().answer(QStringLiteral("Cancel"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs().size(), 2);
        QVERIFY(seenDialogs().at(1).startsWith(
            "DialogYesNo: The local schedule file holds bytes that are not UTF-8 text"));
        QCOMPARE(readAll(schedulePath()), original);
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
    }

    // A rule that cannot be written so that it reads back the same is named,
    // and nothing is written. Without any module, a new rule has none.
    void aRuleWithoutModuleIsNotWritten()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.modules.clear();
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n", scenario));
        const QByteArray original = readAll(schedulePath());
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        QCOMPARE(shownRow(1),
                 (QStringList{"", "0", "0", "1", "*", "*", "", "full", "nocrypt", "none", "Unknown name"}));
        QCOMPARE(
            table()->model()->data(table()->model()->index(1, 0), Qt::BackgroundRole).value<QBrush>().color(),
            QColor(Qt::red));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs().mid(1),
                 QStringList{"Error_Dialog: Rule 2: the field \"Resource type\" is empty. "
                             "The local schedule is not saved."});
        QCOMPARE(readAll(schedulePath()), original);
    }

    // A month cell opens its combo box on "*" (it stores a number); the
    // month chosen is stored as its number and shown by name.
    void aMonthChosenInTheComboBox()
    {
        QVERIFY(openWith("filesystem 0 5 * 2 1 /home full nocrypt none \"A\"\n"));
        doubleClick(0, 4);
        QComboBox* editor = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (editor = table()->viewport()->findChild<QComboBox*>()); }));
        QCOMPARE(editor->currentText(), QStringLiteral("*"));
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
        editor->setCurrentText(QStringLiteral("March"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(shown(0, 4), QStringLiteral("March"));
        QCOMPARE(table()->model()->data(table()->model()->index(0, 4), Qt::EditRole).toString(),
                 QStringLiteral("3"));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(rulesOf(readAll(schedulePath())),
                 QByteArray("filesystem 0 5 * 3 1 /home full nocrypt none \"A\"\n"));
    }
};

QTEST_MAIN(TestLocalScheduleTab)
#include "tst_local_schedule_tab.moc"
