/*
 * Carries a calculation between the dialog's edit lines and the engine. RunCalculation reads the
 * input line, hands it to Calculate with the caller's state, then shows the alerts and last the
 * value, if there is one. Alert kinds are turned into the window's own texts, which ProgramText
 * gives in the program's language. The functions keep no state themselves: the caller's
 * CalculatorState carries the last result from one call to the next.
 */
#include "window/dialog_calculation.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/alerts.h"
#include "engine/calculation.h"
#include "engine/formatter.h"
#include "platform/window_api.h"
#include "resources/window_texts.h"

namespace {

// The lines a value is written into: the result line and the memory lines.
[[maybe_unused]] constexpr bool IsValueLine(ControlId control) {
  // Called from an assert alone, so a build with NDEBUG has no use of it; hence the attribute.
  return control == IDC_RESULT || control == IDC_MEMORY1 || control == IDC_MEMORY2 || control == IDC_MEMORY3 ||
         control == IDC_MEMORY4 || control == IDC_MEMORY5;
}

// Replaces the whole text of an edit line.
void ReplaceLineText(HWND dialog, ControlId control, const char* text) {
  assert(dialog != nullptr && "the calculator's lines are a dialog's");
  // EM_REPLACESEL replaces just the selection, so without selecting everything first the new text
  // would be inserted into the old.
  SendDlgItemMessage(dialog, control, EM_SETSEL, 0, SelectionRange(0, kSelectToEnd));
  SendDlgItemMessage(dialog, control, EM_REPLACESEL, 0, TextParameter(text));
}

}  // namespace

void ShowAlert(HWND dialog, const char* text, const char* caption) {
  MessageBox(dialog, text, caption, MB_ICONEXCLAMATION);
}

// The engine says which caption an alert has; the window shows that caption
// in the program's language.
const ResourceText& AlertCaptionOf(AlertKind kind) {
  const std::string_view english = AlertCaption(kind);
  // Matched by wording: a caption whose English text differs from the engine's in one letter would
  // fall through to the input error caption.
  for (const ResourceText* caption : {&kDivideByZeroCaption, &kOverflowCaption}) {
    if (caption->english == english) return *caption;
  }
  return kInputErrorCaption;
}

const ResourceText& AlertTextOf(AlertKind kind) {
  switch (kind) {
    case AlertKind::TooManyDigits:
      return kTooManyDigitsAlert;
    case AlertKind::TooManyBrackets:
      return kTooManyBracketsAlert;
    case AlertKind::InvalidCharacter:
      return kInvalidCharacterAlert;
    case AlertKind::TwoPercents:
      return kTwoPercentsAlert;
    case AlertKind::TwoFunctions:
      return kTwoFunctionsAlert;
    case AlertKind::TwoNumbers:
      return kTwoNumbersAlert;
    case AlertKind::BracketsDontMatch:
      return kBracketsDontMatchAlert;
    case AlertKind::EqualsOnlyForRatio:
      return kEqualsOnlyForRatioAlert;
    case AlertKind::QuestionOnlyForRatio:
      return kQuestionOnlyForRatioAlert;
    case AlertKind::DivideByZero:
      return kDivideByZeroAlert;
    case AlertKind::Overflow:
      return kOverflowAlert;
    case AlertKind::RatioFormat:
      return kRatioFormatAlert;
    case AlertKind::RatioFirstZero:
      return kRatioFirstZeroAlert;
    case AlertKind::RatioSecondZero:
      return kRatioSecondZeroAlert;
    case AlertKind::RatioThirdZero:
      return kRatioThirdZeroAlert;
    case AlertKind::RatioLastZero:
      return kRatioLastZeroAlert;
  }
  // Reached only by a value that is none of the kinds above.
  return kInputErrorCaption;
}

std::string AlertMessage(const Alert& alert) {
  if (alert.kind != AlertKind::InvalidCharacter) return ProgramText(AlertTextOf(alert.kind));
  // The view borrows the alert's bytes and takes its length from characterLength, not from a
  // terminating zero.
  const std::string_view character[] = {{alert.character.data(), alert.characterLength}};
  return ProgramText(kInvalidCharacterAlert, character);
}

void ShowAlerts(HWND dialog, const AlertList& alerts) {
  for (const Alert& alert : alerts) {
    // Both temporary strings live until ShowAlert returns, so their pointers hold while the box is
    // open.
    ShowAlert(dialog, AlertMessage(alert).c_str(), ProgramText(AlertCaptionOf(alert.kind)).c_str());
  }
}

void ShowResult(HWND dialog, CalculatorState& state, ExtendedNumber value, ControlId control) {
  assert(IsValueLine(control) && "a value goes into the result line or a memory line");
  state.lastResult = value;
  const ResultText text = FormatResult(value);
  ReplaceLineText(dialog, control, text.c_str());
  // The replacement leaves the caret behind the new text; the result line keeps it there.
  if (control != IDC_RESULT) SendDlgItemMessage(dialog, control, EM_SETSEL, 0, SelectionRange(0, 0));
}

bool RunCalculation(HWND dialog, CalculatorState& state, CalculationCommand command) {
  assert(dialog != nullptr && "a calculation reads the input line of a dialog");
  std::array<char, kLineBufferBytes> text;
  const int length = GetDlgItemText(dialog, IDC_INPUT, text.data(), kLineBufferBytes);
  // The buffer starts uninitialised, so the view covers only the bytes reported as read; a length
  // of 0 gives an empty line.
  const std::string_view line{text.data(), static_cast<std::size_t>(length > 0 ? length : 0)};
  const CalculationOutcome outcome = Calculate(line, command, state);
  ShowAlerts(dialog, outcome.alerts);
  // Without a value the result line keeps its earlier text.
  if (outcome.value) ShowResult(dialog, state, *outcome.value, IDC_RESULT);
  return outcome.scanPassed;
}

void ShowClearedCalculator(HWND dialog, CalculatorState& state) {
  state = CalculatorState{};
  ReplaceLineText(dialog, IDC_INPUT, "");
  // Written directly: ShowResult gives the same text for 0.
  ReplaceLineText(dialog, IDC_RESULT, "0");
}
