// However long a message or a question, its dialog fits the screen it is
// shown on: frame and all inside the part of the screen windows may take,
// no wider at first than two thirds of it, the question line and the
// buttons on show inside it, the message wrapped (a long path too) in an
// area that scrolls when it must, and the whole text there to read and
// select. The tests take the screen the platform has: the offscreen one is
// 800x600, and CTest runs them once more under Xvfb on one of 1280x800.
//
// With HVC_SCREENSHOTS=DIR every dialog checked is also saved there as a
// picture, to look at.

#include "DialogInfo.h"
#include "DialogYesNo.h"
#include "Error_Dialog.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// A path of 300 characters to a local schedule file.
QString longPath()
{
    QString path = QStringLiteral("/home/operator");
    for (int level = 0; path.size() < 280; ++level)
        path += QStringLiteral("/department-%1-archive-copies").arg(level);
    path = path.left(280);
    path += QStringLiteral("/local_schedule.conf");
    return path;
}

QString longReason()
{
    QStringList sentences;
    for (int i = 1; i <= 12; ++i)
        sentences << QStringLiteral(
                         "The copy number %1 of the file could not be written because the directory "
                         "that holds the copies refused it.")
                         .arg(i);
    return sentences.join(QLatin1Char(' '));
}

QString manyLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Archive %1: /srv/backup/clients/host-%1/full-%1.arc").arg(i);
    return lines.join(QLatin1Char('\n'));
}

QString manyWords(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("word%1").arg(i);
    return words.join(QLatin1Char(' '));
}

std::unique_ptr<QDialog> makeDialog(const QString& kind, QWidget* parent, const QString& message)
{
    if (kind == QLatin1String("Error_Dialog"))
        return std::make_unique<Error_Dialog>(parent, message);
    if (kind == QLatin1String("DialogInfo"))
        return std::make_unique<DialogInfo>(parent, message);
    return std::make_unique<DialogYesNo>(parent, message);
}

// Where the window the dialog is opened over stands, in the available area
// of the screen; none: the dialog has no parent.
QRect parentPlace(const QString& place, const QRect& area)
{
    if (place == QLatin1String("over the window"))
        return QRect(area.topLeft() + QPoint(20, 20), area.size() * 3 / 4);
    if (place == QLatin1String("over a window in the corner"))
        return QRect(area.bottomRight() - QPoint(200, 150), QSize(600, 400));
    return QRect();
}

QRect rectIn(const QWidget* dialog, const QWidget* part)
{
    return QRect(part->mapTo(dialog, QPoint(0, 0)), part->size());
}

// What keeps `part` from being seen whole inside `dialog`; empty if nothing.
QStringList notShown(const QWidget* dialog, const QWidget* part, const QString& name)
{
    QStringList problems;
    if (!part) {
        problems << name + QStringLiteral(" is missing");
    } else if (!part->isVisible()) {
        problems << name + QStringLiteral(" is hidden");
    } else if (!dialog->rect().contains(rectIn(dialog, part))) {
        problems << QStringLiteral("%1 at (%2,%3 %4x%5) is outside the dialog of %6x%7")
                        .arg(name)
                        .arg(rectIn(dialog, part).x())
                        .arg(rectIn(dialog, part).y())
                        .arg(part->width())
                        .arg(part->height())
                        .arg(dialog->width())
                        .arg(dialog->height());
    }
    return problems;
}

// What keeps the text of `label` from being read whole: lines cut off at
// the bottom, a run of characters wider than the label.
QStringList cutOff(const QLabel* label, const QString& name)
{
    QStringList problems;
    if (label->height() < label->heightForWidth(label->width()))
        problems << QStringLiteral("%1 is %2 high, its text needs %3")
                        .arg(name)
                        .arg(label->height())
                        .arg(label->heightForWidth(label->width()));
    static const QRegularExpression run(QStringLiteral("\\S+"));
    QRegularExpressionMatchIterator runs = run.globalMatch(label->text());
    while (runs.hasNext()) {
        const QString word = runs.next().captured();
        if (label->fontMetrics().horizontalAdvance(word) > label->contentsRect().width())
            problems << QStringLiteral("%1: \"%2\" is wider than the label").arg(name, word.left(40));
    }
    return problems;
}

// What the area holding the message shows: how many lines it has room for,
// and whether it scrolls (down, and sideways).
QStringList areaProblems(const QTextEdit* area, bool whole)
{
    QStringList problems;
    const int lines = (area->viewport()->height()) / area->fontMetrics().lineSpacing();
    if (lines < 3)
        problems << QStringLiteral("the message area shows %1 lines").arg(lines);
    if (area->horizontalScrollBar()->maximum() > 0)
        problems << QStringLiteral("the message scrolls sideways: a line is not wrapped");
    if (whole && area->verticalScrollBar()->maximum() > 0)
        problems << QStringLiteral("the message scrolls though there is room for it");
    const Qt::TextInteractionFlags selectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if ((area->textInteractionFlags() & selectable) != selectable)
        problems << QStringLiteral("the message cannot be selected by mouse and keyboard");
    return problems;
}

void saveScreenshot(QWidget* dialog, const QString& name)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("HVC_SCREENSHOTS"));
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QString file =
        QString(name).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    const QSize screen = dialog->screen()->size();
    dialog->grab().save(
        QStringLiteral("%1/%2x%3-%4.png").arg(dir).arg(screen.width()).arg(screen.height()).arg(file));
}

void deliverLanguageChange()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestMessageFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void longMessagesFitTheScreen_data();
    void longMessagesFitTheScreen();
    void languageSwitchKeepsALongQuestionOnScreen();

private:
    std::unique_ptr<TestEnvironment> environment;
    QTranslator russianTranslator;
};

void TestMessageFit::initTestCase()
{
    environment = std::make_unique<TestEnvironment>();
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    qInfo("screen %dx%d, available %dx%d at %d,%d", screen->size().width(), screen->size().height(),
          screen->availableGeometry().width(), screen->availableGeometry().height(),
          screen->availableGeometry().x(), screen->availableGeometry().y());
    // Run under Xvfb for a screen of a given size, the test must have it.
    const QString expected = QString::fromLocal8Bit(qgetenv("HVC_EXPECTED_SCREEN"));
    if (!expected.isEmpty())
        QCOMPARE(QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height()), expected);

    const QString qm = TestEnvironment::buildDir() + QStringLiteral("/langs/hvc_ru_RU.qm");
    QVERIFY2(russianTranslator.load(qm), qPrintable(QStringLiteral("cannot load ") + qm));
}

void TestMessageFit::longMessagesFitTheScreen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("message");
    // The line a confirmation shows large, above its buttons.
    QTest::addColumn<QString>("questionLine");
    // Whether that line is too long to show whole: the area above it then
    // holds the whole text.
    QTest::addColumn<bool>("shortened");
    // Whether the message shows whole without scrolling, on any screen.
    QTest::addColumn<bool>("whole");

    const QString path = longPath();
    const struct
    {
        const char* name;
        QString message;
        QString questionLine;
        bool shortened;
        bool whole;
    } messages[] = {
        {"short question", QStringLiteral("Delete rule?"), QStringLiteral("Delete rule?"), false, true},
        {"copy failure naming a long path",
         QStringLiteral("Can't make copy of local schedule file: %1 (Invalid argument)\n\n"
                        "Write the file without a copy of what it holds now?")
             .arg(path),
         QStringLiteral("Write the file without a copy of what it holds now?"), false, true},
        {"long reason and a path, then the question",
         longReason() + QStringLiteral(" The file is %1.\n\nSave without a copy?").arg(path),
         QStringLiteral("Save without a copy?"), false, false},
        {"several hundred lines, then the question",
         manyLines(400) + QStringLiteral("\n\nDelete these archives?"),
         QStringLiteral("Delete these archives?"), false, false},
        {"several hundred lines, the last one asks", manyLines(300) + QStringLiteral("\nContinue?"),
         QStringLiteral("Continue?"), false, false},
        {"question naming a long path", QStringLiteral("Delete %1?").arg(path),
         QStringLiteral("Delete %1?").arg(path), true, true},
        {"question of two thousand characters", manyWords(300) + QLatin1Char('?'),
         manyWords(300) + QLatin1Char('?'), true, false},
    };
    for (const char* dialog : {"DialogYesNo", "DialogInfo", "Error_Dialog"}) {
        for (const char* place : {"alone", "over the window", "over a window in the corner"}) {
            for (const auto& m : messages)
                QTest::addRow("%s %s: %s", dialog, place, m.name)
                    << QString::fromLatin1(dialog) << QString::fromLatin1(place) << m.message
                    << m.questionLine << m.shortened << m.whole;
        }
    }
}

void TestMessageFit::longMessagesFitTheScreen()
{
    QFETCH(QString, dialog);
    QFETCH(QString, place);
    QFETCH(QString, message);
    QFETCH(QString, questionLine);
    QFETCH(bool, shortened);
    QFETCH(bool, whole);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::unique_ptr<QWidget> parent;
    const QRect parentRect = parentPlace(place, area);
    if (parentRect.isValid()) {
        parent = std::make_unique<QWidget>();
        parent->setWindowTitle(QStringLiteral("Halvane client manager"));
        parent->resize(parentRect.size());
        parent->move(parentRect.topLeft());
        parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
    }

    ModalDriver driver;
    QStringList problems;
    bool exposed = false;
    driver.handleNext([&](QWidget* modal) {
        exposed = QTest::qWaitForWindowExposed(modal);
        const QRect screenArea = modal->screen()->availableGeometry();
        if (!screenArea.contains(modal->frameGeometry()))
            problems << QStringLiteral("the dialog (%1,%2 %3x%4) is not inside the screen (%5,%6 %7x%8)")
                            .arg(modal->frameGeometry().x())
                            .arg(modal->frameGeometry().y())
                            .arg(modal->frameGeometry().width())
                            .arg(modal->frameGeometry().height())
                            .arg(screenArea.x())
                            .arg(screenArea.y())
                            .arg(screenArea.width())
                            .arg(screenArea.height());
        if (modal->width() > screenArea.width() * 2 / 3)
            problems << QStringLiteral("the dialog is %1 wide, more than two thirds of the screen's %2")
                            .arg(modal->width())
                            .arg(screenArea.width());

        QTextEdit* messageArea = nullptr;
        if (auto* question = qobject_cast<DialogYesNo*>(modal)) {
            auto* label = question->findChild<QLabel*>(QStringLiteral("label"));
            auto* box = question->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            auto* above = question->findChild<QTextEdit*>(QStringLiteral("textMessage"));
            problems << notShown(modal, label, QStringLiteral("the question line"));
            if (label) {
                problems << cutOff(label, QStringLiteral("the question line"));
                if (!shortened && label->text() != questionLine)
                    problems << QStringLiteral("the question line reads \"%1\"").arg(label->text().left(80));
                // Shortened in the middle: its start and its end show.
                if (shortened &&
                    (label->text() == questionLine || !label->text().startsWith(questionLine.left(6)) ||
                     !label->text().endsWith(questionLine.right(6))))
                    problems << QStringLiteral("the question line reads \"%1\"").arg(label->text().left(80));
            }
            if (box) {
                for (QAbstractButton* button : box->buttons())
                    problems << notShown(modal, button, button->text());
                // Enter answers Ok, whatever the text above.
                // (The window takes the keyboard once it is active, which
                // may come a moment after it shows.)
                if (!QTest::qWaitFor(
                        [&] { return QApplication::focusWidget() == box->button(QDialogButtonBox::Ok); }, 2000))
                    problems << QStringLiteral("the keyboard is on %1, not on Ok")
                                    .arg(QApplication::focusWidget()
                                             ? QString::fromLatin1(
                                                   QApplication::focusWidget()->metaObject()->className())
                                             : QStringLiteral("nothing"));
            } else {
                problems << QStringLiteral("no buttons");
            }
            // What comes before the question line shows above it; all of the
            // text when the question line had to be shortened.
            const QString before =
                shortened ? message : message.left(message.size() - questionLine.size()).trimmed();
            if (before.isEmpty()) {
                if (above && above->isVisible())
                    problems << QStringLiteral("an empty area shows above the question");
            } else if (above) {
                problems << notShown(modal, above, QStringLiteral("the area above the question"));
                if (above->toPlainText() != before)
                    problems << QStringLiteral("the area above the question holds \"%1\"")
                                    .arg(above->toPlainText().left(80));
                messageArea = above;
            } else {
                problems << QStringLiteral("no area above the question");
            }
        } else {
            auto* browser = modal->findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
            auto* close = modal->findChild<QPushButton*>(QStringLiteral("pushButton"));
            problems << notShown(modal, browser, QStringLiteral("the message"));
            problems << notShown(modal, close, QStringLiteral("the Close button"));
            if (qobject_cast<Error_Dialog*>(modal))
                problems << notShown(modal, modal->findChild<QLabel*>(QStringLiteral("label")),
                                     QStringLiteral("the heading"));
            if (browser && browser->toPlainText() != message)
                problems << QStringLiteral("the message reads \"%1\"").arg(browser->toPlainText().left(80));
            messageArea = browser;
        }
        if (messageArea)
            problems << areaProblems(messageArea, whole);
        saveScreenshot(modal, QString::fromLatin1(QTest::currentDataTag()));
        ModalDriver::closeDialog(modal);
    });
    auto shown = makeDialog(dialog, parent.get(), message);
    shown->exec();

    QVERIFY(exposed);
    QCOMPARE(driver.seen().size(), 1);
    // The driver, standing in for the user, has the whole message.
    QCOMPARE(driver.seen().first().text, message);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void TestMessageFit::languageSwitchKeepsALongQuestionOnScreen()
{
    const QString reason =
        QStringLiteral("Can't make copy of local restriction list file: %1 (Invalid argument)")
            .arg(longPath());
    const QString question =
        reason + QStringLiteral("\n\nWrite the file without a copy of what it holds now?");

    struct Look
    {
        QString title;
        QString above;
        QString label;
        bool inside = false;
        bool buttonsShown = false;
    };
    auto lookAt = [](QWidget* modal) {
        Look look;
        look.title = modal->windowTitle();
        look.above = modal->findChild<QTextEdit*>(QStringLiteral("textMessage"))->toPlainText();
        look.label = modal->findChild<QLabel*>(QStringLiteral("label"))->text();
        look.inside = modal->screen()->availableGeometry().contains(modal->frameGeometry());
        look.buttonsShown = true;
        for (QAbstractButton* button : modal->findChild<QDialogButtonBox*>()->buttons())
            look.buttonsShown = look.buttonsShown && notShown(modal, button, QString()).isEmpty();
        return look;
    };

    ModalDriver driver;
    Look inRussian;
    Look inEnglish;
    driver.handleNext([&](QWidget* modal) {
        QCoreApplication::installTranslator(&russianTranslator);
        deliverLanguageChange();
        inRussian = lookAt(modal);
        QCoreApplication::removeTranslator(&russianTranslator);
        deliverLanguageChange();
        inEnglish = lookAt(modal);
        ModalDriver::closeDialog(modal);
    });
    DialogYesNo dialog(nullptr, question);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));

    QCOMPARE(inRussian.title, QStringLiteral("Вы уверены?"));
    QCOMPARE(inEnglish.title, QStringLiteral("Are you sure?"));
    for (const Look& look : {inRussian, inEnglish}) {
        QCOMPARE(look.above, reason);
        QCOMPARE(look.label, QStringLiteral("Write the file without a copy of what it holds now?"));
        QVERIFY(look.inside);
        QVERIFY(look.buttonsShown);
    }
}

QTEST_MAIN(TestMessageFit)
#include "tst_message_fit.moc"
