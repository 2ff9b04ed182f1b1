// What the result line shows for a value: nine decimals at most, trailing
// zeros removed, 21 significant digits, halves away from zero, no "-0".
// Every text is checked on both paths of the digits: the fast one, and the
// exact expansion that the fast one falls back on.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/formatter.h"
#include "test_values.h"

namespace {

// The name only labels a failure and is never compared, so it can hold an expression such as "1/3"
// or a remark on the row.
struct Case {
  const char* name;
  ExtendedNumber value;
  const char* shown;
};

// Both loops over paths read this array, so each row must give the same text on either path. A
// further path would be tested only once it is listed here, and NameOf would call it "exact path"
// until it gets a name of its own.
constexpr DigitPath kPaths[] = {DigitPath::Fast, DigitPath::Exact};

const char* NameOf(DigitPath path) { return path == DigitPath::Fast ? "fast path" : "exact path"; }

void ExpectShown(const std::vector<Case>& cases) {
  for (const DigitPath path : kPaths) {
    for (const Case& c : cases) {
      const ResultText text = FormatResult(c.value, path);
      EXPECT_EQ(text.view(), c.shown) << c.name << ", " << NameOf(path);
      // view() carries its own length, while a string built from c_str() ends at the first zero
      // byte, so this second comparison notices a terminator that is absent or misplaced.
      EXPECT_EQ(std::string(text.c_str()), c.shown) << c.name << ", " << NameOf(path) << ": the text is zero-terminated";
    }
  }
}

// The last two rows show the number's own precision as well as the digit limit. Near 10^15
// extended numbers lie 2^-14 apart, so 0.123456789 is held as 2023/16384 = 0.123474...; 16 integer
// digits leave five decimals of the 21 digits, hence .12347 and not .12346.
TEST(Formatter, WorkedExamples) {
  ExpectShown({
      {"0", 0, "0"},
      {"5", 5, "5"},
      {"100", 100, "100"},
      {"0.1", Decimal("0.1"), "0.1"},
      {"-2.5", -2.5, "-2.5"},
      {"1/3", ExtendedNumber(1) / 3, "0.333333333"},
      {"2/3", ExtendedNumber(2) / 3, "0.666666667"},
      {"123456789.987654321", Decimal("123456789.987654321"), "123456789.987654321"},
      {"10^12 + 1/3", ExtendedNumber(1e12) + ExtendedNumber(1) / 3, "1000000000000.33333331"},
      {"10^15 + 0.123456789", Decimal("1000000000000000.123456789"), "1000000000000000.12347"},
  });
}

// Dividing by a power of two is exact, so 1/1024 is 0.0009765625, a true half at the ninth
// decimal; halves to even would end in 2. The 2048 rows lie on either side of a half: .25 of the
// last place remains for 5/2048, which rounds down, and .75 for 3/2048, which rounds up.
TEST(Formatter, ExactHalvesGoAwayFromZero) {
  ExpectShown({
      {"1/1024", ExtendedNumber(1) / 1024, "0.000976563"},
      {"-1/1024", ExtendedNumber(-1) / 1024, "-0.000976563"},
      {"5/2048 = 0.00244140625", ExtendedNumber(5) / 2048, "0.002441406"},
      {"3/2048 = 0.00146484375", ExtendedNumber(3) / 2048, "0.001464844"},
  });
}

// A carry can lengthen the integer part, and the removal of zeros must then stop at the decimal
// point: 9.9999999996 becomes 10.000000000 and shows "10", not "1". 2^72 is
// 4722366482869645213696; its 22nd digit, 6, turns the 69 before it into 70, and a zero fills the
// last place.
TEST(Formatter, CarriesRunThroughNines) {
  ExpectShown({
      {"9.9999999996", Decimal("9.9999999996"), "10"},
      {"0.9999999996", Decimal("0.9999999996"), "1"},
      {"-9.9999999996", Decimal("-9.9999999996"), "-10"},
      {"0.1234567895 leaves a zero that goes too", Decimal("0.1234567895"), "0.12345679"},
      {"2^72 rounds at its 21st digit", PowerOfTwo(72), "4722366482869645213700"},
  });
}

// The sign depends on the rounded digits, not on the value: -0.0000000001 rounds to nothing and
// loses it, -0.0000000006 rounds to one unit of the ninth decimal and keeps it.
TEST(Formatter, RoundingToZeroShowsNoSign) {
  ExpectShown({
      {"0.0000000001", Decimal("0.0000000001"), "0"},
      {"-0.0000000001", Decimal("-0.0000000001"), "0"},
      {"-0.0", -ExtendedNumber(0), "0"},
      {"smallest subnormal", SmallestSubnormal(), "0"},
      {"-smallest subnormal", -SmallestSubnormal(), "0"},
      {"0.0000000006", Decimal("0.0000000006"), "0.000000001"},
      {"-0.0000000006", Decimal("-0.0000000006"), "-0.000000001"},
  });
}

// Whole numbers keep their length past the limit: 2^70 is 1180591620717411303424, whose 22nd digit
// is rounded away and replaced by a zero. 2^62 + 0.5 needs all 64 bits of the significand, so its
// .5 is the last bit.
TEST(Formatter, SignificantDigitLimit) {
  ExpectShown({
      {"2^64 - 1, the largest whole number of 64 bits", ExtendedNumber(std::uint64_t{18446744073709551615u}),
       "18446744073709551615"},
      {"-(2^64 - 1)", -ExtendedNumber(std::uint64_t{18446744073709551615u}), "-18446744073709551615"},
      {"2^62 + 0.5, a half below 2^64", PowerOfTwo(62) + 0.5, "4611686018427387904.5"},
      {"2^64", PowerOfTwo(64), "18446744073709551616"},
      {"2^69, 21 digits", PowerOfTwo(69), "590295810358705651712"},
      {"2^70", PowerOfTwo(70), "1180591620717411303420"},
      {"-2^70", -PowerOfTwo(70), "-1180591620717411303420"},
      {"19 nines", Decimal("9999999999999999999"), "9999999999999999999"},
      {"10^13 + 0.25: eight decimals kept", ExtendedNumber(1e13) + 0.25, "10000000000000.25"},
  });
}

// Past 69 integer digits the fixed-point text would not fit the result line's
// 79 characters; such values show their 21 significant digits with an
// exponent. Values no number can hold show a word, never "inf" or "nan".
TEST(Formatter, ValuesBeyondFixedPointText) {
  // The room is counted with all nine decimals, before zeros are removed: 69 digits, the point and
  // nine decimals make 79 characters, and a minus sign makes 80. That is why 2^229 and -2^229 show
  // in different forms.
  ExpectShown({
      {"2^229, 69 digits, still fixed", PowerOfTwo(229), "862718293348820473429" "000000000000000000000000000000000000000000000000"},
      {"-2^229 needs 80 characters", -PowerOfTwo(229), "-8.62718293348820473429e+68"},
      {"2^230", PowerOfTwo(230), "1.72543658669764094686e+69"},
      {"2^256 carries at its 21st digit", PowerOfTwo(256), "1.15792089237316195424e+77"},
      {"the number nearest 10^72", Decimal("1e72"), "1.00000000000000000003e+72"},
      {"largest number", LargestNumber(), "1.18973149535723176502e+4932"},
      {"-largest number", -LargestNumber(), "-1.18973149535723176502e+4932"},
      {"infinity", Infinity(), "Overflow"},
      {"-infinity", -Infinity(), "-Overflow"},
      {"not a number", NotANumber(), "Not a Number"},
  });
}

// The limit of 21 significant digits holds here too, and zeros fill the places after it: 13
// integer digits leave eight real decimals, so the ninth in "1000000000000.333333310" is filler.
// With no places the point goes as well.
TEST(Formatter, FixedPointTextKeepsItsPlaces) {
  struct Fixed {
    ExtendedNumber value;
    int places;
    const char* text;
  };
  const Fixed cases[] = {
      {0, 9, "0.000000000"},
      {-ExtendedNumber(0), 9, "0.000000000"},
      {-2.5, 9, "-2.500000000"},
      {ExtendedNumber(1e12) + ExtendedNumber(1) / 3, 9, "1000000000000.333333310"},
      {Decimal("1000000000000000.123456789"), 9, "1000000000000000.123470000"},
      {PowerOfTwo(70), 9, "1180591620717411303420.000000000"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {Decimal("-0.4"), 0, "0"},
      {Decimal("0.0000000006"), 9, "0.000000001"},
  };
  for (const DigitPath path : kPaths) {
    for (const Fixed& c : cases) {
      EXPECT_EQ(FormatFixed(c.value, c.places, path).view(), c.text) << c.text << ", " << NameOf(path);
    }
  }
}

}  // namespace
