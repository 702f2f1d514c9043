// The GUI thread while the client service withholds every reply: the
// longest time the window's event loop could not run (a 20 ms timer on the
// GUI thread, GuiGapMeter), watched for the exchange deadline and two
// seconds more. Its floor, measured in the same run, is the same meter in a
// bare event loop for as long, with no window and no service; a window that
// answers stays near it. Beside it, the same window against a service that
// answers. Everything runs in a temporary environment (root, queue names,
// home directory, a deadline of two seconds and a refresh every 100 ms, as
// in the tests), never against the real client service.
//
// Then the window in front of a hundred thousand archives, rules or tasks:
// the longest gap while the list fills the table, while it is fetched again
// unchanged, while a changed list replaces it and while a column is sorted.
//
//     build/bench/bench_gui_responsiveness

#include "GuiGapMeter.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ScenarioGenerator.h"
#include "ServiceSimulator.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"
#include "model_client_archives_in_repository.h"
#include "model_client_rules_in_gs.h"
#include "model_client_tasks_in_queue.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

hv_archive_short archive(unsigned long id)
{
    hv_archive_short a;
    a.id_ = id;
    a.client_hostname_ = ServiceCapabilities::nodeName();
    a.resource_type_ = "filesystem";
    a.resource_ = "/home";
    a.backup_type_ = "full";
    return a;
}

// Spins the event loop of this thread for `ms` while `meter` runs.
void watch(GuiGapMeter& meter, int ms)
{
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    meter.reset();
    meter.start();
    end.start(ms);
    loop.exec();
    meter.stop();
}

// The window shown with its archives against the stand-in service; then,
// with `silent`, the service reads every request and answers none, and the
// window is watched.
void windowGap(benchmark::State& state, bool silent)
{
    for (auto _ : state) {
        // The floor first, before anything of the window exists.
        TestEnvironment environment;
        const int watchMs = (environment.deadline() + 2) * 1000;
        GuiGapMeter floor;
        watch(floor, watchMs);

        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4), archive(12)};
        hvsim::ServiceSimulator service(scenario);
        if (!service.start()) {
            state.SkipWithError(service.errorText().c_str());
            break;
        }
        // Answers what the window asks while the service is silent: it
        // tells once that the service does not answer.
        ModalDriver driver;
        std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
        window->show();
        QTableView* table = window->findChild<QTableView*>(QStringLiteral("tableViewArchives"));
        if (!QTest::qWaitForWindowExposed(window.get()) || !table ||
            !QTest::qWaitFor([table] { return table->model() && table->model()->rowCount() == 2; }, 10000)) {
            state.SkipWithError("the window did not show its archives");
            break;
        }

        if (silent)
            service.setFault("", hvsim::Fault::noReply());
        service.clearRequests();
        GuiGapMeter meter;
        watch(meter, watchMs);
        state.SetIterationTime(double(meter.watchedMs()) / 1000.0);

        state.counters["gap_ms"] = double(meter.longestGapMs());
        state.counters["ticks"] = double(meter.ticks());
        state.counters["floor_gap_ms"] = double(floor.longestGapMs());
        state.counters["floor_ticks"] = double(floor.ticks());
        state.counters["ratio"] =
            double(meter.longestGapMs()) / double(std::max<qint64>(1, floor.longestGapMs()));
        state.counters["requests"] = double(service.requestTexts().size());
        state.counters["deadline_s"] = double(environment.deadline());

        // The window goes while the service is still there.
        window.reset();
        service.stop();
    }
}
BENCHMARK_CAPTURE(windowGap, silent_service, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowGap, answering_service, false)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Spins the event loop of this thread until `done()` or `ms` have passed,
// while `meter` runs; whether it came about.
template <class Done> bool watchUntil(GuiGapMeter& meter, int ms, Done done)
{
    meter.reset();
    meter.start();
    const bool came = QTest::qWaitFor(done, ms);
    meter.stop();
    return came;
}

// A list of a hundred thousand rows: the window's thread while the list
// arrives and fills the table, while the unchanged list is fetched again
// every refresh, while a changed list replaces it, and while the user sorts
// a column; the longest gap of each, beside the bare event loop's.
enum class LongList
{
    Archives,
    Rules,
    Tasks,
};

void longList(benchmark::State& state, LongList kind)
{
    constexpr std::size_t rows = 100000;
    for (auto _ : state) {
        TestEnvironment environment;
        GuiGapMeter floor;
        watch(floor, 2000);

        hvsim::Scenario scenario = TestScenarios::clientServer();
        const char* tableName = "tableViewArchives";
        int tab = 0;
        switch (kind) {
        case LongList::Archives:
            scenario.archives = hvsim::ScenarioGenerator::archives(rows, scenario.modules);
            break;
        case LongList::Rules:
            scenario.rules = hvsim::ScenarioGenerator::rules(rows, scenario.modules);
            tableName = "tableViewGlobalSchedule";
            tab = 1;
            break;
        case LongList::Tasks:
            scenario.tasks = hvsim::ScenarioGenerator::tasks(rows, scenario.modules);
            tableName = "tableViewClientsTasks";
            tab = 2;
            break;
        }
        hvsim::ServiceSimulator service(scenario);
        if (!service.start()) {
            state.SkipWithError(service.errorText().c_str());
            break;
        }
        ModalDriver driver;
        std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
        window->show();
        window->findChild<QTabWidget*>()->setCurrentIndex(tab);
        QTableView* table = window->findChild<QTableView*>(QString::fromLatin1(tableName));
        const auto filled = [table] { return table->model() && table->model()->rowCount() == int(rows); };

        GuiGapMeter load;
        const bool loaded = QTest::qWaitForWindowExposed(window.get()) && watchUntil(load, 60000, filled);
        GuiGapMeter idle;
        watch(idle, 3000);
        // One record changes: the first row's status.
        service.changeScenario([kind](hvsim::Scenario& s) {
            switch (kind) {
            case LongList::Archives:
                s.archives.front().verification_status_ = 2;
                break;
            case LongList::Rules:
                s.rules.front().status_of_rule_ = "changed";
                break;
            case LongList::Tasks:
                s.tasks.front().status_ = "Changed";
                break;
            }
        });
        const int statusColumn = kind == LongList::Archives
                                     ? int(model_client_archives_in_repository::StatusColumn)
                                 : kind == LongList::Rules ? int(model_client_rules_in_gs::StatusColumn)
                                                           : int(model_client_tasks_in_queue::StatusColumn);
        const QString before =
            table->model() ? table->model()->index(0, statusColumn).data().toString() : QString();
        GuiGapMeter change;
        const bool changed = watchUntil(change, 60000, [&] {
            return table->model() && table->model()->index(0, statusColumn).data().toString() != before;
        });
        GuiGapMeter sort;
        sort.reset();
        sort.start();
        QTimer::singleShot(50, table, [table] { table->sortByColumn(1, Qt::DescendingOrder); });
        QTest::qWait(500);
        sort.stop();

        if (!loaded || !changed)
            state.SkipWithError("the window did not show the list, or not its change");
        state.SetIterationTime(double(load.watchedMs()) / 1000.0);
        state.counters["rows"] = double(table->model() ? table->model()->rowCount() : 0);
        state.counters["floor_gap_ms"] = double(floor.longestGapMs());
        state.counters["load_gap_ms"] = double(load.longestGapMs());
        state.counters["idle_gap_ms"] = double(idle.longestGapMs());
        state.counters["change_gap_ms"] = double(change.longestGapMs());
        state.counters["sort_gap_ms"] = double(sort.longestGapMs());
        state.counters["load_ms"] = double(load.watchedMs());
        window.reset();
        service.stop();
    }
}
BENCHMARK_CAPTURE(longList, archives, LongList::Archives)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longList, rules, LongList::Rules)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longList, tasks, LongList::Tasks)
    ->UseManualTime()
    ->Iterations(1)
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
