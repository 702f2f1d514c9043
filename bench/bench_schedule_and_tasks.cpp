// The Schedule and Tasks tables with ten thousand rules and ten thousand
// tasks. A refresh tick whose payload differs from the one shown takes the
// list's messages as they come, decoding them on the way, then builds the
// compact copy and compares it with the stored one; that is measured beside
// the bare decode (Boost's text archive reading the same payload from one
// string). A tick whose payload did not change stops before the decode:
// bench_idle_refresh measures that one. A rebuild turns the list into the
// texts of its table on the session's thread and swaps them into the model
// on the window's; that is measured beside the bare fill of the same texts
// into a plain QStandardItemModel, as the window filled it before. Last, every cell read once for its text
// and colour, as a view that showed all of them would, beside the same reads
// of the plain model; the first such read is counted apart.
//
//     build/bench/bench_schedule_and_tasks
//     build/bench/bench_schedule_and_tasks --benchmark_filter=rules

#include "ArchiveCodec.h"
#include "ListPayload.h"
#include "RuleCells.h"
#include "ScenarioGenerator.h"
#include "SchedulePage.h"
#include "SystemLayout.h"
#include "TaskCells.h"
#include "TasksPage.h"
#include "model_client_autonomous_tasks_in_queue.h"
#include "model_client_rules_in_gs.h"
#include "model_client_tasks_in_queue.h"

#include <QApplication>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/serialization/vector.hpp>

#include <chrono>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t listSize = 10000;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<hv_module> modules()
{
    std::vector<hv_module> list(3);
    list[0].name = "File system";
    list[0].system_name = "filesystem";
    list[0].filesystem = true;
    list[0].default_resource = "/home";
    list[1].name = "Block devices";
    list[1].system_name = "block_devices";
    list[1].filesystem = true;
    list[2].name = "PostgreSQL";
    list[2].system_name = "postgresql";
    return list;
}

struct Rules
{
    using Record = global_rule_short;
    using Row = SchedulePage::_rule;
    using Model = model_client_rules_in_gs;
    static std::vector<Record> list() { return hvsim::ScenarioGenerator::rules(listSize, modules()); }
    static std::vector<Row> snapshot(const std::vector<Record>& l) { return RuleCells::snapshot<Row>(l); }
    static bool sameSnapshot(const std::vector<Record>& l, const std::vector<Row>& r)
    {
        return RuleCells::sameSnapshot(l, r);
    }
    static QList<QStringList> rows(const std::vector<Record>& l) { return RuleCells::rows(l); }
    static TextTable table(const std::vector<Record>& l) { return RuleCells::table(l); }
};

struct Tasks
{
    using Record = global_task_short;
    using Row = TasksPage::_task;
    using Model = model_client_tasks_in_queue;
    static std::vector<Record> list() { return hvsim::ScenarioGenerator::tasks(listSize, modules()); }
    static std::vector<Row> snapshot(const std::vector<Record>& l) { return TaskCells::snapshot<Row>(l); }
    static bool sameSnapshot(const std::vector<Record>& l, const std::vector<Row>& r)
    {
        return TaskCells::sameSnapshot(l, r);
    }
    static QList<QStringList> rows(const std::vector<Record>& l) { return TaskCells::rows(l); }
    static TextTable table(const std::vector<Record>& l) { return TaskCells::table(l); }
};

struct AutonomousTasks
{
    using Record = autonomous_task_short;
    using Row = TasksPage::_a_task;
    using Model = model_client_autonomous_tasks_in_queue;
    static std::vector<Record> list()
    {
        return hvsim::ScenarioGenerator::autonomousTasks(listSize, modules());
    }
    static std::vector<Row> snapshot(const std::vector<Record>& l)
    {
        return TaskCells::autonomousSnapshot<Row>(l);
    }
    static bool sameSnapshot(const std::vector<Record>& l, const std::vector<Row>& r)
    {
        return TaskCells::sameAutonomousSnapshot(l, r);
    }
    static QList<QStringList> rows(const std::vector<Record>& l) { return TaskCells::autonomousRows(l); }
    static TextTable table(const std::vector<Record>& l) { return TaskCells::autonomousTable(l); }
};

// The bare fill: one new item per stored text, a row at a time.
void fillRows(QStandardItemModel& model, const QList<QStringList>& rows)
{
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> items;
        items.reserve(texts.size());
        for (const QString& text : texts)
            items.append(new QStandardItem(text));
        model.appendRow(items);
    }
}

// Whether `model` stores the text of every cell in `rows`.
bool sameTexts(const TextTableModel& model, const QList<QStringList>& rows)
{
    if (model.rowCount() != rows.size())
        return false;
    for (int row = 0; row < rows.size(); ++row) {
        if (model.columnCount() != rows[row].size())
            return false;
        for (int column = 0; column < rows[row].size(); ++column) {
            if (model.storedText(row, column) != rows[row][column])
                return false;
        }
    }
    return true;
}

// The idle tick as the window runs it, from the arrival of the payload's
// messages: the length and the chunks taken by the list receiver, which
// decodes while they come, then the compact copy of the decoded list
// compared with the equal copy stored at the last rebuild. Beside it, the
// bare decode: Boost's text archive reading the same payload from one
// string. The copy and comparison alone are counted apart.
template <class Kind> void idleTick(benchmark::State& state)
{
    const std::string payload = ArchiveCodec::encode(Kind::list());
    const auto stored = Kind::snapshot(Kind::list());
    double decodeSeconds = 0;
    double tickSeconds = 0;
    double snapshotSeconds = 0;
    for (auto _ : state) {
        {
            std::vector<typename Kind::Record> decoded;
            const auto start = Clock::now();
            std::istringstream in(payload);
            boost::archive::text_iarchive archive(in);
            archive >> decoded;
            benchmark::DoNotOptimize(decoded.data());
            decodeSeconds += secondsSince(start);
        }
        std::deque<std::string> chunks;
        for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize)
            chunks.push_back(payload.substr(offset, SystemLayout::messageSize));
        std::vector<typename Kind::Record> decoded;
        const auto start = Clock::now();
        ListPayload received;
        received.decodeAsItArrives<std::vector<typename Kind::Record>>();
        ListPayload::Step step = received.takeLength(std::to_string(payload.size()));
        for (std::string& chunk : chunks)
            step = received.takePiece(std::move(chunk));
        const bool whole = step == ListPayload::Step::Complete && received.decode(decoded);
        const auto compared = Clock::now();
        const bool unchanged = Kind::sameSnapshot(decoded, stored);
        const double seconds = secondsSince(start);
        snapshotSeconds += secondsSince(compared);
        tickSeconds += seconds;
        state.SetIterationTime(seconds);
        if (!whole || !unchanged || decoded.size() != listSize)
            state.SkipWithError("the decoded list differs from the one it was made from");
    }
    const double n = double(state.iterations());
    state.counters["decode_ms"] = 1000.0 * decodeSeconds / n;
    state.counters["tick_ms"] = 1000.0 * tickSeconds / n;
    state.counters["snapshot_ms"] = 1000.0 * snapshotSeconds / n;
    state.counters["tick_per_decode"] = tickSeconds / decodeSeconds;
    state.counters["payload_MB"] = double(payload.size()) / (1024.0 * 1024.0);
}

// A rebuild: the list into the texts of its table, on the session's thread,
// then the table swapped into the tab's model on the window's thread (the
// old one freed there too), beside the same texts, already made, filled
// into a plain QStandardItemModel one item per cell, as the window did
// before. The window's thread now takes only the swap.
template <class Kind> void fillTable(benchmark::State& state)
{
    const std::vector<typename Kind::Record> list = Kind::list();
    const QList<QStringList> texts = Kind::rows(list);
    typename Kind::Model model;
    model.setTable(Kind::table(list));
    QStandardItemModel bare;
    double bareSeconds = 0;
    double tableSeconds = 0;
    double swapSeconds = 0;
    for (auto _ : state) {
        bare.clear();
        {
            const auto start = Clock::now();
            fillRows(bare, texts);
            bareSeconds += secondsSince(start);
        }
        const auto start = Clock::now();
        TextTable table = Kind::table(list);
        tableSeconds += secondsSince(start);
        const auto swapStart = Clock::now();
        model.setTable(std::move(table));
        const double seconds = secondsSince(swapStart);
        swapSeconds += seconds;
        state.SetIterationTime(seconds);
        if (model.rowCount() != int(listSize) || model.columnCount() != bare.columnCount())
            state.SkipWithError("the table did not fill");
    }
    if (!sameTexts(model, texts))
        state.SkipWithError("the table's texts differ from the bare fill's");
    const double n = double(state.iterations());
    state.counters["bare_fill_ms"] = 1000.0 * bareSeconds / n;
    state.counters["texts_ms"] = 1000.0 * tableSeconds / n;
    state.counters["swap_ms"] = 1000.0 * swapSeconds / n;
    state.counters["swap_per_bare_fill"] = swapSeconds / bareSeconds;
    state.counters["cells"] = double(model.rowCount()) * double(model.columnCount());
}

std::size_t readEveryCell(const QAbstractItemModel& model)
{
    std::size_t seen = 0;
    const int rows = model.rowCount();
    const int columns = model.columnCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model.index(row, column);
            seen += static_cast<std::size_t>(index.data(Qt::DisplayRole).toString().size());
            seen += index.data(Qt::ForegroundRole).isValid() ? 1 : 0;
        }
    }
    return seen;
}

// Text and colour of every cell, beside the plain model's, once the model
// has met every text.
template <class Kind> void readCells(benchmark::State& state)
{
    const QList<QStringList> texts = Kind::rows(Kind::list());
    typename Kind::Model model;
    QStandardItemModel bare;
    model.setTable(Kind::table(Kind::list()));
    fillRows(bare, texts);
    // The first read meets every text for the first time.
    const auto first = Clock::now();
    benchmark::DoNotOptimize(readEveryCell(model));
    state.counters["first_read_ms"] = 1000.0 * secondsSince(first);
    double bareSeconds = 0;
    double ownSeconds = 0;
    for (auto _ : state) {
        {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(readEveryCell(bare));
            bareSeconds += secondsSince(start);
        }
        const auto start = Clock::now();
        benchmark::DoNotOptimize(readEveryCell(model));
        const double seconds = secondsSince(start);
        ownSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = double(state.iterations());
    state.counters["bare_read_ms"] = 1000.0 * bareSeconds / n;
    state.counters["read_ms"] = 1000.0 * ownSeconds / n;
    state.counters["read_per_bare_read"] = ownSeconds / bareSeconds;
}

BENCHMARK_TEMPLATE(idleTick, Rules)->Name("idle_tick/rules")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(idleTick, Tasks)->Name("idle_tick/tasks")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(idleTick, AutonomousTasks)
    ->Name("idle_tick/autonomous_tasks")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(fillTable, Rules)->Name("fill/rules")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(fillTable, Tasks)->Name("fill/tasks")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(fillTable, AutonomousTasks)
    ->Name("fill/autonomous_tasks")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(readCells, Rules)
    ->Name("read_cells/rules")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(readCells, Tasks)
    ->Name("read_cells/tasks")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(readCells, AutonomousTasks)
    ->Name("read_cells/autonomous_tasks")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
