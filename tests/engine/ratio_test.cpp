// "Ratio": (A=B)(C=D) with one place a '?', read as A : B = C : D.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/formatter.h"
#include "engine/ratio.h"
#include "engine/scanner.h"
#include "test_values.h"

namespace {

using K = AlertKind;

// One input line, the text its result must format to, and the alert SolveRatioRecord must give.
// Leaving out the alert asserts that there is none.
struct Case {
  const char* line;
  const char* shown;
  std::optional<AlertKind> alert = std::nullopt;
};

// Each line gets its own record and alert list. A line the scanner refuses ends the whole call,
// skipping later cases, while a wrong result or alert lets the loop go on.
void Expect(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    ScannedInput record = ClearedScannedInput();
    AlertList alerts;
    ASSERT_TRUE(ScanLine(c.line, record, alerts)) << c.line;
    const RatioResult result = SolveRatioRecord(record);
    EXPECT_EQ(FormatResult(result.value).view(), c.shown) << '"' << c.line << '"';
    EXPECT_EQ(result.alert, c.alert) << '"' << c.line << '"';
  }
}

TEST(Ratio, EachPlaceOfTheQuestionMark) {
  // The two known neighbours across the '=' pairs multiply and the remaining value divides:
  // (2=3)(5=?) is 3 * 5 / 2 = 7.5.
  Expect({
      {"(1000=1)(1075=?)", "1.075"},
      {"(1000 = 1) (1075 = ?)", "1.075"},
      {"(?=4)(6=8)", "3"},
      {"(3=?)(6=8)", "4"},
      {"(3=4)(?=8)", "6"},
      {"(3=4)(6=?)", "8"},
      {"(2=3)(5=?)", "7.5"},
      {"(3=1)(1=?)", "0.333333333"},
      {"(1.5=2)(?=10)", "7.5"},
      {"(?=1)(1075=1.075)", "1000"},
  });
}

TEST(Ratio, ZeroDivisorNamesItsPlace) {
  // The divisor sits opposite the '?': A for D, B for C, C for B and D for A.
  Expect({
      {"(0=1)(5=?)", "0", K::RatioFirstZero},
      {"(1=0)(?=5)", "0", K::RatioSecondZero},
      {"(1=?)(0=5)", "0", K::RatioThirdZero},
      {"(?=1)(5=0)", "0", K::RatioLastZero},
      {"(0=4)(?=8)", "0"},  // a zero factor is no divisor
      {"(3=4)(0=?)", "0"},
  });
  EXPECT_EQ(Text(Alert{K::RatioFirstZero}), "First value of ratio can't be Zero.");
  EXPECT_EQ(Text(Alert{K::RatioLastZero}), "Last value of ratio can't be Zero.");
  EXPECT_EQ(AlertCaption(K::RatioSecondZero), "Divide by Zero Error");
}

// The product and the quotient each round to a 64-bit significand; a wider
// one shows "15009126189.199999999".
TEST(Ratio, EveryStepRoundsToTheExtendedFormat) {
  // The second case is 0.00000003 * 9 / 4 = 0.0000000675, which must show rounded up at nine
  // decimals.
  Expect({
      {"(5.5=524794622)(157.3=?)", "15009126189.2"},
      {"(?=0.00000003)(9=4)", "0.000000068"},
  });
}

TEST(Ratio, FormErrors) {
  // These lines must all pass the scan, even the empty one, so the format alert comes from
  // SolveRatioRecord.
  Expect({
      {"(1=2)(3=4)", "0", K::RatioFormat},
      {"(1=2)(3+?)", "0", K::RatioFormat},
      {"(1=2)(?=?)", "0", K::RatioFormat},
      {"1 2 3", "0", K::RatioFormat},
      {"", "0", K::RatioFormat},
      {"(1=2)(3=?)+", "0", K::RatioFormat},
      {"(1=2)+(3=?)", "0", K::RatioFormat},
      {"(1=2)(3=?)%", "0", K::RatioFormat},
  });
  EXPECT_EQ(Text(Alert{K::RatioFormat}), "Input is not in correct ratio format: (N=N) (N=?)");
  EXPECT_EQ(AlertCaption(K::RatioFormat), "Input Error");
}

}  // namespace
