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

// Room for the largest number (below 2^16384) times 10^10, in 32-bit limbs.
constexpr int kLimbs = (16384 + 64 + 34) / 32 + 1;
struct BigInteger {
  std::array<std::uint32_t, kLimbs> limbs;  // least significant first
  int size = 0;                             // limbs in use; no leading zero limb

  void Trim() {
    while (size > 0 && limbs[static_cast<std::size_t>(size - 1)] == 0) --size;
  }

  void MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      auto& limb = limbs[static_cast<std::size_t>(i)];
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs[static_cast<std::size_t>(size++)] = static_cast<std::uint32_t>(carry);
  }

  void ShiftLeft(int bits) {
    const int whole = bits / 32, part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (int i = 0; i < size; ++i) {
        auto& limb = limbs[static_cast<std::size_t>(i)];
        const std::uint32_t next = limb >> (32 - part);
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
  std::uint32_t DivideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = size - 1; i >= 0; --i) {
      auto& limb = limbs[static_cast<std::size_t>(i)];
      const std::uint64_t current = (remainder << 32) | limb;
      limb = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
  }
};

// The decimal digits of n, most significant first, into `text`; answers how
// many ("" for 0).
__extension__ typedef unsigned __int128 Uint128;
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
// Both are used up: u becomes the remainder (scaled), v the divisor scaled.
Uint128 DivideLarge(BigInteger& un, BigInteger& vn) {
  const int n = vn.size, m = un.size;
  if (m < n) return 0;
  const int shift = std::countl_zero(vn.limbs[static_cast<std::size_t>(n - 1)]);
  vn.ShiftLeft(shift);
  un.limbs[static_cast<std::size_t>(m)] = 0;
  un.ShiftLeft(shift);  // un keeps m or m + 1 limbs; the top one is read as 0 when absent
  if (un.size == m) un.limbs[static_cast<std::size_t>(m)] = 0;
  const auto limb = [](const BigInteger& b, int i) { return std::uint64_t{b.limbs[static_cast<std::size_t>(i)]}; };
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;

  Uint128 quotient = 0;
  for (int j = m - n; j >= 0; --j) {
    const std::uint64_t top = (limb(un, j + n) << 32) | limb(un, j + n - 1);
    std::uint64_t qhat = top / limb(vn, n - 1);
    std::uint64_t rhat = top - qhat * limb(vn, n - 1);
    while (qhat >= kBase || qhat * limb(vn, n - 2) > ((rhat << 32) | limb(un, j + n - 2))) {
      --qhat;
      rhat += limb(vn, n - 1);
      if (rhat >= kBase) break;
    }
    // un[j .. j+n] -= qhat * vn, and back by one vn if that went below zero.
    std::int64_t borrow = 0;
    for (int i = 0; i < n; ++i) {
      const std::uint64_t product = qhat * limb(vn, i);
      const std::int64_t t = static_cast<std::int64_t>(limb(un, i + j)) - borrow - static_cast<std::int64_t>(product & 0xFFFFFFFFu);
      un.limbs[static_cast<std::size_t>(i + j)] = static_cast<std::uint32_t>(t);
      borrow = static_cast<std::int64_t>(product >> 32) - (t >> 32);
    }
    const std::int64_t t = static_cast<std::int64_t>(limb(un, j + n)) - borrow;
    un.limbs[static_cast<std::size_t>(j + n)] = static_cast<std::uint32_t>(t);
    if (t < 0) {
      --qhat;
      std::uint64_t carry = 0;
      for (int i = 0; i < n; ++i) {
        const std::uint64_t sum = limb(un, i + j) + limb(vn, i) + carry;
        un.limbs[static_cast<std::size_t>(i + j)] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
      }
      un.limbs[static_cast<std::size_t>(j + n)] += static_cast<std::uint32_t>(carry);
    }
    quotient = (quotient << 32) | qhat;
  }
  return quotient;
}

// 5^(64 j) for every j that a number's expansion needs, made once: the
// power of five in the power of ten that brings the largest number (below
// 10^4933) down to its leading digits is then one entry times at most 5^63.
constexpr int kPowerStep = 64;
constexpr int kPowerEntries = 4933 / kPowerStep + 1;
constexpr std::uint32_t kFiveToThe13 = 1220703125;  // the largest power of five below 2^32

// Multiplies by 5^count.
void MultiplyByPowerOfFive(BigInteger& n, int count) {
  for (; count >= 13; count -= 13) n.MultiplySmall(kFiveToThe13);
  std::uint32_t last = 1;
  for (; count > 0; --count) last *= 5;
  n.MultiplySmall(last);
}

const BigInteger& PowerOfFiveStep(int j) {
  static const std::array<BigInteger, kPowerEntries>* const table = [] {
    static std::array<BigInteger, kPowerEntries> powers;
    powers[0].limbs[0] = 1;
    powers[0].size = 1;
    for (int k = 1; k < kPowerEntries; ++k) {
      powers[static_cast<std::size_t>(k)] = powers[static_cast<std::size_t>(k - 1)];
      MultiplyByPowerOfFive(powers[static_cast<std::size_t>(k)], kPowerStep);
    }
    return &powers;
  }();
  return (*table)[static_cast<std::size_t>(j)];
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
  n.limbs[0] = static_cast<std::uint32_t>(mantissa);
  n.limbs[1] = static_cast<std::uint32_t>(mantissa >> 32);
  n.size = 2;
  n.ShiftLeft(exponent - s);
  const BigInteger& step = PowerOfFiveStep(s / kPowerStep);
  BigInteger power;
  std::copy_n(step.limbs.begin(), step.size, power.limbs.begin());
  power.size = step.size;
  MultiplyByPowerOfFive(power, s % kPowerStep);

  Uint128 leading = 0;
  if (power.size == 1) {
    n.DivideSmall(power.limbs[0]);
    for (int i = n.size - 1; i >= 0; --i) leading = (leading << 32) | n.limbs[static_cast<std::size_t>(i)];
  } else {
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
