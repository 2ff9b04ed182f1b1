// The window's calculation commands on a dialog: what they read, which
// alerts the user sees (text, caption, icon) and what they write into the
// result line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/evaluator.h"
#include "engine/formatter.h"
#include "engine/list_operations.h"
#include "engine/ratio.h"
#include "engine/scanner.h"
#include "platform/memory/memory_dialog.h"
#include "window/dialog_calculation.h"

namespace {

// The defaulted comparison covers caption, text and style, so comparing two vectors checks the
// number and order of the alerts as well.
struct Shown {
  std::string caption;
  std::string text;
  UINT style;
  bool operator==(const Shown&) const = default;
};

class DialogCalculation : public ::testing::Test {
 protected:
  void SetUp() override {
    const int lines[] = {IDC_INPUT, IDC_RESULT, IDC_MEMORY1, IDC_MEMORY4};
    dialog = CreateMemoryDialog(lines, 4);
    // The handler gets the text before the caption, while Shown holds the caption first. It
    // captures nothing and reaches the fixture's vector through the context pointer, so alerts has
    // to outlive the dialog; TearDown destroys the dialog while the fixture's members still exist.
    SetMemoryAlertHandler(
        dialog,
        [](void* context, std::string_view text, std::string_view caption, UINT style) {
          static_cast<std::vector<Shown>*>(context)->push_back({std::string(caption), std::string(text), style});
        },
        &alerts);
    // 17 marks an untouched result line: a test that still reads it afterwards knows that no
    // result was written, not even 0.
    SetMemoryLineText(dialog, IDC_RESULT, "17");
  }
  void TearDown() override { DestroyMemoryDialog(dialog); }

  void Type(std::string_view line) { SetMemoryLineText(dialog, IDC_INPUT, line); }
  std::string Result() const { return std::string(MemoryLineText(dialog, IDC_RESULT)); }
  // Counts writes, which also shows a line rewritten with the text it already had; comparing the
  // text alone would miss that.
  unsigned ResultWrites() const { return MemoryLineWrites(dialog, IDC_RESULT); }

  HWND dialog = nullptr;
  CalculatorState state;
  std::vector<Shown> alerts;
};

Shown InputError(std::string text) { return {"Input Error", std::move(text), MB_ICONEXCLAMATION}; }
Shown DivideByZero() {
  return {"Divide by Zero Error", "Input line contains an invalid divide by '0'.", MB_ICONEXCLAMATION};
}

TEST_F(DialogCalculation, EqualsShowsTheResultAndKeepsIt) {
  // The bracket gives 4, 4*4/4 is 4, and 5+4 is 9.
  Type("5+4*(6-2)/4");
  RunCalculation(dialog, state, CalculationCommand::Equals);
  EXPECT_EQ(Result(), "9");
  EXPECT_EQ(state.lastResult, ExtendedNumber(9));
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(MemoryLineSelection(dialog, IDC_RESULT).start, 1) << "the caret stands after the last character";
  EXPECT_EQ(MemoryLineText(dialog, IDC_INPUT), "5+4*(6-2)/4") << "the input line is never changed";
}

TEST_F(DialogCalculation, FailedScanShowsEveryAlertAndChangesNothing) {
  // 3 differs both from the 1 on the line and from the 17 shown, so a stored result could not go
  // unnoticed.
  state.lastResult = 3;
  Type("(((((((1");
  RunCalculation(dialog, state, CalculationCommand::Equals);
  // Seven brackets open and none closes. The nesting alert comes twice, not once for the line, and
  // the scan still goes on to report the mismatch.
  const std::vector<Shown> expected = {
      InputError("Too Many Brackets Error. Bracket nesting too deep on input line."),
      InputError("Too Many Brackets Error. Bracket nesting too deep on input line."),
      InputError("Brackets Don't Match Error. One or more brackets are not matched on input line."),
  };
  EXPECT_EQ(alerts, expected);
  EXPECT_EQ(Result(), "17");
  EXPECT_EQ(state.lastResult, ExtendedNumber(3));
}

TEST_F(DialogCalculation, WarningsComeBeforeTheResult) {
  // Neither alert stops the calculation: the result is the first number, 2, and the 3 has no
  // effect on it.
  Type("2=3");
  RunCalculation(dialog, state, CalculationCommand::Equals);
  const std::vector<Shown> expected = {
      InputError("'=' is only valid input for the RATIO function."),
      InputError("Input Format Error. There are two numbers not separated by a function on the input line.\n"
                 "Functions:   + - / * ("),
  };
  EXPECT_EQ(alerts, expected);
  EXPECT_EQ(Result(), "2");
}

TEST_F(DialogCalculation, DivideByZeroWritesZero) {
  // Starts at a value other than 0, so that the 0 expected below must have been stored by this
  // calculation. The +3 does not count either: the result is 0, not 3.
  state.lastResult = 5;
  Type("8/0+3");
  RunCalculation(dialog, state, CalculationCommand::Equals);
  EXPECT_EQ(alerts, std::vector<Shown>{DivideByZero()});
  EXPECT_EQ(Result(), "0");
  EXPECT_EQ(state.lastResult, ExtendedNumber(0));
}

TEST_F(DialogCalculation, LineWithoutNumbersWritesNothing) {
  for (const char* line : {"", "   ", "()", "="}) {
    Type(line);
    // The count is taken after typing and compared for each line, so a failure names the line that
    // caused the write. A lone "=" raises no alert here, although the one in "2=3" does.
    const unsigned before = ResultWrites();
    RunCalculation(dialog, state, CalculationCommand::Equals);
    EXPECT_EQ(ResultWrites(), before) << '"' << line << '"';
  }
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(Result(), "17");
}

TEST_F(DialogCalculation, ShowResultIntoAMemoryLineLeavesTheCaretAtTheStart) {
  // Dividing an ExtendedNumber keeps the fraction, where 1 / 3 in integers would be 0. The line
  // shows nine decimals, while lastResult keeps the unrounded quotient.
  ShowResult(dialog, state, ExtendedNumber(1) / 3, IDC_MEMORY4);
  EXPECT_EQ(MemoryLineText(dialog, IDC_MEMORY4), "0.333333333");
  EXPECT_EQ(MemoryLineSelection(dialog, IDC_MEMORY4).start, 0);
  EXPECT_EQ(MemoryLineSelection(dialog, IDC_MEMORY4).end, 0);
  EXPECT_EQ(state.lastResult, ExtendedNumber(1) / 3);
  EXPECT_EQ(Result(), "17");
}

TEST_F(DialogCalculation, ListOperationAnswersWhetherItsScanPassed) {
  Type("2x3");
  // False means that the scan failed, and the result line then keeps its 17.
  EXPECT_FALSE(RunCalculation(dialog, state, CalculationCommand::Add));
  EXPECT_EQ(alerts, std::vector<Shown>{InputError("'x' is not a valid input character.")});
  EXPECT_EQ(Result(), "17");

  alerts.clear();
  Type("5 2 0 0");
  // A zero divisor is found after the scan has passed, so the answer is still true and 0 is
  // written.
  EXPECT_TRUE(RunCalculation(dialog, state, CalculationCommand::Divide));
  EXPECT_EQ(alerts, std::vector<Shown>{DivideByZero()}) << "one alert however many zero divisors";
  EXPECT_EQ(Result(), "0");

  alerts.clear();
  // An empty line passes the scan of a list operation and writes 0, where Equals writes nothing.
  // The number 0 is not being converted here, as 0 degrees Fahrenheit would give about -17.8.
  Type("");
  EXPECT_TRUE(RunCalculation(dialog, state, CalculationCommand::FahrenheitToCelsius));
  EXPECT_EQ(Result(), "0");
  EXPECT_TRUE(alerts.empty());
}

TEST_F(DialogCalculation, RatioWritesZeroAfterEveryError) {
  const struct {
    const char* line;
    std::vector<Shown> alerts;
  } cases[] = {
      {"(1=2)(3=?", {InputError("Brackets Don't Match Error. One or more brackets are not matched on input line.")}},
      {"(-1=2)(3=?)", {InputError("Input Format Error. There are two functions not separated by a number on the input line.")}},
      {"(1=2)(3=4)", {InputError("Input is not in correct ratio format: (N=N) (N=?)")}},
      {"(1=0)(?=5)", {{"Divide by Zero Error", "Second value of ratio can't be Zero.", MB_ICONEXCLAMATION}}},
  };
  for (const auto& c : cases) {
    alerts.clear();
    // Line and state go back to 17 before each case, so a 0 left by the case before cannot make
    // this one pass.
    SetMemoryLineText(dialog, IDC_RESULT, "17");
    state.lastResult = 17;
    Type(c.line);
    RunCalculation(dialog, state, CalculationCommand::Ratio);
    EXPECT_EQ(alerts, c.alerts) << c.line;
    EXPECT_EQ(Result(), "0") << c.line;
    EXPECT_EQ(state.lastResult, ExtendedNumber(0)) << c.line;
  }
  alerts.clear();
  // 1075 * 1 / 1000 is 1.075.
  Type("(1000=1)(1075=?)");
  RunCalculation(dialog, state, CalculationCommand::Ratio);
  EXPECT_EQ(Result(), "1.075");
  EXPECT_TRUE(alerts.empty());
}

// The input line holds at most 149 characters of up to four bytes each; the
// scanner reads all of them.
TEST_F(DialogCalculation, ReadsAWholeLineOfWideCharacters) {
  std::string line;
  // Each pass adds one character of four bytes, 596 bytes in the end. The scanner raises one alert
  // for each character, so 149 alerts show that it neither cut the line short nor counted bytes.
  for (int i = 0; i < 149; ++i) line += "\xF0\x9F\x99\x82";
  Type(line);
  RunCalculation(dialog, state, CalculationCommand::Equals);
  EXPECT_EQ(alerts.size(), 149u);
  EXPECT_EQ(Result(), "17");
}

// "Clear" empties an input line of stray bytes whole: the dialog counts each
// byte that forms no character as one character, as the scanner does.
TEST_F(DialogCalculation, ClearEmptiesALineOfStrayBytes) {
  // The literal is split because a hex escape takes every hex digit that follows, and a, b and c
  // are hex digits. Each 0x80 is a UTF-8 continuation byte without a lead byte, so the line counts
  // as five characters; a lower count would leave its end standing.
  Type("\x80\x80" "abc");
  ShowClearedCalculator(dialog, state);
  EXPECT_EQ(MemoryLineText(dialog, IDC_INPUT), "");
  EXPECT_EQ(Result(), "0");
}

}  // namespace
