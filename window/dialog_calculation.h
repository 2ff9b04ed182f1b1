#pragma once
// The calculation commands on the dialog's lines: a command reads the input
// line, calculates (engine/calculation.h), shows the alerts one by one and
// shows the value. "S" shows the last result through ShowResult too, and
// "Clear" resets the state and the lines it shows.

#include <string>

#include "engine/alerts.h"
#include "engine/calculation_command.h"
#include "engine/calculation_state.h"
#include "engine/number.h"
#include "platform/dialog_api.h"
#include "platform/resources.h"
#include "resources/control_ids.h"

// A modal warning owned by the dialog.
void ShowAlert(HWND dialog, const char* text, const char* caption);

// An alert's caption and text among the window's texts, in English.
const ResourceText& AlertCaptionOf(AlertKind kind);
const ResourceText& AlertTextOf(AlertKind kind);

// The alert's text in the program's language, its character in place.
std::string AlertMessage(const Alert& alert);

// Shows each alert of the list in order, each one closed before the next.
void ShowAlerts(HWND dialog, const AlertList& alerts);

// Keeps the value as the state's lastResult (a calculation has put it there
// already) and replaces the whole text of the edit line `control` with its
// text. A memory line is left with its caret at the start.
void ShowResult(HWND dialog, CalculatorState& state, ExtendedNumber value, ControlId control);

// The command on the text of the input line: its alerts, then its value in
// the result line, if it has one. Answers whether the line was scanned
// without an alert.
bool RunCalculation(HWND dialog, CalculatorState& state, CalculationCommand command);

// The calculator as after "Clear": the state as at the start, the input line
// empty and "0" in the result line. The focus is the window's business.
void ShowClearedCalculator(HWND dialog, CalculatorState& state);
