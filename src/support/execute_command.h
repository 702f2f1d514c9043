#pragma once

#include <string>

namespace halvane_common {

// Runs `command` through the system shell with standard error merged into
// standard output, appends everything it prints to `output` (never cleared),
// and logs the command line and each line of output at level Info, unless
// `quiet`. With a task number other than 0 the log goes to that task's log
// file instead of standard output.
//
// Returns the command's exit code; 1 when it could not be started; -1 when
// it could not be run to its end or its status is unknown; 128 plus the
// signal number when a signal ended it. Never throws.
int execute_command(std::string command, std::string& output);
int execute_command(std::string command, std::string& output, bool quiet);
int execute_command(unsigned long task, std::string command, std::string& output);
int execute_command(unsigned long task, std::string command, std::string& output, bool quiet);

} // namespace halvane_common
