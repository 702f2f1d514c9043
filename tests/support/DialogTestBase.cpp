/*
 * Runs each dialog test against a started service and queues opened for it, then drives the dialog
 * and collects what was sent. init() goes through serve(), which a test may call again to switch
 * scenario. fillSendQueue() and takeSendQueue() bypass the dialog and work on the send queue
 * itself.
 */
#include "DialogTestBase.h"

#include "SystemLayout.h"
#include "TestScenarios.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <vector>

DialogTestBase::DialogTestBase(QObject* parent) : ServiceTestBase(parent) {}

DialogTestBase::~DialogTestBase() = default;

QByteArray DialogTestBase::bytes(const std::string& s)
{
    return QByteArray(s.data(), static_cast<int>(s.size()));
}

void DialogTestBase::init()
{
    ServiceTestBase::init();
    serve(startingScenario());
}

void DialogTestBase::cleanup()
{
    queues_.close();
    ServiceTestBase::cleanup();
}

hvsim::Scenario DialogTestBase::startingScenario() const
{
    return TestScenarios::clientServer();
}

void DialogTestBase::serve(const hvsim::Scenario& scenario)
{
    queues_.close();
    startService(scenario);
    // A failed QVERIFY returns only from the function it stands in, so a failure while starting is
    // looked up here before the queues are opened.
    if (QTest::currentTestFailed())
        return;
    std::string error;
    QVERIFY2(queues_.open(error), error.c_str());
}

QPushButton* DialogTestBase::button(QDialogButtonBox::StandardButton which) const
{
    return field<QDialogButtonBox>("buttonBox")->button(which);
}

void DialogTestBase::pressOk()
{
    QPushButton* ok = button(QDialogButtonBox::Ok);
    QVERIFY(ok);
    QVERIFY2(ok->isEnabled(), "Ok is disabled");
    ok->click();
}

QStringList DialogTestBase::items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QList<QByteArray> DialogTestBase::messagesOf(const hvsim::RecordedRequest& request)
{
    QList<QByteArray> messages{bytes(request.message)};
    for (const std::string& following : request.following)
        messages << bytes(following);
    return messages;
}

QList<QByteArray> DialogTestBase::onlyRequest()
{
    if (!service().waitForRequests(1, 5000))
        return {"(no request)"};
    const std::vector<hvsim::RecordedRequest> requests = service().requests();
    // The count goes into the result as text, so a caller's comparison fails showing it: two
    // requests give "(2 requests)".
    if (requests.size() != 1)
        return {"(" + QByteArray::number(int(requests.size())) + " requests)"};
    return messagesOf(requests[0]);
}

void DialogTestBase::fillSendQueue(int roomLeft)
{
    // Held first, so the service does not take fillers out while the queue fills up.
    service().holdRequests(true);
    int filled = 0;
    // Injecting fails once the queue is full; the bound ends the loop should that never happen.
    while (service().injectRequest("filler"))
        QVERIFY(++filled < 100000);
    std::vector<char> buffer(SystemLayout::messageSize);
    // Each receive frees one place: with roomLeft 2, two fillers are taken out again.
    for (int i = 0; i < roomLeft; ++i) {
        ServiceQueues::Queue::size_type received = 0;
        unsigned int priority = 0;
        QVERIFY(queues_.sendQueue()->try_receive(buffer.data(), buffer.size(), received, priority));
    }
}

QList<QByteArray> DialogTestBase::takeSendQueue()
{
    QList<QByteArray> messages;
    std::vector<char> buffer(SystemLayout::messageSize);
    ServiceQueues::Queue::size_type received = 0;
    unsigned int priority = 0;
    while (queues_.sendQueue()->try_receive(buffer.data(), buffer.size(), received, priority))
        messages << QByteArray(buffer.data(), int(received));
    return messages;
}
