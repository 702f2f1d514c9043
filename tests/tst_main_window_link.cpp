// The main window against the stand-in service: the start-up sequence, the
// greeting and the capability queries, what the service receives, and what
// the user is told when something goes wrong.

#include "ArchiveCodec.h"
#include "ComboBoxDelegate.h"
#include "ExchangeLockHolder.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "MessageBar.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestRecords.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"
#include "ToldTexts.h"
#include "model_client_archives_in_repository.h"
#include "model_client_autonomous_archives.h"
#include "model_client_autonomous_tasks_in_queue.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <boost/interprocess/ipc/message_queue.hpp>

using hvsim::Fault;

namespace {

// Shared by the greeting and the module list tests: a reply that is missing, is not an archive or
// has an unusable length is told with these same words. It is compared in full, so it has to match
// the window's text letter for letter.
const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");

// Takes the first label that has a text or a colour in its style sheet. Before a mode is known
// neither may be set, so the fallback returns the first label of the status bar, and a test can
// still compare its text with an empty string.
QLabel* modeLabel(MainWindow& w)
{
    for (QLabel* label : w.statusBar()->findChildren<QLabel*>())
        if (!label->text().isEmpty() || label->styleSheet().contains(QLatin1String("color")))
            return label;
    return w.statusBar()->findChild<QLabel*>();
}

// Reads the choices from the column's delegate, not from cells, so it works on a schedule without
// rows. The placeholder keeps a column without a ComboBoxDelegate apart from a delegate with an
// empty list, which is what a failed module list is expected to leave.
QStringList delegateItems(MainWindow& w, int column)
{
    auto* view = w.findChild<QTableView*>(QStringLiteral("tableViewLocalSchedule"));
    auto* delegate = qobject_cast<ComboBoxDelegate*>(view->itemDelegateForColumn(column));
    return delegate ? delegate->items() : QStringList{QStringLiteral("<no delegate>")};
}

QStringList comboItems(MainWindow& w)
{
    auto* combo = w.findChild<QComboBox*>(QStringLiteral("comboLRL_resourceType"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A single string list whose archive is exactly `size` bytes long.
std::vector<std::string> listOfArchiveSize(std::size_t size)
{
    // Only a starting point, corrected below by the measured size. It is an unsigned subtraction,
    // so size must be at least 40.
    std::size_t guess = size - 40;
    for (;;) {
        const std::vector<std::string> list{std::string(guess, 'a')};
        const std::size_t actual = ArchiveCodec::encode(list).size();
        if (actual == size)
            return list;
        // Moves the string length by the remaining error. If the archive added 45 bytes, a size of
        // 102400 would start at 102360, measure 102405, step to 102355 and then match. The sum
        // also holds when actual is larger than size, because unsigned arithmetic wraps back.
        guess = guess + size - actual;
    }
}

} // namespace

class TestMainWindowLink : public GuiTestBase
{
    Q_OBJECT

private slots:
    // No service installed: one error that names the lock and says what to
    // check; what the system said waits behind "Show details"; the manager
    // ends with code 1.
    void missingLockSaysWhatToCheck()
    {
        startService(TestScenarios::clientServer(), hvsim::ServiceSimulator::Objects::None);
        MainWindow& w = window();
        QCOMPARE(w.startup_exit_code(), 1);
        const QString lockName = QString::fromStdString(SystemLayout::mutexName());
        QCOMPARE(driver().texts(),
                 QStringList{QStringLiteral("It looks like Halvane client doesn't work on this host. Unable to "
                                            "open mutex_hvc: ") +
                             lockName +
                             QStringLiteral("\n\nPlease check that the Halvane client service is installed on "
                                            "this host and running. When it starts, it creates the exchange "
                                            "lock ") +
                             lockName + QStringLiteral(" (the file /dev/shm/sem.") + lockName +
                             QStringLiteral("), without which the manager cannot talk to it. The manager ends "
                                            "now; start it again once the service runs.")});
        QCOMPARE(driver().seen().first().className, QStringLiteral("Error_Dialog"));
        QVERIFY(!driver().seen().first().details.isEmpty());
        QVERIFY(!driver().seen().first().text.contains(driver().seen().first().details));
    }

    void clientServerStartUp()
    {
        startService(TestScenarios::clientServer());
        MainWindow& w = window();
        QCOMPARE(w.startup_exit_code(), 0);
        QCOMPARE(driver().texts(), QStringList());

        // The start-up exchange is complete when window() returns, so the requests can be read at
        // once, without waiting.
        const std::vector<hvsim::RecordedRequest> requests = service().requests();
        QStringList sent;
        for (const auto& r : requests)
            sent << QString::fromStdString(r.text());
        // The order counts as much as the content: greetings come first, then the mode, the
        // password question and the modules. Archiving support is asked per module, in the order
        // of the module list, so the list has to arrive before those three questions.
        QCOMPARE(sent, (QStringList{"HELLO:2.1.0", "HELLO:2.1.0", "GET ACTIVE MODE STATUS",
                                    "DOES SERVER HAVE CLIENT PASSWORD?", "GET MODULE LIST",
                                    "DOES MODULE SUPPORT ARCHIVING:filesystem",
                                    "DOES MODULE SUPPORT ARCHIVING:block_devices",
                                    "DOES MODULE SUPPORT ARCHIVING:postgresql",
                                    "GET SUPPORTED CRYPTO ALGORITHMS"}));
        // Only the module list request carries its terminating zero byte.
        QCOMPARE(requests[0].message, std::string("HELLO:2.1.0"));
        // The explicit length of 16 keeps the zero byte: 15 characters of text plus the
        // terminator. Built from the literal alone, the string would stop at the zero and the
        // comparison would miss it.
        QCOMPARE(requests[4].message, std::string("GET MODULE LIST\0", 16));
        for (std::size_t i = 0; i < requests.size(); ++i)
            QCOMPARE(requests[i].endsWithZero(), i == 4);

        QCOMPARE(modeLabel(w)->text(), QStringLiteral("Client-server mode"));
        QCOMPARE(modeLabel(w)->styleSheet(), QStringLiteral("color: green"));
        QVERIFY(action("actionChange_password")->isVisible());
        QVERIFY(tabWidget()->isTabEnabled(1));
        QCOMPARE(comboItems(w), (QStringList{"File system", "Block devices", "PostgreSQL"}));
        // The schedule delegate offers the module names as the service sends them, while the combo
        // box above shows readable labels for the same three modules in the same order.
        QCOMPARE(delegateItems(w, 0), (QStringList{"filesystem", "block_devices", "postgresql"}));
        QCOMPARE(delegateItems(w, 8), (QStringList{"nocrypt", "aes-256-cbc", "gost89"}));
        QCOMPARE(delegateItems(w, 7), (QStringList{"full", "incremental", "differential"}));
        QCOMPARE(delegateItems(w, 4).size(), 13);
        QCOMPARE(delegateItems(w, 5).size(), 8);
        // The model's type shows which mode the window was set up for; the autonomous test expects
        // another class in the same table.
        QVERIFY(dynamic_cast<model_client_archives_in_repository*>(archivesTable()->model()));
        QVERIFY(tableView("tableViewGlobalSchedule")->model());
        const QAbstractItemModel* local = tableView("tableViewLocalSchedule")->model();
        QCOMPARE(local->columnCount(), 11);
        // With 11 columns, index 10 is the last one.
        QCOMPARE(local->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Name of rule"));
    }

    void autonomousStartUp()
    {
        startService(TestScenarios::autonomous());
        MainWindow& w = window();
        QCOMPARE(w.startup_exit_code(), 0);
        QVERIFY(w.is_autonomous_mode());
        QCOMPARE(modeLabel(w)->text(), QStringLiteral("Autonomous mode"));
        QCOMPARE(modeLabel(w)->styleSheet(), QStringLiteral("color: red"));
        QVERIFY(!action("actionChange_password")->isVisible());
        QVERIFY(!action("actionVerify")->isVisible());
        auto* tabs = tabWidget();
        QVERIFY(!tabs->isTabEnabled(1));
        // The global schedule gets no model at all in this mode, so code that uses this view's
        // model must allow for null.
        QVERIFY(!tableView("tableViewGlobalSchedule")->model());
        QVERIFY(dynamic_cast<model_client_autonomous_archives*>(archivesTable()->model()));
        QVERIFY(dynamic_cast<model_client_autonomous_tasks_in_queue*>(
            tableView("tableViewClientsTasks")->model()));

        // Verification is asked of the backup server: there is none here, so
        // the Archives tab never offers it, whichever tab the user comes from.
        tabs->setCurrentIndex(2);
        // Leaving for tab 2 first makes this a real change. Setting the index that is already
        // current emits no signal, so the handler that updates the actions would not run.
        tabs->setCurrentIndex(0);
        QVERIFY(!action("actionVerify")->isVisible());
    }

    void greetingReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("ok") << "ok" << true << "";
        // The greeting accepts "ok" only as the whole reply, with case respected. The autonomous
        // reply below is different: it is accepted with more text after it.
        QTest::newRow("ok with more after it") << "ok." << false << "";
        QTest::newRow("upper case") << "OK" << false << "";
        QTest::newRow("autonomous") << "CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE" << true << "";
        QTest::newRow("autonomous with more")
            << "CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE since 9:00" << true << "";
        QTest::newRow("no server") << "NO CONNECTION WITH HALVANE SERVER" << false
                                   << "It looks like we can't connect to Halvane server...";
        QTest::newRow("version verdict") << "WRONG UTILITY VERSION. CLIENT VERSION:2.2.0" << false
                                         << "Wrong hvc version, please upgrade to: 2.2.0";
        QTest::newRow("empty") << "" << false << "";
    }
    void greetingReplies()
    {
        QFETCH(QString, reply);
        QFETCH(bool, accepted);
        QFETCH(QString, dialog);
        startService(TestScenarios::clientServer());
        MainWindow& w = window();
        // Dialogs of the start-up are dropped, so the comparison at the end sees only those of
        // this greeting.
        driver().clear();
        // Set after the window is up: the start-up gets normal answers and only the greeting made
        // below gets the row's reply.
        service().setFault("HELLO:", Fault::reply(reply.toStdString()));
        ExchangeLockHolder lock;
        // hello_daemon does not open the queues itself; without this call it fails with a dialog
        // about the missing connection.
        QVERIFY(w.operations().message_queues_connect());
        QCOMPARE(w.operations().hello_daemon(), accepted);
        w.operations().message_queues_close();
        // A user operation's greeting changes no mode; the refresh follows
        // the service's.
        QVERIFY(!w.is_autonomous_mode());
        // An empty dialog column means that nothing may be shown, even where the greeting is
        // refused: "OK" and the empty reply fail silently.
        QCOMPARE(driver().texts(), dialog.isEmpty() ? QStringList() : QStringList{dialog});
    }

    void greetingFailures()
    {
        startService(TestScenarios::clientServer());
        MainWindow& w = window();
        driver().clear();
        ExchangeLockHolder lock;

        // Without a connection.
        QVERIFY(!w.operations().hello_daemon());
        // No answer before the deadline.
        service().setFault("HELLO:", Fault::noReply(1));
        // The count of 1 limits the fault to one greeting.
        QVERIFY(w.operations().message_queues_connect());
        QVERIFY(!w.operations().hello_daemon());
        w.operations().message_queues_close();
        // A request of an earlier exchange that the service never took.
        service().holdRequests(true);
        // From here the service leaves requests in the queue, so the one injected next is still
        // there when the greeting is tried.
        QVERIFY(w.operations().message_queues_connect());
        QVERIFY(service().injectRequest("GET TASK LIST"));
        QVERIFY(!w.operations().hello_daemon());
        w.operations().message_queues_close();

        // One text for each of the three failures, in the order they were provoked. The user can
        // tell a missing connection, a silent service and a service that does not read apart.
        QCOMPARE(
            driver().texts(),
            (QStringList{"There is no connection to Halvane client process", receiveFailure,
                         "It looks like Halvane client process doesn's work now or doesn't read messages "
                         "from HVC"}));
    }

    // A queue the window cannot read (it allows messages longer than the
    // window's buffer) refuses the greeting: the user is told what the queue
    // said, not that the service does not answer.
    void greetingRefusedByTheQueue()
    {
        namespace bip = boost::interprocess;
        startService(TestScenarios::clientServer(), hvsim::ServiceSimulator::Objects::MutexOnly);
        struct Queues
        {
            Queues()
            {
                remove();
                toManager = std::make_unique<bip::message_queue>(
                    bip::create_only, SystemLayout::receiveQueueName().c_str(), 4, SystemLayout::messageSize * 2);
                toService = std::make_unique<bip::message_queue>(
                    bip::create_only, SystemLayout::sendQueueName().c_str(), 16, SystemLayout::messageSize);
            }
            ~Queues() { remove(); }
            static void remove()
            {
                bip::message_queue::remove(SystemLayout::receiveQueueName().c_str());
                bip::message_queue::remove(SystemLayout::sendQueueName().c_str());
            }
            std::unique_ptr<bip::message_queue> toManager;
            std::unique_ptr<bip::message_queue> toService;
        } queues;

        window();
        // What the queue said waits behind Show details.
        QCOMPARE(driver().texts(), QStringList{"MainWindow::hello_daemon: "});
        QCOMPARE(driver().seen().first().details,
                 QStringLiteral("boost::interprocess_exception::library_error"));
        QCOMPARE(int(queues.toService->get_num_msg()), 1);
    }

    void versionVerdicts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("good");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("ok") << "ok" << true << "";
        // This check is looser than hello_daemon, which refuses "ok." in greetingReplies: here
        // text after "ok" is allowed.
        QTest::newRow("ok with more after it") << "ok, 2.1.0 accepted" << true << "";
        QTest::newRow("autonomous") << "CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE" << true << "";
        // The version in the dialog is taken from the reply: 2.2.0 after "CLIENT VERSION:" becomes
        // "please upgrade to: 2.2.0".
        QTest::newRow("verdict") << "WRONG UTILITY VERSION. CLIENT VERSION:2.2.0" << false
                                 << "Wrong hvc version, please upgrade to: 2.2.0";
        QTest::newRow("anything else") << "who are you" << false << "";
    }
    void versionVerdicts()
    {
        QFETCH(QString, reply);
        QFETCH(bool, good);
        QFETCH(QString, dialog);
        startService(TestScenarios::clientServer());
        MainWindow& w = window();
        driver().clear();
        service().setFault("HELLO:", Fault::reply(reply.toStdString()));
        ExchangeLockHolder lock;
        QVERIFY(w.operations().message_queues_connect());
        QCOMPARE(w.startupQueries().check_halvane_version(), good);
        w.operations().message_queues_close();
        QCOMPARE(driver().texts(), dialog.isEmpty() ? QStringList() : QStringList{dialog});
    }

    void moduleArchivingSupport()
    {
        startService(TestScenarios::clientServer());
        MainWindow& w = window();
        ExchangeLockHolder lock;
        QVERIFY(w.operations().message_queues_connect());
        std::vector<hv_module> modules = w.startupQueries().get_modules();
        QCOMPARE(modules.size(), std::size_t(3));
        QVERIFY(modules[0].archiving_supported);
        // The middle module is the one without support, so the loop has to go on after a negative
        // answer. Only a failed query ends it.
        QVERIFY(!modules[1].archiving_supported);
        QVERIFY(modules[2].archiving_supported);

        // The loop stops at the first failed query; later modules stay false.
        service().clearRequests();
        service().setFault("DOES MODULE SUPPORT ARCHIVING:", Fault::noReply(1));
        modules = w.startupQueries().get_modules();
        w.operations().message_queues_close();
        QCOMPARE(modules.size(), std::size_t(3));
        // The first module was reported as supported a moment ago. It is false now because each
        // call builds its list anew and carries nothing over.
        for (const hv_module& m : modules)
            QVERIFY(!m.archiving_supported);
        QCOMPARE(requestTexts(),
                 (QStringList{"GET MODULE LIST", "DOES MODULE SUPPORT ARCHIVING:filesystem"}));
        // A support query without an answer is not told to the user, unlike a module list that
        // fails.
        QCOMPARE(driver().texts(), QStringList());
    }

    void moduleListFailures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("dialog");
        // The service's own words behind Show details.
        QTest::addColumn<QString>("details");
        QTest::newRow("wrong keyword") << int(Fault::Kind::WrongKeyword) << "Wrong message from server: "
                                       << "WRONG KEYWORD";
        QTest::newRow("payload not an archive")
            << int(Fault::Kind::NotAnArchive) << ToldTexts::unreadableAnswer() << "";
        QTest::newRow("length not a number")
            << int(Fault::Kind::LengthNotNumber) << ToldTexts::unreadableAnswer() << "";
        QTest::newRow("no reply") << int(Fault::Kind::NoReply) << receiveFailure << "";
    }
    void moduleListFailures()
    {
        QFETCH(int, kind);
        QFETCH(QString, dialog);
        QFETCH(QString, details);
        startService(TestScenarios::clientServer());
        const std::map<int, Fault> faults{{int(Fault::Kind::WrongKeyword), Fault::wrongKeyword()},
                                          {int(Fault::Kind::NotAnArchive), Fault::notAnArchive()},
                                          {int(Fault::Kind::LengthNotNumber), Fault::lengthNotNumber()},
                                          {int(Fault::Kind::NoReply), Fault::noReply()}};
        service().setFault("GET MODULE LIST", faults.at(kind));
        MainWindow& w = window();
        // The window comes up without modules; nothing crashes.
        QCOMPARE(w.startup_exit_code(), 0);
        QCOMPARE(driver().texts(), QStringList{dialog});
        QCOMPARE(driver().seen().first().details, details);
        QCOMPARE(comboItems(w), QStringList());
        QCOMPARE(delegateItems(w, 0), QStringList());
        QCOMPARE(delegateItems(w, 8), (QStringList{"nocrypt", "aes-256-cbc", "gost89"}));
    }

    void listTransferBoundaries_data()
    {
        QTest::addColumn<int>("size");
        // The archive fills one message to its last byte, and the next row needs a second message
        // for a single byte. These are the sizes where a wrong count of messages would show.
        QTest::newRow("exactly one message") << 102400;
        QTest::newRow("one byte more") << 102401;
    }
    void listTransferBoundaries()
    {
        QFETCH(int, size);
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.cryptoAlgorithms = listOfArchiveSize(std::size_t(size));
        startService(scenario);
        MainWindow& w = window();
        QCOMPARE(driver().texts(), QStringList());
        // "nocrypt" first, then the one algorithm of the list.
        const QStringList algorithms = delegateItems(w, 8);
        QCOMPARE(algorithms.size(), 2);
        // The whole name is compared, more than 100000 characters, so a lost or repeated piece at
        // the message boundary would be noticed.
        QCOMPARE(algorithms[1].toStdString(), scenario.cryptoAlgorithms[0]);
    }

    void staleReplyIsDrainedAtConnect()
    {
        startService(TestScenarios::clientServer());
        MainWindow& w = window();
        ExchangeLockHolder lock;
        // Both replies are queued before the connection is opened. Left in place, the first would
        // be read as the answer to the greeting and bring up the dialog about the server.
        QVERIFY(service().injectReply("NO CONNECTION WITH HALVANE SERVER"));
        QVERIFY(service().injectReply("FOUND MODULES: "));
        driver().clear();
        QVERIFY(w.operations().message_queues_connect());
        QVERIFY(w.operations().hello_daemon());
        QCOMPARE(w.startupQueries().get_modules().size(), std::size_t(3));
        w.operations().message_queues_close();
        QCOMPARE(driver().texts(), QStringList());
    }

    // A reply that comes after its exchange gave up (a listing that timed
    // out) waits in the queue while the connection stays open, as in the
    // urgent backup dialog; it is discarded before the next request and
    // never read as its answer.
    void lateReplyIsDrainedBeforeEachRequest()
    {
        startService(TestScenarios::clientServer());
        MainWindow& w = window();
        ExchangeLockHolder lock;
        driver().clear();
        QVERIFY(w.operations().message_queues_connect());
        QVERIFY(w.operations().hello_daemon());
        // Two messages are left over, so discarding just one would not do: "42" would then be read
        // as the answer to the greeting.
        QVERIFY(service().injectReply("LOOK MODULE RESOURCE LIST"));
        QVERIFY(service().injectReply("42"));
        QVERIFY(w.operations().hello_daemon());
        QVERIFY(service().injectReply("FOUND MODULES: "));
        QCOMPARE(w.startupQueries().get_modules().size(), std::size_t(3));
        w.operations().message_queues_close();
        QCOMPARE(driver().texts(), QStringList());
    }

    // A greeting answered with something unknown at start fails silently;
    // the window keeps refreshing and makes the start-up queries with the
    // first greeting the service accepts.
    void failedGreetingAtStartIsMadeGoodByTheRefresh()
    {
        startService(TestScenarios::clientServer());
        service().setFault("HELLO:", Fault::reply("BUSY", 1));
        MainWindow& w = window();
        QCOMPARE(w.startup_exit_code(), 0);
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(requestTexts(), QStringList{"HELLO:2.1.0"});
        QCOMPARE(modeLabel(w)->text(), QString());
        QCOMPARE(comboItems(w), QStringList());

        QTRY_COMPARE(modeLabel(w)->text(), QStringLiteral("Client-server mode"));
        QCOMPARE(requestTexts().mid(0, 6),
                 (QStringList{"HELLO:2.1.0", "HELLO:2.1.0", "HELLO:2.1.0", "GET ACTIVE MODE STATUS",
                              "DOES SERVER HAVE CLIENT PASSWORD?", "GET MODULE LIST"}));
        QCOMPARE(requestsStartingWith("GET SUPPORTED CRYPTO ALGORITHMS").size(), 1);
        QCOMPARE(comboItems(w), (QStringList{"File system", "Block devices", "PostgreSQL"}));
        QCOMPARE(delegateItems(w, 0), (QStringList{"filesystem", "block_devices", "postgresql"}));
        QCOMPARE(delegateItems(w, 8), (QStringList{"nocrypt", "aes-256-cbc", "gost89"}));
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(requestsStartingWith("GET MODULE LIST").size(), 1);
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
    }

    // The first refresh follows start-up at once, not a period later, and
    // only one cycle runs until the period has passed. The period here is
    // longer than the wait, so that only the start-up's own cycle can fill
    // the table.
    void firstRefreshFollowsStartUp()
    {
        SystemLayout::useRefreshIntervalForTests(5000);
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {TestRecords::archive(4), TestRecords::archive(5)};
        startService(scenario);
        window();
        const int startUpGreetings = greetingsReceived();
        QVERIFY(showWindow());
        QTRY_COMPARE_WITH_TIMEOUT(archivesTable()->model()->rowCount(), 2, 2500);
        QCOMPARE(archivesTable()->model()->index(0, 0).data().toString().trimmed(), QStringLiteral("4"));
        QVERIFY(refreshIdle());
        QCOMPARE(greetingsReceived(), startUpGreetings + 1);
        QCOMPARE(requestTexts().count(QStringLiteral("GET ARCHIVE LIST:all")), 1);
        QCOMPARE(driver().texts(), QStringList());
    }

    void refreshGreetsEverySecondUnlessTheLockIsHeld()
    {
        // The product refreshes once a second; the tests use a shorter period
        // so that they see several refreshes quickly.
        const int testPeriod = SystemLayout::refreshIntervalMs();
        SystemLayout::useForTests(environment().root().toStdString(), environment().suffix().toStdString(),
                                  environment().deadline());
        QCOMPARE(SystemLayout::refreshIntervalMs(), 1000);
        SystemLayout::useRefreshIntervalForTests(testPeriod);

        startService(TestScenarios::clientServer());
        window();
        service().clearRequests();
        // Counted against a timer of the same period: one cycle a period,
        // give or take the one under way.
        QVERIFY(waitForRefreshPeriods(3));
        // Each cycle starts with the greeting, then asks for what the
        // current tab shows.
        const QStringList requests = requestTexts();
        QVERIFY2(!requests.isEmpty() && requests.first() == QLatin1String("HELLO:2.1.0"),
                 qPrintable(requests.join(QLatin1Char(','))));
        const int cycles = requests.count(QStringLiteral("HELLO:2.1.0"));
        QVERIFY2(cycles >= 2 && cycles <= 4, qPrintable(requests.join(QLatin1Char(','))));
        QCOMPARE(requests.count(QStringLiteral("GET ARCHIVE LIST:all")), cycles);

        {
            ExchangeLockHolder lock;
            service().clearRequests();
            QVERIFY(waitForRefreshPeriods(3));
            QCOMPARE(requestTexts(), QStringList());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!service().requestTexts().empty(), 3000);
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
    }

    // A service that is away is told once, not at every refresh, until it
    // answers again; then a new outage is told once again. It is told in
    // the bar over the tabs, which goes by itself once the service answers.
    void refreshWithoutServiceReportsOnceUntilItAnswers()
    {
        startService(TestScenarios::clientServer());
        window();
        const QString told = QStringLiteral("Try to open message queues to communicate with Halvane client. It looks "
                                            "like Halvane clients doesn't work on this host. ");
        for (int outage = 1; outage <= 2; ++outage) {
            service().stop();
            QTRY_COMPARE_WITH_TIMEOUT(barTold().size(), outage, 5000);
            QVERIFY(waitForRefreshPeriods(5));
            QCOMPARE(barTold().size(), outage);
            QCOMPARE(barText(), told);
            // Behind Show details, what the queue said.
            QVERIFY(!barToldDetails().last().isEmpty());
            // Meanwhile the status bar says so.
            QCOMPARE(window().statusBar()->currentMessage(),
                     QStringLiteral("The Halvane client service does not answer; the window keeps trying."));
            QVERIFY2(service().start(), service().errorText().c_str());
            QVERIFY(waitForRefreshCycles(2));
            QCOMPARE(window().statusBar()->currentMessage(), QString());
            QVERIFY(!barShown());
        }
        QCOMPARE(driver().texts(), QStringList());
    }

    // While the failure of a refresh is shown (the bar over the tabs up,
    // nobody touching it), the refresh goes on under it: no dialog waits
    // for anyone, and the failure is told once, however many cycles fail
    // again. The bar the user closed stays closed while they do; once the
    // list comes again, the table shows it.
    void theRefreshGoesOnWhileItsFailureIsShown()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {TestRecords::archive(7)};
        startService(scenario);
        QVERIFY(showWindow());
        QVERIFY(waitForArchiveRows());
        // The user is in the table; the bar takes nothing from there.
        archivesTable()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), archivesTable());
        service().setFault("GET ARCHIVE LIST", hvsim::Fault::noReply());
        QTRY_VERIFY_WITH_TIMEOUT(barShown(), 10000);
        QCOMPARE(QApplication::focusWidget(), archivesTable());
        QVERIFY(waitForRefreshCycles(5));
        QCOMPARE(barTold(), QStringList{receiveFailure});
        QCOMPARE(barText(), receiveFailure);
        QCOMPARE(window().statusBar()->currentMessage(), receiveFailure);
        QCOMPARE(driver().texts(), QStringList());

        auto* close = messageBar()->findChild<QAbstractButton*>(QStringLiteral("closeButton"));
        QVERIFY(close && !close->accessibleName().isEmpty());
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!barShown());
        QVERIFY(waitForRefreshCycles(3));
        QVERIFY(!barShown());
        QCOMPARE(barTold(), QStringList{receiveFailure});

        service().changeScenario([](hvsim::Scenario& s) { s.archives.push_back(TestRecords::archive(8)); });
        service().clearFault("GET ARCHIVE LIST");
        QVERIFY(waitForArchiveRows(2));
        QTRY_COMPARE(window().statusBar()->currentMessage(), QString());
        QCOMPARE(driver().texts(), QStringList());
    }
};

// The test class is defined in this .cpp file, so its generated meta-object code has to be
// included after it; without it the Q_OBJECT class does not link.
QTEST_MAIN(TestMainWindowLink)
#include "tst_main_window_link.moc"
