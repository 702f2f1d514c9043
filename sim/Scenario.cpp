/*
 * Asks the operating system for the host's node name and the current local time, each as text,
 * with "localhost" when uname fails.
 */
#include "Scenario.h"

#include <sys/utsname.h>

#include <ctime>

namespace hvsim {

std::string Scenario::localHostName()
{
    struct utsname names
    {
    };
    if (uname(&names) != 0)
        return "localhost";
    return names.nodename;
}

std::string Scenario::timeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace hvsim
