// The file list of an archive with the listing of a whole system: how long
// the table takes to show a million lines, to filter them and to sort them,
// how much memory the open dialog keeps for them, and how long the way from
// the double-click to the open dialog takes. Each figure that has a floor is
// measured beside it in the same run and printed as a ratio to it.
//
//     build/bench/bench_file_list
//     build/bench/bench_file_list --benchmark_filter=ReceivedToShown

#include "ArchiveCodec.h"
#include "Dialog_List_Files.h"
#include "FileListing.h"
#include "FileListingReceiver.h"
#include "FileNameMatcher.h"
#include "ListPayload.h"
#include "MessageChannel.h"
#include "PayloadBuffer.h"
#include "ScenarioGenerator.h"
#include "ServiceQueues.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "model_files_in_archive.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <boost/archive/text_iarchive.hpp>

#include <malloc.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t lineCount = 1000000;

// The lines as the stand-in service has them.
const std::vector<std::string>& listing()
{
    static const std::vector<std::string> lines = hvsim::ScenarioGenerator::listing("/home", lineCount, 7);
    return lines;
}

// The same lines as the manager keeps them.
const FileListing& listingKept()
{
    static const FileListing lines = [] {
        FileListing kept;
        for (const std::string& line : listing())
            kept.append(line);
        kept.shrink_to_fit();
        return kept;
    }();
    return lines;
}

// A figure of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
    return 0;
}

void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The heap in use, in bytes, over all of malloc's arenas: what it handed out
// from them and in mappings of their own. Unlike the resident size, it does
// not count memory freed but kept by malloc.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

// The same listing with a name beyond ASCII on every line, where a search
// that ignores case has to go by Unicode's rules.
const FileListing& listingBeyondAscii()
{
    static const FileListing lines = [] {
        FileListing kept;
        for (const std::string& line : listing())
            kept.append(line + "-Отчёт");
        kept.shrink_to_fit();
        return kept;
    }();
    return lines;
}

void BM_ModelFromListing(benchmark::State& state)
{
    const FileListing& lines = listingKept();
    model_files_in_archive model;
    for (auto _ : state) {
        model.show(&lines, FileNameMatcher(QString(), false));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_ModelFromListing)->Unit(benchmark::kMillisecond);

void search(benchmark::State& state, const QString& pattern, bool caseSensitive, bool beyondAscii)
{
    const FileListing& lines = beyondAscii ? listingBeyondAscii() : listingKept();
    model_files_in_archive model;
    for (auto _ : state) {
        model.show(&lines, FileNameMatcher(pattern, caseSensitive));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK_CAPTURE(search, any_case, QStringLiteral("NOTES"), false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, case_sensitive, QStringLiteral("notes"), true, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, pattern_beyond_ascii_any_case, QStringLiteral("ОТЧЁТ"), false, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, names_beyond_ascii_any_case, QStringLiteral("TXT-ОТЧЁТ"), false, true)
    ->Unit(benchmark::kMillisecond);

void BM_SortByFileName(benchmark::State& state)
{
    const FileListing& lines = listingKept();
    model_files_in_archive model;
    model.show(&lines, FileNameMatcher(QString(), false));
    Qt::SortOrder order = Qt::DescendingOrder;
    for (auto _ : state) {
        model.sort(5, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(BM_SortByFileName)->Unit(benchmark::kMillisecond);

// The listing decoded from its chunks into the lines the manager keeps,
// beside its floor, Boost's own text archive reading the same payload from
// one string in memory into a vector of strings (no bounds, no checks,
// nothing in place). In place: the chunks read where they are, once all are
// there. As it arrives: each chunk handed to the decoding thread as the
// receiver takes it, the way the manager reads a listing.
void decodeListing(benchmark::State& state, bool asItArrives)
{
    const std::string payload = ArchiveCodec::encode(listing());
    double floorSeconds = 0;
    double ownSeconds = 0;
    for (auto _ : state) {
        {
            const auto start = std::chrono::steady_clock::now();
            std::vector<std::string> lines;
            std::istringstream in(payload);
            boost::archive::text_iarchive archive(in);
            archive >> lines;
            benchmark::DoNotOptimize(lines.data());
            floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::deque<std::string> chunks;
        for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize)
            chunks.push_back(payload.substr(offset, SystemLayout::messageSize));
        const auto start = std::chrono::steady_clock::now();
        FileListing lines;
        bool decoded = false;
        if (asItArrives) {
            ListPayload received;
            received.decodeAsItArrives<FileListing>();
            ListPayload::Step step = received.takeLength(std::to_string(payload.size()));
            for (std::string& chunk : chunks)
                step = received.takePiece(std::move(chunk));
            decoded = step == ListPayload::Step::Complete && received.decode(lines);
        } else {
            PayloadBuffer in(&chunks);
            decoded = ArchiveCodec::decode(in, lines);
        }
        ownSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!decoded || lines.size() != lineCount)
            state.SkipWithError("the listing did not decode");
    }
    state.counters["MB"] = double(payload.size()) / (1024.0 * 1024.0);
    state.counters["floor_ms"] = 1000.0 * floorSeconds / double(state.iterations());
    state.counters["ratio"] = ownSeconds / floorSeconds;
}
BENCHMARK_CAPTURE(decodeListing, in_place, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeListing, as_it_arrives, true)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// From the last message of the listing to the dialog on the screen: the
// payload decoded from its chunks, which are released as they are read, and
// the dialog built and shown. The memory the open dialog keeps for the
// listing (the heap in use then, less before the payload's messages existed)
// is set beside the payload's own size; peak memory is counted from the
// moment the chunks are all there.
void BM_ReceivedToShown(benchmark::State& state)
{
    for (auto _ : state) {
        // Qt's own first costs (the style, the fonts) are paid before, as in
        // a manager whose window is up.
        {
            Dialog_List_Files warmUp(nullptr, {});
            warmUp.show();
            QApplication::processEvents();
        }
        malloc_trim(0);
        const double heapBefore = heapBytes();
        const double rssBefore = statusMegabytes("VmRSS");

        std::deque<std::string> chunks;
        std::size_t payloadBytes = 0;
        {
            // Made here and dropped before the count starts, as in the
            // manager, where only the messages exist at this point.
            const std::string payload =
                ArchiveCodec::encode(hvsim::ScenarioGenerator::listing("/home", lineCount, 7));
            payloadBytes = payload.size();
            for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize)
                chunks.push_back(payload.substr(offset, SystemLayout::messageSize));
        }
        malloc_trim(0);
        resetPeakMemory();

        const auto start = std::chrono::steady_clock::now();
        FileListing lines;
        PayloadBuffer in(&chunks);
        if (!ArchiveCodec::decode(in, lines))
            state.SkipWithError("the listing did not decode");
        const auto decoded = std::chrono::steady_clock::now();
        // The listing alone, the chunks gone.
        state.counters["listing_MB"] = (heapBytes() - heapBefore) / (1024.0 * 1024.0);
        {
            Dialog_List_Files dialog(nullptr, std::move(lines));
            dialog.show();
            QApplication::processEvents();
            const auto shown = std::chrono::steady_clock::now();
            const double heapKept = heapBytes() - heapBefore;
            state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
            state.counters["decode_ms"] = std::chrono::duration<double, std::milli>(decoded - start).count();
            state.counters["dialog_ms"] = std::chrono::duration<double, std::milli>(shown - decoded).count();
            state.counters["rows"] = dialog.findChild<QTableView*>()->model()->rowCount();
            state.counters["payload_MB"] = double(payloadBytes) / (1024.0 * 1024.0);
            state.counters["kept_MB"] = heapKept / (1024.0 * 1024.0);
            state.counters["memory_ratio"] = heapKept / double(payloadBytes);
            const double rssGrowth = statusMegabytes("VmRSS") - rssBefore;
            state.counters["rss_growth_MB"] = rssGrowth;
            state.counters["rss_ratio"] = rssGrowth * 1024.0 * 1024.0 / double(payloadBytes);
        }
        state.counters["rss_before_MB"] = rssBefore;
        state.counters["peak_MB"] = statusMegabytes("VmHWM");
    }
}
BENCHMARK(BM_ReceivedToShown)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Waits until the stand-in service has done with what it was asked before
// (it answers one request after the other), as the manager greets it before
// it asks for a listing: neither measurement pays for the other's
// clearing up.
bool settle(MessageChannel& channel)
{
    std::string reply;
    return channel.request("GET ACTIVE MODE STATUS", reply, MessageChannel::newDeadline()) ==
           MessageChannel::Result::Ok;
}

// The time the stand-in service alone takes to send the listing through the
// queues: from the request to the last message, taken by a receiver that
// does nothing else with them.
double bareTransferSeconds(ServiceQueues& queues, MessageChannel& channel)
{
    const auto start = std::chrono::steady_clock::now();
    if (!channel.send("GET FILE LIST OF RECORD IF:1", MessageChannel::newDeadline()))
        return -1;
    std::vector<char> buffer(SystemLayout::messageSize);
    std::uint64_t announced = 0;
    std::uint64_t received = 0;
    bool lengthCame = false;
    while (!lengthCame || received < announced) {
        boost::interprocess::message_queue::size_type size = 0;
        unsigned int priority = 0;
        if (!queues.receiveQueue()->timed_receive(buffer.data(), buffer.size(), size, priority,
                                                  MessageChannel::newDeadline()))
            return -1;
        if (lengthCame) {
            received += size;
        } else if (!ListPayload::parseLength(std::string(buffer.data(), size), announced)) {
            return -1;
        } else {
            lengthCame = true;
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The whole way through the queues, against the stand-in service on a
// thread of its own (under object names of this process), from the
// double-click to the open dialog: the request, the service encoding and
// sending a million lines, the manager receiving and decoding them, the
// dialog built and shown. Beside it its floor, the same transfer taken by a
// receiver that does nothing with the messages (bareTransferSeconds).
void BM_ListingThroughTheQueues(benchmark::State& state)
{
    SystemLayout::useForTests("/tmp", "_bench_" + std::to_string(getpid()), 10);
    hvsim::Scenario scenario;
    scenario.fileListings["1"] = listing();
    hvsim::ServiceSimulator service(scenario);
    if (!service.start()) {
        state.SkipWithError(service.errorText().c_str());
        return;
    }
    double floorSeconds = 0;
    double ownSeconds = 0;
    for (auto _ : state) {
        ServiceQueues queues;
        std::string error;
        if (!queues.open(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        MessageChannel channel(queues.receiveQueue(), queues.sendQueue());
        const double bare = settle(channel) ? bareTransferSeconds(queues, channel) : -1;
        if (bare < 0) {
            state.SkipWithError("the bare transfer did not complete");
            break;
        }
        floorSeconds += bare;

        if (!settle(channel)) {
            state.SkipWithError("the service did not answer");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        channel.send("GET FILE LIST OF RECORD IF:1", MessageChannel::newDeadline());
        FileListingReceiver receiver(channel, 60);
        while (receiver.pending())
            receiver.poll(25);
        const auto received = std::chrono::steady_clock::now();
        FileListing lines;
        if (!receiver.takeLines(lines))
            state.SkipWithError("the listing did not arrive whole");
        const auto decoded = std::chrono::steady_clock::now();
        const double lineCount = double(lines.size());
        {
            Dialog_List_Files dialog(nullptr, std::move(lines));
            dialog.show();
            QApplication::processEvents();
            const auto shown = std::chrono::steady_clock::now();
            ownSeconds += std::chrono::duration<double>(shown - start).count();
            state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
            state.counters["dialog_ms"] = std::chrono::duration<double, std::milli>(shown - decoded).count();
        }
        state.counters["receive_ms"] = std::chrono::duration<double, std::milli>(received - start).count();
        state.counters["decode_ms"] = std::chrono::duration<double, std::milli>(decoded - received).count();
        state.counters["MB"] = double(receiver.receivedBytes()) / (1024.0 * 1024.0);
        state.counters["lines"] = lineCount;
    }
    service.stop();
    if (floorSeconds > 0) {
        state.counters["floor_ms"] = 1000.0 * floorSeconds / double(state.iterations());
        state.counters["ratio"] = ownSeconds / floorSeconds;
    }
}
BENCHMARK(BM_ListingThroughTheQueues)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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
