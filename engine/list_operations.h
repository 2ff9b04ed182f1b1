#pragma once
// The list operations ("+", "-", "*", "/", "Mean", "Min", "Max") and the ten
// unit conversions, all on the bare list of the line's numbers.

#include "engine/alerts.h"
#include "engine/calculation_command.h"
#include "engine/scanned_input.h"

struct ListResult {
  ExtendedNumber value = 0;
  bool divideByZero = false;  // "/" found a zero divisor; value is 0
};

// The value of the command on the record's numbers.
ListResult ComputeListOperation(const ScannedInput& record, CalculationCommand command);
