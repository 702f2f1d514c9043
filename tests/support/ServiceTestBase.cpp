#include "ServiceTestBase.h"

#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QtTest>

ServiceTestBase::ServiceTestBase(QObject* parent) : QObject(parent) {}

ServiceTestBase::~ServiceTestBase() = default;

void ServiceTestBase::init()
{
    environment_ = std::make_unique<TestEnvironment>();
    driver_ = std::make_unique<ModalDriver>();
}

void ServiceTestBase::cleanup()
{
    // The reverse of the order in which they were made: the environment outlasts the service that
    // was started inside it.
    driver_.reset();
    service_.reset();
    environment_.reset();
}

TestEnvironment& ServiceTestBase::environment() const
{
    // qFatal ends the program, so the dereference below never meets a null pointer.
    if (!environment_)
        qFatal("ServiceTestBase: no environment outside a test function (does the test's init() call its "
               "base's?)");
    return *environment_;
}

ModalDriver& ServiceTestBase::driver() const
{
    if (!driver_)
        qFatal("ServiceTestBase: no dialog driver outside a test function");
    return *driver_;
}

void ServiceTestBase::startService(const hvsim::Scenario& scenario, hvsim::ServiceSimulator::Objects objects)
{
    // Called for its check alone: without init() the run ends here, before a simulator is made.
    environment();
    service_ = std::make_unique<hvsim::ServiceSimulator>(scenario, objects);
    QVERIFY2(service_->start(), service_->errorText().c_str());
}

hvsim::ServiceSimulator& ServiceTestBase::service() const
{
    if (!service_)
        qFatal("ServiceTestBase: the test did not start the service");
    return *service_;
}

QStringList ServiceTestBase::seenDialogs() const
{
    QStringList texts;
    for (const ModalDriver::Seen& seen : driver().seen())
        texts << seen.className + QStringLiteral(": ") + seen.text;
    return texts;
}

QStringList ServiceTestBase::requestTexts() const
{
    QStringList texts;
    for (const std::string& text : service().requestTexts())
        texts << QString::fromStdString(text);
    return texts;
}

QStringList ServiceTestBase::requestsStartingWith(const char* prefix) const
{
    return requestsStartingWith(service().requests(), prefix);
}

QStringList ServiceTestBase::requestsStartingWith(const std::vector<hvsim::RecordedRequest>& requests,
                                                  const char* prefix)
{
    QStringList found;
    // rfind from position 0 can match only at the very start: "RESTORE" finds "RESTORE:7" but not
    // "NO RESTORE".
    for (const auto& r : requests)
        if (r.message.rfind(prefix, 0) == 0)
            found << QString::fromStdString(r.message);
    return found;
}

const hvsim::RecordedRequest* ServiceTestBase::firstStartingWith(const std::vector<hvsim::RecordedRequest>& requests,
                                                                 const char* prefix)
{
    for (const auto& r : requests)
        if (r.message.rfind(prefix, 0) == 0)
            return &r;
    return nullptr;
}
