// "=": strictly left to right, brackets the only way to change the order,
// '%' a share of the value built so far, a leading '-' a sign.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/evaluator.h"
#include "engine/formatter.h"
#include "engine/scanner.h"
#include "test_values.h"

namespace {

using K = AlertKind;

struct Outcome {
  std::optional<std::string> shown;  // nothing when the result line keeps its text
  std::vector<AlertKind> alerts;
};

Outcome Evaluate(std::string_view line) {
  ScannedInput record = ClearedScannedInput();
  AlertList scanAlerts;
  if (!ScanLine(line, record, scanAlerts)) return {std::nullopt, Kinds(scanAlerts)};
  const Evaluation evaluation = EvaluateRecord(record);
  Outcome outcome{std::nullopt, Kinds(evaluation.alerts)};
  if (evaluation.show) outcome.shown = std::string(FormatResult(evaluation.value).view());
  return outcome;
}

struct Case {
  const char* line;
  const char* shown;  // nullptr: nothing shown
  std::vector<AlertKind> alerts = {};
};

void Expect(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Outcome outcome = Evaluate(c.line);
    if (c.shown == nullptr) {
      EXPECT_FALSE(outcome.shown.has_value()) << '"' << c.line << "\" showed " << outcome.shown.value_or("");
    } else {
      EXPECT_EQ(outcome.shown.value_or("(nothing)"), c.shown) << '"' << c.line << '"';
    }
    EXPECT_EQ(outcome.alerts, c.alerts) << '"' << c.line << '"';
  }
}

TEST(Evaluator, LeftToRightWithoutPrecedence) {
  Expect({
      {"2+3*4", "20"},
      {"10-2*3", "24"},
      {"5+4*(6-2)/4", "9"},
      {"3.45/7", "0.492857143"},
      {"(((((1)))))", "1"},
      {"1/3", "0.333333333"},
  });
}

TEST(Evaluator, Percentages) {
  Expect({
      {"125+15%", "143.75"},
      {"200-10%", "180"},
      {"50/10%", "10"},
      {"50+10%+5", "60"},
      {"100+(10+5)%", "115"},
      {"200*10%", "4000"},
      {"15%", "15"},
      {"%5", "5"},
      {"(10+5)%", "0"},
      {"2(3+4)%", "0.28"},
  });
}

TEST(Evaluator, BracketsAndSigns) {
  Expect({
      {"2(3)", "6"},
      {"(2)(3)", "6"},
      {"-1+2", "1"},
      {"-5*2", "-10"},
      {"-(2+3)", "1"},
      {"+5", "5"},
      {"/5", "5"},
      {"5+", "5"},
      {"5-%", "5"},
      {"5+()", "5"},
      {"5+()3", "3"},
      {"2*(()3)", "3"},
      {")1+2(", "3"},
  });
}

// Each step rounds to a 64-bit significand, halves to even: a wider
// significand shows other last digits ("1004999999998.99499995",
// "8649605.573142187").
TEST(Evaluator, EveryStepRoundsToTheExtendedFormat) {
  Expect({
      {"999999999999+0.5%", "1004999999998.995"},
      {"191.93750*077*3.96%", "8649605.573142188"},
  });
}

TEST(Evaluator, EquivalentLines) {
  const std::pair<const char*, const char*> pairs[] = {
      {"2+3*4", "(2+3)*4"},
      {"5 - 3", "5-3"},
      {"1 + 2 * 3", "1+2*3"},
      {"2(3)", "2*(3)"},
  };
  for (const auto& [a, b] : pairs) {
    EXPECT_EQ(Evaluate(a).shown, Evaluate(b).shown) << a << " / " << b;
  }
}

TEST(Evaluator, DivideByZeroShowsZero) {
  Expect({
      {"8/0+3", "0", {K::DivideByZero}},
      {"5/(2-2)", "0", {K::DivideByZero}},
      {"0/50%", "0", {K::DivideByZero}},
      {"5/-0", nullptr, {K::TwoFunctions}},
  });
}

TEST(Evaluator, WarningsAreFollowedByTheResult) {
  Expect({
      {"5 3", "5", {K::TwoNumbers}},
      {"5 -3", "5", {K::TwoNumbers}},
      {"2=3", "2", {K::EqualsOnlyForRatio, K::TwoNumbers}},
      {"(1000=1)(1075=?)", "1075000", {K::EqualsOnlyForRatio, K::EqualsOnlyForRatio, K::QuestionOnlyForRatio}},
      {"4=?", "4", {K::EqualsOnlyForRatio, K::QuestionOnlyForRatio}},
  });
}

TEST(Evaluator, NothingToWorkOut) {
  Expect({
      {"", nullptr},
      {"()", nullptr},
      {"=", nullptr},
      {"2*(3", nullptr, {K::BracketsDontMatch}},
      {"((((((1))))))", nullptr, {K::TooManyBrackets}},
  });
}

// Empty pairs leave their entries behind, so a '(' can find all five places
// of the bracket stack taken; a ')' can find it empty when the brackets close
// before they open. Both refuse the line and keep the result line's text.
TEST(Evaluator, BracketStackLimits) {
  Expect({
      {"()()()()()1", "1"},
      {"()()()()()()1", nullptr, {K::TooManyBrackets}},
      {"1)+(2", nullptr, {K::BracketsDontMatch}},
      {"(1))+((2)", nullptr, {K::BracketsDontMatch}},
  });
}

// '%' after '*' squares the running value ("x*100%" is x times x); a chain of
// them leaves the range of extended numbers. The calculator says so and shows 0,
// as for a zero divisor.
TEST(Evaluator, OverflowShowsZero) {
  const auto squaredTimes = [](std::string line, int times) {
    for (int i = 0; i < times; ++i) line += "*100%";
    return line;
  };
  // 4217000000 squared nine times is about 10^4928, still in range; a '%'
  // divisor of 10^5 times that is not, and must not divide the value to 0.
  const std::string nearTheTop = squaredTimes("4217000000", 9);
  Expect({
      {squaredTimes("100000", 10).c_str(), "0", {K::Overflow}},
      {(nearTheTop + "/10000000%").c_str(), "0", {K::Overflow}},
  });
  const Outcome top = Evaluate(nearTheTop);
  EXPECT_TRUE(top.alerts.empty());
  EXPECT_NE(top.shown.value_or("").find("e+4928"), std::string::npos) << top.shown.value_or("");
  EXPECT_EQ(AlertCaption(K::Overflow), "Overflow Error");
}

}  // namespace
