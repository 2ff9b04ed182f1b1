#include "decimal_expansion.h"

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

  void MultiplySmall(std::uint64_t factor) {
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

// 5^(64 j) for every j that a number's expansion needs: the power of five
// in the power of ten that brings the largest number (below 10^4933) down to
// its leading digits is then one entry times at most 5^63. The compiler
// works the entries out; they are stored one after another, entry j in
// limbs[start[j]] to limbs[start[j + 1] - 1], least significant first, so the
// table is 56 KB of constant data, ready at start-up.
constexpr int kPowerStep = 64;
constexpr int kPowerEntries = 4933 / kPowerStep + 1;
constexpr std::uint64_t kFiveToThe27 = 7450580596923828125u;  // the largest power of five below 2^64

// Multiplies by 5^count.
void MultiplyByPowerOfFive(BigInteger& n, int count) {
  for (; count >= 27; count -= 27) n.MultiplySmall(kFiveToThe27);
  std::uint64_t last = 1;
  for (; count > 0; --count) last *= 5;
  n.MultiplySmall(last);
}

// The largest entry, 5^(64 * 77), is below 2^11442: 179 limbs.
constexpr int kMaxPowerLimbs = 179;

// Hands each entry in turn to visit(limbs, size).
template <typename Visit>
constexpr void ForEachPowerOfFiveStep(Visit visit) {
  std::array<std::uint64_t, kMaxPowerLimbs> limbs{};
  limbs[0] = 1;
  int size = 1;
  for (int j = 0; j < kPowerEntries; ++j) {
    if (j > 0) {
      for (const std::uint64_t factor : {kFiveToThe27, kFiveToThe27, std::uint64_t{9765625}}) {  // 5^(27+27+10)
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
          const Uint128 product = Uint128{limbs[static_cast<std::size_t>(i)]} * factor + carry;
          limbs[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(product);
          carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0) limbs[static_cast<std::size_t>(size++)] = carry;
      }
    }
    visit(limbs, size);
  }
}

constexpr int kPowerTableLimbs = [] {
  int total = 0;
  ForEachPowerOfFiveStep([&](const auto&, int size) { total += size; });
  return total;
}();

struct PowerTable {
  std::array<std::uint64_t, kPowerTableLimbs> limbs{};
  std::array<int, kPowerEntries + 1> start{};
};

constexpr PowerTable kPowersOfFive = [] {
  PowerTable table;
  int at = 0, j = 0;
  ForEachPowerOfFiveStep([&](const auto& limbs, int size) {
    table.start[static_cast<std::size_t>(j++)] = at;
    for (int i = 0; i < size; ++i) table.limbs[static_cast<std::size_t>(at++)] = limbs[static_cast<std::size_t>(i)];
  });
  table.start[kPowerEntries] = at;
  return table;
}();

// 5^(64 j) into n.
void SetPowerOfFiveStep(int j, BigInteger& n) {
  const int first = kPowersOfFive.start[static_cast<std::size_t>(j)];
  n.size = kPowersOfFive.start[static_cast<std::size_t>(j + 1)] - first;
  std::copy_n(kPowersOfFive.limbs.begin() + first, n.size, n.limbs.begin());
}

// Larger values are whole numbers N = m * 2^e, at least 2^94. Their leading
// digits are floor(N / 10^s) = floor(m * 2^(e - s) / 5^s) for an s that
// leaves 23 to 25 of them, by one exact division; an estimate of the
// number's logarithm only chooses s. (N has about 3.3 s bits, so e > s.)
void ExpandLarge(std::uint64_t mantissa, int exponent, Expansion& out) {
  // floor(log10 N) is within one of the estimate's floor.
  const double log10 = (std::log2(static_cast<double>(mantissa)) + exponent) * 0.30102999566398120;
  const int s = static_cast<int>(log10) - 23;

  BigInteger n;
  n.limbs[0] = mantissa;
  n.size = 1;
  BigInteger power;
  SetPowerOfFiveStep(s / kPowerStep, power);
  MultiplyByPowerOfFive(power, s % kPowerStep);

  Uint128 leading = 0;
  if (power.size == 1) {
    n.ShiftLeft(exponent - s);
    n.DivideSmall(power.limbs[0]);
    for (int i = n.size - 1; i >= 0; --i) leading = (leading << 64) | n.limbs[static_cast<std::size_t>(i)];
  } else {
    // Both scaled so that the divisor's top bit is set, in the one shift
    // that n needs anyway.
    const int scale = std::countl_zero(power.limbs[static_cast<std::size_t>(power.size - 1)]);
    power.ShiftLeft(scale);
    n.ShiftLeft(exponent - s + scale);
    leading = DivideLarge(n, power);
  }
  std::array<char, kMaxUint128Digits> text;
  const int count = WriteDigits(leading, text);
  for (int i = 0; i < kExpansionLeadingDigits; ++i) out.digits[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i)];
  // The digits of N, and the ten decimals of N * 10^10.
  out.length = s + count + kExpansionDecimals;
}

}  // namespace

void Expand(const NumberParts& parts, Expansion& out) {
  out.length = 0;
  if (parts.kind != NumberParts::Kind::Finite) return;
  const std::uint64_t mantissa = parts.significand;
  const int exponent = parts.exponent;  // magnitude = mantissa * 2^exponent, exactly
  if (exponent > kLargestShortExponent) {
    ExpandLarge(mantissa, exponent, out);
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
