#include "engine/formatter.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The result line shows at most this many decimals and significant digits.
constexpr int kMaxDecimals = 9;
constexpr int kMaxSignificantDigits = 21;
static_assert(kExpansionDecimals == kMaxDecimals + 1,
              "the expansion keeps the digit that decides the rounding");
// The longest fixed-point text that fits the 80-character result buffer.
constexpr int kMaxFixedLength = 79;

// The most digits a rounded number keeps: the integer digits of the longest
// fixed-point text, and a carry. A scientific text needs only 21 of them.
constexpr int kMaxRoundedDigits = kMaxFixedLength + 1;

// Digits of a rounded number: digits[0] is the most significant.
struct Rounded {
  std::array<char, kMaxRoundedDigits + 1> digits;
  int length = 0;         // digits in `digits`
  int integerDigits = 0;  // of them, before the point (at least 1)
  bool zero = true;       // every kept digit is 0
};

// Rounds the expansion to `lastPlace` decimals (negative: to a power of ten
// left of the point) by its first dropped digit, halves away from zero. The
// digits past the last kept place are returned as '0', up to the first
// kMaxRoundedDigits; `integerDigits` counts them all.
void RoundAt(const Expansion& e, int lastPlace, Rounded& out) {
  // The expansion with at least one integer digit: "0" in front of a value
  // below one.
  const int leadingZeros = e.length < kExpansionDecimals + 1 ? kExpansionDecimals + 1 - e.length : 0;
  const int length = e.length + leadingZeros;
  const auto digit = [&](int i) { return i < leadingZeros ? '0' : e.digits[static_cast<std::size_t>(i - leadingZeros)]; };

  const int integerDigits = length - kExpansionDecimals;
  const int keep = integerDigits + lastPlace;  // digits kept, counted from the left
  out.length = integerDigits + (lastPlace > 0 ? lastPlace : 0);
  if (out.length > kMaxRoundedDigits) out.length = kMaxRoundedDigits;
  for (int i = 0; i < out.length; ++i) {
    out.digits[static_cast<std::size_t>(i + 1)] = i < keep ? digit(i) : '0';
  }
  out.digits[0] = '0';  // room for a carry
  if (keep >= 0 && digit(keep) >= '5') {
    int i = keep;  // position in out.digits of the last kept digit, shifted by one
    while (out.digits[static_cast<std::size_t>(i)] == '9') out.digits[static_cast<std::size_t>(i--)] = '0';
    ++out.digits[static_cast<std::size_t>(i)];
  }
  // Drop the carry slot when it stayed empty.
  if (out.digits[0] == '0') {
    for (int i = 0; i < out.length; ++i) out.digits[static_cast<std::size_t>(i)] = out.digits[static_cast<std::size_t>(i + 1)];
    out.integerDigits = integerDigits;
  } else {
    ++out.length;
    out.integerDigits = integerDigits + 1;
  }
  out.zero = true;
  for (int i = 0; i < out.length; ++i) {
    if (out.digits[static_cast<std::size_t>(i)] != '0') out.zero = false;
  }
}

// How many integer digits the expansion has (0 for a value below one).
int IntegerDigits(const Expansion& e) {
  return e.length > kExpansionDecimals ? e.length - kExpansionDecimals : 0;
}

// Whether the fixed-point text with `places` decimals is sure to be longer
// than the result buffer, before any rounding carry.
bool BeyondFixedText(const Expansion& e, bool negative, int places) {
  return (negative ? 1 : 0) + IntegerDigits(e) + (places > 0 ? places + 1 : 0) > kMaxFixedLength;
}

// The fixed-point layout with `places` decimals into `text`, for a value
// that is not BeyondFixedText; answers its length, which a carry may take
// past the 79 characters of the result buffer (nothing is then written past
// `text`'s end).
template <std::size_t N>
int LayOutFixed(const Expansion& e, bool negative, int places, std::array<char, N>& text) {
  const int integerDigits = IntegerDigits(e);
  const int kept = integerDigits > kMaxSignificantDigits - places ? kMaxSignificantDigits - integerDigits : places;
  Rounded r;
  RoundAt(e, kept, r);

  int length = 0;
  const auto put = [&](char c) {
    if (static_cast<std::size_t>(length) < N - 1) text[static_cast<std::size_t>(length)] = c;
    ++length;
  };
  if (negative && !r.zero) put('-');
  // Strip leading zeros of the integer part, keeping one.
  int first = 0;
  while (first < r.integerDigits - 1 && r.digits[static_cast<std::size_t>(first)] == '0') ++first;
  for (int i = first; i < r.integerDigits; ++i) put(r.digits[static_cast<std::size_t>(i)]);
  if (places > 0) {
    put('.');
    for (int i = 0; i < places; ++i) {
      const int at = r.integerDigits + i;
      put(at < r.length ? r.digits[static_cast<std::size_t>(at)] : '0');
    }
  }
  text[static_cast<std::size_t>(length < static_cast<int>(N) ? length : static_cast<int>(N) - 1)] = '\0';
  return length;
}

ResultText FromText(std::string_view text) {
  ResultText result;
  std::memcpy(result.chars.data(), text.data(), text.size());
  result.chars[text.size()] = '\0';
  result.length = static_cast<std::uint8_t>(text.size());
  return result;
}

// A value too large for fixed-point text (its integer part would need more
// than 69 digits) shows its 21 significant digits in scientific notation,
// trailing zeros removed: 2^230 shows "1.72543658669764094686e+69".
ResultText LayOutScientific(const Expansion& e, bool negative) {
  const int integerDigits = IntegerDigits(e);
  Rounded r;
  RoundAt(e, kMaxSignificantDigits - integerDigits, r);
  const int exponent = r.integerDigits - 1;

  int last = kMaxSignificantDigits - 1;  // last significant digit that is not a trailing zero
  while (last > 0 && r.digits[static_cast<std::size_t>(last)] == '0') --last;

  ResultText result;
  int length = 0;
  const auto put = [&](char c) { result.chars[static_cast<std::size_t>(length++)] = c; };
  if (negative) put('-');
  put(r.digits[0]);
  if (last > 0) {
    put('.');
    for (int i = 1; i <= last; ++i) put(r.digits[static_cast<std::size_t>(i)]);
  }
  put('e');
  put('+');
  std::array<char, 8> exponentDigits;
  const auto [end, ec] = std::to_chars(exponentDigits.data(), exponentDigits.data() + exponentDigits.size(), exponent);
  for (const char* p = exponentDigits.data(); p != end; ++p) put(*p);
  result.chars[static_cast<std::size_t>(length)] = '\0';
  result.length = static_cast<std::uint8_t>(length);
  return result;
}

// The fixed-point text with `places` decimals, or the scientific text when
// the fixed-point one would not fit the result buffer.
ResultText FromFixed(const Expansion& e, bool negative, int places) {
  if (BeyondFixedText(e, negative, places)) return LayOutScientific(e, negative);
  ResultText result;
  const int length = LayOutFixed(e, negative, places, result.chars);
  if (length > kMaxFixedLength) return LayOutScientific(e, negative);
  result.length = static_cast<std::uint8_t>(length);
  return result;
}

// What a value beyond the range of extended numbers shows, never "inf" or
// "nan".
ResultText NonFiniteText(const NumberParts& parts) {
  if (parts.kind == NumberParts::Kind::NotANumber) return FromText("Not a Number");
  return FromText(parts.negative ? "-Overflow" : "Overflow");
}

bool IsFiniteParts(const NumberParts& parts) {
  return parts.kind == NumberParts::Kind::Zero || parts.kind == NumberParts::Kind::Finite;
}

}  // namespace

ResultText FormatFixed(ExtendedNumber value, int places, DigitPath path) {
  const NumberParts parts = PartsOf(value);
  if (!IsFiniteParts(parts)) return NonFiniteText(parts);
  if (places < 0) places = 0;
  if (places > kMaxDecimals) places = kMaxDecimals;
  Expansion e;
  Expand(parts, e, path);
  return FromFixed(e, parts.negative, places);
}

ResultText FormatResult(ExtendedNumber value, DigitPath path) {
  const NumberParts parts = PartsOf(value);
  if (!IsFiniteParts(parts)) return NonFiniteText(parts);
  // A whole number below 2^64 has at most 20 digits, all of them shown and
  // no decimal: on the fast path its text is its digits.
  if (path == DigitPath::Fast && parts.kind == NumberParts::Kind::Finite && parts.exponent <= 0 &&
      parts.exponent > -64 && (parts.exponent == 0 || parts.significand << (64 + parts.exponent) == 0)) {
    ResultText shown;
    char* const first = shown.chars.data();
    char* start = first;
    if (parts.negative) *start++ = '-';
    const std::uint64_t whole = parts.exponent == 0 ? parts.significand : parts.significand >> -parts.exponent;
    char* const end = std::to_chars(start, first + shown.chars.size() - 1, whole).ptr;
    *end = '\0';
    shown.length = static_cast<std::uint8_t>(end - first);
    return shown;
  }

  Expansion e;
  Expand(parts, e, path);
  const bool negative = parts.negative;

  // The first text: nine decimals. Its last character that is neither '0' nor
  // '.' tells how many decimals the shown text keeps; the sign counts too, so
  // "-5.000000000" keeps none.
  if (BeyondFixedText(e, negative, kMaxDecimals)) return LayOutScientific(e, negative);
  ResultText shown;
  const int firstLength = LayOutFixed(e, negative, kMaxDecimals, shown.chars);
  if (firstLength > kMaxFixedLength) return LayOutScientific(e, negative);
  int point = 0, lastSignificant = 0;
  for (int i = 0; i < firstLength; ++i) {
    const char c = shown.chars[static_cast<std::size_t>(i)];
    if (c == '.') point = i;
    else if (c != '0') lastSignificant = i;
  }
  const int decimals = lastSignificant > point ? lastSignificant - point : 0;
  // Rounded to those decimals, the value gives the first text's digits up to
  // there: the nine-place rounding either left the zeros after them as they
  // were, or carried through nines into them, and rounding at the last kept
  // place sees that same nine and carries alike. So the shown text is the
  // first text without its trailing zeros (and without the point when no
  // decimal is left).
  const int length = decimals > 0 ? point + 1 + decimals : point;
  shown.chars[static_cast<std::size_t>(length)] = '\0';
  shown.length = static_cast<std::uint8_t>(length);
  return shown;
}
