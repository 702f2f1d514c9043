// The session's thread, without a window: exchanges handed to it run there
// and in order, the caller's event loop keeps running while it waits, the
// busy indicator comes only when an answer is late, and a wait the user
// gives up (or a session that ends) does not sit out the deadline.

#include "ArchiveCodec.h"
#include "ClientSession.h"
#include "RefreshCycle.h"
#include "ScenarioGenerator.h"
#include "ServiceQueues.h"
#include "ServiceRequests.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using hvsim::Fault;
using hvsim::ServiceSimulator;

class TestClientSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ServiceSimulator> service;
    std::unique_ptr<ClientSession> session;

    // Opens the connection as an operation does, under the lock.
    void connect()
    {
        std::string error;
        QVERIFY2(session->openLock(error), error.c_str());
        QVERIFY(session->tryLock());
        QVERIFY2(session->queues().open(error), error.c_str());
    }

    // A greeting over the session's channel, from this (the window's)
    // thread, with the whole deadline ahead of it: newDeadline() counts
    // from the start of the current second, so it may leave little more
    // than one second of two, less than the withheld greeting below.
    MessageChannel::Result greet(std::string& reply)
    {
        const MessageChannel::Deadline deadline = boost::posix_time::microsec_clock::universal_time() +
                                                  boost::posix_time::seconds(SystemLayout::deadlineSeconds());
        return session->channel().request(ServiceRequests::greeting(), reply, deadline);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        service = std::make_unique<ServiceSimulator>(TestScenarios::clientServer());
        QVERIFY(service->start());
        session = std::make_unique<ClientSession>();
    }

    void cleanup()
    {
        session.reset();
        service.reset();
        env.reset();
    }

    // The exchange runs on the session's thread, not the caller's, and the
    // service gets the request's bytes.
    void exchangeRunsOnTheSessionsThread()
    {
        connect();
        QThread* ranOn = nullptr;
        const bool ran = session->run([&] { ranOn = QThread::currentThread(); });
        QVERIFY(ran);
        QCOMPARE(ranOn, session->exchangeThread());
        QVERIFY(ranOn != QThread::currentThread());

        std::string reply;
        QCOMPARE(greet(reply), MessageChannel::Result::Ok);
        QCOMPARE(QString::fromStdString(reply), QStringLiteral("ok"));
        QCOMPARE(service->requestTexts(), std::vector<std::string>{"HELLO:2.1.0"});
    }

    // While the service withholds its reply, the caller's event loop runs:
    // a timer of this thread keeps firing through the whole wait, and the
    // busy indicator is asked for once, after the moment without a word.
    void theCallersLoopRunsWhileItWaits()
    {
        service->setFault("HELLO", Fault::delay(1200, 1));
        connect();
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        QStringList indicated;
        session->setBusyIndicator([&](ClientSession& s, const QString& text) {
            indicated << text;
            // The indicator runs until the wait is over, as the dialog does.
            QEventLoop loop;
            QObject::connect(&s, &ClientSession::waitFinished, &loop, [&] {
                if (s.waitOver())
                    loop.quit();
            });
            if (!s.waitOver())
                loop.exec();
        });
        session->setWaitText(QStringLiteral("waiting for the greeting"));
        std::string reply;
        QCOMPARE(greet(reply), MessageChannel::Result::Ok);
        QCOMPARE(QString::fromStdString(reply), QStringLiteral("ok"));
        QCOMPARE(indicated, QStringList{QStringLiteral("waiting for the greeting")});
        // 1.2 s of waiting with a 20 ms timer: a loop that stood still
        // would show none of these ticks.
        QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));

        // An answer that is there at once brings no indicator.
        indicated.clear();
        QCOMPARE(greet(reply), MessageChannel::Result::Ok);
        QCOMPARE(indicated, QStringList());
    }

    // The user gives up through the indicator: the exchange stops at once,
    // long before its deadline, and reports that it was given up, which
    // callers tell nobody about.
    void aWaitGivenUpEndsTheExchange()
    {
        service->setFault("HELLO", Fault::noReply());
        connect();
        session->setBusyIndicator([](ClientSession& s, const QString&) {
            QTimer::singleShot(50, &s, [&s] { s.cancelWait(); });
            QEventLoop loop;
            QObject::connect(&s, &ClientSession::waitFinished, &loop, &QEventLoop::quit);
            loop.exec();
        });
        QElapsedTimer clock;
        clock.start();
        std::string reply;
        QCOMPARE(greet(reply), MessageChannel::Result::Cancelled);
        // The deadline is 2 s; giving up after 350 ms ends well before it.
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!session->stopRequested());

        // The next exchange is not stopped by the one given up.
        service->clearFaults();
        session->setBusyIndicator(nullptr);
        QCOMPARE(greet(reply), MessageChannel::Result::Ok);
    }

    // Posted work comes back on this thread, in the order it was posted,
    // and a refresh cycle greets and fetches as the plan says.
    void postedWorkComesBackInOrder()
    {
        std::string error;
        QVERIFY(session->openLock(error));
        QStringList order;
        QThread* doneOn = nullptr;
        RefreshCycle::Plan plan;
        plan.tab = RefreshCycle::Schedule;
        ClientSession* s = session.get();
        session->post<RefreshCycle::Result>([plan, s] { return RefreshCycle::run(plan, s->queues(), s); },
                                            [&](RefreshCycle::Result result) {
                                                doneOn = QThread::currentThread();
                                                order << QStringLiteral("refresh");
                                                QVERIFY(result.connected);
                                                QVERIFY(result.greeting.accepted());
                                                QVERIFY(result.rules.has_value());
                                                QCOMPARE(result.rules->result, MessageChannel::Result::Ok);
                                                QVERIFY(!result.archives.has_value());
                                            });
        session->post<int>([] { return 2; }, [&](int n) { order << QString::number(n); });
        QVERIFY(session->postedWorkPending());
        QTRY_VERIFY(!session->postedWorkPending());
        QCOMPARE(order, (QStringList{QStringLiteral("refresh"), QStringLiteral("2")}));
        QCOMPARE(doneOn, QThread::currentThread());
        QCOMPARE(service->requestTexts(), (std::vector<std::string>{"HELLO:2.1.0", "GET RULE LIST"}));
        QVERIFY(!session->queues().isOpen());
    }

    // A session that ends while an exchange waits for a withheld reply
    // stops it at once; the answer of the posted work never comes.
    void endingStopsTheExchangeUnderWay()
    {
        service->setFault("HELLO", Fault::noReply());
        std::string error;
        QVERIFY(session->openLock(error));
        bool answered = false;
        ClientSession* s = session.get();
        session->post<RefreshCycle::Result>([s] { return RefreshCycle::run({}, s->queues(), s); },
                                            [&](RefreshCycle::Result) { answered = true; });
        QTRY_COMPARE(service->requestTexts().size(), std::size_t(1));
        QElapsedTimer clock;
        clock.start();
        session.reset();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCoreApplication::processEvents();
        QVERIFY(!answered);
    }

    // What a page makes of a list that came (its table) is made on the
    // session's thread with the cycle, never on the caller's.
    void theTableIsMadeOnTheSessionsThread()
    {
        std::string error;
        QVERIFY(session->openLock(error));
        RefreshCycle::Plan plan;
        plan.tab = RefreshCycle::Schedule;
        QThread* madeOn = nullptr;
        plan.prepareTable = [&madeOn](RefreshCycle::Result& result) {
            madeOn = QThread::currentThread();
            if (RefreshCycle::changed(result.rules))
                result.prepared = int(result.rules->list.size());
        };
        ClientSession* s = session.get();
        std::any prepared;
        session->post<RefreshCycle::Result>([plan, s] { return RefreshCycle::run(plan, s->queues(), s); },
                                            [&](RefreshCycle::Result result) { prepared = result.prepared; });
        QTRY_VERIFY(!session->postedWorkPending());
        QCOMPARE(madeOn, session->exchangeThread());
        QVERIFY(std::any_cast<int>(&prepared));
        QCOMPARE(std::any_cast<int>(prepared), int(TestScenarios::clientServer().rules.size()));
    }

    // A list fetched again whose payload is the one of the list shown is
    // not decoded: the page keeps its list. Bytes that changed bring the
    // new list; a page that no longer shows the list the cycle compared
    // with gets it decoded after all.
    void aListFetchedAgainIsDecodedOnlyWhenItsBytesChange()
    {
        RefreshCycle::Plan plan;
        plan.tab = RefreshCycle::Archives;
        ServiceQueues queues;
        const auto fetch = [&] {
            RefreshCycle::Result result = RefreshCycle::run(plan, queues, nullptr);
            if (!result.archives) {
                qWarning("no list: connected %d, greeting %d, %s", result.connected,
                         int(result.greeting.result), result.greeting.reply.c_str());
                return RefreshCycle::Fetched<hv_archive_short>();
            }
            return std::move(*result.archives);
        };
        // A list that takes several messages.
        service->changeScenario([](hvsim::Scenario& scenario) {
            scenario.archives = hvsim::ScenarioGenerator::archives(2000, scenario.modules);
        });
        const std::vector<hv_archive_short> archives = service->scenario().archives;
        QVERIFY(ArchiveCodec::encode(archives).size() > 2 * SystemLayout::messageSize);
        std::vector<hv_archive_short> shown;
        std::shared_ptr<const std::string> shownPayload;

        RefreshCycle::Fetched<hv_archive_short> first = fetch();
        QCOMPARE(first.result, MessageChannel::Result::Ok);
        QVERIFY(!first.payload.unchanged);
        QVERIFY(RefreshCycle::adopt(first, shown, shownPayload));
        QCOMPARE(ArchiveCodec::encode(shown), ArchiveCodec::encode(archives));
        QVERIFY(shownPayload);

        plan.shownPayload = shownPayload;
        RefreshCycle::Fetched<hv_archive_short> again = fetch();
        QCOMPARE(again.result, MessageChannel::Result::Ok);
        QVERIFY(again.payload.unchanged);
        QVERIFY(again.list.empty());
        const std::vector<hv_archive_short> before = shown;
        QVERIFY(!RefreshCycle::adopt(again, shown, shownPayload));
        QCOMPARE(ArchiveCodec::encode(shown), ArchiveCodec::encode(before));
        QCOMPARE(shownPayload.get(), plan.shownPayload.get());

        // The page cleared its list while the cycle ran.
        std::vector<hv_archive_short> cleared;
        std::shared_ptr<const std::string> clearedPayload;
        RefreshCycle::Fetched<hv_archive_short> late = fetch();
        QVERIFY(late.payload.unchanged);
        QVERIFY(RefreshCycle::adopt(late, cleared, clearedPayload));
        QCOMPARE(ArchiveCodec::encode(cleared), ArchiveCodec::encode(before));
        QCOMPARE(clearedPayload.get(), plan.shownPayload.get());

        service->changeScenario(
            [](hvsim::Scenario& scenario) { scenario.archives.front().verification_status_ = 2; });
        RefreshCycle::Fetched<hv_archive_short> changed = fetch();
        QCOMPARE(changed.result, MessageChannel::Result::Ok);
        QVERIFY(!changed.payload.unchanged);
        QVERIFY(RefreshCycle::adopt(changed, shown, shownPayload));
        QCOMPARE(shown.front().verification_status(), 2U);
        QCOMPARE(*shownPayload, ArchiveCodec::encode(shown));
    }

    // While tasks are followed the cycle brings the task list besides the
    // tab's own lists, in the same connection; the Tasks tab's own list
    // serves then, never a second one. After an exchange of the tab that
    // went wrong, nothing more is asked.
    void tasksFollowedBesideTheTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("autonomous");
        QTest::addColumn<bool>("follow");
        QTest::addColumn<QString>("silent");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("followedList");

        const QString hello = QStringLiteral("HELLO:2.1.0");
        const QString tasks = QStringLiteral("GET TASK LIST");
        QTest::newRow("archives") << int(RefreshCycle::Archives) << false << true << QString()
                                  << QStringList{hello, "GET ARCHIVE LIST:all", tasks} << true;
        QTest::newRow("archives, nothing followed")
            << int(RefreshCycle::Archives) << false << false << QString()
            << QStringList{hello, "GET ARCHIVE LIST:all"} << false;
        QTest::newRow("schedule") << int(RefreshCycle::Schedule) << false << true << QString()
                                  << QStringList{hello, "GET RULE LIST", tasks} << true;
        QTest::newRow("tasks: its own list only")
            << int(RefreshCycle::Tasks) << false << true << QString() << QStringList{hello, tasks} << false;
        QTest::newRow("a local tab") << 3 << false << true << QString() << QStringList{hello, tasks} << true;
        QTest::newRow("autonomous archives")
            << int(RefreshCycle::Archives) << true << true << QString()
            << QStringList{hello, "WHEN AUTONOMOUS QUEUE CHANGED", "GET ARCHIVE LIST:all",
                           "GET AUTONOMOUS QUEUE INFO", tasks}
            << true;
        QTest::newRow("autonomous tasks: its own list only")
            << int(RefreshCycle::Tasks) << true << true << QString() << QStringList{hello, tasks} << false;
        QTest::newRow("the tab's list did not come")
            << int(RefreshCycle::Schedule) << false << true << QStringLiteral("GET RULE LIST")
            << QStringList{hello, "GET RULE LIST"} << false;
    }

    void tasksFollowedBesideTheTab()
    {
        QFETCH(int, tab);
        QFETCH(bool, autonomous);
        QFETCH(bool, follow);
        QFETCH(QString, silent);
        QFETCH(QStringList, requests);
        QFETCH(bool, followedList);
        service->changeScenario([autonomous](hvsim::Scenario& scenario) {
            if (autonomous) {
                scenario = TestScenarios::autonomous();
                // Later than the list shown (none): the archives are fetched.
                scenario.queueChangedAt = 1000;
            }
            global_task_short task;
            task.id_ = 3;
            task.status_ = "Execution";
            scenario.tasks = {task};
            autonomous_task_short local;
            local.task_id_ = 4;
            local.status_ = 3;
            scenario.autonomousTasks = {local};
        });
        if (!silent.isEmpty())
            service->setFault(silent.toStdString(), Fault::noReply());
        RefreshCycle::Plan plan;
        plan.tab = tab;
        plan.autonomous = autonomous;
        plan.followTasks = follow;
        ServiceQueues queues;
        RefreshCycle::Result result = RefreshCycle::run(plan, queues, nullptr);
        QStringList received;
        for (const std::string& text : service->requestTexts())
            received << QString::fromStdString(text);
        QCOMPARE(received, requests);
        QCOMPARE(result.followedTasks.has_value(), followedList && !autonomous);
        QCOMPARE(result.followedAutonomousTasks.has_value(), followedList && autonomous);
        if (result.followedTasks) {
            QCOMPARE(result.followedTasks->result, MessageChannel::Result::Ok);
            QCOMPARE(result.followedTasks->list.size(), std::size_t(1));
            QCOMPARE(result.followedTasks->list.front().status_, std::string("Execution"));
        }
        if (result.followedAutonomousTasks) {
            QCOMPARE(result.followedAutonomousTasks->result, MessageChannel::Result::Ok);
            QCOMPARE(result.followedAutonomousTasks->list.size(), std::size_t(1));
            QCOMPARE(result.followedAutonomousTasks->list.front().task_id_, 4ul);
        }
    }

    // The task list fetched for the tasks followed is compared with the one
    // at hand: the same bytes are not decoded again, other bytes are.
    void tasksFollowedAreDecodedOnlyWhenTheyChange()
    {
        service->changeScenario([](hvsim::Scenario& scenario) {
            global_task_short task;
            task.id_ = 3;
            task.status_ = "Execution";
            scenario.tasks = {task};
        });
        RefreshCycle::Plan plan;
        plan.tab = RefreshCycle::Archives;
        plan.followTasks = true;
        ServiceQueues queues;
        std::vector<global_task_short> tasks;
        std::shared_ptr<const std::string> payload;

        RefreshCycle::Result first = RefreshCycle::run(plan, queues, nullptr);
        QVERIFY(first.followedTasks);
        QVERIFY(RefreshCycle::adopt(*first.followedTasks, tasks, payload));
        QCOMPARE(tasks.size(), std::size_t(1));

        plan.followedPayload = payload;
        RefreshCycle::Result again = RefreshCycle::run(plan, queues, nullptr);
        QVERIFY(again.followedTasks);
        QCOMPARE(again.followedTasks->result, MessageChannel::Result::Ok);
        QVERIFY(again.followedTasks->payload.unchanged);
        QVERIFY(again.followedTasks->list.empty());
        QVERIFY(!RefreshCycle::adopt(*again.followedTasks, tasks, payload));

        service->changeScenario([](hvsim::Scenario& scenario) { scenario.tasks.front().status_ = "Done"; });
        RefreshCycle::Result changed = RefreshCycle::run(plan, queues, nullptr);
        QVERIFY(changed.followedTasks);
        QVERIFY(!changed.followedTasks->payload.unchanged);
        QVERIFY(RefreshCycle::adopt(*changed.followedTasks, tasks, payload));
        QCOMPARE(tasks.front().status_, std::string("Done"));
    }
};

QTEST_GUILESS_MAIN(TestClientSession)
#include "tst_client_session.moc"
