// The tests' reading of decimal texts: the nearest number in both number
// types, also past the normal range, where a reading that reports "out of
// range" and keeps 0 would hand a test a wrong value without a word.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "number_text.h"

namespace {

using Kind = NumberParts::Kind;

TEST(NumberText, NearestNumber) {
  struct Case {
    const char* text;
    NumberParts nearest;
  };
  const Case cases[] = {
      {"0.1", {Kind::Finite, false, 0xcccccccccccccccd, -67}},
      {"-12.5", {Kind::Finite, true, 0xc800000000000000, -60}},
      {"007", {Kind::Finite, false, 0xe000000000000000, -61}},
      {".5", {Kind::Finite, false, 0x8000000000000000, -64}},
      {"-0", {Kind::Zero, true, 0, 0}},
      // The largest number, (2^64 - 1) * 2^16320.
      {"1.18973149535723176502e4932", {Kind::Finite, false, 0xffffffffffffffff, 16320}},
      // The smallest normal number, 2^-16382, and subnormals below it.
      {"3.3621031431120935063e-4932", {Kind::Finite, false, 0x8000000000000000, -16445}},
      {"3.3e-4932", {Kind::Finite, false, 0xfb4573617432ddfe, -16446}},
      {"1e-4940", {Kind::Finite, false, 0xcc64f1cc40000000, -16474}},
      // Half the smallest subnormal, 2^-16446, is about 1.82e-4951.
      {"1.9e-4951", {Kind::Finite, false, 0x8000000000000000, -16508}},
      {"1.8e-4951", {Kind::Zero, false, 0, 0}},
      {"-1e-5000", {Kind::Zero, true, 0, 0}},
      {"1.2e4932", {Kind::Infinite, false, 0, 0}},
      {"-1e5000", {Kind::Infinite, true, 0, 0}},
      {"1e99999999999999999999", {Kind::Infinite, false, 0, 0}},
  };
  for (const Case& c : cases) {
    const NumberParts parts = PartsOf(NumberFromText(c.text));
    EXPECT_EQ(parts.kind, c.nearest.kind) << c.text;
    EXPECT_EQ(parts.negative, c.nearest.negative) << c.text;
    EXPECT_EQ(parts.significand, c.nearest.significand) << c.text;
    EXPECT_EQ(parts.exponent, c.nearest.exponent) << c.text;
  }
}

TEST(NumberText, RefusesWhatIsNoNumberText) {
  const char* const refused[] = {"", "-", ".", "1.2.3", "--1", "+1", "1e", "1e+", " 1", "1 ", "0x10", "inf", "nan",
                                 "1,5", "0000000000000000000000000000000000000000000000000000000000000001"};
  for (const char* text : refused) EXPECT_THROW(NumberFromText(text), std::invalid_argument) << '"' << text << '"';
}

}  // namespace
