#pragma once

#include "ServiceQueues.h"
#include "ServiceTestBase.h"

#include <QByteArray>
#include <QDialogButtonBox>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <string>

class QComboBox;
class QPushButton;

// What every test of a dialog that talks to the service repeats: besides
// the environment, the stand-in service and the dialog driver of
// ServiceTestBase, the two queues open as the caller hands them to the
// dialog, and the ways into the dialog under test and into what the service
// received.
//
//     class TestSomeDialog : public DialogTestBase
//     {
//         Q_OBJECT
//     private:
//         std::unique_ptr<SomeDialog> dialog;
//         QWidget* dialogUnderTest() const override { return dialog.get(); }
//     private slots:
//         void cleanup() override
//         {
//             dialog.reset();
//             DialogTestBase::cleanup();
//         }
//         void send()
//         {
//             dialog = std::make_unique<SomeDialog>(nullptr, queues().receiveQueue(),
//                                                   queues().sendQueue());
//             dialog->show();
//             pressOk();
//             QCOMPARE(onlyRequest(), ...);
//             QCOMPARE(seenDialogs(), ...);
//         }
//     };
//
// The dialog must be gone before cleanup() here closes the queues and stops
// the service.
class DialogTestBase : public ServiceTestBase
{
    Q_OBJECT

public:
    explicit DialogTestBase(QObject* parent = nullptr);
    ~DialogTestBase() override;

    // The bytes of `s`, zero bytes included.
    static QByteArray bytes(const std::string& s);

protected slots:
    // A fresh environment and dialog driver, the service serving
    // startingScenario(), and the queues open.
    void init() override;
    // Closes the queues, then stops the service and removes the
    // environment.
    void cleanup() override;

protected:
    // What the service serves from init() on: TestScenarios::clientServer()
    // unless a test says otherwise.
    virtual hvsim::Scenario startingScenario() const;
    // The service serves `scenario` from now on, over freshly opened queues.
    void serve(const hvsim::Scenario& scenario);

    ServiceQueues& queues() { return queues_; }

    // The dialog under test, where the helpers below look; null when none is
    // open.
    virtual QWidget* dialogUnderTest() const = 0;

    // The dialog's child `name`, with a warning when there is none.
    template <typename T> T* field(const char* name) const
    {
        T* widget = dialogUnderTest()->findChild<T*>(QLatin1String(name));
        if (!widget)
            qWarning("no %s in the dialog", name);
        return widget;
    }
    // A button of the dialog's button box.
    QPushButton* button(QDialogButtonBox::StandardButton which) const;
    // Presses Ok; the dialogs it opens are answered by the driver before
    // this returns.
    void pressOk();
    // The entries of a combo box, in order.
    static QStringList items(const QComboBox* box);

    // The messages of one request as the service received them, as bytes:
    // the request message, then each message that followed it.
    static QList<QByteArray> messagesOf(const hvsim::RecordedRequest& request);
    // The one request the service received, as messagesOf() gives it.
    QList<QByteArray> onlyRequest();

    // Fills the send queue with messages the service leaves alone, up to
    // `roomLeft` free places.
    void fillSendQueue(int roomLeft);
    // Everything still waiting in the send queue.
    QList<QByteArray> takeSendQueue();

private:
    ServiceQueues queues_;
};
