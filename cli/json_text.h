#pragma once
// Text as JSON strings, valid whatever bytes a line holds.

#include <cstddef>
#include <string>
#include <string_view>

// Appends the text escaped for the inside of a JSON string: '"' and '\\' and
// every control character escaped, the line and paragraph separators as
// \u2028 and \u2029, each byte that is not part of a well-formed UTF-8
// character written as \ufffd, everything else as it is.
void AppendJsonEscaped(std::string& out, std::string_view text);

// Appends the text as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text);
