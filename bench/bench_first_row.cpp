// The window's first moments: from creating the main window (start-up
// queries included) to the first archive row in the Archives table, against
// the stand-in service holding 5 or 100,000 archives. Its floor, measured in
// the same run against the same service, is the bare transfer of the same
// list: the request, the keyword, the length and the payload over the
// queues, decoded into the records, with MessageChannel alone (no window,
// no session, no table).
//
// Counters: `first_row_ms` (the window's figure), `bare_ms` (the floor) and
// `first_row_ratio` (the one over the other). The refresh period is the
// real one, a second, so a first refresh that waited for the timer shows.
// Everything runs in a temporary environment (root, queue names, home
// directory), never against the real client service.
//
//     build/bench/bench_first_row

#include "MainWindow.h"
#include "MessageChannel.h"
#include "ModalDriver.h"
#include "ScenarioGenerator.h"
#include "ServiceQueues.h"
#include "ServiceReplies.h"
#include "ServiceRequests.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"
#include "hv_archive_short.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The bare transfer of the archive list, in milliseconds; negative when it
// did not come whole.
double bareTransferMs(std::size_t archives)
{
    ServiceQueues queues;
    std::string error;
    if (!queues.open(error))
        return -1;
    const MessageChannel channel(queues.receiveQueue(), queues.sendQueue());
    std::string reply;
    std::vector<hv_archive_short> list;
    QElapsedTimer clock;
    clock.start();
    const MessageChannel::Result result =
        channel.fetchList(ServiceRequests::archiveList(), ServiceReplies::archivesKeyword, reply, list);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    queues.close();
    return result == MessageChannel::Result::Ok && list.size() == archives ? ms : -1;
}

void firstRow(benchmark::State& state)
{
    const auto archives = static_cast<std::size_t>(state.range(0));
    double windowMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        // A long list needs more than the tests' short deadline.
        TestEnvironment environment(10);
        SystemLayout::useRefreshIntervalForTests(1000);
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = hvsim::ScenarioGenerator::archives(archives, scenario.modules);
        hvsim::ServiceSimulator service(scenario);
        if (!service.start()) {
            state.SkipWithError(service.errorText().c_str());
            break;
        }

        // The floor first, with no window about.
        const double bare = bareTransferMs(archives);
        if (bare < 0) {
            state.SkipWithError("the bare transfer did not bring the list");
            break;
        }

        // Answers whatever the window might ask; it should ask nothing.
        ModalDriver driver;
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
        window->show();
        QTableView* table = window->findChild<QTableView*>(QStringLiteral("tableViewArchives"));
        const bool shown =
            table && QTest::qWaitFor([table] { return table->model() && table->model()->rowCount() > 0; }, 60000);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (!shown || !driver.seen().isEmpty()) {
            state.SkipWithError("the window did not show its first archive row, or asked something");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        windowMs += ms;
        bareMs += bare;

        // The window goes while the service is still there.
        window.reset();
        service.stop();
    }
    const double n = double(state.iterations());
    if (n == 0 || bareMs <= 0)
        return;
    state.counters["archives"] = double(archives);
    state.counters["first_row_ms"] = windowMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["first_row_ratio"] = windowMs / bareMs;
}
BENCHMARK(firstRow)
    ->Name("first_row")
    ->Arg(5)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The window is shown: never on the user's screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
