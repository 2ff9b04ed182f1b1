#pragma once
// The engine's operations on the dialog: each reads the input line, shows its
// own alerts and writes its own lines, and leaves the computing to the pure
// core (scanner, formatter, evaluator, list operations, ratio solver).

#include <cstdint>

#include "engine/alerts.h"
#include "engine/calculation_command.h"
#include "engine/number.h"
#include "platform/dialog_api.h"
#include "resources/control_ids.h"

// A modal warning owned by the dialog.
void ShowAlert(HWND dialog, const char* text, const char* caption);

// Shows each alert of the list in order, each one closed before the next.
void ShowAlerts(HWND dialog, const AlertList& alerts);

// Reads the input line, scans it into scannedInput and shows its alerts.
// Answers 1 (pass) or 0 (fail).
std::int16_t ScanInputLine(HWND dialog);

// Keeps the value as lastResult and replaces the whole text of the edit line
// `control` with its text. A memory line is left with its caret at the start.
void ShowResult(HWND dialog, ExtendedNumber value, ControlId control);

// "=" and Enter: scans the input line, works it out and shows the result.
void EvaluateExpression(HWND dialog);

// Scans the input line, computes the list operation or conversion and shows
// the value. Answers whether the scan passed.
bool ApplyListOperation(HWND dialog, CalculationCommand command);

// "Ratio": scans the input line, solves it and shows the value, 0 after any
// error.
void SolveRatio(HWND dialog);

// The calculation as after "Clear": the scanned input and lastResult reset,
// the input line empty and "0" in the result line. The focus is the
// window's business.
void ClearCalculator(HWND dialog);
