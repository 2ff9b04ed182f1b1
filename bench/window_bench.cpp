// The cost of one "=" through the window's calculation on the in-memory
// dialog: reading the input line, calculating and writing the result line,
// on the longest expression the input line holds.

#include <benchmark/benchmark.h>

#include "long_lines.h"
#include "platform/memory/memory_dialog.h"
#include "window/dialog_calculation.h"

namespace {

void BM_EvaluateExpressionOnDialog(benchmark::State& state) {
  const int lines[] = {IDC_INPUT, IDC_RESULT};
  HWND dialog = CreateMemoryDialog(lines, 2);
  SetMemoryLineText(dialog, IDC_INPUT, LongExpression());
  CalculatorState calculator;
  for (auto _ : state) RunCalculation(dialog, calculator, CalculationCommand::Equals);
  DestroyMemoryDialog(dialog);
}

}  // namespace

BENCHMARK(BM_EvaluateExpressionOnDialog);
