#pragma once
// Text as the system's W functions take it: the interface's UTF-8 texts in
// UTF-16, and back. A byte that is not part of UTF-8 becomes U+FFFD, as does
// half of a surrogate pair on the way back.

#include <string>
#include <string_view>

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

// A zero-terminated interface text, nullptr read as empty.
inline std::wstring WideText(const char* utf8) {
  return WideText(std::string_view(utf8 != nullptr ? utf8 : ""));
}
