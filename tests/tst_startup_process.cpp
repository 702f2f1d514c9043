// How the manager process starts and ends when the client service is not
// there: run as a process of its own, with its dialogs noted on standard error.

#include "SystemLayout.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QtTest>

#include <boost/interprocess/sync/named_mutex.hpp>

namespace bip = boost::interprocess;

class TestStartupProcess : public QObject
{
    Q_OBJECT

private:
    struct Outcome
    {
        int exitCode = -1;
        QStringList dialogs;
        QString output;
    };

    Outcome runManager(const TestEnvironment& env, int waitMs)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HVC_TEST_ROOT"), env.root());
        environment.insert(QStringLiteral("HVC_TEST_SUFFIX"), env.suffix());
        environment.insert(QStringLiteral("HVC_TEST_DEADLINE"), QString::number(env.deadline()));
        environment.insert(QStringLiteral("HOME"), env.home());
        process.setProcessEnvironment(environment);
        process.start(TestEnvironment::buildDir() + QStringLiteral("/tests/hvc-under-test"), QStringList());
        Outcome outcome;
        if (!process.waitForFinished(waitMs)) {
            process.kill();
            process.waitForFinished();
        } else {
            outcome.exitCode = process.exitCode();
        }
        outcome.output = QString::fromLocal8Bit(process.readAllStandardError());
        for (const QString& line : outcome.output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("dialog: ")))
                outcome.dialogs << line.mid(8);
        return outcome;
    }

private slots:
    void missingLockEndsWithOneDialogAndCodeOne()
    {
        TestEnvironment env;
        const Outcome outcome = runManager(env, 20000);
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(outcome.dialogs.size(), 1);
        QVERIFY2(
            outcome.dialogs[0].startsWith(QLatin1String(
                "Error_Dialog|Error|It looks like Halvane client doesn't work on this host. Unable to open "
                "mutex_hvc: ")),
            qPrintable(outcome.dialogs[0]));
        // The lock it could not open, then what to check, in the user's
        // words, on the lines after.
        const QString lockName = QString::fromStdString(SystemLayout::mutexName());
        QCOMPARE(outcome.dialogs[0].mid(outcome.dialogs[0].lastIndexOf(QLatin1String("mutex_hvc: ")) + 11),
                 lockName);
        QVERIFY2(outcome.output.contains(
                     QStringLiteral("Please check that the Halvane client service is installed on this host and "
                                    "running. When it starts, it creates the exchange lock ") +
                     lockName + QStringLiteral(" (the file /dev/shm/sem.") + lockName +
                     QStringLiteral("), without which the manager cannot talk to it. The manager ends now; "
                                    "start it again once the service runs.")),
                 qPrintable(outcome.output));
    }

    // With the lock but without the queues the window comes up and keeps
    // trying; the queue error is told once, not after each dismissal.
    void missingQueuesKeepTheWindowTrying()
    {
        TestEnvironment env;
        bip::named_mutex::remove(SystemLayout::mutexName().c_str());
        bip::named_mutex mutex(bip::create_only, SystemLayout::mutexName().c_str());
        const Outcome outcome = runManager(env, 3500);
        bip::named_mutex::remove(SystemLayout::mutexName().c_str());
        QCOMPARE(outcome.exitCode, -1); // still running when stopped
        QVERIFY2(outcome.dialogs.size() == 1, qPrintable(outcome.output));
        for (const QString& dialog : outcome.dialogs)
            QVERIFY2(
                dialog.startsWith(QLatin1String(
                    "Error_Dialog|Error|Try to open message queues to communicate with Halvane client. It "
                    "looks like Halvane clients doesn't work on this host. ")),
                qPrintable(dialog));
    }

    // A manager killed during an exchange leaves the lock held for ever: the
    // next one waits for it with a dialog that names the lock's object, and
    // ends with code 1 when the user gives up.
    void lockLeftHeldWaitsUntilTheUserGivesUp()
    {
        TestEnvironment env;
        bip::named_mutex::remove(SystemLayout::mutexName().c_str());
        // The lock is a semaphore with no owner: held here and never given
        // back while the manager runs, it is what a dead holder leaves.
        bip::named_mutex mutex(bip::create_only, SystemLayout::mutexName().c_str());
        mutex.lock();

        const Outcome outcome = runManager(env, 20000);
        mutex.unlock();
        bip::named_mutex::remove(SystemLayout::mutexName().c_str());
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(outcome.dialogs,
                 QStringList{QStringLiteral("QProgressDialog|Exchange lock|The exchange lock of the Halvane "
                                            "client is in use by another Halvane client manager or by the "
                                            "Halvane client service. Waiting until it is free...")});
        // The rest of the text, on the lines after: where the lock lives.
        QVERIFY2(outcome.output.contains(QStringLiteral("stop the Halvane client service, remove /dev/shm/sem.") +
                                         QString::fromStdString(SystemLayout::mutexName()) +
                                         QStringLiteral(" and start the service again.")),
                 qPrintable(outcome.output));
    }
};

QTEST_GUILESS_MAIN(TestStartupProcess)
#include "tst_startup_process.moc"
