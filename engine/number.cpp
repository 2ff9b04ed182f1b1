#include "engine/number.h"

// The two implementations of the calculator's number: long double, read
// from its x87 bits where it is the x87's format, and GNU MPFR held to that
// format; then what both share, the value of a number text.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if !defined(QORCALC_PORTABLE_NUMBERS)

#if defined(__x86_64__) || defined(__i386__)
#define QORCALC_X87_NUMBER_BITS 1

namespace {

// The x87's bits of a number: a 64-bit significand with its integer bit
// explicit, then the sign and a 15-bit exponent biased by 16383; the value
// is significand * 2^(exponent - 16383 - 63).
struct X87Bits {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
};
constexpr int kX87Bias = 16383;
constexpr std::uint16_t kX87Sign = 0x8000;

X87Bits BitsOf(const ExtendedNumber& value) {
  X87Bits bits{};
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(&value);
  std::memcpy(&bits.significand, bytes, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, bytes + sizeof bits.significand, sizeof bits.signAndExponent);
  return bits;
}

// Writes the bits in place: two plain stores, not a trip through the x87.
void SetBits(ExtendedNumber& value, const X87Bits& bits) {
  unsigned char* const bytes = reinterpret_cast<unsigned char*>(&value);
  std::memcpy(bytes, &bits.significand, sizeof bits.significand);
  std::memcpy(bytes + sizeof bits.significand, &bits.signAndExponent, sizeof bits.signAndExponent);
}

}  // namespace
#endif

NumberParts PartsOf(ExtendedNumber value) {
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

#include <gmp.h>
#include <mpfr.h>

namespace {

// The extended format in MPFR's terms: 64 bits of precision; a significand
// in [1/2, 1), so the largest finite value, below 2^16384, has the exponent
// 16384, and the smallest subnormal, 2^-16445, the exponent -16444.
constexpr mpfr_prec_t kPrecision = 64;
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;

constexpr int kLimbs = (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
static_assert(kLimbs * GMP_NUMB_BITS == kPrecision, "the significand fills whole limbs");

// MPFR's exponent range is a setting of each thread: it is set once in a
// thread, before the thread's first operation.
void UseExtendedRange() {
  static thread_local const bool set = [] {
    mpfr_set_emin(kMinExponent);
    mpfr_set_emax(kMaxExponent);
    return true;
  }();
  (void)set;
}

}  // namespace

// An MPFR variable over its own limbs: no allocation, and the number is
// read in and written back by value.
struct ExtendedNumber::Access {
  std::array<mp_limb_t, kLimbs> limbs{};
  mpfr_t value;

  Access(const Access&) = delete;
  Access& operator=(const Access&) = delete;

  Access() {
    mpfr_custom_init(limbs.data(), kPrecision);
    mpfr_custom_init_set(value, MPFR_ZERO_KIND, 0, kPrecision, limbs.data());
  }

  explicit Access(const ExtendedNumber& number) {
    int kind = MPFR_ZERO_KIND;
    switch (number.kind_) {
      case NumberParts::Kind::Zero: kind = MPFR_ZERO_KIND; break;
      case NumberParts::Kind::Finite: kind = MPFR_REGULAR_KIND; break;
      case NumberParts::Kind::Infinite: kind = MPFR_INF_KIND; break;
      case NumberParts::Kind::NotANumber: kind = MPFR_NAN_KIND; break;
    }
    if (number.negative_) kind = -kind;
    for (int i = 0; i < kLimbs; ++i) {
      limbs[static_cast<std::size_t>(i)] = static_cast<mp_limb_t>(number.significand_ >> (i * GMP_NUMB_BITS));
    }
    mpfr_custom_init(limbs.data(), kPrecision);
    mpfr_custom_init_set(value, kind, number.exponent_, kPrecision, limbs.data());
  }

  // The variable rounded to the extended format: its exponent range first,
  // then the precision that a subnormal has left, each time rounded to
  // nearest from the exact result that `ternary` describes.
  ExtendedNumber Rounded(int ternary) {
    ternary = mpfr_check_range(value, ternary, MPFR_RNDN);
    mpfr_subnormalize(value, ternary, MPFR_RNDN);
    ExtendedNumber number;
    const int kind = mpfr_custom_get_kind(value);
    number.negative_ = kind < 0;
    switch (kind < 0 ? -kind : kind) {
      case MPFR_REGULAR_KIND: {
        number.kind_ = NumberParts::Kind::Finite;
        number.exponent_ = static_cast<std::int32_t>(mpfr_custom_get_exp(value));
        std::uint64_t significand = 0;
        for (int i = 0; i < kLimbs; ++i) {
          significand |= static_cast<std::uint64_t>(limbs[static_cast<std::size_t>(i)]) << (i * GMP_NUMB_BITS);
        }
        number.significand_ = significand;
        break;
      }
      case MPFR_INF_KIND: number.kind_ = NumberParts::Kind::Infinite; break;
      case MPFR_NAN_KIND: number.kind_ = NumberParts::Kind::NotANumber; break;
      default: number.kind_ = NumberParts::Kind::Zero; break;
    }
    return number;
  }
};

using Access = ExtendedNumber::Access;

ExtendedNumber::ExtendedNumber(int value) {
  UseExtendedRange();
  Access r;
  *this = r.Rounded(mpfr_set_si(r.value, value, MPFR_RNDN));
}

ExtendedNumber::ExtendedNumber(double value) {
  UseExtendedRange();
  Access r;
  *this = r.Rounded(mpfr_set_d(r.value, value, MPFR_RNDN));
}

ExtendedNumber::ExtendedNumber(std::uint64_t value) {
  UseExtendedRange();
  Access r;
  *this = r.Rounded(mpfr_set_uj(r.value, value, MPFR_RNDN));
}

ExtendedNumber operator+(const ExtendedNumber& a, const ExtendedNumber& b) {
  UseExtendedRange();
  Access r, x(a), y(b);
  return r.Rounded(mpfr_add(r.value, x.value, y.value, MPFR_RNDN));
}

ExtendedNumber operator-(const ExtendedNumber& a, const ExtendedNumber& b) {
  UseExtendedRange();
  Access r, x(a), y(b);
  return r.Rounded(mpfr_sub(r.value, x.value, y.value, MPFR_RNDN));
}

ExtendedNumber operator*(const ExtendedNumber& a, const ExtendedNumber& b) {
  UseExtendedRange();
  Access r, x(a), y(b);
  return r.Rounded(mpfr_mul(r.value, x.value, y.value, MPFR_RNDN));
}

ExtendedNumber operator/(const ExtendedNumber& a, const ExtendedNumber& b) {
  UseExtendedRange();
  Access r, x(a), y(b);
  return r.Rounded(mpfr_div(r.value, x.value, y.value, MPFR_RNDN));
}

ExtendedNumber operator-(const ExtendedNumber& a) {
  UseExtendedRange();
  Access r, x(a);
  return r.Rounded(mpfr_neg(r.value, x.value, MPFR_RNDN));
}

bool operator==(const ExtendedNumber& a, const ExtendedNumber& b) {
  Access x(a), y(b);
  return mpfr_equal_p(x.value, y.value) != 0;
}

bool operator<(const ExtendedNumber& a, const ExtendedNumber& b) {
  Access x(a), y(b);
  return mpfr_less_p(x.value, y.value) != 0;
}

bool operator>(const ExtendedNumber& a, const ExtendedNumber& b) {
  Access x(a), y(b);
  return mpfr_greater_p(x.value, y.value) != 0;
}

bool IsFinite(const ExtendedNumber& value) {
  return value.kind_ == NumberParts::Kind::Zero || value.kind_ == NumberParts::Kind::Finite;
}

NumberParts PartsOf(const ExtendedNumber& value) {
  NumberParts parts;
  parts.kind = value.kind_;
  parts.negative = value.negative_;
  if (value.kind_ == NumberParts::Kind::Finite) {
    parts.significand = value.significand_;
    parts.exponent = value.exponent_ - static_cast<int>(kPrecision);
  }
  return parts;
}

#endif

namespace {

// The number nearest to digits * 10^-decimals, for decimals from 0 to 18: the
// value of a decimal text of up to 19 characters. The digits (below 2^64) and
// 10^decimals (at most 10^18) are both held exactly, so the one division
// rounds once, to the nearest number.
ExtendedNumber NumberFromDecimal(std::uint64_t digits, int decimals) {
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

}  // namespace

// Where the number is the x87's format, a whole number, which is exact, is
// put together from its bits with two plain stores, which costs less than a
// round trip through the x87's registers.
void SetNumberFromDecimal(ExtendedNumber& number, std::uint64_t digits, int decimals, bool negative) {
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
