// The seven list commands and the ten unit conversions, on the bare list of
// the line's numbers.

#include <gtest/gtest.h>

#include <string>

#include "engine/formatter.h"
#include "engine/list_operations.h"
#include "engine/scanner.h"
#include "test_values.h"

namespace {

struct Shown {
  std::string text;
  bool divideByZero;
};

Shown Apply(std::string_view line, ControlId command) {
  ScannedInput record{};
  ClearScannedInput(record);
  AlertList alerts;
  EXPECT_TRUE(ScanLine(line, record, alerts)) << line;
  const ListResult result = ComputeListOperation(record, command);
  return {std::string(FormatResult(result.value).view()), result.divideByZero};
}

struct Case {
  const char* line;
  ControlId command;
  const char* shown;
};

void Expect(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Shown shown = Apply(c.line, c.command);
    EXPECT_EQ(shown.text, c.shown) << '"' << c.line << "\" command " << c.command;
    EXPECT_FALSE(shown.divideByZero) << c.line;
  }
}

TEST(ListOperations, SevenCommands) {
  Expect({
      {"2 3 4", IDC_ADD, "9"},
      {"2 3 4", IDC_SUBTRACT, "-5"},
      {"2 3 4", IDC_MULTIPLY, "24"},
      {"2 3 4", IDC_DIVIDE, "0.166666667"},
      {"2 3 4", IDC_MEAN, "3"},
      {"2 3 4", IDC_MIN, "2"},
      {"2 3 4", IDC_MAX, "4"},
      {"10 -4 2.5", IDC_ADD, "8.5"},
      {"10 -4 2.5", IDC_SUBTRACT, "11.5"},
      {"10 -4 2.5", IDC_MULTIPLY, "-100"},
      {"10 -4 2.5", IDC_DIVIDE, "-1"},
      {"10 -4 2.5", IDC_MEAN, "2.833333333"},
      {"10 -4 2.5", IDC_MIN, "-4"},
      {"10 -4 2.5", IDC_MAX, "10"},
      {"100 4 5", IDC_DIVIDE, "5"},
      {"0 5", IDC_DIVIDE, "0"},
  });
}

// Operators and brackets are passed over; only the sign rule reads them.
TEST(ListOperations, OnlyTheNumbersCount) {
  Expect({
      {"(2+3)*4", IDC_ADD, "9"},
      {"(2+3)*4", IDC_MULTIPLY, "24"},
      {"5-3", IDC_ADD, "8"},
      {"5 - 3", IDC_ADD, "8"},
      {"5 -3", IDC_ADD, "2"},
      {"5 -3+1", IDC_ADD, "9"},
  });
}

TEST(ListOperations, OneNumberComesBackAndNoneGivesZero) {
  const ControlId all[] = {IDC_ADD, IDC_SUBTRACT, IDC_MULTIPLY, IDC_DIVIDE, IDC_MEAN, IDC_MIN,
                           IDC_MAX, IDC_F_TO_C, IDC_C_TO_F, IDC_INCH_TO_CM, IDC_CM_TO_INCH,
                           IDC_YARD_TO_METRE, IDC_METRE_TO_YARD, IDC_MILE_TO_KM, IDC_KM_TO_MILE,
                           IDC_POUND_TO_KILO, IDC_KILO_TO_POUND};
  for (ControlId command : all) {
    for (const char* empty : {"", "   ", "+", "()"}) {
      const Shown shown = Apply(empty, command);
      EXPECT_EQ(shown.text, "0") << '"' << empty << "\" command " << command;
      EXPECT_FALSE(shown.divideByZero);
    }
  }
  for (ControlId command : {IDC_ADD, IDC_SUBTRACT, IDC_MULTIPLY, IDC_DIVIDE, IDC_MEAN, IDC_MIN, IDC_MAX}) {
    EXPECT_EQ(Apply("7", command).text, "7") << command;
  }
}

TEST(ListOperations, ZeroDivisorGivesZero) {
  for (const char* line : {"5 0", "5 2 0 0", "0 0"}) {
    const Shown shown = Apply(line, IDC_DIVIDE);
    EXPECT_TRUE(shown.divideByZero) << line;
    EXPECT_EQ(shown.text, "0") << line;
  }
}

TEST(ListOperations, Conversions) {
  Expect({
      {"100", IDC_F_TO_C, "37.777777778"},
      {"212", IDC_F_TO_C, "100"},
      {"-40", IDC_F_TO_C, "-40"},
      {"37", IDC_C_TO_F, "98.6"},
      {"0", IDC_C_TO_F, "32"},
      {"-40", IDC_C_TO_F, "-40"},
      {"10", IDC_INCH_TO_CM, "25.4"},
      {"10", IDC_CM_TO_INCH, "3.937"},
      {"1", IDC_YARD_TO_METRE, "0.9144"},
      {"1", IDC_METRE_TO_YARD, "1.093613298"},
      {"100", IDC_METRE_TO_YARD, "109.361329834"},
      {"5", IDC_MILE_TO_KM, "8.0467"},
      {"5 100", IDC_MILE_TO_KM, "8.0467"},
      {"5", IDC_KM_TO_MILE, "3.106855"},
      {"1", IDC_POUND_TO_KILO, "0.453592"},
      {"1", IDC_KILO_TO_POUND, "2.204622"},
  });
}

// Each step rounds to a 64-bit significand, halves to even, and so does the
// reading of a number: a wider significand shows "999999999965.746055603",
// "-9999999369.399999999" or "8413248.365991625".
TEST(ListOperations, EveryStepRoundsToTheExtendedFormat) {
  Expect({
      {"1000000000000 1 -1.746055647572982 50 1 9 -25", IDC_SUBTRACT, "999999999965.746055663"},
      {"-7/(  2(388990347)/3861195023622352325)+ 8307.440359992+ 21.6987103(0.0023193359375)", IDC_SUBTRACT,
       "-3861195024011350996.25"},
      {"629.60 9999999999", IDC_SUBTRACT, "-9999999369.4"},
      {"0.24804687500 0.0000008", IDC_MEAN, "0.124023838"},
      {"49638690 565.8", IDC_MULTIPLY, "28085570802"},
      {"048 -0.000000000008", IDC_DIVIDE, "-6000000000000"},
      {"57303853219", IDC_F_TO_C, "31835473992.777777778"},
      {"8413248.36599162550", IDC_MAX, "8413248.365991626"},
  });
}

// The factors are doubles: a large input shows the digits of the widened
// double, not those of the decimal factor. 2.54 is held as
// 2.540000000000000035527136788..., so 10^18 inches are
// 2540000000000000035.527... cm, rounded once to an extended number (steps of 0.25
// there): 2540000000000000035.5.
TEST(ListOperations, FactorsAreWidenedDoubles) {
  Expect({
      {"1000000000000000000", IDC_INCH_TO_CM, "2540000000000000035.5"},
      {"1000000000000000000", IDC_METRE_TO_YARD, "1093613298337700046.06"},
      {"1000000000000000000", IDC_CM_TO_INCH, "393699999999999994.406"},
  });
}

}  // namespace
