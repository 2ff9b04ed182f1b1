#include "window/calculator.h"

// The process has one calculator dialog, so one state serves it for the
// whole run.
CalculatorState calculatorState;
HWND calculatorDialog = nullptr;
