// The note of the exchange lock's holder, which any user of the host can
// write: LockHolderRecord::parse reads it. Whatever the bytes, a note read
// names a process number the system can have and a lock as "<device>:<inode>"
// in digits, and the note the holder writes for it reads back the same.

#include "FuzzCheck.h"
#include "LockHolderRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<LockHolderRecord::Note> note = LockHolderRecord::parse(text);
    if (!note)
        return 0;
    fuzzCheck(note->pid > 0 && note->pid <= 4194304, "a process number the system can have");
    const std::size_t colon = note->lock.find(':');
    fuzzCheck(colon != std::string::npos && colon > 0 && colon + 1 < note->lock.size(), "device and inode");
    fuzzCheck(note->lock.find_first_not_of("0123456789:") == std::string::npos &&
                  note->lock.find(':', colon + 1) == std::string::npos,
              "digits around one colon");
    const std::optional<LockHolderRecord::Note> again =
        LockHolderRecord::parse(std::to_string(note->pid) + " " + note->lock + "\n");
    fuzzCheck(again && again->pid == note->pid && again->lock == note->lock, "the written note reads back");
    return 0;
}
