// The local directory chooser: what it shows, and the directories it makes,
// renames and removes.

#include "DialogFileSelector.h"
#include "ModalDriver.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// Drives the local directory chooser against a real temporary directory tree, which is built
// before each test and emptied after it. The free functions find the dialog's view by object name
// and go through its file system model, so a path can be listed or made current without mouse
// events. Modal cases queue their action on a ModalDriver before exec() blocks, then check the
// dialog result and the selected path. The create, rename and delete case never runs its chooser
// modally and checks the disk after each step.
QTreeView* tree(DialogFileSelector& d)
{
    return d.findChild<QTreeView*>(QStringLiteral("treeView"));
}

QFileSystemModel* model(DialogFileSelector& d)
{
    return qobject_cast<QFileSystemModel*>(tree(d)->model());
}

void select(DialogFileSelector& d, const QString& path)
{
    tree(d)->setCurrentIndex(model(d)->index(path));
}

// QFileSystemModel loads directories in the background, so a single call may return an empty or
// partial list. Callers therefore poll with QTRY_COMPARE, which evaluates the whole call again on
// each try.
QStringList shownChildren(DialogFileSelector& d, const QString& path)
{
    QFileSystemModel* m = model(d);
    const QModelIndex parent = m->index(path);
    m->fetchMore(parent);
    QStringList names;
    for (int row = 0; row < m->rowCount(parent); ++row)
        names << m->index(row, 0, parent).data().toString();
    names.sort();
    return names;
}

} // namespace

class TestDirectoryChooser : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("full/inner")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("empty")));
        QFile file(dir.path() + QStringLiteral("/notes.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The link points at a directory, so a filter that merely asks for directories would still
        // show it; it has to be excluded as a link.
        QVERIFY(QFile::link(dir.path() + QStringLiteral("/full"), dir.path() + QStringLiteral("/link")));
    }
    void cleanup()
    {
        // This removes the top directory as well, so it is made again under the same path.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    void directoriesOnlyShowsNoFilesOrLinks()
    {
        QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
        DialogFileSelector chooser(nullptr, &filter);
        QTRY_COMPARE(shownChildren(chooser, dir.path()), (QStringList{"empty", "full"}));

        QFlags<QDir::Filter> withFiles = DialogFileSelector::directoriesAndFiles;
        DialogFileSelector files(nullptr, &withFiles);
        QTRY_COMPARE(shownChildren(files, dir.path()), (QStringList{"empty", "full", "notes.txt"}));
    }

    void okReturnsTheCurrentEntry()
    {
        QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
        {
            DialogFileSelector chooser(nullptr, &filter);
            ModalDriver driver;
            driver.answer(QStringLiteral("OK"));
            QCOMPARE(chooser.exec(), int(QDialog::Accepted));
            // Accepted does not mean that something was chosen: with no current entry OK still
            // accepts, and the path is empty.
            QCOMPARE(chooser.getSelectedPath(), QString());
        }
        {
            DialogFileSelector chooser(nullptr, &filter);
            ModalDriver driver;
            // Queued before exec(), because exec() returns only once the dialog has closed. The
            // cast relies on the next dialog shown being the chooser itself.
            driver.handleNext([this](QWidget* dialog) {
                select(*static_cast<DialogFileSelector*>(dialog), dir.path() + QStringLiteral("/empty"));
                ModalDriver::press(dialog, QStringLiteral("OK"));
            });
            QCOMPARE(chooser.exec(), int(QDialog::Accepted));
            QCOMPARE(chooser.getSelectedPath(), dir.path() + QStringLiteral("/empty"));
        }
        {
            DialogFileSelector chooser(nullptr, &filter);
            ModalDriver driver;
            driver.handleNext([this](QWidget* dialog) {
                select(*static_cast<DialogFileSelector*>(dialog), dir.path() + QStringLiteral("/empty"));
                ModalDriver::press(dialog, QStringLiteral("Cancel"));
            });
            QCOMPARE(chooser.exec(), int(QDialog::Rejected));
            // An entry was current when Cancel was pressed, yet no path is handed out.
            QCOMPARE(chooser.getSelectedPath(), QString());
        }
    }

    void createRenameDelete()
    {
        QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
        DialogFileSelector chooser(nullptr, &filter);
        auto* create = chooser.findChild<QPushButton*>(QStringLiteral("pushCreate"));
        QCOMPARE(create->text(), QStringLiteral("Create dir..."));

        // Without a current entry nothing is made.
        create->click();
        QVERIFY(!QDir(dir.path() + QStringLiteral("/New dir")).exists());

        select(chooser, dir.path());
        create->click();
        // The second click must add nothing, neither a sibling nor a nested directory; a nested
        // one would also keep the later removal from succeeding.
        create->click();
        QVERIFY(QDir(dir.path() + QStringLiteral("/New dir")).exists());
        // NoSymLinks leaves out the link. Names compare by character code, so the capital N sorts
        // before the lower-case names.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name),
                 (QStringList{"New dir", "empty", "full"}));

        // Renaming in place renames on disk.
        const QModelIndex created = model(chooser)->index(dir.path() + QStringLiteral("/New dir"));
        // A QFileSystemModel is read-only by default and then refuses setData, so success also
        // shows that the chooser made it writable.
        QVERIFY(model(chooser)->setData(created, QStringLiteral("target")));
        QVERIFY(QDir(dir.path() + QStringLiteral("/target")).exists());

        // Only an empty directory is removed.
        const auto removeEntry = [&](const QString& name) {
            select(chooser, dir.path() + QLatin1Char('/') + name);
            // The slot is looked up by name at run time, so the compiler will not notice if it is
            // renamed. In the same thread the call is direct, and the disk can be checked right
            // after it.
            QMetaObject::invokeMethod(&chooser, "slotDeleteItem");
        };
        removeEntry(QStringLiteral("full"));
        QVERIFY(QDir(dir.path() + QStringLiteral("/full/inner")).exists());
        removeEntry(QStringLiteral("target"));
        QVERIFY(!QDir(dir.path() + QStringLiteral("/target")).exists());
    }
};

QTEST_MAIN(TestDirectoryChooser)
#include "tst_directory_chooser.moc"
