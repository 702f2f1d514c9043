/*
 * Runs a command line through popen and gathers its output, logging it on the way. The shorter
 * overloads hand on to the last one, with task 0 and quiet false where the caller gave neither.
 * That one reads until the output ends, then closes the pipe to get the wait status, which
 * exitCode() turns into the result. Each message gets a log stream of its own from logFor().
 */
#include "execute_command.h"

#include "HvDestination.h"
#include "HvLogStream.h"
#include "SystemLayout.h"

#include <sys/wait.h>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// A message to the log of `task`: standard output for task 0, the task's
// own log file otherwise.
std::unique_ptr<HvLogStream> logFor(unsigned long task, HvLogLvl::Level level)
{
    if (task == 0)
        return std::make_unique<HvLogStream>(level);
    return std::make_unique<HvLogStream>(
        level, HvDestinationStrategy::Both,
        HvDestination::File(SystemLayout::path("log/task_" + std::to_string(task) + ".log")));
}

// Closes the pipe, and so waits for the command, when an exception cuts the reading short.
struct PipeCloser
{
    void operator()(FILE* pipe) const
    {
        if (pipe)
            ::pclose(pipe);
    }
};

// The exit code of a wait status; a command ended by a signal has failed,
// whatever the low byte holds.
int exitCode(int status)
{
    if (status == -1)
        return -1;
    // Must come before the division: a status of 9, death by signal 9, would give 0 there and pass
    // for success. Here it gives 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    // The exit code lies in the second byte: a status of 768 gives 3.
    return status / 256;
}

} // namespace

int halvane_common::execute_command(std::string command, std::string& output)
{
    return execute_command(0, std::move(command), output, false);
}

int halvane_common::execute_command(std::string command, std::string& output, bool quiet)
{
    return execute_command(0, std::move(command), output, quiet);
}

int halvane_common::execute_command(unsigned long task, std::string command, std::string& output)
{
    return execute_command(task, std::move(command), output, false);
}

int halvane_common::execute_command(unsigned long task, std::string command, std::string& output, bool quiet)
{
    try {
        const std::string line = command + " 2>&1";
        if (!quiet)
            *logFor(task, HvLogLvl::Info) << "Execute OS command: " << line << std::endl;

        std::unique_ptr<FILE, PipeCloser> pipe(::popen(line.c_str(), "r"));
        if (!pipe) {
            *logFor(task, HvLogLvl::Error) << "Couldn't execute OS command: " << line << std::endl;
            return 1;
        }

        char buffer[1024];
        // A line longer than 1023 characters comes in several pieces; it is logged in as many, but
        // joined again in the output.
        while (std::fgets(buffer, sizeof buffer, pipe.get())) {
            const std::string piece(buffer);
            if (!quiet) {
                // For "ab\n" the first round logs "ab" and moves start to 3; the second finds
                // nothing left and ends the loop. Empty lines are not logged.
                std::size_t start = 0;
                while (start <= piece.size()) {
                    std::size_t end = piece.find('\n', start);
                    if (end == std::string::npos)
                        end = piece.size();
                    if (end > start)
                        *logFor(task, HvLogLvl::Info) << piece.substr(start, end - start) << std::endl;
                    start = end + 1;
                }
            }
            output += piece;
        }
        // release() gives up ownership first, so that the deleter does not close the pipe a second
        // time.
        return exitCode(::pclose(pipe.release()));
    } catch (const std::exception& e) {
        // Logging can throw as well, and nothing may leave this function.
        try {
            *logFor(task, HvLogLvl::Error) << e.what() << std::endl;
        } catch (...) {
        }
        return -1;
    }
}
