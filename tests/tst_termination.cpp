// The manager asked to end from outside while an exchange holds the lock:
// by a signal (a logout, Ctrl+C, the terminal closed) or by its display
// going away. It ends, and the lock is free again for the next manager and
// the service, which no longer wait for a process that is gone.

#include "LockHolderRecord.h"
#include "ServiceTestBase.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <boost/interprocess/sync/named_mutex.hpp>

#include <csignal>

#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace bip = boost::interprocess;

class TestTermination : public ServiceTestBase
{
    Q_OBJECT

    // The manager in a process of its own, on this test's service.
    void startManager(QProcess& process, const QProcessEnvironment& extra = {},
                      QProcess::ProcessChannelMode channels = QProcess::ForwardedOutputChannel)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HVC_TEST_ROOT"), this->environment().root());
        environment.insert(QStringLiteral("HVC_TEST_SUFFIX"), this->environment().suffix());
        environment.insert(QStringLiteral("HVC_TEST_DEADLINE"), QString::number(this->environment().deadline()));
        environment.insert(QStringLiteral("HOME"), this->environment().home());
        environment.insert(extra);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(channels);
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

    // A signal while the manager starts (its version check waiting for a
    // slow service) ends it as a close would: code 0, not the failure of the
    // check it gave up, and the lock free.
    void aSignalDuringStartUp()
    {
        startService(TestScenarios::clientServer());
        service().setFault("HELLO:", hvsim::Fault::delay(3000, 1));
        QProcess manager;
        startManager(manager);
        QVERIFY(manager.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!requestsStartingWith("HELLO:").isEmpty(), 10000);
        QVERIFY(!lockIsFree());
        QVERIFY(::kill(static_cast<pid_t>(manager.processId()), SIGTERM) == 0);
        QVERIFY(manager.waitForFinished(20000));
        QCOMPARE(manager.exitStatus(), QProcess::NormalExit);
        QCOMPARE(manager.exitCode(), 0);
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
        // The display library ends the process past every destructor, so
        // what the libraries under it hold (fontconfig's configuration) is
        // never freed: no leak of the manager's, and not checked here.
        const QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
        if (!sanitizer.isEmpty())
            extra.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral(":detect_leaks=0"));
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

    // A manager killed outright (SIGKILL) while it waits for an answer
    // leaves the lock held: the next one finds the note of the dead holder,
    // offers to release the lock in its lock wait, and once the user agrees
    // it goes on, and ends when asked. (A manager killed while it slept in a
    // queue's condition variable would leave the queue to hang everyone who
    // uses it after: the waits look at the queues instead.)
    void aLockLeftByAKilledManagerIsOffered()
    {
        startService(TestScenarios::clientServer());
        service().setFault("GET ARCHIVE LIST:", hvsim::Fault::delay(3000, 1));
        QProcess killed;
        startManager(killed);
        QVERIFY(killed.waitForStarted());
        QVERIFY(waitForHeldExchange());
        const qint64 pid = killed.processId();
        QVERIFY(::kill(static_cast<pid_t>(pid), SIGKILL) == 0);
        QVERIFY(killed.waitForFinished(20000));
        QVERIFY(!lockIsFree());

        const int greetings = requestsStartingWith("HELLO").size();
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("HVC_TEST_ANSWERS"), QStringLiteral("OK"));
        extra.insert(QStringLiteral("HVC_TEST_IGNORE"), QStringLiteral("QProgressDialog"));
        QProcess next;
        startManager(next, extra, QProcess::SeparateChannels);
        QVERIFY(next.waitForStarted());
        const bool greeted =
            QTest::qWaitFor([&] { return requestsStartingWith("HELLO").size() > greetings; }, 20000);
        if (!greeted) {
            next.terminate();
            next.waitForFinished(20000);
            QFAIL(qPrintable(QString::fromLocal8Bit(next.readAllStandardError())));
        }
        next.terminate();
        if (!next.waitForFinished(20000)) {
            next.kill();
            next.waitForFinished(5000);
            QFAIL(qPrintable(QStringLiteral("did not end: ") + QString::fromLocal8Bit(next.readAllStandardError())));
        }
        const QString told = QString::fromLocal8Bit(next.readAllStandardError());
        QVERIFY2(told.contains(QStringLiteral("dialog: DialogYesNo|Are you sure?|The exchange lock was left held by a Halvane "
                                              "client manager that has ended (process %1), so nobody will ever "
                                              "release it.\n\nRelease it, so that this manager, the others and "
                                              "the Halvane client service can go on?")
                                   .arg(pid)),
                 qPrintable(told));
        QCOMPARE(next.exitCode(), 0);
        QVERIFY(lockIsFree());
    }

    void whoseLockIsAbandoned_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("abandoned");
        QTest::newRow("a dead holder of this lock") << "dead this" << true;
        QTest::newRow("a holder that still runs") << "alive this" << false;
        QTest::newRow("a dead holder of an earlier lock") << "dead other" << false;
        QTest::newRow("an empty note: given back") << "" << false;
        QTest::newRow("no note at all: the service holds it") << "none" << false;
        QTest::newRow("not a note") << "garbage" << false;
    }

    // Only a lock whose note names a holder that is gone, of the lock as it
    // is now, is taken for abandoned; and only one manager gives it back.
    void whoseLockIsAbandoned()
    {
        QFETCH(QString, note);
        QFETCH(bool, abandoned);
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("holder")).toStdString();
        const std::string lockFile = dir.filePath(QStringLiteral("sem.lock")).toStdString();
        QVERIFY(writeNote(lockFile, ""));
        // A process that has ended: its number names nobody.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        struct stat lock = {};
        QVERIFY(::stat(lockFile.c_str(), &lock) == 0);
        const std::string identity = std::to_string(lock.st_dev) + ":" + std::to_string(lock.st_ino);
        int heldNote = -1;
        if (note == QLatin1String("dead this")) {
            QVERIFY(writeNote(path, std::to_string(child) + " " + identity + "\n"));
        } else if (note == QLatin1String("dead other")) {
            QVERIFY(writeNote(path, std::to_string(child) + " " + identity + "0\n"));
        } else if (note == QLatin1String("garbage")) {
            QVERIFY(writeNote(path, "\xff\xfe 12 x\n"));
        } else if (note == QLatin1String("alive this")) {
            QVERIFY(writeNote(path, std::to_string(child) + " " + identity + "\n"));
            // Its holder keeps the note locked, whatever number it wrote.
            heldNote = ::open(path.c_str(), O_RDONLY);
            QVERIFY(heldNote >= 0 && ::flock(heldNote, LOCK_EX) == 0);
        } else if (note != QLatin1String("none")) {
            QVERIFY(writeNote(path, note.toStdString()));
        }
        const std::optional<pid_t> found = LockHolderRecord::abandonedBy(path, lockFile);
        QCOMPARE(found.has_value(), abandoned);
        if (abandoned) {
            QCOMPARE(*found, child);
            QVERIFY(LockHolderRecord::takeOver(path, lockFile, child));
            QVERIFY(!LockHolderRecord::takeOver(path, lockFile, child));
            QVERIFY(!LockHolderRecord::abandonedBy(path, lockFile));
        } else {
            QVERIFY(!LockHolderRecord::takeOver(path, lockFile, child));
        }
        if (heldNote >= 0)
            ::close(heldNote);
    }

private:
    static bool writeNote(const std::string& path, const std::string& text)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    }
};

QTEST_MAIN(TestTermination)
#include "tst_termination.moc"
