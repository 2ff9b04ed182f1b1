#pragma once
// Helpers shared by the engine's tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/alerts.h"
#include "engine/number.h"
#include "number_text.h"

// The number nearest to a decimal text, as the calculator reads numbers.
inline ExtendedNumber Decimal(std::string_view text) { return NumberFromText(text); }

// 2^exponent, by steps that are each exact down to the smallest subnormal.
inline ExtendedNumber PowerOfTwo(int exponent) {
  ExtendedNumber value = 1;
  for (int i = 0; i < exponent; ++i) value = value * 2;
  for (int i = 0; i > exponent; --i) value = value / 2;
  return value;
}

// The limits of the calculator's numbers.
inline ExtendedNumber LargestNumber() { return ExtendedNumber(UINT64_MAX) * PowerOfTwo(16384 - 64); }
inline ExtendedNumber SmallestSubnormal() { return PowerOfTwo(-16445); }
inline ExtendedNumber Infinity() { return LargestNumber() * 2; }
inline ExtendedNumber NotANumber() { return Infinity() - Infinity(); }

inline std::vector<AlertKind> Kinds(const AlertList& alerts) {
  std::vector<AlertKind> kinds;
  for (const Alert& alert : alerts) kinds.push_back(alert.kind);
  return kinds;
}

inline std::string Text(const Alert& alert) {
  AlertTextBuffer buffer;
  return std::string(AlertText(alert, buffer));
}
