#include "engine/number.h"

#if defined(QORCALC_PORTABLE_NUMBERS)

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

ExtendedNumber NumberFromText(std::string_view text) {
  UseExtendedRange();
  // MPFR reads a zero-terminated text.
  std::array<char, kMaxNumberTextLength + 1> terminated{};
  Access r;
  if (text.size() > kMaxNumberTextLength) {
    mpfr_set_nan(r.value);
    return r.Rounded(0);
  }
  std::memcpy(terminated.data(), text.data(), text.size());
  return r.Rounded(mpfr_strtofr(r.value, terminated.data(), nullptr, 10, MPFR_RNDN));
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
