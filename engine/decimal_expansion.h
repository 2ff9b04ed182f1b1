#pragma once
// The exact decimal expansion of a value: every digit of its magnitude up to
// the tenth decimal, the one decimal more than the result line ever shows
// being the digit that decides the rounding. The formatter lays these digits
// out; this part only computes them.

#include <array>

#include "engine/number.h"

// The expansion keeps ten decimals.
inline constexpr int kExpansionDecimals = 10;

// Decimal digits of the largest number (below 2^16384, 4933 integer
// digits) times 10^10, at most.
inline constexpr int kMaxExpansionDigits = 4933 + kExpansionDecimals + 9;

// The digits of floor(|value| * 10^10), most significant first and without
// leading zeros ("" for zero): the exact decimal expansion of the value, cut
// after its tenth decimal.
struct Expansion {
  std::array<char, kMaxExpansionDigits> digits;
  int length = 0;
};

// Expands the magnitude of a number; a number that is not finite has no digits.
void Expand(const NumberParts& parts, Expansion& out);
