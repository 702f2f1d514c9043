// The Local Schedule tab: the rules of the local schedule file as a table
// the user edits, and the file written back from it. Nothing the user typed
// is lost without a question.

#include "FileSizeLimit.h"
#include "ExchangeLockHolder.h"
#include "GuiTestBase.h"
#include "LocalPolicyFile.h"
#include "LocalScheduleFile.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "SaveLock.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QLabel>
#include <QTreeView>
#include <QtTest>

#include <chrono>
#include <memory>

namespace {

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
    void aFileWithoutRules_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said");
        const QString missing = QStringLiteral("The local schedule file %1 does not exist yet. Add rules here and "
                                               "save: the file is made, with its usual header, where its "
                                               "directory can be written.");
        const QString noRules = QStringLiteral("The local schedule file %1 holds no rules. Add rules here and "
                                               "save: they are written to it.");
        QTest::newRow("missing") << "missing" << missing;
        QTest::newRow("empty") << "empty" << noRules;
        QTest::newRow("only comments") << "only comments" << noRules;
        QTest::newRow("directory missing") << "directory missing" << missing;
    }

    // A missing local schedule file, or one without rules, is named on its
    // tab; a save makes it with the header of the format (or adds the rule
    // under the comments it holds), and the tab then shows its rule and
    // says nothing more. Where the directory is not there, the save says it
    // cannot open the file.
    void aFileWithoutRules()
    {
        QFETCH(QString, how);
        QFETCH(QString, said);
        const QByteArray comments = "# kept by the administrator\n\n";
        if (how != QLatin1String("directory missing"))
            QVERIFY(QDir().mkpath(etc()));
        if (how == QLatin1String("empty"))
            QVERIFY(writeFile(schedulePath(), QByteArray()));
        else if (how == QLatin1String("only comments"))
            QVERIFY(writeFile(schedulePath(), comments));
        startService(TestScenarios::clientServer());
        QVERIFY(showWindow());
        tabWidget()->setCurrentIndex(MainWindow::LocalSchedule);
        auto* label = child<QLabel>(QStringLiteral("labelLocalScheduleFile"));
        QVERIFY(label);
        QTRY_VERIFY(label->isVisible());
        QCOMPARE(label->text(), said.arg(schedulePath()));
        QCOMPARE(rows(), 0);
        QCOMPARE(seenDialogs(), QStringList());

        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        const QByteArray rule = "filesystem 0 0 1 * * /home full nocrypt none \"Unknown name\"\n";
        if (how == QLatin1String("directory missing")) {
            QCOMPARE(seenDialogs(), (QStringList{"DialogYesNo: Save local schedule?",
                                                 "Error_Dialog: Can't open: " + schedulePath()}));
            QVERIFY(!QFile::exists(schedulePath()));
            QVERIFY(label->isVisible());
            QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
            return;
        }
        QCOMPARE(seenDialogs(), QStringList{"DialogYesNo: Save local schedule?"});
        const QByteArray written = readAll(schedulePath());
        if (how == QLatin1String("only comments")) {
            QCOMPARE(written, comments + rule);
        } else {
            QVERIFY2(written.startsWith("# Halvane local schedule file\n#\n# v.0.2 format \n#\n"), written.constData());
            QVERIFY(written.endsWith("#\n#\n\n\n" + rule));
            QCOMPARE(written.count('\n'), 56 + 1);
        }
        QTRY_VERIFY(!label->isVisible());
        QCOMPARE(rows(), 1);
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule"));
    }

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
        // The file as it was, the new rule after its last one.
        QCOMPARE(readAll(schedulePath()),
                 original + "filesystem 0 0 1 * * /home/My%20Files full nocrypt none \"Unknown name\"\n");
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
        QCOMPARE(readAll(schedulePath()), QByteArray("# comment\n\n"));
    }

    void failedSavesKeepTheEdits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("cannot open") << "etc is a file" << QStringList{"Error_Dialog: Can't open: %1"};
        // What a device holds cannot be read whole, let alone kept in a copy.
        QTest::newRow("a device in the file's place")
            << "onto /dev/full"
            << QStringList{"Error_Dialog: Can't read %1 whole, so what it holds now cannot be kept. Nothing was "
                           "written."};
        // The new bytes go to a file of their own first: the file itself and
        // its copies are never touched.
        QTest::newRow("write stopped part way")
            << "a file size limit"
            << QStringList{"Error_Dialog: Can't write: %1 (File too large) The file holds what it held before."};
    }

    // A save that cannot write keeps the edits and their mark, leaves the
    // file as it was, the next refresh does not replace the edits, and the
    // window stays open when closed.
    void failedSavesKeepTheEdits()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, told);
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        const QByteArray original = readAll(schedulePath());
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        if (how == QLatin1String("onto /dev/full")) {
            QVERIFY(QFile::remove(schedulePath()));
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), schedulePath()));
        } else if (how == QLatin1String("etc is a file")) {
            QVERIFY(QDir(etc()).removeRecursively());
            QVERIFY(writeFile(etc(), "not a directory"));
        }
        driver().answer(QStringLiteral("OK"));
        driver().answer(QStringLiteral("OK"));
        // Room for the copy, not for the longer file; for the rest of the
        // test, so that the save on closing fails too.
        const FileSizeLimit limit(how == QLatin1String("a file size limit") ? original.size() + 10 : RLIM_INFINITY);
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        // The copy named in what was told (made or not).
        static const QRegularExpression copyName(QStringLiteral("(\\S+\\.old\\.\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)"));
        const QString copy = copyName.match(seenDialogs().join('\n')).captured(1);
        QVERIFY(copy.isEmpty() || copy.startsWith(schedulePath()));
        QStringList expected;
        for (const QString& text : told)
            expected << QString(text).replace("%1", schedulePath()).replace("%2", copy);
        QCOMPARE(seenDialogs().mid(1), expected);
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
        if (how == QLatin1String("a file size limit")) {
            QCOMPARE(readAll(schedulePath()), original);
            QCOMPARE(QDir(etc()).entryList(QDir::Files | QDir::Hidden), QStringList{"halvane.lsf"});
        }
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(rows(), 2);

        driver().clear();
        driver().answer(QStringLiteral("OK"));
        driver().answer(QStringLiteral("OK"));
        window().close();
        QCOMPARE(seenDialogs().mid(0, 1), QStringList{"DialogYesNo: Do you want to exit?"});
        QVERIFY(seenDialogs().value(1).endsWith("Save local schedule?"));
        QVERIFY(window().isVisible());
        QCOMPARE(rows(), 2);
    }

    void aTakenCopyNameAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("written without a copy") << "OK" << true;
        QTest::newRow("not written") << "Cancel" << false;
    }

    // Two saves in the same second want the same copy: the second finds the
    // name taken, and asks whether to write the file without a copy.
    void aTakenCopyNameAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        const QByteArray original = readAll(schedulePath());
        const QDateTime now = QDateTime::currentDateTime();
        for (int second = 0; second <= 3; ++second)
            QVERIFY(writeFile(LocalPolicyFile::backupPath(schedulePath(), now.addSecs(second)), "taken"));
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().answer(QStringLiteral("OK"));
        driver().answer(answer);
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs().size(), 2);
        const QString asked = seenDialogs().at(1);
        QVERIFY2(asked.startsWith("DialogYesNo: Can't make copy of local schedule file: " + schedulePath() +
                                  ".old.") &&
                     asked.endsWith(" (File exists)\n\nWrite the file without a copy of what it holds now?"),
                 qPrintable(asked));
        QCOMPARE(readAll(schedulePath()).size() > original.size(), written);
        if (!written)
            QCOMPARE(readAll(schedulePath()), original);
        QCOMPARE(tabTitle(), written ? QStringLiteral("Local Schedule") : QStringLiteral("Local Schedule *"));
    }

    // Bytes that are not UTF-8 in a rule the user did not touch are written
    // back as they are; only a save that rewrites that rule asks first.
    void bytesThatAreNotUtf8()
    {
        const QByteArray lossy = "filesystem 0 5 * * 1 /home/\xff\xfe full nocrypt none \"A\"\n";
        QVERIFY(openWith(lossy));
        const QByteArray original = readAll(schedulePath());
        QCOMPARE(shown(0, 6), QStringLiteral("/home/\uFFFD\uFFFD"));
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs(), QStringList{"DialogYesNo: Save local schedule?"});
        const QByteArray added = "filesystem 0 0 1 * * /home full nocrypt none \"Unknown name\"\n";
        QCOMPARE(readAll(schedulePath()), original + added);

        // The rule itself renamed: asked, and refused.
        driver().clear();
        QTRY_COMPARE(rows(), 2);
        QVERIFY(table()->model()->setData(table()->model()->index(0, 10), QStringLiteral("B")));
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
        driver().answer(QStringLiteral("OK"));
        driver().answer(QStringLiteral("Cancel"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs().size(), 2);
        QVERIFY(seenDialogs().at(1).startsWith(
            "DialogYesNo: A rule you changed was read from bytes that are not UTF-8 text (shown as \uFFFD)"));
        QCOMPARE(readAll(schedulePath()), original + added);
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

    // A month cell opens its combo box on the month it stores; the month
    // chosen is stored as its number and shown by name, and only then is the
    // table marked.
    void aMonthChosenInTheComboBox()
    {
        QVERIFY(openWith("filesystem 0 5 * 2 1 /home full nocrypt none \"A\"\n"));
        const QByteArray original = readAll(schedulePath());
        doubleClick(0, 4);
        QComboBox* editor = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (editor = table()->viewport()->findChild<QComboBox*>()); }));
        QCOMPARE(editor->currentText(), QStringLiteral("February"));
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule"));
        editor->setCurrentText(QStringLiteral("March"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(shown(0, 4), QStringLiteral("March"));
        QCOMPARE(table()->model()->data(table()->model()->index(0, 4), Qt::EditRole).toString(),
                 QStringLiteral("3"));
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(readAll(schedulePath()),
                 QByteArray(original).replace("* 2 1 /home", "* 3 1 /home"));
    }

    void editorsClosedOnTheSameValue_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("opensOn");
        // A rule whose every field a careless editor would change.
        QTest::newRow("module") << 0 << "File system";
        QTest::newRow("minute, a step") << 1 << "*/15";
        QTest::newRow("hour, a list") << 2 << "1,13";
        QTest::newRow("day of month, a range") << 3 << "1-7";
        QTest::newRow("month, a range") << 4 << "6-8";
        QTest::newRow("day of week, Saturday") << 5 << "Saturday";
        QTest::newRow("type") << 7 << "differential";
        QTest::newRow("crypt not offered by the service") << 8 << "blowfish";
        QTest::newRow("name, its blanks as reading takes them") << 10 << "Summer Saturdays";
    }

    // Every editor, opened by a double click and closed with Enter on the
    // value it opened with, stores nothing and marks nothing; the client
    // service is not needed for it (another manager holds the lock).
    void editorsClosedOnTheSameValue()
    {
        QFETCH(int, column);
        QFETCH(QString, opensOn);
        const QByteArray rule =
            "filesystem */15 1,13 1-7 6-8 6 /home diff blowfish none \"Summer  Saturdays\"\n";
        QVERIFY(openWith(rule));
        const QStringList before = shownRow(0);
        const ExchangeLockHolder otherManager;
        doubleClick(0, column);
        QWidget* editor = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            for (QWidget* widget : table()->viewport()->findChildren<QWidget*>())
                if (widget->isVisible() && (qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget)))
                    return (editor = widget) != nullptr;
            return false;
        }));
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            QCOMPARE(combo->currentText(), opensOn);
        else
            QCOMPARE(qobject_cast<QLineEdit*>(editor)->text(), opensOn);
        // The view deletes its editor once it is closed.
        const QPointer<QWidget> open(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!open || !open->isVisible());
        QCOMPARE(shownRow(0), before);
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule"));
        // Nothing to save: leaving the tab asks nothing.
        tabWidget()->setCurrentIndex(MainWindow::Tasks);
        QCOMPARE(seenDialogs(), QStringList());
        QCOMPARE(readAll(schedulePath()), QByteArray("# comment\n\n") + rule);
    }

    // A file as an administrator writes it: the header, rules with ranges,
    // steps and month names, a comment below the rules, a line that is no
    // rule. After an added rule and a save, the file holds what it held and
    // the new rule after the last one.
    void anAdministratorsFileKeepsEveryLine()
    {
        const QByteArray rules = "filesystem 0 2 1-7 6-8 0 /home full nocrypt none \"Summer Sundays\"\n"
                                 "filesystem */30 8-18 * * 1-5 /srv/work i nocrypt - \"Working hours\"\n"
                                 "filesystem 0 3 1,15 jan,jul * /etc full nocrypt none \"Twice a month\"\n"
                                 "block_devices 0 4 * * 6 /dev/sda diff nocrypt none \"Projects weekly\"\n"
                                 "filesystem\t5  1 * * 7 /home/My%20Files f nocrypt none \"Sunday  files\"\n"
                                 "# the rules above were agreed with the backup administrator\n"
                                 "filesystem 0 0 * * * /tmp full nocrypt none\n";
        QDir().mkpath(etc());
        QVERIFY(writeFile(schedulePath(), LocalScheduleFile::header() + rules));
        startService(TestScenarios::clientServer());
        QVERIFY(showWindow());
        tabWidget()->setCurrentIndex(MainWindow::LocalSchedule);
        QTRY_COMPARE(rows(), 5);
        QCOMPARE(shownRow(0), (QStringList{"File system", "0", "2", "1-7", "6-8", "Sunday", "/home", "full",
                                           "nocrypt", "none", "Summer Sundays"}));
        QCOMPARE(shown(2, 4), QStringLiteral("jan,jul"));

        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs(), QStringList{"DialogYesNo: Save local schedule?"});
        QByteArray expected = LocalScheduleFile::header() + rules;
        expected.insert(expected.indexOf("# the rules above"),
                        "filesystem 0 0 1 * * /home full nocrypt none \"Unknown name\"\n");
        QCOMPARE(readAll(schedulePath()), expected);
    }

    void serviceAway_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("another manager holds the lock") << false;
        QTest::newRow("the service is stopped") << true;
    }

    // The tab shows the file and saves it whether or not the client service
    // answers: a rule added while it is away is added to the file's rules.
    void serviceAway()
    {
        QFETCH(bool, stopped);
        const QByteArray rules = "filesystem 0 1 * * * /a full nocrypt none \"A\"\n"
                                 "filesystem 0 2 * * * /b full nocrypt none \"B\"\n"
                                 "filesystem 0 3 * * * /c full nocrypt none \"C\"\n"
                                 "filesystem 0 4 * * * /d full nocrypt none \"D\"\n"
                                 "filesystem 0 5 * * * /e full nocrypt none \"E\"\n";
        QDir().mkpath(etc());
        QVERIFY(writeFile(schedulePath(), rules));
        startService(TestScenarios::clientServer());
        QVERIFY(showWindow());
        std::unique_ptr<ExchangeLockHolder> otherManager;
        if (stopped) {
            service().stop();
            // Told in the bar over the tabs; no dialog.
            QTRY_VERIFY(barText().startsWith("Try to open message queues"));
            QCOMPARE(seenDialogs(), QStringList());
        } else {
            otherManager = std::make_unique<ExchangeLockHolder>();
        }
        driver().clear();
        tabWidget()->setCurrentIndex(MainWindow::LocalSchedule);
        QCOMPARE(rows(), 5);
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs(), QStringList{"DialogYesNo: Save local schedule?"});
        QCOMPARE(readAll(schedulePath()), rules + "filesystem 0 0 1 * * /home full nocrypt none \"Unknown name\"\n");
        QVERIFY(waitForRefreshPeriods(3));
        QCOMPARE(seenDialogs(), QStringList{"DialogYesNo: Save local schedule?"});
    }

    // A file that cannot be read is told once, and a table that never
    // showed its rules is never written over it.
    void aFileThatCannotBeReadIsNotWrittenOver()
    {
        // Reading a directory fails for every user, root too.
        QVERIFY(QDir().mkpath(schedulePath()));
        startService(TestScenarios::clientServer());
        QVERIFY(showWindow());
        tabWidget()->setCurrentIndex(MainWindow::LocalSchedule);
        QVERIFY(waitForRefreshCycles(4));
        QCOMPARE(seenDialogs(), QStringList{"Error_Dialog: Can't open: " + schedulePath()});
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().clear();
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs(), (QStringList{"DialogYesNo: Save local schedule?",
                                             "Error_Dialog: Can't open: " + schedulePath() +
                                                 " The local schedule is not saved."}));
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
        QVERIFY(QFileInfo(schedulePath()).isDir());
    }

    // A file changed on disk while edits are pending is named in the
    // question; the copy keeps the change.
    void aFileChangedOnDiskIsNamed()
    {
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        const QByteArray changed = "# changed by hand\nfilesystem 0 6 * * 1 /srv full nocrypt none \"B\"\n";
        QVERIFY(writeFile(schedulePath(), changed));
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(rows(), 2);
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs(),
                 QStringList{"DialogYesNo: The local schedule file was changed on disk after it was shown. Saving "
                             "writes the table over that change; the copy of the file keeps it.\n\n"
                             "Save local schedule?"});
        QCOMPARE(readAll(schedulePath()), QByteArray("# comment\n\nfilesystem 0 5 * * 1 /home full nocrypt none "
                                                     "\"A\"\nfilesystem 0 0 1 * * /home full nocrypt none \"Unknown "
                                                     "name\"\n"));
        const QStringList copies = QDir(etc()).entryList({"halvane.lsf.old.*"}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(readAll(etc() + "/" + copies.first()), changed);
    }

    void aFileChangedWhileAskedIsNotWrittenOver_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("written over, the copy keeps the change") << "OK" << false;
        QTest::newRow("the change kept, and the edits") << "Cancel" << false;
        QTest::newRow("removed, made again") << "OK" << true;
        QTest::newRow("removed, left so") << "Cancel" << true;
    }

    // Another manager's save, or a hand, changes the file while the user
    // answers the save's question: the save does not write over that change
    // unasked, and "no" keeps both the change and the edits.
    void aFileChangedWhileAskedIsNotWrittenOver()
    {
        QFETCH(QString, answer);
        QFETCH(bool, removed);
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        const QByteArray changed = "# comment\n\nfilesystem 0 6 * * 1 /srv full nocrypt none \"B\"\n";
        driver().handleNext([this, changed, removed](QWidget* dialog) {
            QVERIFY(removed ? QFile::remove(schedulePath()) : writeFile(schedulePath(), changed));
            QVERIFY(ModalDriver::press(dialog, QStringLiteral("OK")));
        });
        driver().answer(answer);
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs(),
                 (QStringList{"DialogYesNo: Save local schedule?",
                              "DialogYesNo: " + schedulePath() +
                                  (removed ? QStringLiteral(" was removed while it was being saved, by another "
                                                            "program or by hand. Saving makes it again with your "
                                                            "changes.\n\nSave your changes?")
                                           : QStringLiteral(" was changed on disk while it was being saved, by "
                                                            "another save or by hand. Saving writes your changes "
                                                            "over that change; the copy of the file keeps it."
                                                            "\n\nSave your changes over it?"))}));
        const QStringList copies = QDir(etc()).entryList({"halvane.lsf.old.*"}, QDir::Files);
        if (answer == QLatin1String("OK")) {
            QCOMPARE(readAll(schedulePath()),
                     QByteArray("# comment\n\nfilesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"
                                "filesystem 0 0 1 * * /home full nocrypt none \"Unknown name\"\n"));
            QCOMPARE(copies.size(), removed ? 0 : 1);
            if (!removed)
                QCOMPARE(readAll(etc() + "/" + copies.first()), changed);
            QCOMPARE(tabTitle(), QStringLiteral("Local Schedule"));
        } else if (removed) {
            QVERIFY(!QFile::exists(schedulePath()));
            QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
        } else {
            QCOMPARE(readAll(schedulePath()), changed);
            QCOMPARE(copies, QStringList());
            QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
            QVERIFY(waitForRefreshCycles(2));
            QCOMPARE(rows(), 2);
            QCOMPARE(shown(1, 10), QStringLiteral("Unknown name"));
        }
    }

    // Another save of the directory that does not end in time: nothing is
    // written, the user is told and keeps the edits.
    void anotherSaveHoldingTheDirectory()
    {
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        const QByteArray original = readAll(schedulePath());
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        std::unique_ptr<SaveLock> other;
        driver().handleNext([&other, this](QWidget* dialog) {
            other = std::make_unique<SaveLock>(etc(), std::chrono::milliseconds(0));
            QVERIFY(other->held());
            QVERIFY(ModalDriver::press(dialog, QStringLiteral("OK")));
        });
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs().mid(1), QStringList{"Error_Dialog: Another save of a file in " + etc() +
                                                   " did not end in time. Nothing was written; try again in a "
                                                   "moment."});
        QCOMPARE(readAll(schedulePath()), original);
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
        other.reset();
        driver().clear();
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs(), QStringList{"DialogYesNo: Save local schedule?"});
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule"));
    }

    // The newest copies stay, as many as ~/.hvc says; the save's own is one.
    void aSaveKeepsTheNewestCopies()
    {
        QVERIFY(writeFile(environment().settingsFile(), "LANG  en_US\nKEEP_OLD_COPIES 2\n"));
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        const QDateTime earlier = QDateTime::currentDateTime().addDays(-1);
        QStringList older;
        for (int day = 0; day < 4; ++day) {
            older.prepend(LocalPolicyFile::backupPath(schedulePath(), earlier.addDays(-day)));
            QVERIFY(writeFile(older.first(), "older\n"));
        }
        const QByteArray original = readAll(schedulePath());
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs(), QStringList{"DialogYesNo: Save local schedule?"});
        QStringList copies = QDir(etc()).entryList({"halvane.lsf.old.*"}, QDir::Files, QDir::Name | QDir::Reversed);
        QCOMPARE(copies.size(), 2);
        QCOMPARE(readAll(etc() + "/" + copies.at(0)), original);
        QCOMPARE(etc() + "/" + copies.at(1), older.last());
    }

    // A file of 75,000 rules, some 10 MB, is shown whole; one cell edited,
    // the save writes every other line back byte for byte.
    void aLargeFileShownWholeAndSaved()
    {
        QByteArray rules;
        for (int i = 0; i < 75000; ++i)
            rules += "filesystem 0 5 * * 1 /home/user" + QByteArray::number(i) + "/documents/projects full nocrypt "
                     "none \"Weekly backup of the documents and projects of user " + QByteArray::number(i) + "\"\n";
        QVERIFY(rules.size() > 10 * 1000 * 1000);
        QVERIFY(openWith(rules));
        QCOMPARE(seenDialogs(), QStringList());
        const QByteArray original = readAll(schedulePath());
        QVERIFY(table()->model()->setData(table()->model()->index(61234, 2), QStringLiteral("7")));
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(seenDialogs(), QStringList{"DialogYesNo: Save local schedule?"});
        QCOMPARE(tabTitle(), QStringLiteral("Local Schedule"));
        const QList<QByteArray> before = original.split('\n');
        const QList<QByteArray> after = readAll(schedulePath()).split('\n');
        QCOMPARE(after.size(), before.size());
        const int changed = 2 + 61234;
        for (int i = 0; i < before.size(); ++i) {
            if (i == changed)
                QCOMPARE(after.at(i), QByteArray(before.at(i)).replace("filesystem 0 5 ", "filesystem 0 7 "));
            else if (after.at(i) != before.at(i))
                QFAIL(qPrintable(QStringLiteral("line %1 changed: %2").arg(i + 1).arg(QString(after.at(i)))));
        }
    }

    void askedToEndFromOutside_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("saveFails");
        QTest::newRow("saved, then ended") << "OK" << false;
        QTest::newRow("dropped, then ended") << "Cancel" << false;
        QTest::newRow("the save fails: kept until asked again") << "OK" << true;
    }

    // A signal to end (a logout, Ctrl+C) offers the edits for saving, as
    // closing the window does but without the exit question; edits whose
    // save failed keep the program until it is asked a second time.
    void askedToEndFromOutside()
    {
        QFETCH(QString, answer);
        QFETCH(bool, saveFails);
        QVERIFY(openWith("filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n"));
        const QByteArray original = readAll(schedulePath());
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        if (saveFails) {
            QVERIFY(QDir(etc()).removeRecursively());
            QVERIFY(writeFile(etc(), "not a directory"));
        }
        QSignalSpy ended(&window(), &MainWindow::endRequested);
        driver().answer(answer);
        window().endOnSignal();
        QVERIFY2(seenDialogs().value(0).endsWith(QStringLiteral("Save local schedule?")),
                 qPrintable(seenDialogs().value(0)));
        QCOMPARE(ended.count(), saveFails ? 0 : 1);
        if (saveFails) {
            QCOMPARE(seenDialogs().size(), 2);
            QCOMPARE(tabTitle(), QStringLiteral("Local Schedule *"));
            window().endOnSignal();
            QCOMPARE(ended.count(), 1);
            QCOMPARE(seenDialogs().size(), 2);
            return;
        }
        QCOMPARE(seenDialogs().size(), 1);
        QCOMPARE(readAll(schedulePath()).size() > original.size(), answer == QLatin1String("OK"));
    }
};

QTEST_MAIN(TestLocalScheduleTab)
#include "tst_local_schedule_tab.moc"
