#pragma once
// The calculator's number: the 80-bit extended format, a 64-bit significand
// with the 15-bit exponent range and its subnormals, every step rounded to
// nearest with ties to even, exactly as the x87 rounds.
//
// Where the compiler's long double is that format, the number is long double
// itself. Everywhere else (a 113-bit significand on 64-bit ARM, a pair of
// doubles on POWER, a plain double elsewhere), and wherever the build asks for
// it with QORCALC_PORTABLE_NUMBERS, it is computed by GNU MPFR held to the
// same format, so every processor shows the same results.

#include <cstdint>

#if !defined(QORCALC_PORTABLE_NUMBERS)
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::is_iec559 && std::numeric_limits<long double>::radix == 2 &&
                  std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double is not the 80-bit extended format on this processor: "
              "configure with -DQORCALC_PORTABLE_NUMBERS=ON");
#endif

// A number split into what its exact decimal expansion needs.
struct NumberParts {
  enum class Kind : std::uint8_t { Zero, Finite, Infinite, NotANumber };
  Kind kind = Kind::Zero;
  bool negative = false;          // the sign, also of a zero
  std::uint64_t significand = 0;  // Finite: its highest bit set
  int exponent = 0;               // Finite: the value is significand * 2^exponent
};

#if !defined(QORCALC_PORTABLE_NUMBERS)

using ExtendedNumber = long double;

inline bool IsFinite(ExtendedNumber value) { return std::isfinite(value); }

// The number's sign, kind, significand and exponent.
NumberParts PartsOf(ExtendedNumber value);

#else

// The number held as MPFR holds a value of 64 bits of precision: a significand
// with its highest bit set and an exponent, value = significand * 2^(exponent
// - 64), or one of the kinds without digits. Every operation is one call of
// MPFR, rounded to the extended format.
class ExtendedNumber {
 public:
  ExtendedNumber() = default;    // positive zero
  ExtendedNumber(int value);     // exact
  ExtendedNumber(double value);  // exact: a double widens without rounding
  explicit ExtendedNumber(std::uint64_t value);  // exact: 64 bits fit the significand

  friend ExtendedNumber operator+(const ExtendedNumber& a, const ExtendedNumber& b);
  friend ExtendedNumber operator-(const ExtendedNumber& a, const ExtendedNumber& b);
  friend ExtendedNumber operator*(const ExtendedNumber& a, const ExtendedNumber& b);
  friend ExtendedNumber operator/(const ExtendedNumber& a, const ExtendedNumber& b);
  friend ExtendedNumber operator-(const ExtendedNumber& a);

  // As IEEE compares: a NaN is unordered, -0 equals 0.
  friend bool operator==(const ExtendedNumber& a, const ExtendedNumber& b);
  friend bool operator<(const ExtendedNumber& a, const ExtendedNumber& b);
  friend bool operator>(const ExtendedNumber& a, const ExtendedNumber& b);

  friend bool IsFinite(const ExtendedNumber& value);
  friend NumberParts PartsOf(const ExtendedNumber& value);

  // MPFR's own view of a number; used where the number is computed.
  struct Access;

 private:
  std::uint64_t significand_ = 0;
  std::int32_t exponent_ = 0;
  NumberParts::Kind kind_ = NumberParts::Kind::Zero;
  bool negative_ = false;
};

// As for long double above: whether a number is finite, and its parts.
bool IsFinite(const ExtendedNumber& value);
NumberParts PartsOf(const ExtendedNumber& value);

#endif

// Sets `number` to the value of a number text: the number nearest to digits
// * 10^-decimals (digits below 2^64, decimals from 0 to 18), negated when
// `negative`; a text whose digits are all zero is 0, always positive zero.
void SetNumberFromDecimal(ExtendedNumber& number, std::uint64_t digits, int decimals, bool negative);
