#include "engine/decimal_expansion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// A finite number is m * 2^e with a 64-bit integer m, so |value| * 10^10
// is an exact binary fraction whose integer part holds every digit up to the
// tenth decimal. Below 2^94 that integer is one of 128 bits; above, it is
// built in a small fixed-size big integer. Either is written out in decimal.

__extension__ typedef unsigned __int128 Uint128;
__extension__ typedef __int128 Int128;

// Room for the largest number (below 2^16384) times 10^10, in 64-bit limbs,
// and the one limb more that the long division uses.
constexpr int kLimbs = (16384 + 64 + 34) / 64 + 2;
struct BigInteger {
  std::array<std::uint64_t, kLimbs> limbs;  // least significant first
  int size = 0;                             // limbs in use; no leading zero limb

  void Trim() {
    while (size > 0 && limbs[static_cast<std::size_t>(size - 1)] == 0) --size;
  }

  constexpr void MultiplySmall(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      auto& limb = limbs[static_cast<std::size_t>(i)];
      const Uint128 product = Uint128{limb} * factor + carry;
      limb = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) limbs[static_cast<std::size_t>(size++)] = carry;
  }

  void ShiftLeft(int bits) {
    const int whole = bits / 64, part = bits % 64;
    if (part != 0) {
      std::uint64_t carry = 0;
      for (int i = 0; i < size; ++i) {
        auto& limb = limbs[static_cast<std::size_t>(i)];
        const std::uint64_t next = limb >> (64 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs[static_cast<std::size_t>(size++)] = carry;
    }
    if (whole != 0 && size != 0) {
      for (int i = size - 1; i >= 0; --i) {
        limbs[static_cast<std::size_t>(i + whole)] = limbs[static_cast<std::size_t>(i)];
      }
      for (int i = 0; i < whole; ++i) limbs[static_cast<std::size_t>(i)] = 0;
      size += whole;
    }
  }

  // Divides by `divisor` and returns the remainder.
  std::uint64_t DivideSmall(std::uint64_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = size - 1; i >= 0; --i) {
      auto& limb = limbs[static_cast<std::size_t>(i)];
      const Uint128 current = (Uint128{remainder} << 64) | limb;
      limb = static_cast<std::uint64_t>(current / divisor);
      remainder = static_cast<std::uint64_t>(current % divisor);
    }
    Trim();
    return remainder;
  }
};

// The decimal digits of n, most significant first, into `text`; answers how
// many ("" for 0).
constexpr int kMaxUint128Digits = 39;
int WriteDigits(Uint128 n, std::array<char, kMaxUint128Digits>& text) {
  constexpr std::uint64_t kTenToThe19 = 10000000000000000000u;
  std::array<char, kMaxUint128Digits> reversed;
  int count = 0;
  // Nineteen digits at a time while n needs more than 64 bits, then the rest.
  while (n > UINT64_MAX) {
    const Uint128 quotient = n / kTenToThe19;
    auto chunk = static_cast<std::uint64_t>(n - quotient * kTenToThe19);
    for (int i = 0; i < 19; ++i) {
      reversed[static_cast<std::size_t>(count++)] = static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
    n = quotient;
  }
  for (auto rest = static_cast<std::uint64_t>(n); rest != 0; rest /= 10) {
    reversed[static_cast<std::size_t>(count++)] = static_cast<char>('0' + rest % 10);
  }
  for (int i = 0; i < count; ++i) text[static_cast<std::size_t>(i)] = reversed[static_cast<std::size_t>(count - 1 - i)];
  return count;
}

// Below 2^94 the expansion, under 2^64 * 2^30 * 10^10 < 2^128, is one 128-bit
// integer: the significand times 10^10, shifted by the exponent. Every
// result of ordinary size is expanded so.
constexpr int kLargestShortExponent = 30;

// floor(u / v) for a divisor of at least two limbs and a quotient below
// 2^128: long division a limb at a time (Knuth's algorithm D), each quotient
// limb estimated from the top limbs and corrected on the exact remainder.
// The divisor comes with the highest bit of its top limb set (both scaled
// by the same power of two, which leaves the quotient as it is); u becomes
// the remainder.
Uint128 DivideLarge(BigInteger& un, const BigInteger& vn) {
  const int n = vn.size;
  int m = un.size;
  if (m < n) return 0;
  // The first step reads the limb above u's top limb. When the top limb is
  // below the divisor's, the quotient's top limb is 0: the top limb itself
  // is that limb, and the step is left out.
  if (un.limbs[static_cast<std::size_t>(m - 1)] < vn.limbs[static_cast<std::size_t>(n - 1)]) {
    --m;
  } else {
    un.limbs[static_cast<std::size_t>(m)] = 0;
  }
  const auto limb = [](const BigInteger& b, int i) { return b.limbs[static_cast<std::size_t>(i)]; };
  constexpr Uint128 kBase = Uint128{1} << 64;

  Uint128 quotient = 0;
  for (int j = m - n; j >= 0; --j) {
    const Uint128 top = (Uint128{limb(un, j + n)} << 64) | limb(un, j + n - 1);
    Uint128 qhat = top / limb(vn, n - 1);
    Uint128 rhat = top - qhat * limb(vn, n - 1);
    while (qhat >= kBase || qhat * limb(vn, n - 2) > ((rhat << 64) | limb(un, j + n - 2))) {
      --qhat;
      rhat += limb(vn, n - 1);
      if (rhat >= kBase) break;
    }
    // un[j .. j+n] -= qhat * vn, and back by one vn if that went below zero.
    Int128 borrow = 0;
    for (int i = 0; i < n; ++i) {
      const Uint128 product = qhat * limb(vn, i);
      const Int128 t = Int128{limb(un, i + j)} - borrow - static_cast<Int128>(static_cast<std::uint64_t>(product));
      un.limbs[static_cast<std::size_t>(i + j)] = static_cast<std::uint64_t>(t);
      borrow = static_cast<Int128>(product >> 64) - (t >> 64);
    }
    const Int128 t = Int128{limb(un, j + n)} - borrow;
    un.limbs[static_cast<std::size_t>(j + n)] = static_cast<std::uint64_t>(t);
    if (t < 0) {
      --qhat;
      std::uint64_t carry = 0;
      for (int i = 0; i < n; ++i) {
        const Uint128 sum = Uint128{limb(un, i + j)} + limb(vn, i) + carry;
        un.limbs[static_cast<std::size_t>(i + j)] = static_cast<std::uint64_t>(sum);
        carry = static_cast<std::uint64_t>(sum >> 64);
      }
      un.limbs[static_cast<std::size_t>(j + n)] += carry;
    }
    quotient = (quotient << 64) | qhat;
  }
  return quotient;
}

// The power of five in the power of ten that brings a large number down to
// its leading digits is 5^s = 5^(64 j) * 5^rest, rest below 64, with j up to
// 77 (the largest number is below 10^4933).
constexpr int kPowerStep = 64;
constexpr int kPowerEntries = 4933 / kPowerStep + 1;
constexpr std::uint64_t kFiveToThe27 = 7450580596923828125u;  // the largest power of five below 2^64

// Multiplies by 5^count.
constexpr void MultiplyByPowerOfFive(BigInteger& n, int count) {
  for (; count >= 27; count -= 27) n.MultiplySmall(kFiveToThe27);
  std::uint64_t last = 1;
  for (; count > 0; --count) last *= 5;
  n.MultiplySmall(last);
}

// The leading limbs of 5^(64 j) for every j, worked out by the compiler:
// all of a power of at most four limbs, else its top four, which is all
// that the quotient needs (below). 2.5 KB of constant data.
constexpr int kTopLimbs = 4;
struct LeadingLimbs {
  std::array<std::uint64_t, kTopLimbs> limbs;  // least significant first
  int size;                                    // of the whole power, in limbs
};

constexpr std::array<LeadingLimbs, kPowerEntries> kPowersOfFive = [] {
  std::array<LeadingLimbs, kPowerEntries> table{};
  BigInteger power{};
  power.limbs[0] = 1;
  power.size = 1;
  for (std::size_t j = 0; j < table.size(); ++j) {
    if (j > 0) MultiplyByPowerOfFive(power, kPowerStep);
    table[j].size = power.size;
    const int first = power.size > kTopLimbs ? power.size - kTopLimbs : 0;
    for (int i = first; i < power.size; ++i) {
      table[j].limbs[static_cast<std::size_t>(i - first)] = power.limbs[static_cast<std::size_t>(i)];
    }
  }
  return table;
}();

// 5^s exactly into n: from the table where it holds all of 5^(64 j), else
// worked out limb by limb, which takes some microseconds.
void SetPowerOfFive(int s, BigInteger& n) {
  const LeadingLimbs& entry = kPowersOfFive[static_cast<std::size_t>(s / kPowerStep)];
  if (entry.size <= kTopLimbs) {
    std::copy_n(entry.limbs.begin(), entry.size, n.limbs.begin());
    n.size = entry.size;
    MultiplyByPowerOfFive(n, s % kPowerStep);
  } else {
    n.limbs[0] = 1;
    n.size = 1;
    MultiplyByPowerOfFive(n, s);
  }
}

// floor(m * 2^shift / divisor) for a divisor of at least two limbs and a
// quotient below 2^128; the divisor is scaled on the way.
Uint128 DivideShifted(std::uint64_t mantissa, int shift, BigInteger& divisor) {
  // Both scaled so that the divisor's top bit is set, in the one shift that
  // the dividend needs anyway.
  const int scale = std::countl_zero(divisor.limbs[static_cast<std::size_t>(divisor.size - 1)]);
  divisor.ShiftLeft(scale);
  BigInteger n;
  n.limbs[0] = mantissa;
  n.size = 1;
  n.ShiftLeft(shift + scale);
  return DivideLarge(n, divisor);
}

// The fast path: floor(m * 2^shift / 5^s), s = 64 j + rest, from the top
// limbs of 5^(64 j) alone where they settle it, which is nearly always. With
// B = 2^64 and 5^(64 j) = T * B^k + L, T its top four limbs and 0 <= L < B^k,
// 5^s lies in [T * F * B^k, (T + 1) * F * B^k) for F = 5^rest. The dividend is a whole
// multiple of B^k here, D * B^k, so the quotient lies between D / ((T + 1) * F)
// and D / (T * F), rounded down: where these two agree, that is the quotient.
// They differ only when a whole number falls between two values about
// 2^-100 apart.
bool LeadingDigitsFromBounds(std::uint64_t mantissa, int shift, int s, Uint128& quotient) {
  const LeadingLimbs& entry = kPowersOfFive[static_cast<std::size_t>(s / kPowerStep)];
  const int dropped = entry.size - kTopLimbs;
  const int dividendShift = shift - 64 * dropped;
  if (dropped < 1 || dividendShift < 0) return false;
  Uint128 bounds[2];
  for (int upper = 0; upper < 2; ++upper) {
    BigInteger divisor;  // T * F, or (T + 1) * F
    std::copy_n(entry.limbs.begin(), kTopLimbs, divisor.limbs.begin());
    divisor.size = kTopLimbs;
    if (upper == 1) {
      int i = 0;
      while (i < divisor.size && ++divisor.limbs[static_cast<std::size_t>(i)] == 0) ++i;
      if (i == divisor.size) divisor.limbs[static_cast<std::size_t>(divisor.size++)] = 1;
    }
    MultiplyByPowerOfFive(divisor, s % kPowerStep);
    bounds[upper] = DivideShifted(mantissa, dividendShift, divisor);
  }
  if (bounds[0] != bounds[1]) return false;
  quotient = bounds[0];
  return true;
}

// The exact path: floor(m * 2^shift / 5^s) by one exact division by the
// whole of 5^s.
Uint128 LeadingDigitsExactly(std::uint64_t mantissa, int shift, int s) {
  BigInteger power;
  SetPowerOfFive(s, power);
  if (power.size > 1) return DivideShifted(mantissa, shift, power);
  BigInteger n;
  n.limbs[0] = mantissa;
  n.size = 1;
  n.ShiftLeft(shift);
  n.DivideSmall(power.limbs[0]);
  Uint128 leading = 0;
  for (int i = n.size - 1; i >= 0; --i) leading = (leading << 64) | n.limbs[static_cast<std::size_t>(i)];
  return leading;
}

// Larger values are whole numbers N = m * 2^e, at least 2^94. Their leading
// digits are floor(N / 10^s) = floor(m * 2^(e - s) / 5^s) for an s that
// leaves 23 to 25 of them: from the bounds of 5^s where they settle it,
// else by the exact division; an estimate of the number's logarithm only
// chooses s. (N has about 3.3 s bits, so e > s.)
void ExpandLarge(std::uint64_t mantissa, int exponent, DigitPath path, Expansion& out) {
  // floor(log10 N) is within one of the estimate's floor.
  const double log10 = (std::log2(static_cast<double>(mantissa)) + exponent) * 0.30102999566398120;
  const int s = static_cast<int>(log10) - 23;

  Uint128 leading = 0;
  if (path == DigitPath::Exact || !LeadingDigitsFromBounds(mantissa, exponent - s, s, leading)) {
    leading = LeadingDigitsExactly(mantissa, exponent - s, s);
  }
  std::array<char, kMaxUint128Digits> text;
  const int count = WriteDigits(leading, text);
  for (int i = 0; i < kExpansionLeadingDigits; ++i) out.digits[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i)];
  // The digits of N, and the ten decimals of N * 10^10.
  out.length = s + count + kExpansionDecimals;
}

}  // namespace

void Expand(const NumberParts& parts, Expansion& out, DigitPath path) {
  out.length = 0;
  if (parts.kind != NumberParts::Kind::Finite) return;
  const std::uint64_t mantissa = parts.significand;
  const int exponent = parts.exponent;  // magnitude = mantissa * 2^exponent, exactly
  if (exponent > kLargestShortExponent) {
    ExpandLarge(mantissa, exponent, path, out);
    return;
  }
  Uint128 n = static_cast<Uint128>(mantissa) * 10000000000u;
  if (exponent >= 0) {
    n <<= exponent;
  } else {
    n = -exponent < 128 ? n >> -exponent : 0;
  }
  std::array<char, kMaxUint128Digits> text;
  const int count = WriteDigits(n, text);
  const int kept = count < kExpansionLeadingDigits ? count : kExpansionLeadingDigits;
  for (int i = 0; i < kept; ++i) out.digits[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i)];
  out.length = count;
}
