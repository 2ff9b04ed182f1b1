#include "window/dialog_calculation.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

#include "engine/calculation.h"
#include "engine/formatter.h"

namespace {

// The lines a value is written into: the result line and the memory lines.
[[maybe_unused]] constexpr bool IsValueLine(ControlId control) {
  return control == IDC_RESULT || control == IDC_MEMORY1 || control == IDC_MEMORY2 || control == IDC_MEMORY3 ||
         control == IDC_MEMORY4 || control == IDC_MEMORY5;
}

// Replaces the whole text of an edit line.
void ReplaceLineText(HWND dialog, ControlId control, const char* text) {
  assert(dialog != nullptr && "the calculator's lines are a dialog's");
  SendDlgItemMessage(dialog, control, EM_SETSEL, 0, SelectionRange(0, kSelectToEnd));
  SendDlgItemMessage(dialog, control, EM_REPLACESEL, 0, TextParameter(text));
}

}  // namespace

void ShowAlert(HWND dialog, const char* text, const char* caption) {
  MessageBox(dialog, text, caption, MB_ICONEXCLAMATION);
}

void ShowAlerts(HWND dialog, const AlertList& alerts) {
  AlertTextBuffer text;
  for (const Alert& alert : alerts) {
    AlertText(alert, text);
    ShowAlert(dialog, text.data(), AlertCaption(alert.kind).data());
  }
}

void ShowResult(HWND dialog, CalculatorState& state, ExtendedNumber value, ControlId control) {
  assert(IsValueLine(control) && "a value goes into the result line or a memory line");
  state.lastResult = value;
  const ResultText text = FormatResult(value);
  ReplaceLineText(dialog, control, text.c_str());
  if (control != IDC_RESULT) SendDlgItemMessage(dialog, control, EM_SETSEL, 0, SelectionRange(0, 0));
}

bool RunCalculation(HWND dialog, CalculatorState& state, CalculationCommand command) {
  assert(dialog != nullptr && "a calculation reads the input line of a dialog");
  std::array<char, kLineBufferBytes> text;
  const int length = GetDlgItemText(dialog, IDC_INPUT, text.data(), kLineBufferBytes);
  const std::string_view line{text.data(), static_cast<std::size_t>(length > 0 ? length : 0)};
  const CalculationOutcome outcome = Calculate(line, command, state);
  ShowAlerts(dialog, outcome.alerts);
  if (outcome.value) ShowResult(dialog, state, *outcome.value, IDC_RESULT);
  return outcome.scanPassed;
}

void ShowClearedCalculator(HWND dialog, CalculatorState& state) {
  state = CalculatorState{};
  ReplaceLineText(dialog, IDC_INPUT, "");
  // Written directly: ShowResult gives the same text for 0.
  ReplaceLineText(dialog, IDC_RESULT, "0");
}
