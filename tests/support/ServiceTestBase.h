#pragma once

#include "RecordedRequest.h"
#include "Scenario.h"
#include "ServiceSimulator.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class ModalDriver;
class TestEnvironment;

// What every test against the stand-in service repeats, whatever it opens
// over it (the main window: GuiTestBase; one dialog: DialogTestBase): a
// temporary environment, the stand-in service with the scenario the test
// chooses, the driver that answers modal dialogs, and what the user was
// told and what the service received.
//
// QtTest looks up init() and cleanup() through the meta-object, so the ones
// declared here run around every test function (and every row of its data)
// of the derived class, and are never taken for test functions themselves.
// A derived class that needs more overrides them and calls these first
// (init) or last (cleanup). Helpers here are ordinary member functions, not
// slots: a private slot of a base class would run as a test of its own.
class ServiceTestBase : public QObject
{
    Q_OBJECT

public:
    explicit ServiceTestBase(QObject* parent = nullptr);
    ~ServiceTestBase() override;

protected slots:
    // A fresh environment and dialog driver; no service yet.
    virtual void init();
    // Stops the service and removes the driver and the environment; what
    // was opened over them must be gone by then.
    virtual void cleanup();

protected:
    TestEnvironment& environment() const;
    ModalDriver& driver() const;

    // Starts the stand-in service with `scenario` (fails the test when its
    // objects cannot be made), in place of any started before. `objects`
    // can leave out the queues, or everything, as a service that is not
    // (yet) running.
    void startService(const hvsim::Scenario& scenario,
                      hvsim::ServiceSimulator::Objects objects = hvsim::ServiceSimulator::Objects::All);
    // The service of this test; a test that never started one stops here.
    hvsim::ServiceSimulator& service() const;

    // The dialogs the driver saw so far, each as "Class: text".
    QStringList seenDialogs() const;

    // The texts of the requests received so far, without trailing zeros.
    QStringList requestTexts() const;
    // The requests (whole messages) that begin with `prefix`.
    QStringList requestsStartingWith(const char* prefix) const;
    static QStringList requestsStartingWith(const std::vector<hvsim::RecordedRequest>& requests,
                                            const char* prefix);
    // The first of `requests` that begins with `prefix`, or null.
    static const hvsim::RecordedRequest* firstStartingWith(const std::vector<hvsim::RecordedRequest>& requests,
                                                           const char* prefix);

private:
    std::unique_ptr<TestEnvironment> environment_;
    std::unique_ptr<hvsim::ServiceSimulator> service_;
    std::unique_ptr<ModalDriver> driver_;
};
