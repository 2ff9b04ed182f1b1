#pragma once
// A strict check of JSON text, apart from the program's own writer: the
// output of --json must parse as one JSON object per line.

#include <string>
#include <string_view>

// Empty when every line of text (each ended by "\n") is one JSON object and
// the whole text is well-formed UTF-8 with no raw U+2028 or U+2029;
// otherwise what is wrong, and where.
std::string JsonLinesProblem(std::string_view text);
