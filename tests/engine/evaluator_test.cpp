// "=": strictly left to right, brackets the only way to change the order,
// '%' a share of the value built so far, a leading '-' a sign.

#include <gtest/gtest.h>

#include <optional>
#include <random>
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
      {"-(2+3)", "-5"},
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

// A '-' before any value negates the next operand as a whole: a number, or
// the value of the bracket that opens next, and the walk goes on from left
// to right. An empty pair changes nothing, so the '-' waits past it. A
// bracket around an empty pair loses its sign as "2*(()3)" loses its "2*":
// the ')' after the 3 takes the empty pair's entry. A '-' right after '('
// or after a function is refused as two functions.
TEST(Evaluator, ALeadingMinusNegatesTheNextOperand) {
  Expect({
      {"-(2+3)*2", "-10"},
      {"-(1+1)", "-2"},
      {"-(2-2)", "0"},
      {"-((2+3))", "-5"},
      {"-(5-(3))", "-2"},
      {"-(2*(3+4))/7", "-2"},
      {"-(2)(3)", "-6"},
      {"-(2+3)%", "0"},
      {"-()5", "-5"},
      {"-(())5", "-5"},
      {"-()(2+3)", "-5"},
      {"-(()3)", "3"},
      {"(-3)", nullptr, {K::TwoFunctions}},
      {"2*-3", nullptr, {K::TwoFunctions}},
      {"-(-(2))", nullptr, {K::TwoFunctions}},
      {"5*(-(3))", nullptr, {K::TwoFunctions}},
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

// The walk takes a function and its number in one step wherever it can. On
// every token string, refused ones among them, that must give what the
// walk token by token gives: the same alerts and the same bits of the value.
// Every string of up to six tokens, then long random ones; the first
// difference ends the test.
TEST(Evaluator, PairStepGivesWhatTheTokenByTokenWalkGives) {
  constexpr std::string_view kTokens = "N+-*/%()=?";
  // A zero divisor, signs, fractions, and values whose '%' chains overflow.
  const ExtendedNumber numbers[] = {7, 0, 2.5, -3, Decimal("0.1"), Decimal("9999999999999999999"), Decimal("1e-18")};
  const auto fill = [&](const std::string& tokens, std::size_t firstNumber, ScannedInput& record) {
    record.tokenCount = 0;
    record.numberCount = 0;
    for (const char token : tokens) {
      if (token == 'N') {
        const auto k = static_cast<std::size_t>(record.numberCount++);
        record.numbers[k] = numbers[(firstNumber + k) % std::size(numbers)];
      }
      record.tokens[static_cast<std::size_t>(record.tokenCount++)] = token;
    }
  };
  const auto same = [](const Evaluation& a, const Evaluation& b) {
    const NumberParts x = PartsOf(a.value), y = PartsOf(b.value);
    return a.show == b.show && Kinds(a.alerts) == Kinds(b.alerts) && x.kind == y.kind && x.negative == y.negative &&
           x.significand == y.significand && x.exponent == y.exponent;
  };
  ScannedInput record = ClearedScannedInput();
  const auto check = [&](const std::string& tokens, std::size_t firstNumber) {
    fill(tokens, firstNumber, record);
    const Evaluation paired = EvaluateRecord(record), plain = EvaluateRecordTokenByToken(record);
    if (same(paired, plain)) return true;
    const auto describe = [](const Evaluation& e) {
      const NumberParts parts = PartsOf(e.value);
      std::string text = std::string(e.show ? FormatResult(e.value).view() : "nothing") + " (" +
                         (parts.negative ? "-" : "+") + std::to_string(parts.significand) + " * 2^" + std::to_string(parts.exponent) + ")";
      for (const Alert& alert : e.alerts) text += " after \"" + Text(alert) + '"';
      return text;
    };
    ADD_FAILURE() << "the tokens " << tokens << " (numbers from entry " << firstNumber % std::size(numbers)
                  << ") show " << describe(paired) << " with the pair step, and " << describe(plain)
                  << " token by token";
    return false;
  };

  std::size_t strings = 0;
  for (std::size_t length = 1; length <= 6; ++length) {
    std::string tokens(length, kTokens[0]);
    std::vector<std::size_t> digits(length, 0);
    for (bool more = true; more; ++strings) {
      if (!check(tokens, strings)) return;
      more = false;
      for (std::size_t i = 0; i < length && !more; ++i) {
        digits[i] = (digits[i] + 1) % kTokens.size();
        tokens[i] = kTokens[digits[i]];
        more = digits[i] != 0;
      }
    }
  }
  // Long lines are mostly numbers and the four functions, the pair step's
  // ground.
  std::mt19937 random(20);
  constexpr std::string_view kWeighted = "NNNNN+-*/+-*/%()=?";
  for (int i = 0; i < 100000; ++i) {
    std::string tokens(std::uniform_int_distribution<std::size_t>(1, kTokenCapacity)(random), 'N');
    int numberTokens = 0;
    for (char& token : tokens) {
      token = kWeighted[std::uniform_int_distribution<std::size_t>(0, kWeighted.size() - 1)(random)];
      if (token == 'N' && ++numberTokens > kNumberCapacity) token = '+';
    }
    if (!check(tokens, static_cast<std::size_t>(i))) return;
  }
}

}  // namespace
