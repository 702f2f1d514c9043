/*
 * Feeds a decode job on its own thread through stream_ and hands its verdict back to the receiving
 * side in two atomics.
 */
#include "ListDecoder.h"

ListDecoder::ListDecoder(std::uintmax_t payloadBytes, Job job, Cleanup cleanup) : stream_(payloadBytes)
{
    thread_ = std::thread([this, payloadBytes, job = std::move(job), cleanup = std::move(cleanup)] {
        bool ok = false;
        try {
            ok = job(stream_, payloadBytes);
        } catch (...) {
            ok = false;
        }
        // Stored before done_, because failed() tests done_ first: in the other order push() could
        // take a good list for a failed one.
        succeeded_ = ok;
        done_ = true;
        stream_.readerStopped();
        if (!ok && cleanup)
            cleanup();
    });
}

ListDecoder::~ListDecoder()
{
    stream_.abandon();
    if (thread_.joinable())
        thread_.join();
}

bool ListDecoder::push(std::string piece)
{
    return stream_.put(std::move(piece)) && !failed();
}

void ListDecoder::abandon()
{
    stream_.abandon();
}

bool ListDecoder::finish()
{
    stream_.close();
    if (thread_.joinable())
        thread_.join();
    return succeeded_;
}
