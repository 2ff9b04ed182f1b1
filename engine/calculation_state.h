#pragma once
// The calculator's state between commands: the scanned input line and the
// last result shown. Both live for the whole run; "Clear" resets them.

#include "engine/scanned_input.h"

// The record of this run.
extern ScannedInput scannedInput;

// The value of the latest result shown, 0 at start and after "Clear".
extern ExtendedNumber lastResult;

// The state after "Clear": the record cleared and lastResult 0.
void ResetCalculation();
