#pragma once
// Helpers shared by the engine's tests.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/alerts.h"

// The long double nearest to a decimal text, as the calculator reads numbers.
inline long double Decimal(std::string_view text) {
  long double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

inline long double PowerOfTwo(int exponent) { return std::ldexp(1.0L, exponent); }

inline std::vector<AlertKind> Kinds(const AlertList& alerts) {
  std::vector<AlertKind> kinds;
  for (const Alert& alert : alerts) kinds.push_back(alert.kind);
  return kinds;
}

inline std::string Text(const Alert& alert) {
  AlertTextBuffer buffer;
  return std::string(AlertText(alert, buffer));
}
