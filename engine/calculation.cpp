#include "engine/calculation.h"

#include "engine/evaluator.h"
#include "engine/list_operations.h"
#include "engine/ratio.h"
#include "engine/scanner.h"

CalculationOutcome Calculate(std::string_view line, CalculationCommand command, CalculatorState& state) {
  CalculationOutcome outcome;
  const ScannedInput& record = state.scannedInput;
  outcome.scanPassed = ScanLine(line, state.scannedInput, outcome.alerts);
  switch (command) {
    case CalculationCommand::Equals:
      if (outcome.scanPassed) {
        const Evaluation evaluation = EvaluateRecord(record);
        for (const Alert& alert : evaluation.alerts) outcome.alerts.Add(alert);
        if (evaluation.show) outcome.value = evaluation.value;
      }
      break;
    case CalculationCommand::Ratio: {
      RatioResult ratio;  // 0 after any error, the scanner's included
      if (outcome.scanPassed) {
        ratio = SolveRatioRecord(record);
        if (ratio.alert) outcome.alerts.Add(*ratio.alert);
      }
      outcome.value = ratio.value;
      break;
    }
    default:
      if (outcome.scanPassed) {
        const ListResult list = ComputeListOperation(record, command);
        if (list.divideByZero) outcome.alerts.Add(AlertKind::DivideByZero);
        outcome.value = list.value;
      }
      break;
  }
  if (outcome.value) state.lastResult = *outcome.value;
  return outcome;
}
