/*
 * Writes each message to std::cout, flushes it and returns 0.
 */
#include "StdoutLogger.h"

#include <iostream>

std::ostream& HvDestination::hv_unicout()
{
    return std::cout;
}

int HvDestination::StdoutLogger::write_log_impl(const std::string& text)
{
    hv_unicout() << text << std::flush;
    return 0;
}
