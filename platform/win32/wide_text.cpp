/*
 * Converts text between UTF-8 and UTF-16 through the system, each way in two calls: the first only
 * measures, the second fills a string of that size.
 */
#include "wide_text.h"

#include <climits>

#include "win32_system.h"

std::wstring WideText(std::string_view utf8) {
  // The system takes the length as an int and fails on a length of 0, so both cases end here with
  // an empty text.
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const int bytes = static_cast<int>(utf8.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, wide.data(), units);
  return wide;
}

std::string Utf8Text(std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int units = static_cast<int>(wide.size());
  // With the length given, no terminating zero is counted: the single unit U+20AC measures 3
  // bytes.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}
