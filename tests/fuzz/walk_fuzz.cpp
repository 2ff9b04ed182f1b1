// The evaluator's walk, the ratio solver and the list operations on records
// the scanner would refuse as well as accept: any token string of the
// calculator's tokens (empty bracket pairs, closing brackets first, deep
// nesting, long chains of '%'), each 'N' with a number a line can hold. The
// bracket stack is a fixed array of 5 entries; this build checks every
// subscript (_GLIBCXX_ASSERTIONS) and every access (AddressSanitizer), so a
// walk that leaves its 5 entries stops here. The walk's step that takes a
// function and its number at once is held to the walk token by token: the
// same alerts and the same bits of the value.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/calculation_command.h"
#include "engine/evaluator.h"
#include "engine/formatter.h"
#include "engine/list_operations.h"
#include "engine/ratio.h"
#include "fuzz_check.h"

namespace {

constexpr std::string_view kTokens = "N+-*/%()=?";

// Numbers as lines write them: every one below 10^19 in magnitude and every
// nonzero one at least 10^-18.
constexpr long double kNumbers[] = {
    0.0L, 1.0L, 2.0L, 3.0L, 5.0L, 10.0L, 100.0L, 0.5L, 0.1L, 1e-18L, -1e-18L, 9999999999999999999.0L,
    -999999999999999999.0L, 123456789.987654321L, 1.0L / 3.0L, 0.0009765625L, 7.5L, -3.0L, 4294967296.0L, 0.3L,
};

void CheckShown(long double value, const char* what) {
  FUZZ_CHECK(std::isfinite(value), "%s gave %Lg", what, value);
  const ResultText shown = FormatResult(value);
  const std::string problem = ShownTextProblem(shown.view());
  FUZZ_CHECK(problem.empty(), "%s shows \"%s\" for %La: %s", what, shown.c_str(), value, problem.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScannedInput record = ClearedScannedInput();
  // Each byte is a token; a number token takes its value from its byte's
  // high bits.
  for (std::size_t i = 0; i < size && record.tokenCount < kTokenCapacity; ++i) {
    const char token = kTokens[data[i] % kTokens.size()];
    if (token == 'N') {
      if (record.numberCount == kNumberCapacity) continue;
      record.numbers[static_cast<std::size_t>(record.numberCount++)] =
          kNumbers[(data[i] / kTokens.size()) % std::size(kNumbers)];
    }
    record.tokens[static_cast<std::size_t>(record.tokenCount++)] = token;
  }

  const Evaluation evaluation = EvaluateRecord(record);
  const Evaluation plain = EvaluateRecordTokenByToken(record);
  const NumberParts paired = PartsOf(evaluation.value), single = PartsOf(plain.value);
  FUZZ_CHECK(evaluation.show == plain.show && evaluation.alerts.count == plain.alerts.count &&
                 std::equal(evaluation.alerts.begin(), evaluation.alerts.end(), plain.alerts.begin(),
                            [](const Alert& a, const Alert& b) { return a.kind == b.kind; }) &&
                 paired.kind == single.kind && paired.negative == single.negative &&
                 paired.significand == single.significand && paired.exponent == single.exponent,
             "the pair step gives %La with %d alerts, the walk token by token %La with %d", evaluation.value,
             static_cast<int>(evaluation.alerts.count), plain.value, static_cast<int>(plain.alerts.count));
  FUZZ_CHECK(evaluation.show || evaluation.value == 0, "a walk that shows nothing has the value %Lg", evaluation.value);
  if (record.numberCount == 0) FUZZ_CHECK(!evaluation.show, "a record without numbers shows a value");
  if (evaluation.show) CheckShown(evaluation.value, "\"=\"");

  const RatioResult ratio = SolveRatioRecord(record);
  FUZZ_CHECK(!ratio.alert || ratio.value == 0, "a refused ratio has the value %Lg", ratio.value);
  CheckShown(ratio.value, "\"Ratio\"");

  for (int i = 0; i < kCalculationCommandCount; ++i) {
    const auto command = static_cast<CalculationCommand>(i);
    if (command == CalculationCommand::Equals || command == CalculationCommand::Ratio) continue;
    const ListResult list = ComputeListOperation(record, command);
    FUZZ_CHECK(!list.divideByZero || list.value == 0, "a zero divisor gave %Lg", list.value);
    CheckShown(list.value, "a list command");
  }
  return 0;
}
