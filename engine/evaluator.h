#pragma once
// The expression evaluator of "=": works a scanned line out strictly from left
// to right, with brackets, '%' and leading signs.

#include "engine/alerts.h"
#include "engine/scanned_input.h"

struct Evaluation {
  AlertList alerts;      // in the order in which they are shown
  bool show = false;     // whether the result line takes `value`
  ExtendedNumber value = 0;
};

// Works out a record that the scanner accepted.
Evaluation EvaluateRecord(const ScannedInput& record);
