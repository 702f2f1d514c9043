#pragma once

#include "HvLogger.h"

#include <string>
#include <vector>

namespace HvDestination {

// Appends messages to a log file. A file grown past the size limit is first
// renamed with the date and time of the rotation appended, and only the
// newest rotations are kept.
class FileLogger : public HvLogger
{
public:
    static constexpr unsigned long _KB = 1024;
    static constexpr unsigned long _MB = 1024 * _KB;

    explicit FileLogger(std::string path) : path_(std::move(path)) {}

    // The limits shared by every log file of the process.
    static void set_max_size(unsigned long megabytes);
    static void set_max_rotate(unsigned long count);
    static unsigned long max_size() { return max_size_; }
    static unsigned long max_rotate() { return max_rotate_; }

protected:
    int write_log_impl(const std::string& text) override;

private:
    bool is_file_max_size_reached() const;
    // Renames the file and prunes old rotations; 0 or the rename's error.
    int log_rotate();
    // The rotated files of this log, oldest first.
    std::vector<std::string> get_files_by_mask() const;
    void change_file_access_mod();

    std::string path_;

    static unsigned long max_size_;
    static unsigned long max_rotate_;
};

} // namespace HvDestination
