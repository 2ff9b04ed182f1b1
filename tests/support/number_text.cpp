#include "number_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#if defined(QORCALC_PORTABLE_NUMBERS)
#include <gmp.h>
#include <mpfr.h>
#endif

namespace {

[[noreturn]] void Refuse(std::string_view text, const char* why) {
  throw std::invalid_argument("NumberFromText(\"" + std::string(text) + "\"): " + why);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past this the value is zero or infinite whatever its 63 digits are.
constexpr long kExponentLimit = 100000;

// The text rewritten without its point, "-125e-1" for "-12.5", which the C
// library's reading and MPFR's read alike in any locale. Refuses what is
// not a number text.
std::array<char, kMaxNumberTextLength + 16> Normalized(std::string_view text) {
  if (text.size() > kMaxNumberTextLength) Refuse(text, "longer than 63 characters");
  std::array<char, kMaxNumberTextLength + 16> out{};
  std::size_t length = 0, i = 0, digits = 0;
  long exponent = 0;
  if (i < text.size() && text[i] == '-') out[length++] = text[i++];
  bool point = false;
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
    if (text[i] == '.') {
      point = true;
    } else {
      out[length++] = text[i];
      ++digits;
      if (point) --exponent;
    }
  }
  if (digits == 0) Refuse(text, "no digits");
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size()) Refuse(text, "no digits in the exponent");
    long written = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (written < kExponentLimit) written = written * 10 + (text[i] - '0');
    }
    exponent += negative ? -written : written;
  }
  if (i != text.size()) Refuse(text, "not a number text");
  const std::string suffix = "e" + std::to_string(exponent);
  for (const char c : suffix) out[length++] = c;
  return out;
}

}  // namespace

#if !defined(QORCALC_PORTABLE_NUMBERS)

// The C library's reading rounds the exact decimal value to the nearest
// long double, subnormals and infinities included; an ERANGE it sets for
// them says no more than the value does.
ExtendedNumber NumberFromText(std::string_view text) {
  return std::strtold(Normalized(text).data(), nullptr);
}

#else

namespace {

// value * 2^exponent, exactly, for a result in the range of numbers: in
// steps of at most 2^1000, each a double and so an exact number, through
// values between `value` and the result.
ExtendedNumber Scaled(ExtendedNumber value, long exponent) {
  while (exponent != 0) {
    const long step = exponent > 1000 ? 1000 : exponent < -1000 ? -1000 : exponent;
    value = value * ExtendedNumber(std::ldexp(1.0, static_cast<int>(step)));
    exponent -= step;
  }
  return value;
}

}  // namespace

// MPFR reads the text in the extended format's exponent range and precision,
// rounds it as the number type's every step does, and the result is put
// together from its significand and exponent.
ExtendedNumber NumberFromText(std::string_view text) {
  const auto normalized = Normalized(text);
  const mpfr_exp_t savedMin = mpfr_get_emin(), savedMax = mpfr_get_emax();
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  mpfr_t read;
  mpfr_init2(read, 64);
  int ternary = mpfr_strtofr(read, normalized.data(), nullptr, 10, MPFR_RNDN);
  ternary = mpfr_check_range(read, ternary, MPFR_RNDN);
  mpfr_subnormalize(read, ternary, MPFR_RNDN);
  ExtendedNumber value;
  const bool negative = mpfr_signbit(read) != 0;
  if (mpfr_inf_p(read)) {
    value = ExtendedNumber(HUGE_VAL);
  } else if (mpfr_regular_p(read)) {
    // |read| = m * 2^(e - 64) with m a whole number below 2^64.
    const long e = mpfr_get_exp(read);
    mpfr_abs(read, read, MPFR_RNDN);
    mpfr_mul_2si(read, read, 64 - e, MPFR_RNDN);
    value = Scaled(ExtendedNumber(static_cast<std::uint64_t>(mpfr_get_uj(read, MPFR_RNDN))), e - 64);
  }
  mpfr_clear(read);
  mpfr_set_emin(savedMin);
  mpfr_set_emax(savedMax);
  return negative ? -value : value;
}

#endif
