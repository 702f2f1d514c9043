/*
 * Quotes text with std::quoted; the two single-quote forms hand on to the general one.
 */
#include "single_quoted.h"

#include <iomanip>
#include <sstream>

std::string halvane::as_quoted(const std::string& text, char delimiter, char escape)
{
    std::ostringstream out;
    out << std::quoted(text, delimiter, escape);
    return out.str();
}

std::string halvane::as_quoted_single(const std::string& text)
{
    // The escape is itself escaped: a\b becomes 'a\\b'.
    return as_quoted(text, '\'', '\\');
}

std::string halvane_common::single_quoted(const std::string& text)
{
    return halvane::as_quoted_single(text);
}
