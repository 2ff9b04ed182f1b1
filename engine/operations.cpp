/*
 * Connects the dialog's edit lines to the computing code. Each computing command reads the input
 * line through ScanInputLine into the shared scannedInput, passes that record on, and writes the
 * value with ShowResult, which also stores it in lastResult. Alerts appear before the result line
 * changes. A failed scan leaves the old result standing, except for a ratio, which then shows 0.
 */
#include "engine/operations.h"

#include <array>

#include "engine/calculation_state.h"
#include "engine/evaluator.h"
#include "engine/formatter.h"
#include "engine/list_operations.h"
#include "engine/ratio.h"
#include "engine/scanner.h"

namespace {

LPARAM TextParameter(const char* text) { return reinterpret_cast<LPARAM>(text); }

// Replaces the whole text of an edit line.
void ReplaceLineText(HWND dialog, ControlId control, const char* text) {
  // EM_REPLACESEL replaces just the selection, so everything must be selected first.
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

std::int16_t ScanInputLine(HWND dialog) {
  std::array<char, kLineBufferBytes> text;
  const int length = GetDlgItemText(dialog, IDC_INPUT, text.data(), kLineBufferBytes);
  AlertList alerts;
  // A length of zero or less becomes an empty line; cast directly, a negative one would turn into
  // a huge size.
  const bool passed = ScanLine({text.data(), static_cast<std::size_t>(length > 0 ? length : 0)},
                               scannedInput, alerts);
  ShowAlerts(dialog, alerts);
  return passed ? 1 : 0;
}

void ShowResult(HWND dialog, ExtendedNumber value, ControlId control) {
  // Keeps the unrounded number: 1/3 shows "0.333333333", but lastResult holds its full precision.
  // Writing a memory line updates it too.
  lastResult = value;
  const ResultText text = FormatResult(value);
  ReplaceLineText(dialog, control, text.c_str());
  if (control != IDC_RESULT) SendDlgItemMessage(dialog, control, EM_SETSEL, 0, SelectionRange(0, 0));
}

void EvaluateExpression(HWND dialog) {
  if (!ScanInputLine(dialog)) return;
  const Evaluation evaluation = EvaluateRecord(scannedInput);
  ShowAlerts(dialog, evaluation.alerts);
  if (evaluation.show) ShowResult(dialog, evaluation.value, IDC_RESULT);
}

bool ApplyListOperation(HWND dialog, CalculationCommand command) {
  if (!ScanInputLine(dialog)) return false;
  const ListResult result = ComputeListOperation(scannedInput, command);
  if (result.divideByZero) {
    AlertList alerts;
    alerts.Add(AlertKind::DivideByZero);
    ShowAlerts(dialog, alerts);
  }
  // Reached after a zero divisor as well: "5 0" alerts, shows 0 and still answers true.
  ShowResult(dialog, result.value, IDC_RESULT);
  return true;
}

void SolveRatio(HWND dialog) {
  RatioResult result;  // 0 after any error, the scanner's included
  if (ScanInputLine(dialog)) {
    result = SolveRatioRecord(scannedInput);
    if (result.alert) {
      AlertList alerts;
      alerts.Add(*result.alert);
      ShowAlerts(dialog, alerts);
    }
  }
  ShowResult(dialog, result.value, IDC_RESULT);
}

void ClearCalculator(HWND dialog) {
  // Resets lastResult here because the direct write below bypasses ShowResult.
  ResetCalculation();
  ReplaceLineText(dialog, IDC_INPUT, "");
  // Written directly: ShowResult gives the same text for 0.
  ReplaceLineText(dialog, IDC_RESULT, "0");
}
