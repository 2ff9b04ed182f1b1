#pragma once
// The engine's one entry point: a whole calculation command on one line of
// text and the calculator's state. Every front end reads its line, calls
// Calculate, then shows the alerts one by one and the value, if there is
// one; nothing else of a command's outcome is left to it.

#include <optional>
#include <string_view>

#include "engine/alerts.h"
#include "engine/calculation_command.h"
#include "engine/calculation_state.h"
#include "engine/number.h"

struct CalculationOutcome {
  AlertList alerts;                     // in the order in which they are shown
  std::optional<ExtendedNumber> value;  // the result line's new value; none: it keeps its text
  bool scanPassed = false;              // the line was scanned without an alert
};

// Scans the line (UTF-8, its first 149 characters) into state.scannedInput
// and works the command out on the record: the scanner's alerts come first,
// then the command's. "=" and the list commands show nothing after a failed
// scan; "Ratio" shows 0 after any error. A value shown also becomes
// state.lastResult.
CalculationOutcome Calculate(std::string_view line, CalculationCommand command, CalculatorState& state);
