// Shell commands run with their output captured: what the caller gets back,
// what the log shows, and what happens when a command cannot start.

#include "HvLogStream.h"
#include "OutputCapture.h"
#include "TestEnvironment.h"
#include "execute_command.h"

#include <QDir>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <vector>

using halvane_common::execute_command;

// Runs real shell commands through execute_command and compares the returned code, the text added
// to the caller's string and the log lines. Each test gets a fresh environment, and init() logs
// one line under its own capture so that reading the settings leaves no trace in the cases. Every
// case creates its OutputCapture before the command runs, since the log lines are read back from
// it or, for a task, from a file.
class TestExecuteCommand : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        QVERIFY(QDir().mkpath(env->root() + QStringLiteral("/etc")));
        // The flag is static and outlives a single test, so it is set again for each new
        // environment.
        HvLogStream::read_config_ = true;
        // Read the settings now, so that the cases below see only their own
        // lines.
        OutputCapture quiet;
        HvLogStream(HvLogLvl::Info) << "settings" << std::endl;
    }
    // Destroyed here because the next init() would otherwise build its new environment while the
    // old one still exists.
    void cleanup() { env.reset(); }

    void twoLines()
    {
        OutputCapture capture;
        std::string output;
        // The shell receives a backslash and an n, which printf turns into a line end. The log
        // therefore shows the command with the backslash, while the output holds real line ends.
        QCOMPARE(execute_command("printf 'one\\ntwo\\n'", output), 0);
        QCOMPARE(output, std::string("one\ntwo\n"));
        QCOMPARE(capture.logMessages(), (QStringList{"Info: Execute OS command: printf 'one\\ntwo\\n' 2>&1",
                                                     "Info: one", "Info: two"}));
    }

    void errorsAreMergedAndTheCodeReturned()
    {
        OutputCapture capture;
        std::string output = "before\n";
        // The redirection is appended to the command text and would bind to the last command
        // alone; the parentheses make it cover the echo to standard error too. The result is the
        // exit code 3, not the raw wait status 3 * 256 = 768.
        QCOMPARE(execute_command("(echo out; echo err >&2; exit 3)", output, false), 3);
        // Appended, never cleared.
        QCOMPARE(output, std::string("before\nout\nerr\n"));
        QCOMPARE(capture.logMessages(),
                 (QStringList{"Info: Execute OS command: (echo out; echo err >&2; exit 3) 2>&1", "Info: out",
                              "Info: err"}));
    }

    void lineLongerThanOnePiece()
    {
        OutputCapture capture;
        std::string output;
        QCOMPARE(execute_command("head -c 2500 /dev/zero | tr '\\0' x; echo", output), 0);
        QCOMPARE(output, std::string(2500, 'x') + "\n");
        const QStringList messages = capture.logMessages();
        // One line for the command and three for the output: 1023 + 1023 + 454 = 2500. The split
        // shows in the log only; the returned text stays in one piece.
        QCOMPARE(messages.size(), 4);
        QCOMPARE(messages[1], QStringLiteral("Info: ") + QString(1023, QLatin1Char('x')));
        QCOMPARE(messages[2], QStringLiteral("Info: ") + QString(1023, QLatin1Char('x')));
        QCOMPARE(messages[3], QStringLiteral("Info: ") + QString(454, QLatin1Char('x')));
    }

    void quietLogsNothing()
    {
        OutputCapture capture;
        std::string output;
        QCOMPARE(execute_command("echo hidden; exit 2", output, true), 2);
        QCOMPARE(output, std::string("hidden\n"));
        QCOMPARE(capture.out(), std::string());
    }

    void unknownCommandIsTheShellsFailure()
    {
        OutputCapture capture;
        std::string output;
        // The shell itself starts, so its own code for a command not found comes back. Only the
        // path is searched for, as the wording differs between shells.
        QCOMPARE(execute_command("/nonexistent/tool --help", output), 127);
        QVERIFY(output.find("/nonexistent/tool") != std::string::npos);
    }

    // A command ended by a signal has not succeeded.
    void commandKilledBySignalFails()
    {
        OutputCapture capture;
        std::string output;
        // $$ is the shell's own process, so there is no exit code to read; taking just the exit
        // bits of the wait status would give 0, a success. The signal is reported as 128 + 9 = 137
        // instead.
        QCOMPARE(execute_command("kill -KILL $$", output, true), 128 + 9);
    }

    // With every descriptor taken the shell cannot even be given its pipe:
    // the Error line appears, quiet or not.
    void commandThatCannotStart_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("loud") << false;
        QTest::newRow("quiet") << true;
    }
    void commandThatCannotStart()
    {
        QFETCH(bool, quiet);
        OutputCapture capture;
        std::string output;
        int result = 0;
        {
            rlimit saved{};
            QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
            rlimit low = saved;
            // Only the soft limit is lowered, which keeps the loop below short and lets the old
            // value be restored without privileges.
            low.rlim_cur = 256;
            QVERIFY(setrlimit(RLIMIT_NOFILE, &low) == 0);
            std::vector<int> taken;
            // Duplicates standard input until no descriptor is left under the limit.
            for (int fd = dup(0); fd >= 0; fd = dup(0))
                taken.push_back(fd);
            // The result is kept and compared after the block: a failing check returns at once and
            // would leave the descriptors taken and the limit low for later tests.
            result = execute_command("echo never", output, quiet);
            for (int fd : taken)
                close(fd);
            QVERIFY(setrlimit(RLIMIT_NOFILE, &saved) == 0);
        }
        QCOMPARE(result, 1);
        QCOMPARE(output, std::string());
        QStringList expected;
        if (!quiet)
            expected << "Info: Execute OS command: echo never 2>&1";
        expected << "\033[1;31mError: Couldn't execute OS command: echo never 2>&1 \033[0m";
        QCOMPARE(capture.logMessages(), expected);
    }

    void taskLogGoesToItsFile()
    {
        QVERIFY(QDir().mkpath(env->root() + QStringLiteral("/log")));
        OutputCapture capture;
        std::string output;
        QCOMPARE(execute_command(42, "echo hi", output), 0);
        QCOMPARE(output, std::string("hi\n"));
        // With a task number nothing reaches standard output; both lines are in the task's file.
        QCOMPARE(capture.out(), std::string());
        QFile log(env->root() + QStringLiteral("/log/task_42.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(OutputCapture::messages(log.readAll().toStdString()),
                 (QStringList{"Info: Execute OS command: echo hi 2>&1", "Info: hi"}));
    }
};

QTEST_GUILESS_MAIN(TestExecuteCommand)
#include "tst_execute_command.moc"
