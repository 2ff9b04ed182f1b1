#include "engine/ratio.h"

#include <array>
#include <cstddef>

namespace {

// Whether the tokens are "(A=B)(C=D)" with three numbers and one '?' at the
// places of A to D. The tokens of each kind are counted at their own places
// only, so a stray token anywhere makes a count fall short.
bool IsRatioForm(const ScannedInput& record) {
  if (record.numberCount != 3 || record.tokenCount != 10) return false;
  int open = 0, close = 0, equals = 0, question = 0, numbers = 0;
  for (int i = 0; i < 10; ++i) {
    const char token = record.tokens[static_cast<std::size_t>(i)];
    const bool valuePlace = i == 1 || i == 3 || i == 6 || i == 8;
    if (token == '(' && (i == 0 || i == 5)) ++open;
    if (token == ')' && (i == 4 || i == 9)) ++close;
    if (token == '=' && (i == 2 || i == 7)) ++equals;
    if (token == '?' && valuePlace) ++question;
    if (token == 'N' && valuePlace) ++numbers;
  }
  return open == 2 && close == 2 && equals == 2 && question == 1 && numbers == 3;
}

// For each place of the '?': the two factors and the divisor, as entries of
// the three numbers, and the alert for a zero divisor. The divisor stands
// diagonally opposite the missing value.
struct Solution {
  int tokenPosition;
  int factor1, factor2, divisor;
  AlertKind zeroAlert;
};

constexpr std::array<Solution, 4> kSolutions{{
    {1, 0, 1, 2, AlertKind::RatioLastZero},    // (?=B)(C=D): A = B x C / D
    {3, 0, 2, 1, AlertKind::RatioThirdZero},   // (A=?)(C=D): B = A x D / C
    {6, 0, 2, 1, AlertKind::RatioSecondZero},  // (A=B)(?=D): C = A x D / B
    {8, 1, 2, 0, AlertKind::RatioFirstZero},   // (A=B)(C=?): D = B x C / A
}};

}  // namespace

RatioResult SolveRatioRecord(const ScannedInput& record) {
  RatioResult result;
  if (!IsRatioForm(record)) {
    result.alert = AlertKind::RatioFormat;
    return result;
  }
  // The form has its one '?' at one of the four places: the first place
  // whose token is '?', or else the last.
  std::size_t place = 0;
  while (place + 1 < kSolutions.size() &&
         record.tokens[static_cast<std::size_t>(kSolutions[place].tokenPosition)] != '?') {
    ++place;
  }
  const Solution& s = kSolutions[place];
  const auto number = [&](int i) { return record.numbers[static_cast<std::size_t>(i)]; };
  if (number(s.divisor) == ExtendedNumber{0}) {
    result.alert = s.zeroAlert;
    return result;
  }
  const ExtendedNumber product = number(s.factor1) * number(s.factor2);
  result.value = product / number(s.divisor);
  return result;
}
