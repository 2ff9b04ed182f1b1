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

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if !defined(QORCALC_PORTABLE_NUMBERS)
#include <array>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::is_iec559 && std::numeric_limits<long double>::radix == 2 &&
                  std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double is not the 80-bit extended format on this processor: "
              "configure with -DQORCALC_PORTABLE_NUMBERS=ON");
#endif

// The longest decimal text that NumberFromText reads; a longer one is not a
// number. The calculator's own number texts have at most 19 characters.
inline constexpr std::size_t kMaxNumberTextLength = 63;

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

// The number nearest to a decimal text such as "-12.5" or "1e72".
inline ExtendedNumber NumberFromText(std::string_view text) {
  if (text.size() > kMaxNumberTextLength) return std::numeric_limits<long double>::quiet_NaN();
  ExtendedNumber value = 0;
#if defined(__MINGW32__)
  // mingw-w64's from_chars reads a long double through a double, losing its
  // last 11 bits; its C library's strtold rounds the decimal text exactly.
  // strtold is given only the part that from_chars reads: an optional '-',
  // digits with one point, and an exponent.
  std::array<char, kMaxNumberTextLength + 1> decimal{};
  std::size_t length = 0, digits = 0;
  const auto take = [&](auto accepts) {
    while (length < text.size() && accepts(text[length])) decimal[length] = text[length], ++length;
  };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (length < text.size() && text[length] == '-') decimal[length] = '-', ++length;
  const std::size_t start = length;
  take(isDigit);
  if (length < text.size() && text[length] == '.') decimal[length] = '.', ++length;
  take(isDigit);
  digits = length - start - (text.substr(start, length - start).find('.') != std::string_view::npos ? 1 : 0);
  if (digits == 0) return value;
  if (length < text.size() && (text[length] == 'e' || text[length] == 'E')) {
    std::size_t exponent = length + 1;
    if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) ++exponent;
    if (exponent < text.size() && isDigit(text[exponent])) {
      while (length < exponent) decimal[length] = text[length], ++length;
      take(isDigit);
    }
  }
  value = std::strtold(decimal.data(), nullptr);
#else
  std::from_chars(text.data(), text.data() + text.size(), value);
#endif
  return value;
}

inline bool IsFinite(ExtendedNumber value) { return std::isfinite(value); }

#if defined(__x86_64__) || defined(__i386__)
#define QORCALC_X87_NUMBER_BITS 1
// The x87's bits of a number: a 64-bit significand with its integer bit
// explicit, then the sign and a 15-bit exponent biased by 16383; the value
// is significand * 2^(exponent - 16383 - 63).
struct X87Bits {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
};
inline constexpr int kX87Bias = 16383;
inline constexpr std::uint16_t kX87Sign = 0x8000;

inline X87Bits BitsOf(const ExtendedNumber& value) {
  X87Bits bits{};
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(&value);
  std::memcpy(&bits.significand, bytes, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, bytes + sizeof bits.significand, sizeof bits.signAndExponent);
  return bits;
}

// Writes the bits in place: two plain stores, not a trip through the x87.
inline void SetBits(ExtendedNumber& value, const X87Bits& bits) {
  unsigned char* const bytes = reinterpret_cast<unsigned char*>(&value);
  std::memcpy(bytes, &bits.significand, sizeof bits.significand);
  std::memcpy(bytes + sizeof bits.significand, &bits.signAndExponent, sizeof bits.signAndExponent);
}
#endif

inline NumberParts PartsOf(ExtendedNumber value) {
  NumberParts parts;
#if defined(QORCALC_X87_NUMBER_BITS)
  const X87Bits bits = BitsOf(value);
  parts.negative = (bits.signAndExponent & kX87Sign) != 0;
  const int biased = bits.signAndExponent & 0x7FFF;  // all ones: infinite or not a number
  if (biased == 0x7FFF) {
    parts.kind = (bits.significand << 1) == 0 ? NumberParts::Kind::Infinite : NumberParts::Kind::NotANumber;
  } else if (bits.significand != 0) {
    // A subnormal (biased exponent 0) has the exponent of the smallest
    // normal number and its integer bit clear: shifted up to set it.
    const int shift = std::countl_zero(bits.significand);
    parts.kind = NumberParts::Kind::Finite;
    parts.significand = bits.significand << shift;
    parts.exponent = (biased == 0 ? 1 : biased) - kX87Bias - 63 - shift;
  }
#else
  parts.negative = std::signbit(value);
  if (std::isnan(value)) {
    parts.kind = NumberParts::Kind::NotANumber;
  } else if (std::isinf(value)) {
    parts.kind = NumberParts::Kind::Infinite;
  } else if (value != 0) {
    parts.kind = NumberParts::Kind::Finite;
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
    parts.significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    parts.exponent = exponent - 64;
  }
#endif
  return parts;
}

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

  friend ExtendedNumber NumberFromText(std::string_view text);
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

// As for long double above: the number nearest to a decimal text, whether a
// number is finite, and its parts.
ExtendedNumber NumberFromText(std::string_view text);
bool IsFinite(const ExtendedNumber& value);
NumberParts PartsOf(const ExtendedNumber& value);

#endif

// The number nearest to digits * 10^-decimals, for decimals from 0 to 18: the
// value of a decimal text of up to 19 characters. The digits (below 2^64) and
// 10^decimals (at most 10^18) are both held exactly, so the one division
// rounds once, to the nearest number.
inline ExtendedNumber NumberFromDecimal(std::uint64_t digits, int decimals) {
  static const std::array<ExtendedNumber, 19> kPowersOfTen = [] {
    std::array<ExtendedNumber, 19> powers{};
    std::uint64_t power = 1;
    for (ExtendedNumber& p : powers) {
      p = ExtendedNumber(power);
      power *= 10;
    }
    return powers;
  }();
  const ExtendedNumber whole(digits);
  return decimals == 0 ? whole : whole / kPowersOfTen[static_cast<std::size_t>(decimals)];
}

// Sets `number` to the value of a number text: the number nearest to digits
// * 10^-decimals, negated when `negative`; a text whose digits are all zero
// is 0, always positive zero. The value is written in place: where the
// number is the x87's format, a whole number, which is exact, is put
// together from its bits with two plain stores, which costs less than a
// round trip through the x87's registers.
inline void SetNumberFromDecimal(ExtendedNumber& number, std::uint64_t digits, int decimals, bool negative) {
#if defined(QORCALC_X87_NUMBER_BITS)
  if (decimals == 0 || digits == 0) {
    X87Bits bits{};
    if (digits != 0) {
      const int shift = std::countl_zero(digits);
      bits.significand = digits << shift;
      bits.signAndExponent = static_cast<std::uint16_t>((negative ? kX87Sign : 0) | (kX87Bias + 63 - shift));
    }
    SetBits(number, bits);
    return;
  }
#endif
  if (digits == 0) {
    number = 0;
    return;
  }
  const ExtendedNumber magnitude = NumberFromDecimal(digits, decimals);
  number = negative ? -magnitude : magnitude;
}
