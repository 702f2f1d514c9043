// A list as the client service sends it, read the way the manager reads every
// list: ArchiveCodec::decode of the whole payload into a vector of one record
// type (HVC_FUZZ_RECORD, set by the build). A payload that is not such a list
// must leave the vector empty; one that is must read the same with zero bytes
// after it, and write out again as a list that reads back to the same text,
// also when sent as its archive stands before Boost closes it (without the
// closing line end), so that reader and writer agree on every field. A task's class version is
// written as this build's: the record takes it from the archive it is read
// from, over the field of that name that travels in the list.

#include "ArchiveCodec.h"
#include "ArchiveText.h"
#include "FuzzCheck.h"
#include "autonomous_archive_short.h"
#include "autonomous_task_short.h"
#include "global_rule_short.h"
#include "global_task_short.h"
#include "hv_archive_short.h"
#include "hv_module.h"
#include "hv_module_setting.h"
#include "serialized_path.h"

#include <boost/serialization/version.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using List = std::vector<HVC_FUZZ_RECORD>;

namespace {

template <class T> void asWrittenHere(T&) {}

// Read from an archive of another class version, the field holds that
// version; written here, the archive says this build's.
[[maybe_unused]] void asWrittenHere(global_task_short& task)
{
    task.class_version_ = boost::serialization::version<global_task_short>::value;
}

std::string written(List list)
{
    for (HVC_FUZZ_RECORD& record : list)
        asWrittenHere(record);
    return ArchiveCodec::encode(list);
}

// The same, taken from the stream while the archive is still open: without
// the line end Boost closes it with.
std::string writtenLeftOpen(List list)
{
    for (HVC_FUZZ_RECORD& record : list)
        asWrittenHere(record);
    return hvsim::openArchiveText(list);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string payload(reinterpret_cast<const char*>(data), size);
    // Something already there, as when a window reads a list again.
    List list(1);
    if (!ArchiveCodec::decode(payload, list)) {
        fuzzCheck(list.empty(), "a payload that does not decode leaves the list empty");
        return 0;
    }
    const std::string encoded = written(list);
    // The zero bytes of a receive buffer after the payload are never read.
    List padded;
    fuzzCheck(ArchiveCodec::decode(payload + std::string(8, '\0'), padded) && written(padded) == encoded,
              "zero bytes after a payload change nothing");
    List again(1);
    fuzzCheck(ArchiveCodec::decode(encoded, again), "a decoded list, written again, decodes");
    fuzzCheck(again.size() == list.size(), "a decoded list, written again, keeps its length");
    fuzzCheck(written(again) == encoded, "a decoded list, written again, keeps every field");
    List leftOpen(1);
    fuzzCheck(ArchiveCodec::decode(writtenLeftOpen(list), leftOpen) && written(leftOpen) == encoded,
              "a decoded list, written again and sent without its closing line end, reads the same");
    return 0;
}
