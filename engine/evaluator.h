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

// The same walk with every token taken on its own, never a function and its
// number in one step: the plain form that EvaluateRecord's shortcut is held
// to, bit for bit and alert for alert, by the tests.
Evaluation EvaluateRecordTokenByToken(const ScannedInput& record);
