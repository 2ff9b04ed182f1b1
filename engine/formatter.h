#pragma once
// The result formatter: the text a value shows in the result line or a memory
// line, and the one road by which a value reaches a line.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/dialog_api.h"
#include "resources/control_ids.h"

// A formatted value: at most 79 characters and a terminating zero.
struct ResultText {
  std::array<char, 80> chars{};
  std::uint8_t length = 0;

  std::string_view view() const { return {chars.data(), length}; }
  const char* c_str() const { return chars.data(); }
};

// The value as fixed-point text with `places` decimals (0 to 9): at most 21
// significant digits, halves rounded away from zero, no "-0".
ResultText FormatFixed(long double value, int places);

// The text the calculator shows for the value: at most 9 decimals with the
// trailing zeros removed, e.g. 0.1 shows "0.1" and 1/3 "0.333333333".
ResultText FormatResult(long double value);

// The value of the latest result shown, 0 at start and after "Clear".
extern long double lastResult;

// Keeps the value as lastResult and replaces the whole text of the edit line
// `control` with its text. A memory line is left with its caret at the start.
void ShowResult(HWND dialog, long double value, ControlId control);
