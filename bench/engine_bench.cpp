// The cost of one "=" on the longest lines the input line holds, from its
// text to the text the result line shows, and of the number type's steps.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/calculation.h"
#include "engine/evaluator.h"
#include "engine/formatter.h"
#include "engine/scanner.h"
#include "long_lines.h"
#include "number_text.h"

namespace {

void EqualsPath(benchmark::State& state, const std::string& line) {
  ScannedInput record{};
  for (auto _ : state) {
    AlertList alerts;
    ScanLine(line, record, alerts);
    const Evaluation evaluation = EvaluateRecord(record);
    const ResultText text = FormatResult(evaluation.value);
    benchmark::DoNotOptimize(text);
  }
}

void BM_EqualsLongSum(benchmark::State& state) { EqualsPath(state, LongSum()); }
void BM_EqualsLongExpression(benchmark::State& state) { EqualsPath(state, LongExpression()); }

// The same through the engine's entry point, as qorcalc-cli calculates.
void BM_CalculateLongExpression(benchmark::State& state) {
  const std::string line = LongExpression();
  CalculatorState calculator;
  for (auto _ : state) {
    const CalculationOutcome outcome = Calculate(line, CalculationCommand::Equals, calculator);
    const ResultText text = FormatResult(*outcome.value);
    benchmark::DoNotOptimize(text);
  }
}

void BM_FormatResult(benchmark::State& state) {
  const ExtendedNumber values[] = {NumberFromText("0.1"), ExtendedNumber(1) / 3, NumberFromText("123456789.987654321"),
                                   ExtendedNumber(1e15) + 0.125, -2.5e18};
  for (auto _ : state) {
    for (const ExtendedNumber& v : values) benchmark::DoNotOptimize(FormatResult(v));
  }
}

void BM_FormatHugeResult(benchmark::State& state) {
  const ExtendedNumber huge = NumberFromText("1e4000");
  for (auto _ : state) benchmark::DoNotOptimize(FormatResult(huge));
}

void BM_FormatLargestResult(benchmark::State& state) {
  const ExtendedNumber largest = NumberFromText("1.18973149535723176502e4932");
  for (auto _ : state) benchmark::DoNotOptimize(FormatResult(largest));
}

// One step of the calculator's arithmetic: +, -, * and / in turn, on values
// that keep their size; the cost of a step is the time per item.
void BM_NumberSteps(benchmark::State& state) {
  const ExtendedNumber factor = NumberFromText("1.000000001");
  ExtendedNumber x = NumberFromText("123.456");
  for (auto _ : state) {
    x = x * factor;
    x = x / factor;
    x = x + factor;
    x = x - factor;
    benchmark::DoNotOptimize(x);
  }
  state.SetItemsProcessed(state.iterations() * 4);
}

// The scanner alone on the 149-character expression and on the sum of 75
// numbers, the line with the most numbers and tokens; its cost per
// character is the time per item.
void ScanPath(benchmark::State& state, const std::string& line) {
  ScannedInput record{};
  for (auto _ : state) {
    AlertList alerts;
    benchmark::DoNotOptimize(ScanLine(line, record, alerts));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

void BM_ScanLongExpression(benchmark::State& state) { ScanPath(state, LongExpression()); }
void BM_ScanLongSum(benchmark::State& state) { ScanPath(state, LongSum()); }

// The walk alone on the sum and on the expression, and each again token by
// token, without the step that takes a function and its number at once.
void WalkPath(benchmark::State& state, const std::string& line, Evaluation (*walk)(const ScannedInput&)) {
  ScannedInput record{};
  AlertList alerts;
  ScanLine(line, record, alerts);
  for (auto _ : state) benchmark::DoNotOptimize(walk(record));
}

void BM_WalkLongSum(benchmark::State& state) { WalkPath(state, LongSum(), EvaluateRecord); }
void BM_WalkLongSumTokenByToken(benchmark::State& state) { WalkPath(state, LongSum(), EvaluateRecordTokenByToken); }
void BM_WalkLongExpression(benchmark::State& state) { WalkPath(state, LongExpression(), EvaluateRecord); }
void BM_WalkLongExpressionTokenByToken(benchmark::State& state) {
  WalkPath(state, LongExpression(), EvaluateRecordTokenByToken);
}

// Formatting values of every size that has a fixed-point text, 1 to 10^60.
void BM_FormatResultEverySize(benchmark::State& state) {
  std::vector<ExtendedNumber> values;
  ExtendedNumber v = NumberFromText("1.2345678901234567");
  for (int i = 0; i < 60; ++i) {
    values.push_back(v);
    v = v * 10;
  }
  for (auto _ : state) {
    for (const ExtendedNumber& value : values) benchmark::DoNotOptimize(FormatResult(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

// Formatting values from 2^95 up to the largest number, spread evenly over
// the exponents that are expanded by long division; the cost of one is the
// time per item.
void BM_FormatLargeResultEverySize(benchmark::State& state) {
  std::vector<ExtendedNumber> values;
  ExtendedNumber v = NumberFromText("39614081257132168796771975168.3");  // above 2^95
  const ExtendedNumber step = NumberFromText("1.7e49");                    // about 2^163
  while (IsFinite(v)) {
    values.push_back(v);
    v = v * step;
  }
  for (auto _ : state) {
    for (const ExtendedNumber& value : values) benchmark::DoNotOptimize(FormatResult(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

// Reading a number text of 19 characters.
void BM_NumberFromText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(NumberFromText("1234567.89012345678"));
}

}  // namespace

BENCHMARK(BM_EqualsLongSum);
BENCHMARK(BM_EqualsLongExpression);
BENCHMARK(BM_CalculateLongExpression);
BENCHMARK(BM_FormatResult);
BENCHMARK(BM_FormatHugeResult);
BENCHMARK(BM_FormatLargestResult);
BENCHMARK(BM_ScanLongExpression);
BENCHMARK(BM_ScanLongSum);
BENCHMARK(BM_WalkLongSum);
BENCHMARK(BM_WalkLongSumTokenByToken);
BENCHMARK(BM_WalkLongExpression);
BENCHMARK(BM_WalkLongExpressionTokenByToken);
BENCHMARK(BM_FormatResultEverySize);
BENCHMARK(BM_FormatLargeResultEverySize);
BENCHMARK(BM_NumberSteps);
BENCHMARK(BM_NumberFromText);
