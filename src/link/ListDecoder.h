#pragma once

#include "PayloadStream.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <streambuf>
#include <string>
#include <thread>

// Decodes a list in chunks while its chunks still arrive, on a thread of its
// own. A payload that is not the list it should be then fails at the chunk
// where it stops making sense, instead of after all of it has been received
// and kept: a service that streams junk costs the manager a message or two
// of memory, not the announced length, and what is kept of a long list is
// the list, not its chunks.
//
//     ListDecoder decoder(length, [&list](std::streambuf& in, std::uintmax_t bytes) {
//         return ArchiveCodec::decode(in, bytes, list);
//     });
//     while (more chunks)
//         if (!decoder.push(chunk)) break;   // the decode has failed
//     bool ok = decoder.finish();
class ListDecoder
{
public:
    // Reads the payload from the stream it is given; true when it was one
    // whole list. Runs on the decoder's thread.
    using Job = std::function<bool(std::streambuf& payload, std::uintmax_t payloadBytes)>;
    // Run on the decoder's thread after a failed job, once its verdict is
    // out: the receiving side does not wait while a broken list is freed.
    using Cleanup = std::function<void()>;

    // Starts the job at once; it reads each piece as it is pushed.
    ListDecoder(std::uintmax_t payloadBytes, Job job, Cleanup cleanup = {});
    // Abandons a transfer not finished and waits for the thread.
    ~ListDecoder();

    ListDecoder(const ListDecoder&) = delete;
    ListDecoder& operator=(const ListDecoder&) = delete;

    // The next piece of the payload. Returns once the job has read it: false
    // when the decode failed there (or before), and nothing more needs to be
    // received.
    bool push(std::string piece);
    // The payload is complete: waits for the job and returns its verdict.
    bool finish();
    // The transfer has failed: the job sees the end of the payload at once
    // and cleans up on its own, without anyone waiting for it.
    void abandon();
    // Whether the job has already ended without a list.
    bool failed() const { return done_ && !succeeded_; }

private:
    PayloadStream stream_;
    std::atomic<bool> done_{false};
    std::atomic<bool> succeeded_{false};
    std::thread thread_;
};
