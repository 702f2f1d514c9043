// The Local Restrictions tab against the stand-in service: each module's
// list file as the tab shows it, the file written back byte for byte with its
// backup copy, and the user's edits kept until they are saved or dropped with
// a question, whatever happens meanwhile (a module switch, a file changed on
// disk, a save that fails, the window closed).

#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

namespace {

const QString saveQuestion = QStringLiteral("DialogYesNo: Save local restricrion list?");
const QString exitQuestion = QStringLiteral("DialogYesNo: Do you want to exit?");
const QString deleteQuestion = QStringLiteral("DialogYesNo: Delete restriction?");
const QString lossyQuestion = QStringLiteral(
    "DialogYesNo: An entry you changed was read from bytes that are not UTF-8 text (shown as \uFFFD). Saving "
    "writes it as it is shown; the backup copy keeps the bytes it had. Write the file anyway?");
const QString stampFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
// What fileBytes() gives for a file that is not there.
const QByteArray noFile("(no file)");

// The modules of the usual scenario, with a resource list for the database
// module and a directory the client's browser lists.
hvsim::Scenario withResources()
{
    hvsim::Scenario s = TestScenarios::clientServer();
    s.moduleHeaderLabels["postgresql"] = {"Database", "Size"};
    s.moduleResources["postgresql"] = {"inventory|12 MB", "timesheets|3 MB"};
    s.catalogs = {{"/home", {"/home/", "..", "user", "shared"}}};
    return s;
}

} // namespace

// How a save is made to fail.
enum class Failure
{
    // The etc directory does not exist: the file cannot be created.
    NoEtcDirectory,
    // The list file's path is a directory: it can be neither copied nor
    // opened.
    PathIsADirectory,
    // The list file leads to a device that takes no byte: opened, but the
    // writing fails.
    FullDevice,
};
Q_DECLARE_METATYPE(Failure)

class TestRestrictionListsTab : public GuiTestBase
{
    Q_OBJECT

private:
    QString etc() { return environment().root() + QStringLiteral("/etc"); }
    QString listPath(const QString& systemName)
    {
        return etc() + QStringLiteral("/halvane_restriction.list.") + systemName;
    }
    bool makeEtc() { return QDir().mkpath(etc()); }
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
               file.flush();
    }
    // The file's bytes; noFile when there is no such file.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return noFile;
        return file.readAll();
    }
    // The name of the copy of `path` made by a save at `when`.
    static QString backupName(const QString& path, const QDateTime& when)
    {
        return path + QStringLiteral(".old.") + when.toString(stampFormat);
    }
    // The names of the backup copies of a module's list, oldest first.
    QStringList backups(const QString& systemName)
    {
        return QDir(etc()).entryList(
            {QStringLiteral("halvane_restriction.list.") + systemName + QStringLiteral(".old.*")},
            QDir::Files | QDir::System, QDir::Name);
    }

    QListView* listView() { return child<QListView>(QStringLiteral("listViewLRL")); }
    QComboBox* combo() { return child<QComboBox>(QStringLiteral("comboLRL_resourceType")); }
    QStringList entries()
    {
        QStringList shown;
        const QAbstractItemModel* model = listView()->model();
        for (int row = 0; model && row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    }
    QString tabTitle() { return tabWidget()->tabText(MainWindow::LocalRestrictions); }
    bool marked() { return tabTitle().endsWith(QStringLiteral(" *")); }
    // What the user was told, by dialog class and text.
    QStringList told() { return seenDialogs(); }

    // The stand-in service, the window and the tab, with the list of
    // `module` shown once the tab has been refreshed.
    bool openTab(const QString& module = QStringLiteral("File system"))
    {
        if (!showWindow())
            return false;
        tabWidget()->setCurrentIndex(MainWindow::LocalRestrictions);
        if (combo()->currentText() != module)
            combo()->setCurrentText(module);
        return combo()->currentText() == module && waitForRefreshCycles(2);
    }
    bool start(const QString& module = QStringLiteral("File system"))
    {
        startService(withResources());
        return !QTest::currentTestFailed() && openTab(module);
    }

    // The user types `text` over the entry in the view's own editor and
    // presses Enter.
    bool editInPlace(int row, const QString& text)
    {
        const QModelIndex index = listView()->model()->index(row, 0);
        listView()->setCurrentIndex(index);
        listView()->edit(index);
        QLineEdit* editor = nullptr;
        if (!QTest::qWaitFor([&] { return (editor = listView()->viewport()->findChild<QLineEdit*>()); }))
            return false;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        return QTest::qWaitFor([&] { return listView()->model()->index(row, 0).data().toString() == text; });
    }
    bool add()
    {
        return waitForAction(QStringLiteral("actionAdd")) && triggerAction(QStringLiteral("actionAdd"));
    }
    bool save(const QString& answer)
    {
        if (!waitForAction(QStringLiteral("actionSave")))
            return false;
        driver().answer(answer);
        return triggerAction(QStringLiteral("actionSave"));
    }
    void doubleClick(int row)
    {
        const QModelIndex index = listView()->model()->index(row, 0);
        const QPoint at = listView()->visualRect(index).center();
        QTest::mouseClick(listView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(listView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The context menu of the list, as a right click opens it.
    QMenu* openContextMenu()
    {
        emit listView()->customContextMenuRequested(QPoint(10, 10));
        QMenu* menu = nullptr;
        QTest::qWaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); });
        return menu;
    }
    // Chooses the entry `text` of the context menu.
    bool chooseFromMenu(const QString& text)
    {
        QMenu* menu = openContextMenu();
        if (!menu)
            return false;
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        if (texts != QStringList{"&Add", "&Delete", "&Save"}) {
            qWarning("the menu offers %s", qPrintable(texts.join(QStringLiteral(", "))));
            return false;
        }
        const QPointer<QMenu> closing(menu);
        menu->actions().at(texts.indexOf(text))->trigger();
        // A question the entry asks closes the menu, which then goes.
        if (closing)
            closing->close();
        return QTest::qWaitFor([&closing] { return closing.isNull(); });
    }
    // Makes a save of the file system module's list fail as `failure` says;
    // false when this host cannot.
    bool arrange(Failure failure)
    {
        const QString path = listPath(QStringLiteral("filesystem"));
        switch (failure) {
        case Failure::NoEtcDirectory:
            return !QFileInfo::exists(etc());
        case Failure::PathIsADirectory:
            return QDir().mkpath(path);
        case Failure::FullDevice:
            return QFileInfo::exists(QStringLiteral("/dev/full")) && QDir().mkpath(etc()) &&
                   QFile::link(QStringLiteral("/dev/full"), path);
        }
        return false;
    }

private slots:
    void theFileAsTheListShowsIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("comments and blank lines")
            << QByteArray("# not to be backed up\n\n/home/user\n   \n#/var/skip\n/var/tmp\n")
            << QStringList{"/home/user", "/var/tmp"};
        QTest::newRow("a comment after white space")
            << QByteArray("  \t# note\n/opt\n") << QStringList{"/opt"};
        QTest::newRow("indented with a tab, tab at the end")
            << QByteArray("\t/srv/data\t\n") << QStringList{"/srv/data"};
        QTest::newRow("two spaces and a tab inside")
            << QByteArray("/home/my  files\n/mnt/a\tb\n") << QStringList{"/home/my files", "/mnt/a b"};
        QTest::newRow("no line feed at the end") << QByteArray("/a\n/b") << QStringList{"/a", "/b"};
        QTest::newRow("carriage returns") << QByteArray("/a\r\n/b\r\n") << QStringList{"/a", "/b"};
        QTest::newRow("UTF-8") << QByteArray("/home/\xd0\xb0\xd0\xb1\n")
                               << QStringList{QStringLiteral("/home/\u0430\u0431")};
        QTest::newRow("empty file") << QByteArray("") << QStringList();
        QTest::newRow("no file") << noFile << QStringList();
    }

    // Only the entries, trimmed; nothing is said about a file that is not
    // there, and nothing is marked as changed.
    void theFileAsTheListShowsIt()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, shown);
        QVERIFY(makeEtc());
        if (file != noFile)
            QVERIFY(writeFile(listPath(QStringLiteral("filesystem")), file));
        QVERIFY(start());
        QCOMPARE(entries(), shown);
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(entries(), shown);
        QCOMPARE(told(), QStringList());
        QCOMPARE(tabTitle(), QStringLiteral("Local Restrictions"));
        QCOMPARE(fileBytes(listPath(QStringLiteral("filesystem"))), file);
    }

    // The combo box names every module; choosing one shows its own list at
    // once, without a question while nothing is pending.
    void eachModuleItsOwnList()
    {
        QVERIFY(makeEtc());
        QVERIFY(writeFile(listPath(QStringLiteral("filesystem")), "/srv\n"));
        QVERIFY(writeFile(listPath(QStringLiteral("postgresql")), "inventory\n"));
        QVERIFY(start());
        QStringList names;
        for (int i = 0; i < combo()->count(); ++i)
            names << combo()->itemText(i);
        QCOMPARE(names, (QStringList{"File system", "Block devices", "PostgreSQL"}));
        QCOMPARE(entries(), QStringList{"/srv"});
        combo()->setCurrentText(QStringLiteral("PostgreSQL"));
        QCOMPARE(entries(), QStringList{"inventory"});
        combo()->setCurrentText(QStringLiteral("Block devices"));
        QCOMPARE(entries(), QStringList());
        combo()->setCurrentText(QStringLiteral("File system"));
        QCOMPARE(entries(), QStringList{"/srv"});
        QCOMPARE(told(), QStringList());
    }

    void addThenSave_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("systemName");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QStringList>("saved");
        // A module of paths suggests its default resource; any other module
        // an empty entry, which the file leaves out.
        QTest::newRow("file system") << "File system"
                                     << "filesystem" << QByteArray("/srv\n") << QStringList{"/srv", "/home"}
                                     << QByteArray("/srv\n/home\n") << QStringList{"/srv", "/home"};
        QTest::newRow("block devices, no file yet")
            << "Block devices"
            << "block_devices" << noFile << QStringList{"/home"} << QByteArray("/home\n") << QStringList{"/home"};
        QTest::newRow("database module") << "PostgreSQL"
                                         << "postgresql" << QByteArray("inventory\n")
                                         << QStringList{"inventory", ""} << QByteArray("inventory\n")
                                         << QStringList{"inventory"};
    }

    void addThenSave()
    {
        QFETCH(QString, module);
        QFETCH(QString, systemName);
        QFETCH(QByteArray, before);
        QFETCH(QStringList, shown);
        QFETCH(QByteArray, written);
        QFETCH(QStringList, saved);
        QVERIFY(makeEtc());
        const QString path = listPath(systemName);
        if (before != noFile)
            QVERIFY(writeFile(path, before));
        QVERIFY(start(module));
        QVERIFY(add());
        QCOMPARE(entries(), shown);
        QCOMPARE(listView()->currentIndex().row(), shown.size() - 1);
        QVERIFY(marked());
        QCOMPARE(told(), QStringList());
        QVERIFY(save(QStringLiteral("OK")));
        QCOMPARE(told(), QStringList{saveQuestion});
        QCOMPARE(fileBytes(path), written);
        QCOMPARE(backups(systemName).size(), before != noFile ? 1 : 0);
        QCOMPARE(tabTitle(), QStringLiteral("Local Restrictions"));
        // The list shows what the file holds now.
        QCOMPARE(entries(), saved);
    }

    // A right click offers Add, Delete and Save; they do what the Action
    // menu's entries do.
    void theContextMenu()
    {
        QVERIFY(makeEtc());
        const QString path = listPath(QStringLiteral("filesystem"));
        QVERIFY(writeFile(path, "/a\n/b\n"));
        QVERIFY(start());
        QVERIFY(chooseFromMenu(QStringLiteral("&Add")));
        QCOMPARE(entries(), (QStringList{"/a", "/b", "/home"}));
        QVERIFY(marked());
        listView()->setCurrentIndex(listView()->model()->index(0, 0));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(chooseFromMenu(QStringLiteral("&Delete")));
        QCOMPARE(entries(), (QStringList{"/b", "/home"}));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(chooseFromMenu(QStringLiteral("&Save")));
        QCOMPARE(told(), (QStringList{deleteQuestion, saveQuestion}));
        QCOMPARE(fileBytes(path), QByteArray("/b\n/home\n"));
        QVERIFY(!marked());
    }

    void deleteAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("changed");
        QTest::newRow("yes") << "OK" << QStringList{"/a", "/c"} << true;
        QTest::newRow("no") << "Cancel" << QStringList{"/a", "/b", "/c"} << false;
    }

    // The entry chosen goes once the user agrees; the list then waits to be
    // saved, also across refreshes.
    void deleteAsks()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, shown);
        QFETCH(bool, changed);
        QVERIFY(makeEtc());
        QVERIFY(writeFile(listPath(QStringLiteral("filesystem")), "/a\n/b\n/c\n"));
        QVERIFY(start());
        listView()->setCurrentIndex(listView()->model()->index(1, 0));
        QVERIFY(waitForAction(QStringLiteral("actionDelete")));
        driver().answer(answer);
        QVERIFY(triggerAction(QStringLiteral("actionDelete")));
        QCOMPARE(told(), QStringList{deleteQuestion});
        QCOMPARE(entries(), shown);
        QCOMPARE(marked(), changed);
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(entries(), shown);
        QCOMPARE(fileBytes(listPath(QStringLiteral("filesystem"))), QByteArray("/a\n/b\n/c\n"));
    }

    // The file keeps its comments, blank lines and untouched entries as
    // they stand, the new entry after the last one; the copy made before
    // holds the old file byte for byte, named after the time of the save.
    void saveWritesTheEntriesAndKeepsACopy()
    {
        QVERIFY(makeEtc());
        const QString path = listPath(QStringLiteral("filesystem"));
        const QByteArray old("# keep these out\n\t/home/user \n\n/var/log  \n#/tmp\n");
        QVERIFY(writeFile(path, old));
        QVERIFY(start());
        QVERIFY(add());
        QDateTime before = QDateTime::currentDateTime();
        before = before.addMSecs(-before.time().msec());
        QVERIFY(save(QStringLiteral("OK")));
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(told(), QStringList{saveQuestion});
        QCOMPARE(fileBytes(path), QByteArray("# keep these out\n\t/home/user \n\n/var/log  \n/home\n#/tmp\n"));
        const QStringList copies = backups(QStringLiteral("filesystem"));
        QCOMPARE(copies.size(), 1);
        const QString prefix = QStringLiteral("halvane_restriction.list.filesystem.old.");
        QVERIFY2(copies.first().startsWith(prefix), qPrintable(copies.first()));
        const QString stamp = copies.first().mid(prefix.size());
        const QDateTime when = QDateTime::fromString(stamp, stampFormat);
        QVERIFY2(when.isValid() && when.toString(stampFormat) == stamp, qPrintable(stamp));
        QVERIFY2(before <= when && when <= after, qPrintable(stamp));
        QCOMPARE(fileBytes(etc() + QLatin1Char('/') + copies.first()), old);
        QVERIFY(!marked());
        QCOMPARE(entries(), (QStringList{"/home/user", "/var/log", "/home"}));
    }

    // A copy of that name exists already (a second save in the same
    // second): the user is asked whether to write without a copy; the copy
    // that is there stays as it was.
    void aCopyOfThatNameExists()
    {
        QVERIFY(makeEtc());
        const QString path = listPath(QStringLiteral("filesystem"));
        QVERIFY(writeFile(path, "/srv\n"));
        QVERIFY(start());
        QVERIFY(add());
        // Every second the save can fall in.
        const QDateTime now = QDateTime::currentDateTime();
        for (int second = -1; second <= 10; ++second)
            QVERIFY(writeFile(backupName(path, now.addSecs(second)), "earlier copy\n"));
        const QStringList copies = backups(QStringLiteral("filesystem"));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(save(QStringLiteral("OK")));
        QCOMPARE(told(), (QStringList{saveQuestion, "DialogYesNo: Can't make copy of local restriction list file: " +
                                                        path +
                                                        " (File exists)\n\nWrite the file without a copy of what "
                                                        "it holds now?"}));
        QCOMPARE(fileBytes(path), QByteArray("/srv\n/home\n"));
        QCOMPARE(backups(QStringLiteral("filesystem")), copies);
        for (const QString& copy : copies)
            QCOMPARE(fileBytes(etc() + QLatin1Char('/') + copy), QByteArray("earlier copy\n"));
        QVERIFY(!marked());
    }

    // "No" writes nothing and drops the edits: the list shows the file
    // again, and nothing is pending.
    void saveAnsweredNo()
    {
        QVERIFY(makeEtc());
        const QString path = listPath(QStringLiteral("filesystem"));
        QVERIFY(writeFile(path, "/srv\n"));
        QVERIFY(start());
        QVERIFY(add());
        QVERIFY(save(QStringLiteral("Cancel")));
        QCOMPARE(told(), QStringList{saveQuestion});
        QCOMPARE(fileBytes(path), QByteArray("/srv\n"));
        QCOMPARE(backups(QStringLiteral("filesystem")), QStringList());
        QVERIFY(!marked());
        QCOMPARE(entries(), QStringList{"/srv"});
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(entries(), QStringList{"/srv"});
        // Nothing is pending any more: leaving the tab asks nothing.
        tabWidget()->setCurrentIndex(MainWindow::Archives);
        QVERIFY(waitForRefreshCycles(1));
        QCOMPARE(told(), QStringList{saveQuestion});
    }

    void anEntryEditedInPlace_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("window closed, saved")
            << true << "OK" << QStringList{exitQuestion, saveQuestion} << QByteArray("/a\n/srv/backup\n");
        QTest::newRow("window closed, not saved")
            << true << "Cancel" << QStringList{exitQuestion, saveQuestion} << QByteArray("/a\n/b\n");
        QTest::newRow("tab left, saved")
            << false << "OK" << QStringList{saveQuestion} << QByteArray("/a\n/srv/backup\n");
    }

    // Typed into the view's own editor, the entry is an edit like any
    // other: marked, and asked about when the user leaves.
    void anEntryEditedInPlace()
    {
        QFETCH(bool, closeWindow);
        QFETCH(QString, answer);
        QFETCH(QStringList, asked);
        QFETCH(QByteArray, written);
        QVERIFY(makeEtc());
        const QString path = listPath(QStringLiteral("filesystem"));
        QVERIFY(writeFile(path, "/a\n/b\n"));
        QVERIFY(start());
        QVERIFY(editInPlace(1, QStringLiteral("/srv/backup")));
        QVERIFY(marked());
        QCOMPARE(told(), QStringList());
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(entries(), (QStringList{"/a", "/srv/backup"}));
        if (closeWindow) {
            driver().answer(QStringLiteral("OK"));
            driver().answer(answer);
            QVERIFY(window().close());
            QVERIFY(!window().isVisible());
        } else {
            driver().answer(answer);
            tabWidget()->setCurrentIndex(MainWindow::Archives);
            QCOMPARE(currentTab(), int(MainWindow::Archives));
        }
        QCOMPARE(told(), asked);
        QCOMPARE(fileBytes(path), written);
    }

    void moduleSwitchWithEditsPending_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("slowly");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("saved") << "OK" << false << QByteArray("/srv\n/home\n");
        QTest::newRow("dropped") << "Cancel" << false << QByteArray("/srv\n");
        // The refresh goes on while the question is open, with the new
        // module already in the combo box.
        QTest::newRow("saved after some refreshes") << "OK" << true << QByteArray("/srv\n/home\n");
        QTest::newRow("dropped after some refreshes") << "Cancel" << true << QByteArray("/srv\n");
    }

    // The edits belong to the list shown: saved into its own module's file
    // or dropped, never written into the file of the module chosen next,
    // whose list is shown after.
    void moduleSwitchWithEditsPending()
    {
        QFETCH(QString, answer);
        QFETCH(bool, slowly);
        QFETCH(QByteArray, written);
        QVERIFY(makeEtc());
        const QString files = listPath(QStringLiteral("filesystem"));
        const QString databases = listPath(QStringLiteral("postgresql"));
        QVERIFY(writeFile(files, "/srv\n"));
        QVERIFY(writeFile(databases, "inventory\n"));
        QVERIFY(start());
        QVERIFY(add());
        if (slowly) {
            bool refreshed = false;
            driver().handleNext([this, answer, &refreshed](QWidget* question) {
                refreshed = waitForRefreshCycles(3);
                ModalDriver::press(question, answer);
            });
            combo()->setCurrentText(QStringLiteral("PostgreSQL"));
            QVERIFY(refreshed);
        } else {
            driver().answer(answer);
            combo()->setCurrentText(QStringLiteral("PostgreSQL"));
        }
        QCOMPARE(told(), QStringList{saveQuestion});
        QCOMPARE(fileBytes(files), written);
        QCOMPARE(backups(QStringLiteral("filesystem")).size(), answer == QLatin1String("OK") ? 1 : 0);
        QCOMPARE(fileBytes(databases), QByteArray("inventory\n"));
        QCOMPARE(backups(QStringLiteral("postgresql")), QStringList());
        QCOMPARE(combo()->currentText(), QStringLiteral("PostgreSQL"));
        QCOMPARE(entries(), QStringList{"inventory"});
        QVERIFY(!marked());
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(entries(), QStringList{"inventory"});
        QCOMPARE(told(), QStringList{saveQuestion});
    }

    // A save that fails on the way keeps the module whose list is shown:
    // the combo box goes back to it, the edits stay and can be saved once
    // the file can be written.
    void moduleSwitchWhoseSaveFails()
    {
        startService(withResources());
        QVERIFY(arrange(Failure::NoEtcDirectory));
        QVERIFY(openTab());
        QVERIFY(add());
        driver().answer(QStringLiteral("OK"));
        combo()->setCurrentText(QStringLiteral("PostgreSQL"));
        const QString path = listPath(QStringLiteral("filesystem"));
        QCOMPARE(told(), (QStringList{saveQuestion, "Error_Dialog: Can't open: " + path}));
        QCOMPARE(combo()->currentText(), QStringLiteral("File system"));
        QCOMPARE(entries(), QStringList{"/home"});
        QVERIFY(marked());
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(entries(), QStringList{"/home"});
        QCOMPARE(told().size(), 2);

        QVERIFY(makeEtc());
        QVERIFY(save(QStringLiteral("OK")));
        QCOMPARE(fileBytes(path), QByteArray("/home\n"));
        QCOMPARE(fileBytes(listPath(QStringLiteral("postgresql"))), noFile);
        QVERIFY(!marked());
    }

    void theFileChangesOnDisk_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::newRow("edits pending") << true;
        QTest::newRow("nothing pending") << false;
    }

    // With edits pending the list shown stays as the user left it, also
    // when the file changes meanwhile; the save writes it, the copy keeps
    // what was on disk. Without edits the file's change is shown.
    void theFileChangesOnDisk()
    {
        QFETCH(bool, pending);
        QVERIFY(makeEtc());
        const QString path = listPath(QStringLiteral("filesystem"));
        QVERIFY(writeFile(path, "/a\n"));
        QVERIFY(start());
        if (pending)
            QVERIFY(add());
        QVERIFY(writeFile(path, "/b\n/c\n"));
        if (!pending) {
            QTRY_COMPARE(entries(), (QStringList{"/b", "/c"}));
            QVERIFY(!marked());
            return;
        }
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(entries(), (QStringList{"/a", "/home"}));
        QVERIFY(marked());
        QVERIFY(save(QStringLiteral("OK")));
        QCOMPARE(fileBytes(path), QByteArray("/a\n/home\n"));
        const QStringList copies = backups(QStringLiteral("filesystem"));
        QCOMPARE(copies.size(), 1);
        QCOMPARE(fileBytes(etc() + QLatin1Char('/') + copies.first()), QByteArray("/b\n/c\n"));
    }

    // What the user is typing into an entry is not replaced by a change of
    // the file meanwhile; once committed, it is an edit to save.
    void theFileChangesWhileTyping()
    {
        QVERIFY(makeEtc());
        const QString path = listPath(QStringLiteral("filesystem"));
        QVERIFY(writeFile(path, "/a\n"));
        QVERIFY(start());
        const QModelIndex index = listView()->model()->index(0, 0);
        listView()->setCurrentIndex(index);
        listView()->edit(index);
        QLineEdit* editor = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (editor = listView()->viewport()->findChild<QLineEdit*>()); }));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("/typed"));
        QVERIFY(writeFile(path, "/b\n/c\n"));
        const QPointer<QLineEdit> typing(editor);
        QVERIFY(waitForRefreshCycles(3));
        QVERIFY(typing);
        QTest::keyClick(typing, Qt::Key_Return);
        QTRY_COMPARE(entries(), QStringList{"/typed"});
        QVERIFY(marked());
    }

    void aFailedSaveKeepsTheEdits_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("no etc directory") << Failure::NoEtcDirectory << QStringList{"Can't open: <list>"};
        // A list that could not be read is not written over.
        QTest::newRow("the path is a directory")
            << Failure::PathIsADirectory << QStringList{"Can't open: <list>"};
        // A device in the list's place is not a file that can be read
        // whole: it is not written over.
        QTest::newRow("the device is full")
            << Failure::FullDevice
            << QStringList{"<list> could not be read whole (it is larger than 64 MiB, is not a plain file, or "
                           "reading it failed): saving it would leave out what was not read. The restriction list "
                           "is not saved."};
    }

    // The user is told, the edits and their mark stay, and the window
    // refuses to close on them.
    void aFailedSaveKeepsTheEdits()
    {
        QFETCH(Failure, failure);
        QFETCH(QStringList, errors);
        const QString path = listPath(QStringLiteral("filesystem"));
        QStringList expected{saveQuestion};
        for (const QString& error : errors)
            expected << (error.startsWith(QLatin1String("DialogYesNo: ")) ? QString()
                                                                           : QStringLiteral("Error_Dialog: ")) +
                            QString(error).replace(QStringLiteral("<list>"), path);
        if (!arrange(failure))
            QSKIP("this host cannot make that failure");
        startService(withResources());
        QVERIFY(openTab());
        // A list file that cannot be read has been told about by now.
        QVERIFY(waitForRefreshCycles(2));
        driver().clear();
        QVERIFY(add());
        QCOMPARE(entries(), QStringList{"/home"});
        for (int question = 1; question < expected.size(); ++question)
            driver().answer(QStringLiteral("OK"));
        QVERIFY(save(QStringLiteral("OK")));
        QCOMPARE(told(), expected);
        QCOMPARE(entries(), QStringList{"/home"});
        QVERIFY(marked());
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(entries(), QStringList{"/home"});
        QCOMPARE(told(), expected);

        // The copy the first save made would make the next one fail too
        // when it falls in the same second.
        for (const QString& copy : backups(QStringLiteral("filesystem")))
            QVERIFY(QFile::remove(etc() + QLatin1Char('/') + copy));
        driver().clear();
        for (int question = 0; question <= expected.size(); ++question)
            driver().answer(QStringLiteral("OK"));
        QVERIFY(!window().close());
        QCOMPARE(told(), QStringList{exitQuestion} + expected);
        QVERIFY(window().isVisible());
        QCOMPARE(entries(), QStringList{"/home"});
        QVERIFY(marked());
        if (failure == Failure::PathIsADirectory)
            QVERIFY(QFileInfo(path).isDir());
    }

    void aReadFailureIsToldOnce_data()
    {
        QTest::addColumn<bool>("withModules");
        QTest::addColumn<QString>("error");
        QTest::newRow("no module") << false << "Error_Dialog: Empty restriction_list_filename";
        QTest::newRow("the file cannot be read") << true << "Error_Dialog: Can't open: <list>";
    }

    // Once while the tab stays current, not at every refresh; again once
    // the user comes back to the tab.
    void aReadFailureIsToldOnce()
    {
        QFETCH(bool, withModules);
        QFETCH(QString, error);
        error.replace(QStringLiteral("<list>"), listPath(QStringLiteral("filesystem")));
        hvsim::Scenario scenario = withResources();
        if (!withModules)
            scenario.modules.clear();
        else
            QVERIFY(QDir().mkpath(listPath(QStringLiteral("filesystem"))));
        startService(scenario);
        QVERIFY(showWindow());
        QVERIFY(waitForRefreshCycles(1));
        driver().clear();
        tabWidget()->setCurrentIndex(MainWindow::LocalRestrictions);
        QVERIFY(waitForRefreshCycles(5));
        QCOMPARE(told(), QStringList{error});
        QCOMPARE(entries(), QStringList());
        tabWidget()->setCurrentIndex(MainWindow::Archives);
        QVERIFY(waitForRefreshCycles(1));
        tabWidget()->setCurrentIndex(MainWindow::LocalRestrictions);
        QVERIFY(waitForRefreshCycles(5));
        QCOMPARE(told(), (QStringList{error, error}));
    }

    // Once the file could be read again, a new failure is told again.
    void aReadFailureIsToldAgainAfterAReading()
    {
        QVERIFY(makeEtc());
        const QString path = listPath(QStringLiteral("filesystem"));
        QVERIFY(QDir().mkpath(path));
        QVERIFY(start());
        QVERIFY(waitForRefreshCycles(2));
        driver().clear();
        QVERIFY(QDir().rmdir(path));
        QVERIFY(writeFile(path, "/a\n"));
        QTRY_COMPARE(entries(), QStringList{"/a"});
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        QTRY_COMPARE(told(), QStringList{"Error_Dialog: Can't open: " + path});
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(told(), QStringList{"Error_Dialog: Can't open: " + path});
    }

    void bytesTheListDoesNotShow_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("shown");
        const QByteArray notUtf8("/data/\xff\xfe\n/srv\n");
        QTest::newRow("not UTF-8") << notUtf8 << QStringList{QStringLiteral("/data/\ufffd\ufffd"), "/srv"};
        QTest::newRow("a huge line") << QByteArray(70000, 'a') + "\n/srv\n" << QStringList{"/srv"};
    }

    // Bytes the list does not show as they are (not UTF-8, a line too long
    // to be an entry) are written back untouched when the user adds an
    // entry; a save that would rewrite them asks first, and "no" leaves the
    // file alone and the edits pending.
    void bytesTheListDoesNotShow()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, shown);
        QVERIFY(makeEtc());
        const QString path = listPath(QStringLiteral("filesystem"));
        QVERIFY(writeFile(path, file));
        QVERIFY(start());
        QCOMPARE(entries(), shown);
        QVERIFY(add());
        QVERIFY(save(QStringLiteral("OK")));
        QCOMPARE(told(), QStringList{saveQuestion});
        QCOMPARE(fileBytes(path), file + "/home\n");
        QVERIFY(!marked());

        // The first entry edited: its bytes would not be kept.
        if (!shown.first().contains(QChar(0xfffd)))
            return;
        driver().clear();
        // As the view's editor commits it (the test's keys are ASCII only).
        QVERIFY(listView()->model()->setData(listView()->model()->index(0, 0), shown.first() + "/x"));
        driver().answer(QStringLiteral("OK"));
        driver().answer(QStringLiteral("Cancel"));
        QVERIFY(triggerAction(QStringLiteral("actionSave")));
        QCOMPARE(told(), (QStringList{saveQuestion, lossyQuestion}));
        QCOMPARE(fileBytes(path), file + "/home\n");
        QVERIFY(marked());
    }

    // Entries that would not read back the same are refused with the
    // reason, before anything is written.
    void entriesThatWouldNotReadBack_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a comment") << "#/secret" << "Restriction 2 begins with \"#\", which would read as a comment.";
        QTest::newRow("blanks only") << "   "
                                     << "Restriction 2 is made of blanks only, which would read as no restriction.";
        QTest::newRow("two spaces in a row")
            << "/home/my  files"
            << "Restriction 2 has blanks at its ends, several in a row or tabs, which would not read back as they "
               "are.";
        QTest::newRow("a blank at the end")
            << "/srv "
            << "Restriction 2 has blanks at its ends, several in a row or tabs, which would not read back as they "
               "are.";
    }
    void entriesThatWouldNotReadBack()
    {
        QFETCH(QString, entry);
        QFETCH(QString, reason);
        QVERIFY(makeEtc());
        const QString path = listPath(QStringLiteral("filesystem"));
        QVERIFY(writeFile(path, "/a\n/b\n"));
        QVERIFY(start());
        QVERIFY(editInPlace(1, entry));
        QVERIFY(save(QStringLiteral("OK")));
        QCOMPARE(told(), (QStringList{saveQuestion, "Error_Dialog: " + reason + " The restriction list is not saved."}));
        QCOMPARE(fileBytes(path), QByteArray("/a\n/b\n"));
        QVERIFY(marked());
    }

    // Entries added while the client service had not named its modules
    // belong to no list: once the modules are known they stay on screen,
    // with no module chosen, and are saved only into the list the user
    // then picks, added to what it holds.
    void entriesAddedBeforeTheModulesAreKnown()
    {
        QVERIFY(makeEtc());
        QVERIFY(writeFile(listPath(QStringLiteral("filesystem")), "/srv\n"));
        QVERIFY(writeFile(listPath(QStringLiteral("block_devices")), "# disks\n/dev/sdb\n"));
        startService(withResources(), hvsim::ServiceSimulator::Objects::MutexOnly);
        QVERIFY(showWindow());
        tabWidget()->setCurrentIndex(MainWindow::LocalRestrictions);
        QVERIFY(add());
        QVERIFY(editInPlace(0, QStringLiteral("/dev/sdc")));
        QVERIFY(marked());

        // The service comes up.
        hvsim::ServiceSimulator started(service().scenario());
        QVERIFY2(started.start(), started.errorText().c_str());
        QTRY_COMPARE(combo()->count(), 3);
        QVERIFY(waitForRefreshPeriods(3));
        QCOMPARE(combo()->currentIndex(), -1);
        QCOMPARE(entries(), QStringList{"/dev/sdc"});
        QVERIFY(marked());
        QCOMPARE(fileBytes(listPath(QStringLiteral("filesystem"))), QByteArray("/srv\n"));

        driver().clear();
        QStringList offered;
        driver().answer(QStringLiteral("OK"));
        driver().handleNext([&offered](QWidget* dialog) {
            auto* input = qobject_cast<QInputDialog*>(dialog);
            QVERIFY(input);
            offered = input->comboBoxItems();
            input->setTextValue(QStringLiteral("Block devices"));
            input->accept();
        });
        QVERIFY(save(QStringLiteral("OK")));
        QCOMPARE(told().size(), 2);
        QCOMPARE(told().first(), saveQuestion);
        QCOMPARE(offered, (QStringList{"File system", "Block devices", "PostgreSQL"}));
        QCOMPARE(fileBytes(listPath(QStringLiteral("block_devices"))), QByteArray("# disks\n/dev/sdb\n/dev/sdc\n"));
        QCOMPARE(fileBytes(listPath(QStringLiteral("filesystem"))), QByteArray("/srv\n"));
        QVERIFY(!marked());
        started.stop();
    }

    void aChooserFillsTheEntry_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("systemName");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("chooser");
        // The row to take in the chooser; none cancels it.
        QTest::addColumn<QString>("take");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("changed");
        QTest::newRow("a directory from the client's browser")
            << "File system"
            << "filesystem" << QByteArray("/home\n") << "DialogFileSelectorLocal"
            << "user"
            << "/home/user" << true;
        QTest::newRow("a database from the module's list")
            << "PostgreSQL"
            << "postgresql" << QByteArray("inventory\n") << "Dialog_Module_Selector"
            << "timesheets"
            << "timesheets" << true;
        QTest::newRow("cancelled") << "PostgreSQL"
                                   << "postgresql" << QByteArray("inventory\n") << "Dialog_Module_Selector"
                                   << QString() << "inventory" << false;
    }

    // A double click opens the chooser of the module's kind of resources;
    // the one chosen replaces the entry and waits to be saved.
    void aChooserFillsTheEntry()
    {
        QFETCH(QString, module);
        QFETCH(QString, systemName);
        QFETCH(QByteArray, file);
        QFETCH(QString, chooser);
        QFETCH(QString, take);
        QFETCH(QString, entry);
        QFETCH(bool, changed);
        QVERIFY(makeEtc());
        QVERIFY(writeFile(listPath(systemName), file));
        QVERIFY(start(module));
        QString opened;
        QString offered;
        driver().handleNext([&](QWidget* dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (take.isEmpty()) {
                buttons->button(QDialogButtonBox::Cancel)->click();
                return;
            }
            QAbstractItemView* rows = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (!rows)
                rows = dialog->findChild<QTableView*>(QStringLiteral("tableView"));
            for (int row = 0; rows && row < rows->model()->rowCount(); ++row) {
                const QModelIndex index = rows->model()->index(row, 0);
                offered += index.data().toString() + QLatin1Char(' ');
                if (index.data().toString() == take)
                    rows->setCurrentIndex(index);
            }
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        doubleClick(0);
        QTRY_COMPARE(opened, chooser);
        QTRY_COMPARE(entries(), QStringList{entry});
        QVERIFY2(take.isEmpty() || offered.contains(take), qPrintable(offered));
        QCOMPARE(marked(), changed);
        QCOMPARE(told().size(), 1);
        if (!changed)
            return;
        // The view's editor opens after the chooser; the entry is saved as
        // chosen.
        QVERIFY(save(QStringLiteral("OK")));
        QCOMPARE(fileBytes(listPath(systemName)), QByteArray((entry + QLatin1Char('\n')).toUtf8()));
    }
};

QTEST_MAIN(TestRestrictionListsTab)
#include "tst_restriction_lists_tab.moc"
