// The seven list commands and the ten unit conversions, on the bare list of
// the line's numbers.

#include <gtest/gtest.h>

#include <string>

#include "engine/formatter.h"
#include "engine/list_operations.h"
#include "engine/scanner.h"
#include "test_values.h"

namespace {

using enum CalculationCommand;

// A zero divisor comes back as a flag beside the value, not as an alert, so the tests have to look
// at both.
struct Shown {
  std::string text;
  bool divideByZero;
};

// Each call scans into a freshly cleared record, so no number of an earlier line can leak in.
// EXPECT_TRUE does not stop the function: after a failed scan the command still runs on whatever
// the record holds, and the row may fail a second time.
Shown Apply(std::string_view line, CalculationCommand command) {
  ScannedInput record = ClearedScannedInput();
  AlertList alerts;
  EXPECT_TRUE(ScanLine(line, record, alerts)) << line;
  const ListResult result = ComputeListOperation(record, command);
  return {std::string(FormatResult(result.value).view()), result.divideByZero};
}

struct Case {
  const char* line;
  CalculationCommand command;
  const char* shown;
};

// Every row here must also leave the zero divisor flag unset, so lines that divide by zero need a
// test of their own. "0 5" may stand here, because its 0 is an honest quotient.
void Expect(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Shown shown = Apply(c.line, c.command);
    EXPECT_EQ(shown.text, c.shown) << '"' << c.line << "\" command " << static_cast<int>(c.command);
    EXPECT_FALSE(shown.divideByZero) << c.line;
  }
}

// The first number is the starting value and the others are applied to it in turn: 2-3-4 = -5 and
// 2/3/4 = 1/6. In "10 -4 2.5" the '-' is a sign, so Subtract gives 10+4-2.5 = 11.5.
TEST(ListOperations, SevenCommands) {
  Expect({
      {"2 3 4", Add, "9"},
      {"2 3 4", Subtract, "-5"},
      {"2 3 4", Multiply, "24"},
      {"2 3 4", Divide, "0.166666667"},
      {"2 3 4", Mean, "3"},
      {"2 3 4", Min, "2"},
      {"2 3 4", Max, "4"},
      {"10 -4 2.5", Add, "8.5"},
      {"10 -4 2.5", Subtract, "11.5"},
      {"10 -4 2.5", Multiply, "-100"},
      {"10 -4 2.5", Divide, "-1"},
      {"10 -4 2.5", Mean, "2.833333333"},
      {"10 -4 2.5", Min, "-4"},
      {"10 -4 2.5", Max, "10"},
      {"100 4 5", Divide, "5"},
      {"0 5", Divide, "0"},
  });
}

// Operators and brackets are passed over; only the sign rule reads them.
TEST(ListOperations, OnlyTheNumbersCount) {
  // A '-' counts as a sign in "5 -3", giving 5+(-3) = 2, but not when a space follows it, nor when
  // a function follows its number: "5 -3+1" adds 5, 3 and 1.
  Expect({
      {"(2+3)*4", Add, "9"},
      {"(2+3)*4", Multiply, "24"},
      {"5-3", Add, "8"},
      {"5 - 3", Add, "8"},
      {"5 -3", Add, "2"},
      {"5 -3+1", Add, "9"},
  });
}

TEST(ListOperations, OneNumberComesBackAndNoneGivesZero) {
  // The commands are listed by hand, so a new list command or conversion is covered only once it
  // is added here.
  const CalculationCommand all[] = {Add, Subtract, Multiply, Divide, Mean, Min, Max,
                                    FahrenheitToCelsius, CelsiusToFahrenheit, InchToCm, CmToInch,
                                    YardToMetre, MetreToYard, MileToKm, KmToMile, PoundToKilo, KiloToPound};
  for (CalculationCommand command : all) {
    // These lines pass the scan but hold no number. The answer is a plain 0 and not the conversion
    // of 0, which would be 32 for CelsiusToFahrenheit.
    for (const char* empty : {"", "   ", "+", "()"}) {
      const Shown shown = Apply(empty, command);
      EXPECT_EQ(shown.text, "0") << '"' << empty << "\" command " << static_cast<int>(command);
      EXPECT_FALSE(shown.divideByZero);
    }
  }
  // The conversions are left out because they change a single number. Subtract and Divide must
  // return it as it is, neither negated nor inverted.
  for (CalculationCommand command : {Add, Subtract, Multiply, Divide, Mean, Min, Max}) {
    EXPECT_EQ(Apply("7", command).text, "7") << static_cast<int>(command);
  }
}

TEST(ListOperations, ZeroDivisorGivesZero) {
  // "0 0" and the second zero of "5 2 0 0" would be 0/0 in plain arithmetic; the value must still
  // be 0, not "Not a Number".
  for (const char* line : {"5 0", "5 2 0 0", "0 0"}) {
    const Shown shown = Apply(line, Divide);
    EXPECT_TRUE(shown.divideByZero) << line;
    EXPECT_EQ(shown.text, "0") << line;
  }
}

TEST(ListOperations, Conversions) {
  // Only the first number is converted, as "5 100" shows by giving the same text as "5".
  Expect({
      {"100", FahrenheitToCelsius, "37.777777778"},
      {"212", FahrenheitToCelsius, "100"},
      {"-40", FahrenheitToCelsius, "-40"},
      {"37", CelsiusToFahrenheit, "98.6"},
      {"0", CelsiusToFahrenheit, "32"},
      {"-40", CelsiusToFahrenheit, "-40"},
      {"10", InchToCm, "25.4"},
      {"10", CmToInch, "3.937"},
      {"1", YardToMetre, "0.9144"},
      {"1", MetreToYard, "1.093613298"},
      {"100", MetreToYard, "109.361329834"},
      {"5", MileToKm, "8.0467"},
      {"5 100", MileToKm, "8.0467"},
      {"5", KmToMile, "3.106855"},
      {"1", PoundToKilo, "0.453592"},
      {"1", KiloToPound, "2.204622"},
  });
}

// Each step rounds to a 64-bit significand, halves to even, and so does the
// reading of a number: a wider significand shows "999999999965.746055603",
// "-9999999369.399999999" or "8413248.365991625".
TEST(ListOperations, EveryStepRoundsToTheExtendedFormat) {
  // In the second row the '/' after the 7 keeps the '-' from being a sign, so the walk starts at
  // +7. Near 3.9 * 10^18 the steps are 0.25 wide: ...350974.44 is held as .5, subtracting
  // 21.6987103 gives .1987, held as .25, and the last number is too small to move it.
  Expect({
      {"1000000000000 1 -1.746055647572982 50 1 9 -25", Subtract, "999999999965.746055663"},
      {"-7/(  2(388990347)/3861195023622352325)+ 8307.440359992+ 21.6987103(0.0023193359375)", Subtract,
       "-3861195024011350996.25"},
      {"629.60 9999999999", Subtract, "-9999999369.4"},
      {"0.24804687500 0.0000008", Mean, "0.124023838"},
      {"49638690 565.8", Multiply, "28085570802"},
      {"048 -0.000000000008", Divide, "-6000000000000"},
      {"57303853219", FahrenheitToCelsius, "31835473992.777777778"},
      {"8413248.36599162550", Max, "8413248.365991626"},
  });
}

// The factors are doubles: a large input shows the digits of the widened
// double, not those of the decimal factor. 2.54 is held as
// 2.540000000000000035527136788..., so 10^18 inches are
// 2540000000000000035.527... cm, rounded once to an extended number (steps of 0.25
// there): 2540000000000000035.5.
TEST(ListOperations, FactorsAreWidenedDoubles) {
  // The 21 digits cut these steps short: 19 integer digits leave two decimals, so an ending of
  // .0625 shows as .06, and 18 leave three, so .40625 shows as .406.
  Expect({
      {"1000000000000000000", InchToCm, "2540000000000000035.5"},
      {"1000000000000000000", MetreToYard, "1093613298337700046.06"},
      {"1000000000000000000", CmToInch, "393699999999999994.406"},
  });
}

}  // namespace
