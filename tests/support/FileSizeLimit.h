#pragma once

#include <sys/resource.h>

// Limits the size of the files this process writes, for as long as it
// lives: a write past the limit fails with EFBIG (SIGXFSZ is ignored, so
// the process goes on), as a full disk would stop it part way.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet() const { return set_; }

private:
    rlimit saved_{};
    bool set_ = false;
};
