#pragma once
// The exact decimal expansion of a value, as far as any text of it needs:
// its magnitude cut after the tenth decimal (the one decimal more than the
// result line ever shows, the digit that decides the rounding), of which only
// the first 22 digits are ever shown or decide a rounding (21 significant
// digits at most, and the next one). The formatter lays these digits out;
// this part only computes them.

#include <array>
#include <cstdint>

#include "engine/number.h"

// The expansion keeps ten decimals.
inline constexpr int kExpansionDecimals = 10;

// The leading digits that the expansion holds.
inline constexpr int kExpansionLeadingDigits = 22;

// The digits of floor(|value| * 10^10), most significant first and without
// leading zeros ("" for zero): the exact decimal expansion of the value, cut
// after its tenth decimal. `length` counts all of them (up to 4943, for the
// largest number); `digits` holds the first ones, at most 22.
struct Expansion {
  std::array<char, kExpansionLeadingDigits> digits;
  int length = 0;
};

// How the leading digits of a large value (2^94 and above) are found. Fast:
// from the top limbs of a power of five, whose two bounds settle them for
// nearly every value, else by the exact division; and a whole number below
// 2^64 shows its digits at once. Exact: every value by the exact expansion,
// which the tests hold to the same texts as the fast one.
enum class DigitPath : std::uint8_t { Fast, Exact };

// Expands the magnitude of a number; a number that is not finite has no digits.
void Expand(const NumberParts& parts, Expansion& out, DigitPath path = DigitPath::Fast);
