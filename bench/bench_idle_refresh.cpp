// The idle refresh: every second the tab in front fetches its list again,
// and most of the time the list has not changed. What a tick costs the
// manager from the length message on, for ten thousand archives, rules and
// tasks, each beside the others in the same run:
//
// - bare: the messages taken off the queue and framed, nothing else (the
//   floor: the bytes have to come);
// - decoded: the same, decoded into the list as they come, as every tick
//   did before its payload was compared with the one shown;
// - compared: the same, compared with the payload of the list shown, which
//   it equals, so nothing is decoded.
//
// The figures are the processor time of the receiving side (the receiving
// thread and the decoding thread), not the wall time: the service's side,
// a thread of this process that puts the ready messages into the queue,
// has its own time taken off. `compared_per_decoded` is the share of the
// old tick's time that a tick of an unchanged list still takes.
//
//     build/bench/bench_idle_refresh
//     build/bench/bench_idle_refresh --benchmark_filter=archives

#include "ArchiveCodec.h"
#include "ListPayload.h"
#include "MessageChannel.h"
#include "ScenarioGenerator.h"
#include "SystemLayout.h"
#include "global_rule_short.h"
#include "global_task_short.h"
#include "hv_archive_short.h"

#include <benchmark/benchmark.h>

#include <boost/interprocess/ipc/message_queue.hpp>

#include <unistd.h>

#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace bip = boost::interprocess;

constexpr std::size_t listSize = 10000;

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::vector<hv_module> modules()
{
    std::vector<hv_module> list(2);
    list[0].name = "File system";
    list[0].system_name = "filesystem";
    list[0].filesystem = true;
    list[0].default_resource = "/home";
    list[1].name = "PostgreSQL";
    list[1].system_name = "postgresql";
    return list;
}

// The two queues under names of this process, the service's side of them,
// and the manager's channel over them.
class Queues
{
public:
    Queues()
    {
        SystemLayout::useForTests("/tmp", "_bench_idle_" + std::to_string(getpid()), 10);
        remove();
        toManager_ = std::make_unique<bip::message_queue>(bip::create_only, SystemLayout::receiveQueueName().c_str(),
                                                          10, SystemLayout::messageSize);
        fromManager_ = std::make_unique<bip::message_queue>(bip::create_only, SystemLayout::sendQueueName().c_str(),
                                                            10, SystemLayout::messageSize);
    }
    ~Queues() { remove(); }

    MessageChannel channel() const { return MessageChannel(toManager_.get(), fromManager_.get()); }

    // Sends the length message and the payload in full messages, on a
    // thread of its own; `seconds` gets that thread's processor time.
    std::thread serve(const std::string& payload, double& seconds)
    {
        return std::thread([this, &payload, &seconds] {
            const double start = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            const std::string length = std::to_string(payload.size());
            toManager_->send(length.data(), length.size(), 0);
            for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize) {
                const std::size_t size = std::min(SystemLayout::messageSize, payload.size() - offset);
                toManager_->send(payload.data() + offset, size, 0);
            }
            seconds = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
        });
    }

private:
    static void remove()
    {
        bip::message_queue::remove(SystemLayout::receiveQueueName().c_str());
        bip::message_queue::remove(SystemLayout::sendQueueName().c_str());
    }

    std::unique_ptr<bip::message_queue> toManager_;
    std::unique_ptr<bip::message_queue> fromManager_;
};

enum class Way
{
    Bare,
    Decoded,
    Compared,
};

template <class Record> void idleRefresh(benchmark::State& state, const std::vector<Record>& list)
{
    Queues queues;
    const MessageChannel channel = queues.channel();
    const std::string payload = ArchiveCodec::encode(list);
    const auto shown = std::make_shared<const std::string>(payload);
    double seconds[3] = {0, 0, 0};
    bool allWell = true;

    // One transfer the given way; the receiving side's processor time.
    const auto transfer = [&](Way way) {
        double serviceSeconds = 0;
        const double start = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        std::thread service = queues.serve(payload, serviceSeconds);
        const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
        switch (way) {
        case Way::Bare: {
            ListPayload bare;
            allWell = allWell && channel.receivePayload(bare, deadline) == MessageChannel::Result::Ok;
            break;
        }
        case Way::Decoded: {
            std::vector<Record> decoded;
            allWell = allWell && channel.receiveList(decoded, deadline) == MessageChannel::Result::Ok &&
                      decoded.size() == list.size();
            break;
        }
        case Way::Compared: {
            std::vector<Record> kept;
            ListPayload::Comparison comparison;
            comparison.shown = shown;
            allWell = allWell &&
                      channel.receiveList(kept, deadline, nullptr, &comparison) == MessageChannel::Result::Ok &&
                      comparison.unchanged;
            break;
        }
        }
        service.join();
        return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - start - serviceSeconds;
    };

    for (auto _ : state) {
        seconds[0] += transfer(Way::Bare);
        seconds[1] += transfer(Way::Decoded);
        const double compared = transfer(Way::Compared);
        seconds[2] += compared;
        state.SetIterationTime(compared);
    }
    if (!allWell)
        state.SkipWithError("a transfer did not go as it should");
    const double n = double(state.iterations());
    state.counters["payload_MB"] = double(payload.size()) / (1024.0 * 1024.0);
    state.counters["bare_ms"] = 1000.0 * seconds[0] / n;
    state.counters["decoded_ms"] = 1000.0 * seconds[1] / n;
    state.counters["compared_ms"] = 1000.0 * seconds[2] / n;
    state.counters["compared_per_decoded"] = seconds[2] / seconds[1];
    state.counters["compared_per_bare"] = seconds[2] / seconds[0];
}

void archives(benchmark::State& state)
{
    idleRefresh(state, hvsim::ScenarioGenerator::archives(listSize, modules()));
}
void rules(benchmark::State& state)
{
    idleRefresh(state, hvsim::ScenarioGenerator::rules(listSize, modules()));
}
void tasks(benchmark::State& state)
{
    idleRefresh(state, hvsim::ScenarioGenerator::tasks(listSize, modules()));
}

BENCHMARK(archives)->Name("idle_refresh/archives")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(rules)->Name("idle_refresh/rules")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(tasks)->Name("idle_refresh/tasks")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
