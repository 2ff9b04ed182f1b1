#pragma once
// The result formatter: the text a value shows in the result line or a memory
// line.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/decimal_expansion.h"
#include "engine/number.h"

// A formatted value: at most 79 characters and a terminating zero.
struct ResultText {
  std::array<char, 80> chars{};
  std::uint8_t length = 0;

  std::string_view view() const { return {chars.data(), length}; }
  const char* c_str() const { return chars.data(); }
};

// The value as fixed-point text with `places` decimals (0 to 9): at most 21
// significant digits, halves rounded away from zero, no "-0". A value whose
// fixed-point text would not fit in 79 characters (above about 10^69) gets
// the scientific text the result line shows for it. Either path of the
// digits gives the same text.
ResultText FormatFixed(ExtendedNumber value, int places, DigitPath path = DigitPath::Fast);

// The text the calculator shows for the value: at most 9 decimals with the
// trailing zeros removed, e.g. 0.1 shows "0.1" and 1/3 "0.333333333".
ResultText FormatResult(ExtendedNumber value, DigitPath path = DigitPath::Fast);
