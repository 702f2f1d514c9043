// The manager asked to end from outside while an exchange holds the lock:
// by a signal (a logout, Ctrl+C, the terminal closed) or by its display
// going away. It ends, and the lock is free again for the next manager and
// the service, which no longer wait for a process that is gone.

#include "ServiceTestBase.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <boost/interprocess/sync/named_mutex.hpp>

#include <csignal>

namespace bip = boost::interprocess;

class TestTermination : public ServiceTestBase
{
    Q_OBJECT

    // The manager in a process of its own, on this test's service.
    void startManager(QProcess& process, const QProcessEnvironment& extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HVC_TEST_ROOT"), this->environment().root());
        environment.insert(QStringLiteral("HVC_TEST_SUFFIX"), this->environment().suffix());
        environment.insert(QStringLiteral("HVC_TEST_DEADLINE"), QString::number(this->environment().deadline()));
        environment.insert(QStringLiteral("HOME"), this->environment().home());
        environment.insert(extra);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        process.start(TestEnvironment::buildDir() + QStringLiteral("/tests/hvc-under-test"), QStringList());
    }

    // The manager has sent the archive list request, whose answer the
    // service holds back: it holds the lock now.
    bool waitForHeldExchange()
    {
        return QTest::qWaitFor([this] { return !requestsStartingWith("GET ARCHIVE LIST:").isEmpty(); }, 20000);
    }

    static bool lockIsFree()
    {
        bip::named_mutex mutex(bip::open_only, SystemLayout::mutexName().c_str());
        if (!mutex.try_lock())
            return false;
        mutex.unlock();
        return true;
    }

private slots:
    void aSignalDuringAnExchange_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    // The signal ends the program as its window's close does (nothing to
    // save here): code 0, the lock free, and the next manager comes up
    // without waiting for it.
    void aSignalDuringAnExchange()
    {
        QFETCH(int, signalNumber);
        startService(TestScenarios::clientServer());
        service().setFault("GET ARCHIVE LIST:", hvsim::Fault::delay(3000, 1));
        QProcess manager;
        startManager(manager);
        QVERIFY(manager.waitForStarted());
        QVERIFY(waitForHeldExchange());
        QVERIFY(!lockIsFree());
        QCOMPARE(manager.state(), QProcess::Running);
        QVERIFY(manager.processId() > 0);
        QVERIFY(::kill(static_cast<pid_t>(manager.processId()), signalNumber) == 0);
        QVERIFY(manager.waitForFinished(20000));
        QCOMPARE(manager.exitStatus(), QProcess::NormalExit);
        QCOMPARE(manager.exitCode(), 0);
        QVERIFY(lockIsFree());

        // The next one asks the service at once, with no lock wait.
        const int greetings = requestsStartingWith("HELLO").size();
        QProcess next;
        startManager(next);
        QVERIFY(next.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(requestsStartingWith("HELLO").size() > greetings, 10000);
        next.terminate();
        QVERIFY(next.waitForFinished(20000));
        QCOMPARE(next.exitCode(), 0);
        QVERIFY(lockIsFree());
    }

    // The display's connection lost ends the program from inside the
    // display library, past every destructor; the lock is given back all
    // the same.
    void theDisplayGoesAway()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        QProcess display;
        display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1280x800x24")});
        QVERIFY(display.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine(), 20000);
        const QString number = QString::fromLatin1(display.readLine()).trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb gave no display number");

        startService(TestScenarios::clientServer());
        service().setFault("GET ARCHIVE LIST:", hvsim::Fault::delay(3000, 1));
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        extra.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + number);
        // The GL library the display loads keeps allocations to the end,
        // which a leak checker would take for the manager's.
        extra.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        QProcess manager;
        startManager(manager, extra);
        QVERIFY(manager.waitForStarted());
        QVERIFY(waitForHeldExchange());
        QVERIFY(!lockIsFree());
        display.kill();
        QVERIFY(display.waitForFinished());
        QVERIFY(manager.waitForFinished(20000));
        QCOMPARE(manager.exitStatus(), QProcess::NormalExit);
        QCOMPARE(manager.exitCode(), 1);
        QVERIFY(lockIsFree());
    }
};

QTEST_MAIN(TestTermination)
#include "tst_termination.moc"
