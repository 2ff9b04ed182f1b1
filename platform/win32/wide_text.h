#pragma once
// Text as the system's W functions take it: the interface's UTF-8 texts in
// UTF-16, and back (text/utf16.h says what becomes of bytes and units that
// form no character).

#include <string>
#include <string_view>

#include "text/utf16.h"

inline std::wstring WideText(std::string_view utf8) { return Utf16Text<wchar_t>(utf8); }
inline std::string Utf8Text(std::wstring_view wide) { return Utf8FromUtf16(wide); }

// A zero-terminated interface text, nullptr read as empty.
inline std::wstring WideText(const char* utf8) {
  return WideText(std::string_view(utf8 != nullptr ? utf8 : ""));
}
