// The four message dialogs as the user meets them: the message as the caller
// gave it (formatted when it looks like HTML), the fixed texts in the current
// language, the answer of the confirmation, and what the About dialog shows
// and opens.

#include "DialogInfo.h"
#include "DialogYesNo.h"
#include "Dialog_About.h"
#include "Error_Dialog.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// Builds the dialogs without a parent, so the returned pointer is their sole owner. Dialog_About
// takes no message, and whatever is passed for it is dropped. The kind is the class name as text,
// which lets messageIsShownAsGiven compare the same string with the class name the driver saw. An
// unknown kind aborts the run in qFatal().
std::unique_ptr<QDialog> makeDialog(const QString& kind, const QString& message)
{
    if (kind == QLatin1String("Error_Dialog"))
        return std::make_unique<Error_Dialog>(nullptr, message);
    if (kind == QLatin1String("DialogInfo"))
        return std::make_unique<DialogInfo>(nullptr, message);
    if (kind == QLatin1String("DialogYesNo"))
        return std::make_unique<DialogYesNo>(nullptr, message);
    if (kind == QLatin1String("Dialog_About"))
        return std::make_unique<Dialog_About>(nullptr);
    qFatal("unknown dialog %s", qPrintable(kind));
    return nullptr;
}

// Reads the text as HTML and gives back only the words, so "<u>Error:</u>" becomes "Error:". Use
// it for labels that carry markup; plain text with a "<" in it could lose characters.
QString plain(const QString& maybeHtml)
{
    return QTextDocumentFragment::fromHtml(maybeHtml).toPlainText();
}

// The part of a dialog that changes from use to use: the message in the text
// browser, the question, or the version line.
QString shownText(QWidget* dialog)
{
    // The order of the look-ups matters. The error dialog has both a "textBrowser" with the
    // message and a "label" with its heading, so asking for "label" first would return "Error:"
    // instead of the message.
    if (auto* browser = dialog->findChild<QTextBrowser*>(QStringLiteral("textBrowser")))
        return browser->toPlainText();
    if (auto* version = dialog->findChild<QLabel*>(QStringLiteral("labelVersion")))
        return version->text();
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("label")))
        return label->text();
    return QString();
}

// The "Close" button's text, empty for the confirmation, which has none.
QString closeText(QWidget* dialog)
{
    // The pointer is null for the confirmation, which is why its rows in
    // languageSwitchWhileOpen_data expect an empty string in second place.
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("pushButton"));
    return button ? button->text() : QString();
}

// The underlined "Error:" above the message of the error dialog.
QString headingText(QWidget* dialog)
{
    // The class has to be checked first because the confirmation also has a "label", and there it
    // holds the question. For dialogs other than Error_Dialog the heading counts as empty.
    if (!qobject_cast<Error_Dialog*>(dialog))
        return QString();
    return plain(dialog->findChild<QLabel*>(QStringLiteral("label"))->text());
}

// Returns null both when the dialog has no button box and when the box lacks that button, so
// callers must test the result before clicking.
QAbstractButton* standardButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(which) : nullptr;
}

void deliverLanguageChange()
{
    // On a translator change Qt posts the LanguageChange event to the top-level windows instead of
    // sending it at once. Until the posted events are delivered, the dialog still shows the old
    // texts; processEvents() then handles whatever the change set off.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A snapshot of a dialog's visible texts. The test compares it field by field with four-element
// lists, in the order title, close, heading, shown.
struct Look
{
    QString title;
    QString close;
    QString heading;
    QString shown;
};

Look lookAt(QWidget* dialog)
{
    // The values fill Look by position. All four are QString, so a swapped pair would still
    // compile and only show up as a failing comparison.
    return {dialog->windowTitle(), closeText(dialog), headingText(dialog), shownText(dialog)};
}

// Stands in for the desktop's viewer: notes every document it is asked to
// open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    QStringList urls;

public slots:
    // QDesktopServices calls this by its name through the meta-object system, so it must stay a
    // slot called "open" that takes a QUrl. The string passed to setUrlHandler has to change with
    // it.
    void open(const QUrl& url) { urls.append(url.toString()); }
};

// Clicks the license link of a shown About dialog as a user would: on the
// words of the link.
void clickLicenceLink(QWidget* about)
{
    auto* licence = about->findChild<QLabel*>(QStringLiteral("labelEULA"));
    const QRect words = licence->contentsRect();
    // The click lands 10 pixels right of the text's left edge, at half height. The middle of the
    // label could lie beyond the end of a short link, and a click beside the words does not raise
    // linkActivated.
    QTest::mouseClick(licence, Qt::LeftButton, Qt::NoModifier,
                      QPoint(words.left() + licence->margin() + 10, words.center().y()));
}

} // namespace

class TestMessageDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void messageIsShownAsGiven_data();
    void messageIsShownAsGiven();
    void closeButtonEndsTheDialog_data();
    void closeButtonEndsTheDialog();
    void dialogSizes_data();
    void dialogSizes();
    void errorDetailsBehindTheirButton_data();
    void errorDetailsBehindTheirButton();
    void confirmationAnswer_data();
    void confirmationAnswer();
    void languageSwitchWhileOpen_data();
    void languageSwitchWhileOpen();
    void aboutShowsWhatAndWhose_data();
    void aboutShowsWhatAndWhose();
    void aboutLicenceLink_data();
    void aboutLicenceLink();
    void aboutIconFromInstallation_data();
    void aboutIconFromInstallation();

private:
    std::unique_ptr<TestEnvironment> environment;
    // Removed from disk when the test object is destroyed, by which time cleanupTestCase has moved
    // the process out of it.
    QTemporaryDir work;
    QString previousDirectory;
    // Loaded once, but installed only while languageSwitchWhileOpen has a dialog open. The other
    // tests compare English texts.
    QTranslator russianTranslator;
};

void TestMessageDialogs::initTestCase()
{
    environment = std::make_unique<TestEnvironment>();
    QVERIFY(work.isValid());

    // The About form's own picture path climbs four levels from the working
    // directory. Working four levels below a temporary directory keeps that
    // look-up away from the real installation; the dialog itself must show
    // the icon of the test's root.
    const QString deep = work.path() + QStringLiteral("/a/b/c/d");
    // setCurrent() fails on a directory that does not exist, so the four levels are created first.
    QVERIFY(QDir().mkpath(deep));
    // Must be read before the next line changes it, since cleanupTestCase returns to this
    // directory.
    previousDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(deep));

    // Both checks come before any test function: when initTestCase fails, Qt Test runs none of
    // them, so a missing build directory or translation is reported once, with its reason.
    const QString buildDir = TestEnvironment::buildDir();
    QVERIFY2(!buildDir.isEmpty(), "HVC_BUILD_DIR is not set");
    const QString qm = buildDir + QStringLiteral("/langs/hvc_ru_RU.qm");
    QVERIFY2(russianTranslator.load(qm), qPrintable(QStringLiteral("cannot load ") + qm));
}

void TestMessageDialogs::cleanupTestCase()
{
    // Leaves the temporary directory before it is deleted; some platforms refuse to remove the
    // current directory of a running process.
    QDir::setCurrent(previousDirectory);
    environment.reset();
}

void TestMessageDialogs::messageIsShownAsGiven_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // Expected texts are what toPlainText() gives back. The case with comparison signs contains
    // "<", "&" and ">" and must still come out unchanged, while "  <b>Wrong</b> status" must be
    // taken as HTML in spite of its leading blanks, which then vanish.
    const struct
    {
        const char* name;
        QString message;
        QString shown;
    } cases[] = {
        {"plain reply", QStringLiteral("RESTORE ARCHIVES CHAIN: OK"),
         QStringLiteral("RESTORE ARCHIVES CHAIN: OK")},
        {"plain, two lines", QStringLiteral("first line\nsecond line"),
         QStringLiteral("first line\nsecond line")},
        {"plain with comparison signs", QStringLiteral("free < 10% & used > 90%"),
         QStringLiteral("free < 10% & used > 90%")},
        {"plain Cyrillic", QStringLiteral("Архив удалён"), QStringLiteral("Архив удалён")},
        {"empty", QString(), QString()},
        {"HTML paragraph", QStringLiteral("<p>Archive <b>42</b> is <i>verified</i></p>"),
         QStringLiteral("Archive 42 is verified")},
        {"HTML document",
         QStringLiteral("<html><body><span style=\"color:red\">Broken</span> chain</body></html>"),
         QStringLiteral("Broken chain")},
        {"HTML after leading blanks", QStringLiteral("  <b>Wrong</b> status"),
         QStringLiteral("Wrong status")},
        {"HTML line break", QStringLiteral("<b>one</b><br>two"), QStringLiteral("one\ntwo")},
    };
    // Crosses the nine cases with both dialogs, giving 18 rows with names such as "DialogInfo:
    // empty". A new case therefore covers both classes.
    for (const char* dialog : {"Error_Dialog", "DialogInfo"}) {
        for (const auto& c : cases)
            QTest::addRow("%s: %s", dialog, c.name) << QString::fromLatin1(dialog) << c.message << c.shown;
    }
}

void TestMessageDialogs::messageIsShownAsGiven()
{
    QFETCH(QString, dialog);
    QFETCH(QString, message);
    QFETCH(QString, shown);

    // Has to exist before exec(), which blocks in its own event loop. Nothing in this function
    // closes the dialog; the driver records it and ends it.
    ModalDriver driver;
    auto shownDialog = makeDialog(dialog, message);
    shownDialog->exec();

    // Checked before first() is used: a failing QCOMPARE leaves the function, so an empty list is
    // never read. It also shows that no second dialog appeared.
    QCOMPARE(driver.seen().size(), 1);
    QCOMPARE(driver.seen().first().className, dialog);
    QCOMPARE(driver.seen().first().text, shown);
}

void TestMessageDialogs::closeButtonEndsTheDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");

    QTest::newRow("error") << "Error_Dialog"
                           << "Error";
    QTest::newRow("information") << "DialogInfo"
                                 << "Information";
    QTest::newRow("about") << "Dialog_About"
                           << "About";
}

void TestMessageDialogs::closeButtonEndsTheDialog()
{
    QFETCH(QString, dialog);
    QFETCH(QString, title);

    ModalDriver driver;
    bool pressed = false;
    // The handler runs inside exec(), while the captured locals are still alive. It looks for the
    // button by its English text, so a wrong caption fails here even if the button works.
    driver.handleNext([&](QWidget* modal) { pressed = ModalDriver::press(modal, QStringLiteral("Close")); });
    auto shown = makeDialog(dialog, QStringLiteral("message"));
    shown->exec();

    QVERIFY2(pressed, "no button reading \"Close\"");
    QCOMPARE(driver.seen().size(), 1);
    QCOMPARE(driver.seen().first().title, title);
    QVERIFY(!shown->isVisible());
}

void TestMessageDialogs::dialogSizes_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    // Empty: as large as the screen lets a window be, frame aside; the
    // message dialogs grow with their message up to that.
    QTest::addColumn<QSize>("maximum");

    QTest::newRow("error, up to the screen")
        << "Error_Dialog" << QSize(400, 300) << QSize(400, 300) << QSize();
    QTest::newRow("information, up to the screen")
        << "DialogInfo" << QSize(400, 300) << QSize(400, 300) << QSize();
    QTest::newRow("confirmation, up to the screen")
        << "DialogYesNo" << QSize(312, 183) << QSize(300, 150) << QSize();
    QTest::newRow("about, no larger") << "Dialog_About" << QSize(450, 300) << QSize(0, 0) << QSize(450, 300);
}

void TestMessageDialogs::dialogSizes()
{
    QFETCH(QString, dialog);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);

    auto shown = makeDialog(dialog, QStringLiteral("message"));
    QCOMPARE(shown->size(), size);
    QCOMPARE(shown->minimumSize(), minimum);
    if (maximum.isValid()) {
        QCOMPARE(shown->maximumSize(), maximum);
    } else {
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        const QSize largest = shown->maximumSize();
        QVERIFY2(largest.width() <= screen.width() && largest.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2 is larger than the screen")
                                .arg(largest.width())
                                .arg(largest.height())));
        // No less than the screen but for a window frame.
        QVERIFY2(largest.width() >= screen.width() - 40 && largest.height() >= screen.height() - 80,
                 qPrintable(QStringLiteral("%1x%2 is much smaller than the screen")
                                .arg(largest.width())
                                .arg(largest.height())));
    }
}

void TestMessageDialogs::errorDetailsBehindTheirButton_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("details");
    // What "Show details" shows, as the service or the queue said it.
    QTest::addColumn<QString>("shown");

    QTest::newRow("no details, no button") << "Wrong password"
                                           << ""
                                           << "";
    QTest::newRow("the queue's words")
        << "Try to open message queues to communicate with Halvane client. It looks like Halvane clients "
           "doesn't work on this host. "
        << "No such file or directory"
        << "No such file or directory";
    QTest::newRow("the service's words, never read as HTML") << "Wrong message from Halvane client: "
                                                             << "<b>FOUND</b> 3 & more"
                                                             << "<b>FOUND</b> 3 & more";
    QTest::newRow("several lines") << "MainWindow::hello_daemon: "
                                   << "first\nsecond"
                                   << "first\nsecond";
}

// The user's words are on top; the raw words wait below them, hidden until
// "Show details" is pressed (by mouse or from the keyboard), and go again
// with "Hide details".
void TestMessageDialogs::errorDetailsBehindTheirButton()
{
    QFETCH(QString, message);
    QFETCH(QString, details);
    QFETCH(QString, shown);

    struct Step
    {
        bool buttonShown = false;
        QString buttonText;
        bool detailsVisible = false;
        QString detailsText;
        int height = 0;
    };
    const auto stepOf = [](QWidget* dialog) {
        Step step;
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("detailsButton"));
        auto* browser = dialog->findChild<QTextBrowser*>(QStringLiteral("detailsBrowser"));
        step.buttonShown = button && button->isVisible();
        step.buttonText = button ? button->text() : QString();
        step.detailsVisible = browser && browser->isVisible();
        step.detailsText = step.detailsVisible ? browser->toPlainText() : QString();
        step.height = dialog->height();
        return step;
    };
    ModalDriver driver;
    Step closed, opened, openedAgain;
    bool reachedByTab = false;
    driver.handleNext([&](QWidget* modal) {
        closed = stepOf(modal);
        auto* button = modal->findChild<QPushButton*>(QStringLiteral("detailsButton"));
        if (closed.buttonShown) {
            QTest::mouseClick(button, Qt::LeftButton);
            opened = stepOf(modal);
            QTest::mouseClick(button, Qt::LeftButton);
            // From the keyboard: Tab to the button, Space presses it.
            for (int tab = 0; tab < 5 && QApplication::focusWidget() != button; ++tab)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                                Qt::Key_Tab);
            reachedByTab = QApplication::focusWidget() == button;
            if (reachedByTab)
                QTest::keyClick(button, Qt::Key_Space);
            openedAgain = stepOf(modal);
        }
        ModalDriver::press(modal, QStringLiteral("Close"));
    });
    Error_Dialog dialog(nullptr, message, details);
    dialog.exec();

    QCOMPARE(driver.seen().size(), 1);
    QCOMPARE(driver.seen().first().text, message);
    QCOMPARE(closed.buttonShown, !shown.isEmpty());
    QVERIFY(!closed.detailsVisible);
    if (shown.isEmpty())
        return;
    QCOMPARE(closed.buttonText, QStringLiteral("Show details"));
    QCOMPARE(opened.detailsText, shown);
    QCOMPARE(opened.buttonText, QStringLiteral("Hide details"));
    QVERIFY2(opened.height > closed.height,
             qPrintable(QStringLiteral("%1 after %2").arg(opened.height).arg(closed.height)));
    QVERIFY(reachedByTab);
    QCOMPARE(openedAgain.detailsText, shown);
}

void TestMessageDialogs::confirmationAnswer_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shown");

    QTest::newRow("question, Ok") << "Delete archive 42?"
                                  << "Ok" << int(QDialog::Accepted) << "Delete archive 42?";
    QTest::newRow("question, Cancel") << "Delete archive 42?"
                                      << "Cancel" << int(QDialog::Rejected) << "Delete archive 42?";
    QTest::newRow("question, window closed") << "Do you want to exit?"
                                             << "window" << int(QDialog::Rejected) << "Do you want to exit?";
    // Without a question the dialog falls back to "Are you sure?", the same words as its title.
    QTest::newRow("empty question, Ok") << ""
                                        << "Ok" << int(QDialog::Accepted) << "Are you sure?";
    QTest::newRow("empty question, Cancel") << ""
                                            << "Cancel" << int(QDialog::Rejected) << "Are you sure?";
    QTest::newRow("Cyrillic question") << "Удалить правило?"
                                       << "Ok" << int(QDialog::Accepted) << "Удалить правило?";
}

void TestMessageDialogs::confirmationAnswer()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(QString, shown);

    ModalDriver driver;
    bool answered = false;
    driver.handleNext([&](QWidget* modal) {
        if (answer == QLatin1String("window")) {
            // Closing the window has to count as a refusal; the row for it expects Rejected, just
            // like Cancel.
            answered = modal->close();
            return;
        }
        QAbstractButton* button = standardButton(
            modal, answer == QLatin1String("Ok") ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
            answered = true;
        } else {
            // Without this, a missing button would leave exec() waiting. The dialog is closed, and
            // "answered" stays false so that the test fails with a message.
            modal->close();
        }
    });
    DialogYesNo dialog(nullptr, question);
    const int returned = dialog.exec();

    // Comes before the result is compared, because the fallback close() also returns Rejected. A
    // dialog that had lost its Cancel button would otherwise pass the Cancel rows.
    QVERIFY2(answered, qPrintable(QStringLiteral("could not answer ") + answer));
    QCOMPARE(returned, result);
    QCOMPARE(driver.seen().size(), 1);
    QCOMPARE(driver.seen().first().title, QStringLiteral("Are you sure?"));
    QCOMPARE(driver.seen().first().text, shown);
}

void TestMessageDialogs::languageSwitchWhileOpen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("message");
    // What the open dialog shows in Russian, then back in English: title,
    // close button, heading and the changing part (message, question or
    // version).
    QTest::addColumn<QStringList>("russian");
    QTest::addColumn<QStringList>("english");

    QTest::newRow("error keeps its message")
        << "Error_Dialog"
        << "Unable to send message" << QStringList{"Ошибка", "Закрыть", "Ошибка:", "Unable to send message"}
        << QStringList{"Error", "Close", "Error:", "Unable to send message"};
    QTest::newRow("information keeps its formatted message")
        << "DialogInfo"
        << "<b>RESTORE</b> started" << QStringList{"Информация", "Закрыть", "", "RESTORE started"}
        << QStringList{"Information", "Close", "", "RESTORE started"};
    QTest::newRow("confirmation keeps its question")
        << "DialogYesNo"
        << "Delete rule?" << QStringList{"Вы уверены?", "", "", "Delete rule?"}
        << QStringList{"Are you sure?", "", "", "Delete rule?"};
    // With no question given, the fallback text has to follow the language too: the shown part
    // turns into "Вы уверены?" and back, whereas a question from the caller stays as it was.
    QTest::newRow("confirmation without question") << "DialogYesNo"
                                                   << "" << QStringList{"Вы уверены?", "", "", "Вы уверены?"}
                                                   << QStringList{"Are you sure?", "", "", "Are you sure?"};
    QTest::newRow("about keeps its version")
        << "Dialog_About"
        << "" << QStringList{"О программе", "Закрыть", "", "Версия: 2.1.0"}
        << QStringList{"About", "Close", "", "Version: 2.1.0"};
}

void TestMessageDialogs::languageSwitchWhileOpen()
{
    QFETCH(QString, dialog);
    QFETCH(QString, message);
    QFETCH(QStringList, russian);
    QFETCH(QStringList, english);

    ModalDriver driver;
    Look inRussian;
    Look inEnglish;
    // The handler only collects the texts; they are compared after exec(). A failing QCOMPARE in
    // here would leave just the lambda, with the dialog still open and the translator still
    // installed.
    driver.handleNext([&](QWidget* modal) {
        QCoreApplication::installTranslator(&russianTranslator);
        deliverLanguageChange();
        inRussian = lookAt(modal);
        QCoreApplication::removeTranslator(&russianTranslator);
        deliverLanguageChange();
        inEnglish = lookAt(modal);
        // The confirmation has no "pushButton" and is left through Cancel. The others are closed
        // by the button's object name, which does not depend on the language.
        if (QAbstractButton* cancel = standardButton(modal, QDialogButtonBox::Cancel))
            cancel->click();
        else
            ModalDriver::press(modal, QStringLiteral("pushButton"));
    });
    auto shown = makeDialog(dialog, message);
    shown->exec();

    QCOMPARE(driver.seen().size(), 1);
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    QCOMPARE((QStringList{inRussian.title, inRussian.close, inRussian.heading, inRussian.shown}), russian);
    QCOMPARE((QStringList{inEnglish.title, inEnglish.close, inEnglish.heading, inEnglish.shown}), english);
}

void TestMessageDialogs::aboutShowsWhatAndWhose_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");

    QTest::newRow("product") << "label_6"
                             << "Halvane client manager";
    // The version number is also written out in languageSwitchWhileOpen_data and
    // aboutIconFromInstallation, so a new version needs all three changed.
    QTest::newRow("version") << "labelVersion"
                             << "Version: 2.1.0";
    QTest::newRow("support contact") << "label_3"
                                     << "Support: support@halvane.example";
    QTest::newRow("rights holder") << "label_4"
                                   << "© Halvane developers";
    QTest::newRow("author") << "label_5"
                            << "Author: the Halvane client team";
    QTest::newRow("years") << "label_7"
                           << "2022–2026";
    QTest::newRow("license link") << "labelEULA"
                                  << "End user license";
}

void TestMessageDialogs::aboutShowsWhatAndWhose()
{
    QFETCH(QString, label);
    QFETCH(QString, shown);

    Dialog_About about(nullptr);
    auto* found = about.findChild<QLabel*>(label);
    QVERIFY(found);
    // Goes through plain() because a label may hold markup; the license label, for one, contains a
    // link, and only its words are compared.
    QCOMPARE(plain(found->text()), shown);
}

void TestMessageDialogs::aboutLicenceLink_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<bool>("opened");
    // The error dialog's message; empty when there is none. "%1" is the
    // document's path under the test's root.
    QTest::addColumn<QString>("told");

    QTest::newRow("installed: opens in the viewer") << true << true << true << "";
    QTest::newRow("missing: says so, opens nothing")
        << false << true << false << "The end user license is not installed: %1";
    // The offscreen platform has no desktop to ask for a viewer.
    QTest::newRow("no viewer: says so")
        << true << false << false << "No program could be started to show the end user license: %1";
}

void TestMessageDialogs::aboutLicenceLink()
{
    QFETCH(bool, installed);
    QFETCH(bool, viewer);
    QFETCH(bool, opened);
    QFETCH(QString, told);

    // Without a handler of its own the test would reach the real desktop, which might open a
    // browser, so that row runs only where no viewer can exist.
    if (!viewer && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("only the offscreen platform is known to have no viewer");

    const QString doc = environment->root() + QStringLiteral("/rc/doc");
    const QString licence = doc + QStringLiteral("/EULA.html");
    // Starts from a known state, even if an earlier row stopped at a failed check before its own
    // clean-up.
    QFile::remove(licence);
    if (installed) {
        QVERIFY(QDir().mkpath(doc));
        // The file is closed at the end of this block, so its content is on disk before the link
        // is clicked.
        QFile file(licence);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body>End user license</body></html>\n");
    }
    OpenedUrls desktop;
    if (viewer)
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");

    ModalDriver driver;
    Dialog_About about(nullptr);
    auto* link = about.findChild<QLabel*>(QStringLiteral("labelEULA"));
    // Opened here, not by the label: the link itself names no document.
    QVERIFY(!link->openExternalLinks());
    // Shown with show(), not exec(), so it is not modal. The driver's list then holds only what
    // the click brings up: nothing in the first row, one error dialog in the other two.
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QSignalSpy activated(link, &QLabel::linkActivated);
    clickLicenceLink(&about);
    // Taken off before the checks, so a failing one cannot leave later tests with this handler. It
    // does no harm when none was set.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // Tells a click that missed the words from a link that was activated but handled wrongly.
    QCOMPARE(activated.count(), 1);
    QCOMPARE(desktop.urls, opened ? QStringList{QStringLiteral("file://") + licence} : QStringList());
    if (told.isEmpty()) {
        QCOMPARE(driver.seen().size(), 0);
    } else {
        QCOMPARE(driver.seen().size(), 1);
        QCOMPARE(driver.seen().first().className, QStringLiteral("Error_Dialog"));
        QCOMPARE(driver.seen().first().text, told.arg(licence));
    }
    QVERIFY(about.isVisible());
    QFile::remove(licence);
}

void TestMessageDialogs::aboutIconFromInstallation_data()
{
    QTest::addColumn<bool>("installed");

    QTest::newRow("icon installed") << true;
    QTest::newRow("icon missing, dialog without picture") << false;
}

void TestMessageDialogs::aboutIconFromInstallation()
{
    QFETCH(bool, installed);

    // Under the installation root, wherever the manager was started from.
    const QString icons = environment->root() + QStringLiteral("/rc/icons");
    const QString icon = icons + QStringLiteral("/Halvane-blue.ico");
    QFile::remove(icon);
    if (installed) {
        QVERIFY(QDir().mkpath(icons));
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(QColor(0x1f, 0x6f, 0xd1));
        QVERIFY(picture.save(icon, "ICO"));
    }

    // The icon must be in place, or removed, before this line: the dialog is never shown, so the
    // picture read next is the one set during construction.
    Dialog_About about(nullptr);
    const QPixmap shown = about.findChild<QLabel*>(QStringLiteral("label_2"))->pixmap(Qt::ReturnByValue);

    QCOMPARE(!shown.isNull(), installed);
    // Pixel (16, 16) lies in the middle of the 32 by 32 picture, which is one colour throughout.
    // The match shows that this very file was loaded and not some other icon.
    if (installed)
        QCOMPARE(shown.toImage().pixelColor(16, 16), QColor(0x1f, 0x6f, 0xd1));
    // Checked in both rows: a missing icon must not keep the rest of the form from being filled.
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("labelVersion"))->text(),
             QStringLiteral("Version: 2.1.0"));
    QFile::remove(icon);
}

// The include below supplies the meta-object code for the Q_OBJECT classes defined in this source
// file; without it they would not link.
QTEST_MAIN(TestMessageDialogs)
#include "tst_message_dialogs.moc"
