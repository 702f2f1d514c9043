// The message bar as a user meets it inside a window: a warning sign and the
// words, the raw words behind Show details, a close button that names
// itself, all of it reached from the keyboard, none of it taking the
// keyboard from the field the user types in, and its own words in the
// language chosen.

#include "MessageBar.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace {

// A window with a field to type in above the bar, as the window's own
// widgets are.
struct Window
{
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        field = new QLineEdit(&widget);
        bar = new MessageBar(&widget);
        layout->addWidget(field);
        layout->addWidget(bar);
        widget.resize(640, 200);
    }
    bool show()
    {
        widget.show();
        widget.activateWindow();
        if (!QTest::qWaitForWindowActive(&widget))
            return false;
        field->setFocus();
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == field; });
    }
    QLabel* label(const char* name) const { return bar->findChild<QLabel*>(QString::fromLatin1(name)); }
    QToolButton* button(const char* name) const
    {
        return bar->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    bool barShown() const { return bar->isVisibleTo(&widget); }
    // What the bar shows now: its words, and its details when they show.
    QString shownText() const { return barShown() ? label("messageText")->text() : QString(); }
    QString shownDetails() const
    {
        QLabel* details = label("detailsText");
        return barShown() && details->isVisibleTo(&widget) ? details->text() : QString();
    }
    bool detailsButtonShown() const { return button("detailsButton")->isVisibleTo(&widget); }

    QWidget widget;
    QLineEdit* field;
    MessageBar* bar;
};

struct Message
{
    QString text;
    QString details;
};

} // namespace

Q_DECLARE_METATYPE(QList<Message>)

class TestMessageBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!TestEnvironment::buildDir().isEmpty(), "HVC_BUILD_DIR is not set");
        const QString qm = TestEnvironment::buildDir() + QStringLiteral("/langs/hvc_ru_RU.qm");
        QVERIFY2(russian.load(qm), qPrintable(QStringLiteral("cannot load ") + qm));
    }

    void messagesAndTheirDetails_data()
    {
        QTest::addColumn<QList<Message>>("messages");
        QTest::addColumn<QString>("shown");
        // Behind Show details; empty: no such button.
        QTest::addColumn<QString>("details");

        const QString away =
            QStringLiteral("Try to open message queues to communicate with Halvane client. It "
                           "looks like Halvane clients doesn't work on this host. ");
        const QString queue = QStringLiteral("No such file or directory");
        const QString noServer = QStringLiteral("It looks like we can't connect to Halvane server...");
        QTest::newRow("words only") << QList<Message>{{noServer, QString()}} << noServer << QString();
        QTest::newRow("words and the queue's") << QList<Message>{{away, queue}} << away << queue;
        QTest::newRow("two messages, one a line") << QList<Message>{{noServer, QString()}, {away, queue}}
                                                  << noServer + QLatin1Char('\n') + away << queue;
        QTest::newRow("the service's words as they came")
            << QList<Message>{{QStringLiteral("Wrong message from Halvane client: "),
                               QStringLiteral("<b>FOUND</b> TASKS: 2")}}
            << QStringLiteral("Wrong message from Halvane client: ")
            << QStringLiteral("<b>FOUND</b> TASKS: 2");
    }

    // What is told shows with its sign, the details behind their button
    // (reached with Tab, pressed with Space) until pressed, and the close
    // button, which names itself, takes the bar and its messages away.
    void messagesAndTheirDetails()
    {
        QFETCH(QList<Message>, messages);
        QFETCH(QString, shown);
        QFETCH(QString, details);

        Window window;
        QVERIFY(window.show());
        QSignalSpy told(window.bar, &MessageBar::told);
        QVERIFY(!window.barShown());
        for (const Message& message : messages)
            window.bar->tell(message.text, message.details);

        QCOMPARE(told.count(), messages.size());
        QVERIFY(window.barShown());
        QCOMPARE(window.shownText(), shown);
        QLabel* sign = window.label("messageIcon");
        QVERIFY(!sign->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(sign->accessibleName(), QStringLiteral("Warning"));
        QCOMPARE(window.detailsButtonShown(), !details.isEmpty());
        QCOMPARE(window.shownDetails(), QString());

        // From the field, Tab goes to the bar's buttons in turn.
        QStringList reached;
        for (int tab = 0; tab < (details.isEmpty() ? 1 : 2); ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        const QStringList buttons =
            details.isEmpty() ? QStringList{"closeButton"} : QStringList{"detailsButton", "closeButton"};
        QCOMPARE(reached, buttons);
        if (!details.isEmpty()) {
            QToolButton* more = window.button("detailsButton");
            QCOMPARE(more->text(), QStringLiteral("Show details"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), more);
            QTest::keyClick(more, Qt::Key_Space);
            QCOMPARE(window.shownDetails(), details);
            QCOMPARE(more->text(), QStringLiteral("Hide details"));
            QTest::mouseClick(more, Qt::LeftButton);
            QCOMPARE(window.shownDetails(), QString());
            QCOMPARE(more->text(), QStringLiteral("Show details"));
        }

        QToolButton* close = window.button("closeButton");
        QCOMPARE(close->accessibleName(), QStringLiteral("Close the message"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window.barShown());
        // Told again after that, it shows only what is told then.
        window.bar->tell(QStringLiteral("again"));
        QCOMPARE(window.shownText(), QStringLiteral("again"));
        QVERIFY(!window.detailsButtonShown());
    }

    // The bar shows up while the user types in a field of the same window:
    // the field keeps the keyboard, and what is typed goes on into it.
    void showingTakesNoKeyboard()
    {
        Window window;
        QVERIFY(window.show());
        QTest::keyClicks(window.field, QStringLiteral("correct"));
        window.bar->tell(QStringLiteral("It looks like we can't connect to Halvane server..."));
        QVERIFY(window.barShown());
        QCOMPARE(QApplication::focusWidget(), window.field);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" horse"));
        QCOMPARE(window.field->text(), QStringLiteral("correct horse"));
        // Gone by itself, it takes nothing either.
        window.bar->dismiss();
        QCOMPARE(QApplication::focusWidget(), window.field);
    }

    // Its own words follow the language, also while it is up; the message
    // stays as it was told.
    void ownWordsInTheLanguageChosen()
    {
        Window window;
        window.bar->tell(QStringLiteral("Сообщение службы"), QStringLiteral("details"));
        QCoreApplication::installTranslator(&russian);
        QCoreApplication::sendPostedEvents();
        const QStringList inRussian{window.button("detailsButton")->text(),
                                    window.button("closeButton")->accessibleName(),
                                    window.label("messageIcon")->accessibleName(), window.shownText()};
        QCoreApplication::removeTranslator(&russian);
        QCoreApplication::sendPostedEvents();
        const QStringList inEnglish{window.button("detailsButton")->text(),
                                    window.button("closeButton")->accessibleName(),
                                    window.label("messageIcon")->accessibleName(), window.shownText()};
        QCOMPARE(inRussian, (QStringList{"Показать подробности", "Закрыть сообщение", "Предупреждение",
                                         "Сообщение службы"}));
        QCOMPARE(inEnglish,
                 (QStringList{"Show details", "Close the message", "Warning", "Сообщение службы"}));
    }

private:
    QTranslator russian;
};

QTEST_MAIN(TestMessageBar)
#include "tst_message_bar.moc"
