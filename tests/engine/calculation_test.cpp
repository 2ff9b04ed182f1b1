// The engine's entry point: one whole command on one line and the
// calculator's state, as every front end runs it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/calculation.h"
#include "engine/formatter.h"
#include "test_values.h"

namespace {

using K = AlertKind;
using enum CalculationCommand;

struct Case {
  const char* line;
  CalculationCommand command;
  std::vector<AlertKind> alerts;  // the scanner's, then the command's
  const char* shown;              // nullptr: the result line keeps its text
  bool scanPassed;
};

// The alerts come in the order the window shows them, and only "Ratio"
// writes after a failed scan.
TEST(Calculation, AlertsInOrderThenTheValue) {
  const Case cases[] = {
      {"5+4*(6-2)/4", Equals, {}, "9", true},
      {"2=3", Equals, {K::EqualsOnlyForRatio, K::TwoNumbers}, "2", true},
      {"8/0+3", Equals, {K::DivideByZero}, "0", true},
      {"(((((((1", Equals, {K::TooManyBrackets, K::TooManyBrackets, K::BracketsDontMatch}, nullptr, false},
      {"()", Equals, {}, nullptr, true},
      {"2x3", Add, {K::InvalidCharacter}, nullptr, false},
      {"5 2 0 0", Divide, {K::DivideByZero}, "0", true},
      {"", FahrenheitToCelsius, {}, "0", true},
      {"5", MileToKm, {}, "8.0467", true},
      {"2x3", Ratio, {K::InvalidCharacter}, "0", false},
      {"(1=2)(3=4)", Ratio, {K::RatioFormat}, "0", true},
      {"(1000=1)(1075=?)", Ratio, {}, "1.075", true},
  };
  for (const Case& c : cases) {
    CalculatorState state;
    const CalculationOutcome outcome = Calculate(c.line, c.command, state);
    EXPECT_EQ(Kinds(outcome.alerts), c.alerts) << c.line;
    EXPECT_EQ(outcome.scanPassed, c.scanPassed) << c.line;
    ASSERT_EQ(outcome.value.has_value(), c.shown != nullptr) << c.line;
    if (outcome.value) {
      EXPECT_EQ(FormatResult(*outcome.value).view(), c.shown) << c.line;
    }
  }
}

// The state holds the latest scan and the latest value shown; a command
// that shows nothing keeps the last result, and each state is its own.
TEST(Calculation, StateKeepsTheScanAndTheLastResult) {
  CalculatorState state;
  CalculatorState other;
  EXPECT_EQ(state.scannedInput.tokenCount, 0);
  EXPECT_EQ(state.scannedInput.tokens[0], '#');
  EXPECT_EQ(state.lastResult, ExtendedNumber(0));

  Calculate("6*7", Equals, state);
  EXPECT_EQ(std::string(state.scannedInput.tokens.data(), 3), "N*N");
  EXPECT_EQ(state.lastResult, ExtendedNumber(42));

  Calculate("1+x", Equals, state);
  Calculate("()", Equals, state);
  EXPECT_EQ(state.lastResult, ExtendedNumber(42)) << "nothing shown, nothing kept";

  Calculate("2 3", Max, other);
  EXPECT_EQ(other.lastResult, ExtendedNumber(3));
  EXPECT_EQ(state.lastResult, ExtendedNumber(42));
  EXPECT_EQ(std::string(state.scannedInput.tokens.data(), 2), "()");
}

}  // namespace
