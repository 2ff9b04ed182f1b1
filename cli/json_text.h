#pragma once
// Text as JSON strings, valid whatever bytes a line holds.

#include <cstddef>
#include <string>
#include <string_view>

// Appends the text escaped for the inside of a JSON string: '"' and '\\' and
// every control character escaped, each byte that is not part of a
// well-formed UTF-8 character written as \ufffd, everything else as it is.
void AppendJsonEscaped(std::string& out, std::string_view text);

// Appends the text as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text);

// Length in bytes of the well-formed UTF-8 character at the start of text, or
// 0 when its first byte starts none (a stray continuation byte, an overlong
// form, a surrogate, a value past U+10FFFF, a character cut off by the end).
std::size_t Utf8CharacterLength(std::string_view text);

// How many bytes at the end of text begin a character that the next bytes
// could still complete (0 to 3). A line cut there and read on later reads
// as the whole line does.
std::size_t Utf8OpenTail(std::string_view text);
