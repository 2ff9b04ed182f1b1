#pragma once
// One command of the calculator on one line, worked out through the engine's
// pure entry points alone: what the command would show, and whether it
// writes the result line at all.

#include <string_view>

#include "engine/alerts.h"
#include "engine/calculation_command.h"
#include "engine/evaluator.h"
#include "engine/list_operations.h"
#include "engine/ratio.h"
#include "engine/scanned_input.h"
#include "engine/scanner.h"

struct Calculation {
  bool scanned = false;  // the scan passed
  AlertList alerts;      // the scan's, then the command's, in order
  int scanAlerts = 0;    // how many of them are the scan's
  bool writes = false;   // the result line takes `value`
  long double value = 0;
};

// `record` is the scan's record, which the caller may inspect afterwards.
inline Calculation Calculate(std::string_view line, CalculationCommand command, ScannedInput& record) {
  Calculation out;
  out.scanned = ScanLine(line, record, out.alerts);
  out.scanAlerts = out.alerts.count;
  const auto addAlerts = [&](const AlertList& more) {
    for (const Alert& alert : more) out.alerts.Add(alert);
  };
  if (command == CalculationCommand::Ratio) {
    out.writes = true;  // "Ratio" writes on every path, 0 after an error
    if (!out.scanned) return out;
    const RatioResult ratio = SolveRatioRecord(record);
    if (ratio.alert) out.alerts.Add(*ratio.alert);
    out.value = ratio.value;
  } else if (!out.scanned) {
    return out;  // a refused line writes nothing
  } else if (command == CalculationCommand::Equals) {
    const Evaluation evaluation = EvaluateRecord(record);
    addAlerts(evaluation.alerts);
    out.writes = evaluation.show;
    out.value = evaluation.value;
  } else {
    const ListResult list = ComputeListOperation(record, command);
    if (list.divideByZero) out.alerts.Add(AlertKind::DivideByZero);
    out.writes = true;
    out.value = list.value;
  }
  return out;
}
