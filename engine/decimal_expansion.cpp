#include "decimal_expansion.h"

#include <cstddef>
#include <cstdint>

namespace {

// A finite number is m * 2^e with a 64-bit integer m, so |value| * 10^10
// is an exact binary fraction whose integer part holds every digit up to the
// tenth decimal. That integer is built in a small fixed-size big integer and
// written out in decimal.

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

  // Drops the lowest `bits` bits (a division by 2^bits that rounds down).
  void ShiftRight(int bits) {
    const int whole = bits / 32, part = bits % 32;
    if (whole >= size) {
      size = 0;
      return;
    }
    for (int i = 0; i + whole < size; ++i) {
      limbs[static_cast<std::size_t>(i)] = limbs[static_cast<std::size_t>(i + whole)];
    }
    size -= whole;
    if (part != 0) {
      for (int i = 0; i < size; ++i) {
        const std::uint32_t high = i + 1 < size ? limbs[static_cast<std::size_t>(i + 1)] : 0;
        auto& limb = limbs[static_cast<std::size_t>(i)];
        limb = (limb >> part) | (high << (32 - part));
      }
    }
    Trim();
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

}  // namespace

void Expand(const NumberParts& parts, Expansion& out) {
  out.length = 0;
  if (parts.kind != NumberParts::Kind::Finite) return;
  const std::uint64_t mantissa = parts.significand;
  const int exponent = parts.exponent;  // magnitude = mantissa * 2^exponent, exactly

  BigInteger n;
  n.limbs[0] = static_cast<std::uint32_t>(mantissa);
  n.limbs[1] = static_cast<std::uint32_t>(mantissa >> 32);
  n.size = 2;
  n.Trim();
  n.MultiplySmall(100000);
  n.MultiplySmall(100000);
  if (exponent > 0) n.ShiftLeft(exponent);
  if (exponent < 0) n.ShiftRight(-exponent);

  // Nine digits at a time, from the least significant end.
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
  for (int i = 0; i < count; ++i) {
    out.digits[static_cast<std::size_t>(i)] = reversed[static_cast<std::size_t>(count - 1 - i)];
  }
  out.length = count;
}
