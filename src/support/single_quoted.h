#pragma once

#include <string>

namespace halvane {

// `text` between two `delimiter`s, with `escape` put before every delimiter
// and every escape inside it: the standard quoted-string output.
std::string as_quoted(const std::string& text, char delimiter, char escape);

// The form with single quotes and backslashes.
std::string as_quoted_single(const std::string& text);

} // namespace halvane

namespace halvane_common {

// A path or a line quoted for a message: 'a\'b'.
std::string single_quoted(const std::string& text);

} // namespace halvane_common
