#pragma once
// One command of the calculator on one line, worked out through the engine's
// pure entry points alone: what the command would show, and whether it
// writes the result line at all.

#include <array>
#include <string_view>

#include "engine/alerts.h"
#include "engine/evaluator.h"
#include "engine/list_operations.h"
#include "engine/ratio.h"
#include "engine/scanned_input.h"
#include "engine/scanner.h"
#include "resources/control_ids.h"

// The nineteen calculation commands: "=", "Ratio", the seven list commands
// and the ten conversions.
inline constexpr std::array<ControlId, 19> kCalculationCommands{
    IDC_EQUALS,     IDC_RATIO,         IDC_ADD,           IDC_SUBTRACT,    IDC_MULTIPLY,
    IDC_DIVIDE,     IDC_MEAN,          IDC_MIN,           IDC_MAX,         IDC_F_TO_C,
    IDC_C_TO_F,     IDC_INCH_TO_CM,    IDC_CM_TO_INCH,    IDC_YARD_TO_METRE, IDC_METRE_TO_YARD,
    IDC_MILE_TO_KM, IDC_KM_TO_MILE,    IDC_POUND_TO_KILO, IDC_KILO_TO_POUND,
};

struct Calculation {
  bool scanned = false;  // the scan passed
  AlertList alerts;      // the scan's, then the command's, in order
  int scanAlerts = 0;    // how many of them are the scan's
  bool writes = false;   // the result line takes `value`
  long double value = 0;
};

// `record` is the scan's record, which the caller may inspect afterwards.
inline Calculation Calculate(std::string_view line, ControlId command, ScannedInput& record) {
  Calculation out;
  out.scanned = ScanLine(line, record, out.alerts);
  out.scanAlerts = out.alerts.count;
  const auto addAlerts = [&](const AlertList& more) {
    for (const Alert& alert : more) out.alerts.Add(alert);
  };
  if (command == IDC_RATIO) {
    out.writes = true;  // "Ratio" writes on every path, 0 after an error
    if (!out.scanned) return out;
    const RatioResult ratio = SolveRatioRecord(record);
    if (ratio.alert) out.alerts.Add(*ratio.alert);
    out.value = ratio.value;
  } else if (!out.scanned) {
    return out;  // a refused line writes nothing
  } else if (command == IDC_EQUALS) {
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
