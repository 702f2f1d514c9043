// The browser of the client host's directories and block devices, against
// the stand-in service: the requests it sends as the user walks about, the
// rows it shows, the path it hands back, and what it says when the service
// misbehaves.

#include "DialogFileSelectorLocal.h"
#include "DialogTestBase.h"
#include "ModalDriver.h"
#include "StringListModel.h"
#include "TestScenarios.h"
#include "ToldTexts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStringListModel>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using hvsim::Fault;

// Lets Fault be a column type in the data tables below. The declaration has to stand at global
// scope, outside the unnamed namespace, and before the first addColumn<Fault>().
Q_DECLARE_METATYPE(Fault)

namespace {

const QString notListed = QStringLiteral("The client could not list this directory: ");

// The entries listed for "/" in browsedHost(), in the same order but without the first, which
// names the directory itself. A change to one needs the same change to the other.
const QStringList rootRows{"..", "etc", "home", "locked", "odd:SEPARATE:name"};
const QStringList etcRows{"..", "hosts", "passwd"};

// What the stand-in lists. The root lists ".." as some hosts do.
hvsim::Scenario browsedHost()
{
    hvsim::Scenario scenario = TestScenarios::clientServer();
    // The first string of each list is the directory's own name and the rest become rows. "/home"
    // gives its name with a closing slash and the others do not, so both spellings are covered.
    // "/locked" lacks even the name, which the dialog treats as a failed listing. The names under
    // "/srv" are for pathsThatBreakTheRequest().
    scenario.catalogs = {
        {"/", {"/", "..", "etc", "home", "locked", "odd:SEPARATE:name"}},
        {"/etc", {"/etc", "..", "hosts", "passwd"}},
        {"/home", {"/home/", "..", "user"}},
        {"/dev", {"/dev", "..", "/sda", "//sdc", "sdb"}},
        {"/locked", {}},
        {"/srv", {"/srv", "..", "a:SEPARATE", "b:SEPARATE:c", "SEPARATE:d", "SEPARATE", "e:SEPARATE/f"}},
    };
    return scenario;
}

// A host with drive letters: its root is the list of drive roots.
hvsim::Scenario driveLetterHost()
{
    hvsim::Scenario scenario = TestScenarios::clientServer();
    // "Logical drives" stands where the directory's name usually is, but it is a heading and not a
    // path. The dialog must neither show it as a row nor hand it out as a selection.
    scenario.catalogs = {
        {"/", {"Logical drives", "C:\\", "D:\\"}},
        {"C:\\", {"C:\\", "..", "Windows"}},
    };
    return scenario;
}

} // namespace

class TestClientBrowser : public DialogTestBase
{
    Q_OBJECT

private:
    // Null until open() is called. The dialog works with the queues of the base class, so it must
    // be gone before they are.
    std::unique_ptr<DialogFileSelectorLocal> dialog;

    QWidget* dialogUnderTest() const override { return dialog.get(); }
    // The default host. Tests about drive letters replace it with serve() before they open the
    // dialog.
    hvsim::Scenario startingScenario() const override { return browsedHost(); }

    // The mode picks the request: 17 and 1 send "LS", 16 sends "DIRLS", and 256 sends
    // "BLOCK_DEVICES_LS" with ":SEPARATE:plain" after the path.
    DialogFileSelectorLocal& open(const QString& path, int mode)
    {
        dialog = std::make_unique<DialogFileSelectorLocal>(nullptr, queues().receiveQueue(),
                                                           queues().sendQueue(), path, mode);
        // Shown and not executed, so control comes back to the test while the dialog stays open.
        dialog->show();
        return *dialog;
    }

    QTreeView* view() const { return dialog->findChild<QTreeView*>(QStringLiteral("treeView")); }

    // The rows the view shows.
    QStringList rows() const
    {
        QStringList texts;
        const QAbstractItemModel* model = view()->model();
        // When no listing has succeeded the view may have no model at all. That reads as no rows,
        // so callers need not tell it from an empty one.
        if (!model)
            return texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }

    // Gives the first row with this text, or an invalid index if there is none or no model.
    // Passing an invalid index on to setCurrentIndex() would clear the current row, so callers
    // that need the row check it first.
    QModelIndex rowNamed(const QString& name) const
    {
        const QAbstractItemModel* model = view()->model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == name)
                return model->index(row, 0);
        }
        return {};
    }

    // The user double clicks the row `name`.
    bool doubleClick(const QString& name)
    {
        const QModelIndex index = rowNamed(name);
        if (!index.isValid()) {
            // Prints the rows that were there, since the failed QVERIFY in the caller would only
            // say that the result was false.
            qWarning("no row %s among %s", qPrintable(name), qPrintable(rows().join(", ")));
            return false;
        }
        // visualRect() is in viewport coordinates, so the events go to the viewport and not to the
        // view.
        const QRect rect = view()->visualRect(index);
        // The view takes a double click on a row that was not pressed just before as a mere press.
        // The single click first makes it count, as it would with a real mouse.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, rect.center());
        return true;
    }

    // The requests the service received, as bytes.
    QList<QByteArray> requests() const
    {
        QList<QByteArray> messages;
        // Built with the length given, so a zero byte would not cut the message short, and nothing
        // is decoded on the way.
        for (const hvsim::RecordedRequest& request : service().requests())
            messages << QByteArray(request.message.data(), int(request.message.size()));
        return messages;
    }

    static QList<QByteArray> bytes(const QStringList& texts)
    {
        QList<QByteArray> list;
        for (const QString& text : texts)
            list << text.toUtf8();
        return list;
    }

    // Nothing was sent before: a listing made now is the first request the
    // service gets.
    void expectOnlyTheNextListing()
    {
        // Constructing the dialog is enough to make it list; it need not be shown. If anything had
        // been sent earlier, the list below would hold two requests instead of one. A failed
        // comparison leaves only this helper, so it is called as the last step of a test.
        DialogFileSelectorLocal next(nullptr, queues().receiveQueue(), queues().sendQueue(), "/etc", 17);
        QCOMPARE(requests(), bytes({"LS localhost@/etc"}));
    }

private slots:
    void cleanup() override
    {
        // The dialog goes first because it holds pointers to queues that belong to the base class.
        dialog.reset();
        DialogTestBase::cleanup();
    }

    void form()
    {
        open(QStringLiteral("/"), 17);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select file or catalog"));
        QVERIFY(view());
        QVERIFY(button(QDialogButtonBox::Ok));
        QVERIFY(button(QDialogButtonBox::Cancel));
        QCOMPARE(view()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    }

    // Starting somewhere, double clicking rows in turn, then Ok with a row
    // current ("-": none).
    void navigationAndOk_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("okRow");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("driveLetters");

        const QString none = QStringLiteral("-");
        // mode, start, double clicks, Ok row, requests, rows shown, path before
        // Ok (none while the drive roots are shown), path after Ok, on a host
        // with drive letters.
        const auto row = [](const char* name, int mode, const QString& start, const QStringList& clicks,
                            const QString& okRow, const QStringList& sent, const QStringList& shown,
                            const QString& path, const QString& selected, bool driveLetters = false) {
            QTest::newRow(name) << mode << start << clicks << okRow << sent << shown << path << selected
                                << driveLetters;
        };
        // Opening asks for "/". The double click joins "/" and "etc" and asks for "/etc", without
        // a closing slash; the path handed back gets one.
        row("into a directory", 17, "/", {"etc"}, none, {"LS localhost@/", "LS localhost@/etc"}, etcRows,
            "/etc/", "/etc/");
        row("up from a directory", 17, "/etc", {".."}, none, {"LS localhost@/etc", "LS localhost@/"},
            rootRows, "/", "/");
        // There is nothing above the root, so the same listing is asked for again and the path
        // stays "/".
        row("up from the root stays there", 17, "/", {".."}, none, {"LS localhost@/", "LS localhost@/"},
            rootRows, "/", "/");
        row("down and up again", 17, "/", {"etc", ".."}, none,
            {"LS localhost@/", "LS localhost@/etc", "LS localhost@/"}, rootRows, "/", "/");
        // This host already reports "/home/", so no second slash may be added.
        row("a directory reported with its slash", 17, "/", {"home"}, none,
            {"LS localhost@/", "LS localhost@/home"}, {"..", "user"}, "/home/", "/home/");
        row("Ok on a file", 17, "/etc", {}, "passwd", {"LS localhost@/etc"}, etcRows, "/etc/", "/etc/passwd");
        row("Ok on ..", 17, "/etc", {}, "..", {"LS localhost@/etc"}, etcRows, "/etc/", "/etc/");
        row("Ok on no row", 17, "/etc", {}, none, {"LS localhost@/etc"}, etcRows, "/etc/", "/etc/");
        const QStringList devRows{"..", "/sda", "//sdc", "sdb"};
        // The path is "/dev/" plus the entry, and an entry "/sda" would double the slash. One is
        // removed, which gives "/dev/sda". From "//sdc" one is removed as well, so the next row
        // ends as "/dev//sdc".
        row("an entry's leading slash is dropped", 17, "/dev", {}, "/sda", {"LS localhost@/dev"}, devRows,
            "/dev/", "/dev/sda");
        row("only one leading slash is dropped", 17, "/dev", {}, "//sdc", {"LS localhost@/dev"}, devRows,
            "/dev/", "/dev//sdc");
        const QStringList drives{"C:\\", "D:\\"};
        // While the drive roots are shown there is no directory to put in front, so the path
        // before Ok is empty and the drive's own text is the selection.
        row("drive roots: Ok takes the drive", 17, "/", {}, "D:\\", {"LS localhost@/"}, drives, QString(),
            "D:\\", true);
        // The drive is asked for by its own text, with neither "/" nor the heading in front. The
        // path handed back is the reported name with a slash added, "C:\/".
        row("into a drive: only the drive root is asked", 17, "/", {"C:\\"}, none,
            {"LS localhost@/", "LS localhost@C:\\"}, {"..", "Windows"}, "C:\\/", "C:\\/", true);
        row("from a drive back to the drive roots", 17, "C:\\", {".."}, "C:\\",
            {"LS localhost@C:\\", "LS localhost@/"}, drives, QString(), "C:\\", true);
        row("directories only", 16, "/", {"etc"}, "hosts", {"DIRLS localhost@/", "DIRLS localhost@/etc"},
            etcRows, "/etc/", "/etc/hosts");
        row("mode 1 lists everything", 1, "/", {"etc"}, none, {"LS localhost@/", "LS localhost@/etc"},
            etcRows, "/etc/", "/etc/");
        // The mode must hold for every step: down, up and the first listing all carry the block
        // device keyword and the closing field.
        row("block devices: every request", 256, "/", {"etc", ".."}, "home",
            {"BLOCK_DEVICES_LS localhost@/:SEPARATE:plain", "BLOCK_DEVICES_LS localhost@/etc:SEPARATE:plain",
             "BLOCK_DEVICES_LS localhost@/:SEPARATE:plain"},
            rootRows, "/", "/home");
    }

    void navigationAndOk()
    {
        QFETCH(int, mode);
        QFETCH(QString, start);
        QFETCH(QStringList, clicks);
        QFETCH(QString, okRow);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, shown);
        QFETCH(QString, path);
        QFETCH(QString, selected);
        QFETCH(bool, driveLetters);

        // The host has to be replaced before the dialog opens, because opening already lists.
        if (driveLetters)
            serve(driveLetterHost());
        open(start, mode);
        for (const QString& name : clicks)
            QVERIFY(doubleClick(name));
        // Gives the service time to record what was sent before the lists are compared. The exact
        // comparison that follows also catches requests beyond the expected ones.
        QVERIFY(service().waitForRequests(std::size_t(sent.size()), 5000));
        QCOMPARE(requests(), bytes(sent));
        QCOMPARE(rows(), shown);
        QCOMPARE(dialog->getSelectedPath(), path);

        if (okRow != QLatin1String("-")) {
            const QModelIndex index = rowNamed(okRow);
            QVERIFY(index.isValid());
            view()->setCurrentIndex(index);
        } else {
            // A double click can leave a row current, and Ok would then add its name to the path.
            // Clearing it makes "no row" certain.
            view()->setCurrentIndex(QModelIndex());
        }
        button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->getSelectedPath(), selected);
        QCOMPARE(driver().texts(), QStringList());
        // Ok lists nothing.
        QCOMPARE(requests().size(), sent.size());
    }

    // A listing without even the directory listed: the user stays where he
    // was, with what he saw, and is told.
    void emptyListingKeepsPathAndRows()
    {
        open(QStringLiteral("/"), 17);
        QVERIFY(doubleClick(QStringLiteral("locked")));
        QCOMPARE(requests(), bytes({"LS localhost@/", "LS localhost@/locked"}));
        // Exactly one message, with the full path that failed and not just the name that was
        // clicked.
        QCOMPARE(driver().texts(), QStringList{notListed + "/locked"});
        QCOMPARE(rows(), rootRows);
        QCOMPARE(dialog->getSelectedPath(), QStringLiteral("/"));
        // Still usable.
        QVERIFY(doubleClick(QStringLiteral("etc")));
        QCOMPARE(rows(), etcRows);
        QCOMPARE(dialog->getSelectedPath(), QStringLiteral("/etc/"));
    }

    void emptyListingAtTheStart()
    {
        open(QStringLiteral("/locked"), 17);
        QCOMPARE(driver().texts(), QStringList{notListed + "/locked"});
        QCOMPARE(rows(), QStringList());
        QCOMPARE(dialog->getSelectedPath(), QString());
        // With nothing listed there is no path to give, so Ok stays disabled.
        QVERIFY(!button(QDialogButtonBox::Ok)->isEnabled());
        // Listing again asks for the path the dialog was opened with.
        QVERIFY(!dialog->GetCatalogInfo());
        QCOMPARE(requests(), bytes({"LS localhost@/locked", "LS localhost@/locked"}));
    }

    // A path with the protocol's separator in it is not sent: it would be
    // read as a different request.
    void separatorInPathIsRefused()
    {
        // Mode 256 puts its own ":SEPARATE:plain" after the path. With this entry the request
        // would hold two separators, and the path would end at "/odd".
        open(QStringLiteral("/"), 256);
        QVERIFY(doubleClick(QStringLiteral("odd:SEPARATE:name")));
        // This is the listing made on opening; the double click added nothing.
        QCOMPARE(requests(), bytes({"BLOCK_DEVICES_LS localhost@/:SEPARATE:plain"}));
        QCOMPARE(driver().texts().size(), 1);
        QVERIFY2(driver().texts().value(0).contains("/odd:SEPARATE:name"),
                 qPrintable(driver().texts().value(0)));
        QVERIFY(
            driver().texts().value(0).contains(":SEPARATE:\", which Halvane client reads as a separator"));
        QCOMPARE(rows(), rootRows);
        QCOMPARE(dialog->getSelectedPath(), QStringLiteral("/"));
    }

    void separatorInStartPathIsRefused()
    {
        // Mode 17 sends no field after the path, yet the path is refused all the same. The check
        // also covers the path given to the constructor, not just those made by double clicks.
        open(QStringLiteral("/a:SEPARATE:plain"), 17);
        QCOMPARE(driver().texts().size(), 1);
        QCOMPARE(rows(), QStringList());
        QCOMPARE(dialog->getSelectedPath(), QString());
        QVERIFY(!button(QDialogButtonBox::Ok)->isEnabled());
        expectOnlyTheNextListing();
    }

    void withoutQueuesNothingIsSent()
    {
        // One missing queue is enough. The send queue is there, so the request could have gone
        // out, but its reply could not have been read. The user gets no message in this case.
        dialog =
            std::make_unique<DialogFileSelectorLocal>(nullptr, nullptr, queues().sendQueue(), "/etc", 17);
        QVERIFY(!dialog->GetCatalogInfo());
        QCOMPARE(rows(), QStringList());
        QCOMPARE(dialog->getSelectedPath(), QString());
        QCOMPARE(driver().texts(), QStringList());
        expectOnlyTheNextListing();
    }

    // The service misbehaves on the double click: the user is told once and
    // stays where he was, with what he saw, and the dialog still works.
    void serviceFaults_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("told");
        // Each told as what it is: no answer, or an answer that came broken.
        QTest::newRow("no reply") << Fault::noReply(1) << ToldTexts::noAnswer();
        QTest::newRow("wrong keyword: its own text")
            << Fault::wrongKeyword("CATALOG DOES NOT EXIST: /etc", 1) << "CATALOG DOES NOT EXIST: /etc";
        QTest::newRow("not an archive")
            << Fault::notAnArchive("this is not an archive", 1) << ToldTexts::unreadableAnswer();
        QTest::newRow("length not a number") << Fault::lengthNotNumber("twelve", 1) << ToldTexts::unreadableAnswer();
        QTest::newRow("gone after the length") << Fault::goneAfterLength(1) << ToldTexts::cutShortAnswer();
        QTest::newRow("archive cut short") << Fault::cutArchive(30, 1) << ToldTexts::unreadableAnswer();
    }

    void serviceFaults()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, told);

        open(QStringLiteral("/"), 17);
        // Set after opening, so the first listing succeeds and there are rows and a path to keep.
        service().setFault("LS ", fault);
        QVERIFY(doubleClick(QStringLiteral("etc")));
        QCOMPARE(driver().texts(), QStringList{told});
        QCOMPARE(rows(), rootRows);
        QCOMPARE(dialog->getSelectedPath(), QStringLiteral("/"));

        // Going there again works once the service behaves.
        QVERIFY(doubleClick(QStringLiteral("etc")));
        QCOMPARE(rows(), etcRows);
        QCOMPARE(dialog->getSelectedPath(), QStringLiteral("/etc/"));
        // Still the one message from the failed attempt; the successful listing adds none.
        QCOMPARE(driver().texts().size(), 1);
    }

    void faultAtTheStartThenOk_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("told");
        QTest::newRow("no reply") << Fault::noReply(1) << ToldTexts::noAnswer();
        QTest::newRow("wrong keyword")
            << Fault::wrongKeyword("CAN'T READ CATALOG", 1) << "CAN'T READ CATALOG";
        QTest::newRow("not an archive") << Fault::notAnArchive("22 junk", 1) << ToldTexts::unreadableAnswer();
    }

    // Nothing was listed, so there is no path to give: Ok offers none, and
    // Cancel leaves.
    void faultAtTheStartThenOk()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, told);
        // Set before opening, so the constructor's own listing runs into it and the dialog starts
        // with nothing to show.
        service().setFault("BLOCK_DEVICES_LS ", fault);
        open(QStringLiteral("/etc"), 256);
        QCOMPARE(driver().texts(), QStringList{told});
        QCOMPARE(rows(), QStringList());
        QVERIFY(!button(QDialogButtonBox::Ok)->isEnabled());
        // Clicking a disabled button has no effect, and neither may Return, which in a dialog
        // presses the default button. The dialog must still be open after both.
        button(QDialogButtonBox::Ok)->click();
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->getSelectedPath(), QString());
        button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // A listing refused or unanswered leaves the user where the last
    // listing took him: Ok gives a path under the directory shown, a file
    // shown in it, or a drive root, never the path that failed nor the name
    // of the drive roots' list.
    void failedListingThenOk_data()
    {
        QTest::addColumn<bool>("driveLetters");
        QTest::addColumn<QString>("start");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("shown");
        // The row current when Ok is pressed; "-": none.
        QTest::addColumn<QString>("okRow");
        // Null: Ok offers nothing.
        QTest::addColumn<QString>("selected");

        const QStringList drives{"C:\\", "D:\\"};
        const Fault refusedFile = Fault::wrongKeyword("NOT A DIRECTORY: /etc/passwd", 1);
        QTest::newRow("a file refused, Ok on it") << false << "/etc" << refusedFile << "passwd"
                                                  << "NOT A DIRECTORY: /etc/passwd" << etcRows << "passwd"
                                                  << "/etc/passwd";
        QTest::newRow("a file refused, Ok on no row") << false << "/etc" << refusedFile << "passwd"
                                                      << "NOT A DIRECTORY: /etc/passwd" << etcRows << "-"
                                                      << "/etc/";
        QTest::newRow("a directory unanswered, Ok on no row")
            << false << "/" << Fault::noReply(1) << "etc" << ToldTexts::noAnswer() << rootRows << "-"
            << "/";
        QTest::newRow("a directory cut short, Ok on ..")
            << false << "/etc" << Fault::cutArchive(30, 1) << "passwd" << ToldTexts::unreadableAnswer() << etcRows << ".."
            << "/etc/";
        QTest::newRow("a drive unanswered, Ok on it")
            << true << "/" << Fault::noReply(1) << "C:\\" << ToldTexts::noAnswer() << drives << "C:\\"
            << "C:\\";
        QTest::newRow("a drive refused, Ok on no row")
            << true << "/" << Fault::wrongKeyword("DRIVE NOT READY", 1) << "D:\\"
            << "DRIVE NOT READY" << drives << "-" << QString();
        QTest::newRow("the drive roots, Ok on no row")
            << true << "/" << Fault() << QString() << QString() << drives << "-" << QString();
    }

    void failedListingThenOk()
    {
        QFETCH(bool, driveLetters);
        QFETCH(QString, start);
        QFETCH(Fault, fault);
        QFETCH(QString, clicked);
        QFETCH(QString, told);
        QFETCH(QStringList, shown);
        QFETCH(QString, okRow);
        QFETCH(QString, selected);

        if (driveLetters)
            serve(driveLetterHost());
        open(start, 17);
        // Taken after opening and compared twice: after the failed listing, and after an Ok that
        // was not accepted. Neither may change it.
        const QString before = dialog->getSelectedPath();
        if (!clicked.isNull()) {
            service().setFault("LS ", fault);
            QVERIFY(doubleClick(clicked));
            QCOMPARE(driver().texts(), QStringList{told});
        }
        QCOMPARE(rows(), shown);
        QCOMPARE(dialog->getSelectedPath(), before);

        // Has to come before the check of Ok, whose state among the drive roots depends on the
        // current row.
        view()->setCurrentIndex(okRow == QLatin1String("-") ? QModelIndex() : rowNamed(okRow));
        QCOMPARE(button(QDialogButtonBox::Ok)->isEnabled(), !selected.isNull());
        button(QDialogButtonBox::Ok)->click();
        if (selected.isNull()) {
            QVERIFY(dialog->isVisible());
            // Rejected is also what a QDialog reports before it is closed, so the check that it is
            // still visible is what shows that Ok did nothing.
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QCOMPARE(dialog->getSelectedPath(), before);
        } else {
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QCOMPARE(dialog->getSelectedPath(), selected);
        }
        QVERIFY(dialog->getSelectedPath() != QLatin1String("Logical drives"));
    }

    // A path that would be read as other fields of the request, because it
    // holds the separator or forms one with the separator after it, is not
    // sent, in any browse mode; the user stays where he was.
    void pathsThatBreakTheRequest_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("refused");

        // One mode for each of the three keywords.
        const QList<int> modes{17, 16, 256};
        for (int mode : modes) {
            QTest::addRow("mode %d: separator inside", mode) << mode << "b:SEPARATE:c" << true;
            // "/srv/a:SEPARATE" followed by ":SEPARATE:plain" has its first full separator right
            // after the "a", so the path would be read as "/srv/a". It is refused in modes 17 and
            // 16 as well, where no field follows.
            QTest::addRow("mode %d: forms one with the separator after it", mode)
                << mode << "a:SEPARATE" << true;
            // The three accepted names never complete a separator too early: "/srv/SEPARATE:d" and
            // "/srv/SEPARATE" have a slash before the word, and "e:SEPARATE/f" has one after it.
            QTest::addRow("mode %d: the word after a slash", mode) << mode << "SEPARATE:d" << false;
            QTest::addRow("mode %d: the word alone", mode) << mode << "SEPARATE" << false;
            QTest::addRow("mode %d: the word with one colon", mode) << mode << "e:SEPARATE/f" << false;
        }
    }

    void pathsThatBreakTheRequest()
    {
        QFETCH(int, mode);
        QFETCH(QString, entry);
        QFETCH(bool, refused);

        open(QStringLiteral("/srv"), mode);
        // Kept to compare with after a refusal, when the view must be unchanged.
        const QStringList srvRows = rows();
        QCOMPARE(dialog->getSelectedPath(), QStringLiteral("/srv/"));
        // Forgets the listing made on opening, so an empty list afterwards means that the double
        // click sent nothing.
        service().clearRequests();
        QVERIFY(doubleClick(entry));
        const QString path = QStringLiteral("/srv/") + entry;
        if (refused) {
            QCOMPARE(requests(), QList<QByteArray>());
            QCOMPARE(driver().texts().size(), 1);
            QVERIFY2(driver().texts()[0].endsWith(QLatin1String(": ") + path),
                     qPrintable(driver().texts()[0]));
            QVERIFY2(driver().texts()[0].contains(QLatin1String("\":SEPARATE:\"")),
                     qPrintable(driver().texts()[0]));
            QCOMPARE(rows(), srvRows);
            QCOMPARE(dialog->getSelectedPath(), QStringLiteral("/srv/"));
        } else {
            QVERIFY(service().waitForRequests(1, 5000));
            QCOMPARE(requests().size(), 1);
            // Looks for the path inside the request, since the words before and after it differ by
            // mode.
            QVERIFY2(requests()[0].contains(path.toUtf8()), requests()[0].constData());
        }
    }

    void cancelAfterFault()
    {
        service().setFault("LS ", Fault::noReply(1));
        open(QStringLiteral("/etc"), 17);
        QCOMPARE(driver().texts(), QStringList{ToldTexts::noAnswer()});
        button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
    }

    void stringListModel_data()
    {
        QTest::addColumn<int>("section");
        // Orientation and role are kept as int in the table and turned back where the model is
        // called.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("header");
        QTest::newRow("column") << 0 << int(Qt::Horizontal) << int(Qt::DisplayRole) << QVariant("Name");
        QTest::newRow("row 0") << 0 << int(Qt::Vertical) << int(Qt::DisplayRole) << QVariant("Row 0");
        QTest::newRow("row 7") << 7 << int(Qt::Vertical) << int(Qt::DisplayRole) << QVariant("Row 7");
        QTest::newRow("other role") << 0 << int(Qt::Horizontal) << int(Qt::ToolTipRole) << QVariant();
    }

    void stringListModel()
    {
        QFETCH(int, section);
        QFETCH(int, orientation);
        QFETCH(int, role);
        QFETCH(QVariant, header);

        QStringList list{"a", "b"};
        // The model takes a pointer to the list, and "c" is added only afterwards, so the row
        // count tells a copy from a view of the caller's list.
        StringListModel model(nullptr, &list);
        list << "c";
        QCOMPARE(model.headerData(section, Qt::Orientation(orientation), role), header);
        // A copy: later changes to the list are not seen.
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.rowCount(model.index(0, 0)), 2);
        QCOMPARE(model.data(model.index(1, 0)), QVariant("b"));
        QCOMPARE(model.data(model.index(1, 0), Qt::EditRole), QVariant());
        // Row 2 would be the "c" that the model has not seen. Asking beyond the end gives an empty
        // value, as does an invalid index or a role other than display.
        QCOMPARE(model.data(model.index(2, 0)), QVariant());
        QCOMPARE(model.data(QModelIndex()), QVariant());
        // A null list is accepted and makes a model without rows.
        StringListModel empty(nullptr, nullptr);
        QCOMPARE(empty.rowCount(), 0);
    }
};

QTEST_MAIN(TestClientBrowser)
#include "tst_client_browser.moc"
