#include "decimal_expansion.h"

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

// Decimal digits of the largest number (below 2^16384, 4933 integer digits)
// times 10^10, at most.
constexpr int kMaxExpansionDigits = 4933 + kExpansionDecimals + 9;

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

// Larger values: every digit of the big integer, of which the first are kept.
void ExpandLarge(std::uint64_t mantissa, int exponent, Expansion& out) {
  BigInteger n;
  n.limbs[0] = static_cast<std::uint32_t>(mantissa);
  n.limbs[1] = static_cast<std::uint32_t>(mantissa >> 32);
  n.size = 2;
  n.Trim();
  n.MultiplySmall(100000);
  n.MultiplySmall(100000);
  n.ShiftLeft(exponent);

  // Nine digits at a time, from the least significant end; the last chunk
  // of up to nine digits is the most significant.
  std::array<char, kMaxExpansionDigits> reversed;
  int count = 0;
  while (n.size > 0) {
    std::uint32_t chunk = n.DivideSmall(1000000000);
    const bool last = n.size == 0;
    for (int i = 0; i < 9 && (!last || chunk != 0); ++i) {
      reversed[static_cast<std::size_t>(count++)] = static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  }
  const int kept = count < kExpansionLeadingDigits ? count : kExpansionLeadingDigits;
  for (int i = 0; i < kept; ++i) out.digits[static_cast<std::size_t>(i)] = reversed[static_cast<std::size_t>(count - 1 - i)];
  out.length = count;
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
