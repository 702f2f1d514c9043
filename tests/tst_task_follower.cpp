// Following the tasks the window started, without a window: operations
// accepted, task lists coming with their statuses, time passing; what the
// user is told, when, and that it is told once.

#include "TaskFollower.h"

#include <QtTest>

#include <string>
#include <vector>

using Operation = TaskFollower::Operation;
using State = TaskFollower::State;

namespace {

// One thing that happens to the follower, `at` seconds after the start.
struct Step
{
    // Which other fields of a step count depends on its kind: Start reads operation, resource and
    // ids, List reads tasks, AutonomousList reads autonomousTasks, and Abandon needs none of them.
    // The rest keep their defaults and are ignored by following().
    enum Kind
    {
        Start,
        List,
        AutonomousList,
        Abandon,
    };
    // Steps run in the order of the script, not sorted by this value, so a script must list them
    // with times that do not go back.
    int at = 0;
    Kind kind = List;
    Operation operation = Operation::UrgentBackup;
    std::string resource;
    // Empty when the reply to the operation named no task; the follower then has to find the task
    // by its resource in the lists that come later.
    std::vector<unsigned long> ids;
    std::vector<global_task_short> tasks;
    std::vector<autonomous_task_short> autonomousTasks;
};
using Script = std::vector<Step>;

// Leaving out ids makes an operation whose task is unknown, which is what the "no id" rows rely
// on.
Step start(int at, Operation operation, const std::string& resource, std::vector<unsigned long> ids = {})
{
    Step step;
    step.at = at;
    step.kind = Step::Start;
    step.operation = operation;
    step.resource = resource;
    step.ids = std::move(ids);
    return step;
}

Step list(int at, std::vector<global_task_short> tasks)
{
    Step step;
    step.at = at;
    step.kind = Step::List;
    step.tasks = std::move(tasks);
    return step;
}

Step autonomousList(int at, std::vector<autonomous_task_short> tasks)
{
    Step step;
    step.at = at;
    step.kind = Step::AutonomousList;
    step.autonomousTasks = std::move(tasks);
    return step;
}

// abandon() of the follower takes no time, so the seconds given here end up just in the "@" prefix
// of what is told.
Step abandon(int at)
{
    Step step;
    step.at = at;
    step.kind = Step::Abandon;
    return step;
}

// A task of the server's queue.
global_task_short task(unsigned long id, const std::string& resource, const std::string& status)
{
    global_task_short t;
    t.id_ = id;
    t.task_type_ = "backup";
    t.resource_ = resource;
    t.status_ = status;
    return t;
}

// A task of the client's own queue, with its status code.
autonomous_task_short localTask(unsigned long id, const std::string& resource, int status)
{
    autonomous_task_short t;
    t.task_id_ = id;
    t.module_ = "File system";
    t.resource_ = resource;
    t.task_type_ = 2;
    t.status_ = status;
    return t;
}

// The last enumerator breaks out to the final return instead of having a default label: every path
// returns a value, and a compiler can still warn when an enumerator is added without a case.
QString operationName(Operation operation)
{
    switch (operation) {
    case Operation::UrgentBackup:
        return QStringLiteral("urgent backup");
    case Operation::Restore:
        return QStringLiteral("restore");
    case Operation::FileRestore:
        return QStringLiteral("file restore");
    case Operation::Verification:
        break;
    }
    return QStringLiteral("verification");
}

QString outcomeName(TaskFollower::Outcome outcome)
{
    switch (outcome) {
    case TaskFollower::Outcome::Done:
        return QStringLiteral("done");
    case TaskFollower::Outcome::Failed:
        return QStringLiteral("failed");
    case TaskFollower::Outcome::LeftQueue:
        break;
    }
    return QStringLiteral("left the queue");
}

// "@3 urgent backup 12 done /home (Done)": when it was told, and what.
QString told(int at, const TaskFollower::Ended& ended)
{
    // The numbers and the operation name fill %1 to %3 one after the other. The last three strings
    // go in with a single arg() call, so a percent sign followed by a digit in a resource or
    // status is not taken for a placeholder.
    return QStringLiteral("@%1 %2 %3 %4 %5 (%6)")
        .arg(at)
        .arg(operationName(ended.operation))
        .arg(ended.id)
        .arg(outcomeName(ended.outcome), QString::fromStdString(ended.resource),
             QString::fromStdString(ended.status));
}

} // namespace

// Test data columns are stored as QVariant, so their types must be known to the meta-type system.
// The macro has to stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(TaskFollower::State)

class TestTaskFollower : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before following() and then runs following() once for each row. A row
    // holds the script, the lines the user should be told in order, and the count still running at
    // the end.
    void following_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<QStringList>("expected");
        // Tasks followed or expected once the script is over.
        QTest::addColumn<int>("running");

        // Task 5 is done on the same resource from the start, yet stays untold because the reply
        // named 12. The repeated Done at 4 and the empty list at 5 show that 12 is dropped once
        // told: it is neither told again nor reported as having left.
        QTest::newRow("named id: New, Execution, Done is told once")
            << Script{start(0, Operation::UrgentBackup, "/home", {12}),
                      list(1, {task(5, "/home", "Done"), task(12, "/home", "New")}),
                      list(2, {task(5, "/home", "Done"), task(12, "/home", "Execution")}),
                      list(3, {task(5, "/home", "Done"), task(12, "/home", "Done")}),
                      list(4, {task(5, "/home", "Done"), task(12, "/home", "Done")}),
                      list(5, {})}
            << QStringList{"@3 urgent backup 12 done /home (Done)"} << 0;
        QTest::newRow("ended with an error")
            << Script{start(0, Operation::Restore, "/srv", {7}), list(1, {task(7, "/srv", "New")}),
                      list(2, {task(7, "/srv", "Error")}), list(3, {task(7, "/srv", "Error")})}
            << QStringList{"@2 restore 7 failed /srv (Error)"} << 0;
        QTest::newRow("broken ends it too")
            << Script{start(0, Operation::Restore, "/srv", {7}), list(1, {task(7, "/srv", "Broken")})}
            << QStringList{"@1 restore 7 failed /srv (Broken)"} << 0;
        QTest::newRow("killed ends it too")
            << Script{start(0, Operation::FileRestore, "/srv", {7}), list(1, {task(7, "/srv", "Killed")})}
            << QStringList{"@1 file restore 7 failed /srv (Killed)"} << 0;
        // The last status is "done" in lower case, which does not match "Done". The task therefore
        // goes on, and one is left running.
        QTest::newRow("suspended and restarted go on")
            << Script{start(0, Operation::Restore, "/srv", {7}), list(1, {task(7, "/srv", "Suspended")}),
                      list(2, {task(7, "/srv", "Restarted")}), list(3, {task(7, "/srv", "done")})}
            << QStringList{} << 1;
        QTest::newRow("done in the first list that shows it")
            << Script{start(0, Operation::Restore, "/home", {12}), list(1, {task(12, "/home", "Done")})}
            << QStringList{"@1 restore 12 done /home (Done)"} << 0;
        // The operation was started on "/home/" while the queue says "/home". With an id the
        // resource need not match, and the text comes from the queue's row.
        QTest::newRow("the queue's resource is the one told")
            << Script{start(0, Operation::UrgentBackup, "/home/", {12}), list(1, {task(12, "/home", "Done")})}
            << QStringList{"@1 urgent backup 12 done /home (Done)"} << 0;
        // Each id ends on its own. Task 7 is missing from the second list, but it was told at 1
        // and so is not reported as having left the queue.
        QTest::newRow("every task a reply names")
            << Script{start(0, Operation::Restore, "/home", {7, 8}),
                      list(1, {task(7, "/home", "Done"), task(8, "/home", "Execution")}),
                      list(2, {task(8, "/home", "Error")})}
            << QStringList{"@1 restore 7 done /home (Done)", "@2 restore 8 failed /home (Error)"} << 0;

        // Nothing is started, so neither an end, nor a disappearance, nor a list long after the
        // minute may produce a line.
        QTest::newRow("tasks not started here are never told")
            << Script{list(0, {task(1, "/home", "New"), task(2, "/srv", "Execution")}),
                      list(1, {task(1, "/home", "Done"), task(2, "/srv", "Error")}), list(2, {}),
                      list(200, {})}
            << QStringList{} << 0;

        // The highest id seen before the start is 4. Task 3 is on the right resource but not above
        // 4, task 5 is above it but on "/srv", so 6 is taken; 4 and 5 end without a word.
        QTest::newRow("no id: the new task on the resource, above the list seen before")
            << Script{list(0, {task(3, "/home", "Done"), task(4, "/srv", "Execution")}),
                      start(1, Operation::Verification, "/home"),
                      list(2, {task(3, "/home", "Done"), task(4, "/srv", "Execution"), task(5, "/srv", "New"),
                               task(6, "/home", "New")}),
                      list(3, {task(3, "/home", "Done"), task(4, "/srv", "Done"), task(5, "/srv", "Done"),
                               task(6, "/home", "Done")})}
            << QStringList{"@3 verification 6 done /home (Done)"} << 0;
        // The list seen before may be old: tasks made meanwhile by the
        // schedule on the same resource are older than the operation's.
        QTest::newRow("no id: of several new tasks, the newest")
            << Script{list(0, {task(3, "/home", "Done")}), start(1, Operation::Verification, "/home"),
                      list(2, {task(3, "/home", "Done"), task(4, "/home", "Execution"),
                               task(8, "/home", "New")}),
                      list(3, {task(4, "/home", "Done"), task(8, "/home", "Execution")}),
                      list(4, {task(8, "/home", "Done")})}
            << QStringList{"@4 verification 8 done /home (Done)"} << 0;
        // The list at 2 holds nothing above id 3, so the expectation stays open. Task 4 shows up
        // at 30, which is 29 seconds after the start and within the minute.
        QTest::newRow("no id: a task not in the first list after it is waited for")
            << Script{list(0, {task(3, "/home", "Done")}), start(1, Operation::Verification, "/home"),
                      list(2, {task(3, "/home", "Done")}),
                      list(30, {task(3, "/home", "Done"), task(4, "/home", "New")}),
                      list(31, {task(4, "/home", "Error")})}
            << QStringList{"@31 verification 4 failed /home (Error)"} << 0;
        // Without an earlier list there is no id to compare with, so the highest on "/home" is
        // taken: 9 rather than 2. Task 10 is higher still but belongs to "/srv".
        QTest::newRow("no id and no list seen: the newest on the resource in the first list")
            << Script{start(0, Operation::Verification, "/home"),
                      list(1, {task(2, "/home", "Done"), task(9, "/home", "Execution"),
                               task(10, "/srv", "New")}),
                      list(2, {task(2, "/home", "Done"), task(9, "/home", "Done"), task(10, "/srv", "Done")})}
            << QStringList{"@2 verification 9 done /home (Done)"} << 0;
        // The first list has no candidate, but its highest id, 4, becomes the mark. Task 3 on
        // "/home" at 2 is below it and passed over; task 5 at 3 is above it, and is taken and told
        // from the same list.
        QTest::newRow("no id and no list seen, none on the resource: only later tasks")
            << Script{start(0, Operation::Verification, "/home"), list(1, {task(4, "/srv", "New")}),
                      list(2, {task(3, "/home", "Done"), task(4, "/srv", "New")}),
                      list(3, {task(3, "/home", "Done"), task(4, "/srv", "New"), task(5, "/home", "Done")})}
            << QStringList{"@3 verification 5 done /home (Done)"} << 0;
        // A task taken by one expectation is no longer free for the other, otherwise both would
        // settle on 3 and task 2 would end untold. The expected lines also fix the order within
        // one list.
        QTest::newRow("no id: two operations on one resource take a task each")
            << Script{list(0, {task(1, "/home", "Done")}), start(1, Operation::Verification, "/home"),
                      start(2, Operation::Verification, "/home"),
                      list(3, {task(1, "/home", "Done"), task(2, "/home", "New"), task(3, "/home", "New")}),
                      list(4, {task(2, "/home", "Done"), task(3, "/home", "Error")})}
            << QStringList{"@4 verification 2 done /home (Done)", "@4 verification 3 failed /home (Error)"}
            << 0;
        // Task 5 is above the mark and on the right resource, so just its being named by the
        // backup keeps the verification from taking it. The verification is still waiting at the
        // end, hence one running.
        QTest::newRow("no id: a task another operation named is not taken")
            << Script{list(0, {task(1, "/home", "Done")}), start(1, Operation::Verification, "/home"),
                      start(2, Operation::UrgentBackup, "/home", {5}), list(3, {task(5, "/home", "New")}),
                      list(4, {task(5, "/home", "Done")})}
            << QStringList{"@4 urgent backup 5 done /home (Done)"} << 1;

        // The list at 61 comes 60 seconds after the start and closes the expectation, so task 2 at
        // 62 finds nobody waiting for it.
        QTest::newRow("an expectation unmet for a minute lapses, without a word")
            << Script{list(0, {task(1, "/home", "Done")}), start(1, Operation::Verification, "/home"),
                      list(30, {task(1, "/home", "Done")}), list(61, {task(1, "/home", "Done")}),
                      list(62, {task(1, "/home", "Done"), task(2, "/home", "Done")})}
            << QStringList{} << 0;
        // Here the list comes 59 seconds after the start. Together with the row before, this pins
        // the limit: 59 seconds still count, 60 do not.
        QTest::newRow("an expectation is kept until the minute is over")
            << Script{list(0, {task(1, "/home", "Done")}), start(1, Operation::Verification, "/home"),
                      list(60, {task(1, "/home", "Done"), task(2, "/home", "Done")})}
            << QStringList{"@60 verification 2 done /home (Done)"} << 0;
        // Only a list says that a task is not coming: while the service is
        // away no list comes, and nothing is given up.
        QTest::newRow("no list for long: an expectation is still met")
            << Script{list(0, {task(1, "/home", "Done")}), start(1, Operation::Verification, "/home"),
                      list(200, {task(1, "/home", "Done"), task(2, "/home", "New")}),
                      list(201, {task(2, "/home", "Done")})}
            << QStringList{"@201 verification 2 done /home (Done)"} << 0;
        // The first list comes well past the minute but contains the task. A list must be searched
        // for the task before the age of the wait is looked at, or 12 would be given up here.
        QTest::newRow("no list for long: a named task is still followed")
            << Script{start(0, Operation::UrgentBackup, "/home", {12}),
                      list(300, {task(12, "/home", "Done")})}
            << QStringList{"@300 urgent backup 12 done /home (Done)"} << 0;

        // Once a task has been seen, a single list without it is enough, with no minute of grace.
        // The status told is the last one known, Execution, and its return at 4 is ignored because
        // it is no longer followed.
        QTest::newRow("a task that leaves the queue is told once")
            << Script{start(0, Operation::Restore, "/home", {12}), list(1, {task(12, "/home", "Execution")}),
                      list(2, {task(3, "/home", "New")}), list(3, {}), list(4, {task(12, "/home", "Done")})}
            << QStringList{"@2 restore 12 left the queue /home (Execution)"} << 0;
        // Unlike an expectation without an id, a named task that is given up is told. No row was
        // ever seen for it, so the resource is the one passed at the start and the status is
        // empty.
        QTest::newRow("a named task never seen is given up after a minute")
            << Script{start(0, Operation::Restore, "/home", {12}), list(1, {}), list(59, {}), list(60, {}),
                      list(61, {task(12, "/home", "Done")})}
            << QStringList{"@60 restore 12 left the queue /home ()"} << 0;
        // Being seen at 20 ends the wait of a minute, so the age of the operation no longer
        // matters at 90.
        QTest::newRow("a named task seen late is followed")
            << Script{start(0, Operation::Restore, "/home", {12}), list(1, {}),
                      list(20, {task(12, "/home", "New")}), list(90, {task(12, "/home", "Execution")}),
                      list(91, {task(12, "/home", "Done")})}
            << QStringList{"@91 restore 12 done /home (Done)"} << 0;
        // The verification has no task yet and is dropped silently, while 12 is told with its last
        // status, New. Both are gone afterwards, so nothing is left running.
        QTest::newRow("the queue followed is gone: every task left it")
            << Script{start(0, Operation::Restore, "/home", {12}), start(0, Operation::Verification, "/srv"),
                      list(1, {task(12, "/home", "New")}), abandon(2), list(3, {task(12, "/home", "Done")})}
            << QStringList{"@2 restore 12 left the queue /home (New)"} << 0;

        // The codes reach the user as words: 4 is told as "Done", in the same form as for the
        // server's queue.
        QTest::newRow("autonomous: Execution, then Done")
            << Script{start(0, Operation::Restore, "/srv", {4}), autonomousList(1, {localTask(4, "/srv", 1)}),
                      autonomousList(2, {localTask(4, "/srv", 3)}),
                      autonomousList(3, {localTask(4, "/srv", 4)}),
                      autonomousList(4, {localTask(4, "/srv", 4)})}
            << QStringList{"@3 restore 4 done /srv (Done)"} << 0;
        QTest::newRow("autonomous: broken and in error")
            << Script{start(0, Operation::Restore, "/srv", {4, 5}),
                      autonomousList(1, {localTask(4, "/srv", 5), localTask(5, "/srv", 3)}),
                      autonomousList(2, {localTask(5, "/srv", 7)})}
            << QStringList{"@1 restore 4 failed /srv (Broken)", "@2 restore 5 failed /srv (Error)"} << 0;
        // Code 4 ends task 3, which nobody here started. Task 4 has code 2, which is not an end,
        // so it remains as the one running.
        QTest::newRow("autonomous: a task of another's is not told")
            << Script{start(0, Operation::UrgentBackup, "/srv", {4}),
                      autonomousList(1, {localTask(3, "/srv", 4), localTask(4, "/srv", 2)})}
            << QStringList{} << 1;
    }

    // Plays one script against a fresh follower, so no row depends on another, and gathers
    // everything told into one ordered list.
    void following()
    {
        QFETCH(Script, script);
        QFETCH(QStringList, expected);
        // The follower is handed the time with each call instead of reading a clock, so minutes
        // pass in a script without any waiting.
        const TaskFollower::Time origin{};
        TaskFollower follower;
        QStringList seen;
        for (const Step& step : script) {
            const TaskFollower::Time now = origin + std::chrono::seconds(step.at);
            std::vector<TaskFollower::Ended> ended;
            switch (step.kind) {
            case Step::Start:
                // Starting an operation reports nothing, so ended stays empty for this step, even
                // if the task is already over.
                follower.started(step.operation, step.resource, step.ids, now);
                break;
            case Step::List:
                // rows() turns either kind of queue into the same row type, so both go through one
                // listCame() and share its rules.
                ended = follower.listCame(TaskFollower::rows(step.tasks), now);
                break;
            case Step::AutonomousList:
                ended = follower.listCame(TaskFollower::rows(step.autonomousTasks), now);
                break;
            case Step::Abandon:
                ended = follower.abandon();
                break;
            }
            for (const TaskFollower::Ended& task : ended)
                seen << told(step.at, task);
        }
        // The comparison covers order and count as well as text, so a task told twice fails here.
        QCOMPARE(seen, expected);
        // QTEST compares with the named column of the current row directly, without a QFETCH.
        QTEST(follower.running(), "running");
        // An expectation without a task counts as well: the follower must say it is following as
        // long as anything is followed or awaited.
        QCOMPARE(follower.following(), follower.running() > 0);
    }

    // What ends a task, in the words of the server's queue and in the codes
    // of the client's own.
    void states_data()
    {
        // Code is -1 for rows that test a status text; states() uses the sign to choose which
        // queue's task to build.
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("text");
        // A row with a status text is the server's queue, one with a code
        // the autonomous queue.
        for (const char* running : {"New", "Assigned", "At_Client", "Execution", "Suspended", "Restarted",
                                    "Transmission", "Start_Transfer", "done", "DONE", ""})
            QTest::newRow(*running ? running : "empty") << running << -1 << State::Running << running;
        // Matching is exact: "done" and "DONE" are among the running words above.
        QTest::newRow("Done") << "Done" << -1 << State::Done << "Done";
        // The server's word is expected back unchanged, so the same string serves as the input and
        // as the text.
        for (const char* failed : {"Error", "Broken", "Killed"})
            QTest::newRow(failed) << failed << -1 << State::Failed << failed;

        // Codes 0 and 9 lie outside the named ones and must count as running, so an unknown code
        // cannot end a task.
        QTest::newRow("code 0") << QString() << 0 << State::Running << "Wrong status";
        QTest::newRow("code 1") << QString() << 1 << State::Running << "New";
        QTest::newRow("code 2") << QString() << 2 << State::Running << "Checked";
        QTest::newRow("code 3") << QString() << 3 << State::Running << "Execution";
        // The codes that end a task are 4, 5 and 7, with 6 still running between them, so they
        // cannot be tested as a range.
        QTest::newRow("code 4") << QString() << 4 << State::Done << "Done";
        QTest::newRow("code 5") << QString() << 5 << State::Failed << "Broken";
        QTest::newRow("code 6") << QString() << 6 << State::Running << "Suspended";
        QTest::newRow("code 7") << QString() << 7 << State::Failed << "Error";
        QTest::newRow("code 8") << QString() << 8 << State::Running << "Restarted";
        QTest::newRow("code 9") << QString() << 9 << State::Running << "Wrong status";
    }

    void states()
    {
        QFETCH(QString, status);
        QFETCH(int, code);
        QFETCH(State, state);
        QFETCH(QString, text);
        // Both builders get the same id and resource, so the checks below hold for either queue
        // and just state and status vary.
        const TaskFollower::Row row = code < 0 ? TaskFollower::row(task(3, "/home", status.toStdString()))
                                               : TaskFollower::row(localTask(3, "/home", code));
        QCOMPARE(row.id, 3ul);
        QCOMPARE(row.resource, std::string("/home"));
        QCOMPARE(row.state, state);
        QCOMPARE(QString::fromStdString(row.status), text);
    }
};

// No application object is created, which suffices because nothing here needs an event loop or a
// window. The moc include after it is required since the Q_OBJECT class is defined in a source
// file.
QTEST_APPLESS_MAIN(TestTaskFollower)
#include "tst_task_follower.moc"
