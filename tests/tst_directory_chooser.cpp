// The local directory chooser: what it shows, and the directories it makes,
// renames and removes.

#include "DialogFileSelector.h"
#include "ModalDriver.h"

#include <QDialogButtonBox>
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

QPushButton* okButton(DialogFileSelector& d)
{
    return d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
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
    QTemporaryDir home;
    QByteArray previousHome;

private slots:
    // The home directory the chooser falls back on is one of the test's.
    void initTestCase()
    {
        QVERIFY(home.isValid());
        previousHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
    }
    void cleanupTestCase() { qputenv("HOME", previousHome); }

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
            // Nothing chosen: Ok cannot be pressed, and Enter leaves the
            // dialog open.
            DialogFileSelector chooser(nullptr, &filter);
            ModalDriver driver;
            bool okEnabled = true;
            bool openAfterEnter = false;
            driver.handleNext([&](QWidget* dialog) {
                okEnabled = okButton(*static_cast<DialogFileSelector*>(dialog))->isEnabled();
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
                openAfterEnter = dialog->isVisible();
                ModalDriver::press(dialog, QStringLiteral("Cancel"));
            });
            QCOMPARE(chooser.exec(), int(QDialog::Rejected));
            QVERIFY(!okEnabled);
            QVERIFY(openAfterEnter);
            QCOMPARE(chooser.getSelectedPath(), QString());
        }
        {
            DialogFileSelector chooser(nullptr, &filter);
            ModalDriver driver;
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
            QCOMPARE(chooser.getSelectedPath(), QString());
        }
    }

    // The tree opens on the start directory, unfolded, current and in view,
    // but nothing is chosen until the user chooses it.
    void startDirectory_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("opened");
        QTest::newRow("an existing directory") << "full/inner" << "full/inner";
        QTest::newRow("a missing one: home") << "gone" << "";
        QTest::newRow("a file: home") << "notes.txt" << "";
        QTest::newRow("a relative path: home") << "relative" << "";
        QTest::newRow("none: home") << "-" << "";
    }
    void startDirectory()
    {
        QFETCH(QString, asked);
        QFETCH(QString, opened);
        const QString askedPath = asked == QLatin1String("-")          ? QString()
                                  : asked == QLatin1String("relative") ? QStringLiteral("full")
                                                                       : dir.path() + QLatin1Char('/') + asked;
        const QString expected = opened.isEmpty() ? home.path() : dir.path() + QLatin1Char('/') + opened;
        QDir::setCurrent(dir.path());
        QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
        DialogFileSelector chooser(nullptr, &filter);
        if (!askedPath.isNull())
            chooser.setStartDirectory(askedPath);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));

        QTreeView* view = tree(chooser);
        const QModelIndex start = model(chooser)->index(expected);
        QCOMPARE(chooser.startDirectory(), expected);
        QCOMPARE(view->currentIndex(), start);
        QVERIFY(!view->selectionModel()->isSelected(start));
        QVERIFY(!okButton(chooser)->isEnabled());
        for (QModelIndex unfolded = start; unfolded.isValid(); unfolded = unfolded.parent())
            QVERIFY2(view->isExpanded(unfolded), qPrintable(model(chooser)->filePath(unfolded)));
        QTRY_VERIFY(view->viewport()->rect().contains(view->visualRect(start).center()));

        // Chosen by the keys (Space on the current entry), Ok goes.
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(okButton(chooser)->isEnabled());
        okButton(chooser)->click();
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.getSelectedPath(), expected);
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
