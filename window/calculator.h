#pragma once
// The calculator window: its window procedure, the memory lines and Clear,
// Help and About, and the program's start-up and message loop.

#include "engine/calculation_state.h"
#include "platform/window_api.h"
#include "resources/control_ids.h"

// The state of the calculator of the one dialog: its scanned input line and
// its last result.
extern CalculatorState calculatorState;

// The one calculator dialog while it is open, else nullptr: the state above
// serves one dialog, so a second is never opened beside it.
extern HWND calculatorDialog;

// The window procedure of the class "QORCALC": routes every button of the
// dialog to its operation and keeps the focus on the input line.
LRESULT CalcWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// "S": writes the last result into the memory line of the button's row.
void StoreMemory(HWND dialog, ControlId storeButton);

// "R": inserts a space and the text of the button's row's memory line into
// the input line, at its caret or over its selection.
void RecallMemory(HWND dialog, ControlId recallButton);

// "Clear": empties the input line, shows "0" in the result line, resets the
// calculator's state (the scanned input and the last result), and puts the
// caret into the input line. The memory lines and the earlier lines of the
// input line (Up and Down) keep their texts.
void ClearAll(HWND dialog);

// Start-up up to the message loop: the background brush, the window class
// (when no previous instance registered it), the dialog made and shown, the
// limits of the input line and the memory lines, and Clear. Returns the
// dialog.
HWND OpenCalculator(HINSTANCE instance, HINSTANCE previousInstance, int showCommand);

// What the message loop does with each message but the quit message: Up and
// Down of the input line, then the dialog's keyboard shortcuts, then the
// dialog keys, and anything else dispatched.
void HandleMessage(HWND dialog, HACCEL shortcuts, MSG& message);

// The message loop, until the quit message; returns its exit code.
int RunMessageLoop(HWND dialog, HACCEL shortcuts);

// The answer to the arguments the program is started with: --help (or -h)
// and --version show their texts, anything else is refused, and without
// arguments the calculator opens. The usage and the refusals are in the
// program's language (ProgramText), the version as it is.
CommandLineAnswer AnswerCommandLine(std::span<const std::string_view> arguments);

// The program's entry point: OpenCalculator, then RunMessageLoop with the
// accelerator table "QORCALC".
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
