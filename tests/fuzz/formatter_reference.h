#pragma once
// An independent reference for the texts of the result formatter: the exact
// decimal digits of a value come from the C library's "%.*Le" (exact in
// glibc at any precision), and are laid out here by the calculator's rules:
// at most 9 decimals, at most 21 significant digits with the further integer
// places written as '0', rounding by the first dropped digit with halves away
// from zero, no sign on a value that rounds to zero, the trailing zeros of the
// nine-place text removed. A value whose nine-place text would pass 79
// characters shows its 21 significant digits in scientific form.
//
// It takes the value as the x87's 80-bit long double, the calculator's number.

#include <string>

class FormatterReference {
 public:
  explicit FormatterReference(long double value);

  // The value with `places` decimals (0 to 9), by the rules above.
  std::string Fixed(int places) const;

  // The 21 significant digits of the value in scientific form, trailing
  // zeros removed: what a value too large for fixed-point text shows.
  std::string Scientific() const;

  // The text the result line shows for a finite value.
  std::string Result() const;

 private:
  // digit(p) is the digit of the place 10^p of |value|.
  char digit(int place) const;
  // The digits from place `high` down to place `low`, rounded at `low`.
  std::string RoundedDigits(int high, int low) const;

  bool negative_;
  std::string digits_;  // from the place 10^top_ down
  int top_ = 0;
  int integerDigits_ = 0;  // places 10^0 to 10^(integerDigits_ - 1)
};
