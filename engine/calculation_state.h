#pragma once
// The calculator's state between commands: the scanned input line and the
// last result shown. Each calculator that a front end runs owns one and hands
// it to every command (the window one for its dialog, each qorcalc-cli
// session and each fuzz run its own); "Clear" makes it new.

#include "engine/scanned_input.h"

struct CalculatorState {
  // The record of the latest scan, every entry in the cleared state at first.
  ScannedInput scannedInput = ClearedScannedInput();
  // The latest value shown, 0 at first; "S" stores it into a memory line.
  ExtendedNumber lastResult = 0;
};
