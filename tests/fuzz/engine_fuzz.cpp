// The engine's entry point on any line: the scanner, then one of the
// nineteen commands ("=", "Ratio", the list commands, the conversions), then
// the formatter. The first byte picks the command, the rest is the line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/calculation.h"
#include "engine/formatter.h"
#include "engine/scanner.h"
#include "engine/visible_character.h"
#include "text/utf8.h"
#include "fuzz_check.h"

namespace {

constexpr std::string_view kTokenCharacters = "N+-*/%()=?";
// What an entry beyond the counts holds before the scan; the scan leaves it.
constexpr long double kUntouchedNumber = 271828.0L;
constexpr char kUntouchedToken = '#';
// The last result before the command; only a value shown replaces it.
constexpr long double kEarlierResult = -31.25L;

// Whether every character of an alert's text can be seen: no control but
// the line feed between the two lines of the two-numbers alert, no format,
// separator or other invisible character.
bool AllVisible(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8CharacterLength(text.substr(pos));
    if (length == 0) return false;
    const std::string_view character = text.substr(pos, length);
    if (character != "\n" && character != " " && VisibleCharacter(character, true).view() != character) return false;
    pos += length;
  }
  return true;
}

// The characters among the line's first 149 that the scanner cannot read.
int InvalidCharacters(std::string_view line) {
  int invalid = 0, count = 0;
  for (std::size_t pos = 0; pos < line.size() && count < kMaxLineCharacters; ++count) {
    const char c = line[pos];
    const bool valid = (c >= '0' && c <= '9') || c == '.' || c == ' ' || std::string_view("%()*+-/=?").find(c) != std::string_view::npos;
    if (!valid) ++invalid;
    pos += Utf8CharacterWidth(line.substr(pos));
  }
  return invalid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto command = static_cast<CalculationCommand>(data[0] % kCalculationCommandCount);
  const std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);

  CalculatorState state;
  ScannedInput& record = state.scannedInput;
  record.numbers.fill(kUntouchedNumber);
  record.tokens.fill(kUntouchedToken);
  record.numberCount = record.tokenCount = 0;
  state.lastResult = kEarlierResult;
  const CalculationOutcome calculation = Calculate(line, command, state);

  // The record: consistent counts, tokens of the calculator's own, numbers
  // within what 19 characters can write, nothing written beyond the counts.
  FUZZ_CHECK(record.tokenCount >= 0 && record.tokenCount <= kTokenCapacity, "tokenCount %d", record.tokenCount);
  FUZZ_CHECK(record.numberCount >= 0 && record.numberCount <= 75, "numberCount %d", record.numberCount);
  int numberTokens = 0;
  for (int i = 0; i < record.tokenCount; ++i) {
    const char token = record.tokens[static_cast<std::size_t>(i)];
    FUZZ_CHECK(kTokenCharacters.find(token) != std::string_view::npos, "token '%c' at %d", token, i);
    numberTokens += token == 'N';
  }
  FUZZ_CHECK(numberTokens == record.numberCount, "%d 'N' tokens, %d numbers", numberTokens, record.numberCount);
  for (int i = record.tokenCount; i < kTokenCapacity; ++i) {
    FUZZ_CHECK(record.tokens[static_cast<std::size_t>(i)] == kUntouchedToken, "token %d written beyond the count", i);
  }
  for (int i = 0; i < kNumberCapacity; ++i) {
    const long double x = record.numbers[static_cast<std::size_t>(i)];
    if (i >= record.numberCount) {
      FUZZ_CHECK(std::memcmp(&x, &kUntouchedNumber, 10) == 0, "number %d written beyond the count", i);
      continue;
    }
    FUZZ_CHECK(std::isfinite(x) && std::fabs(x) < 1e19L, "number %d is %Lg", i, x);
    FUZZ_CHECK(x != 0 || !std::signbit(x), "number %d is a negative zero", i);
    FUZZ_CHECK(x == 0 || std::fabs(x) >= 1e-18L, "number %d is %Lg", i, x);
  }

  // The alerts: one for each character the scan cannot read; every text
  // whole and visible.
  int invalidAlerts = 0;
  AlertTextBuffer buffer;
  for (const Alert& alert : calculation.alerts) {
    const std::string_view text = AlertText(alert, buffer);
    FUZZ_CHECK(!text.empty() && text.size() < buffer.size() - 1, "alert text of %zu bytes", text.size());
    FUZZ_CHECK(AllVisible(text), "alert text with an invisible character: %s", std::string(text).c_str());
    if (alert.kind == AlertKind::InvalidCharacter) ++invalidAlerts;
  }
  // The scanner on its own: it passes exactly when it has no alert, and its
  // alerts come first.
  ScannedInput rescanned = ClearedScannedInput();
  AlertList scanAlerts;
  const bool scanned = ScanLine(line, rescanned, scanAlerts);
  FUZZ_CHECK(scanned == (scanAlerts.count == 0) && scanned == calculation.scanPassed,
             "scan answered %d with %d alerts, the calculation %d", scanned, scanAlerts.count,
             calculation.scanPassed);
  FUZZ_CHECK(calculation.alerts.count >= scanAlerts.count, "%d alerts, the scan alone has %d",
             calculation.alerts.count, scanAlerts.count);
  for (int i = 0; i < scanAlerts.count; ++i) {
    const Alert& seen = calculation.alerts.items[static_cast<std::size_t>(i)];
    const Alert& scan = scanAlerts.items[static_cast<std::size_t>(i)];
    AlertTextBuffer scanText;
    FUZZ_CHECK(seen.kind == scan.kind && AlertText(seen, buffer) == AlertText(scan, scanText),
               "alert %d is not the scan's", i + 1);
  }
  FUZZ_CHECK(invalidAlerts == InvalidCharacters(line), "%d invalid-character alerts for %d such characters",
             invalidAlerts, InvalidCharacters(line));

  // A refused line writes nothing ("Ratio" writes 0); what is written is a
  // finite value shown within the rules, and the last result from then on.
  if (!calculation.scanPassed) {
    FUZZ_CHECK(calculation.value.has_value() == (command == CalculationCommand::Ratio) &&
                   (!calculation.value || *calculation.value == 0),
               "a refused line writes");
  }
  if (calculation.value) {
    const long double value = *calculation.value;
    FUZZ_CHECK(std::isfinite(value), "value %Lg", value);
    FUZZ_CHECK(std::memcmp(&state.lastResult, &value, 10) == 0, "the last result is not the value shown");
    const ResultText shown = FormatResult(value);
    const std::string problem = ShownTextProblem(shown.view());
    FUZZ_CHECK(problem.empty(), "shown text \"%s\" of %La: %s", shown.c_str(), value, problem.c_str());
  } else {
    FUZZ_CHECK(state.lastResult == kEarlierResult, "the last result changed without a value shown");
  }
  return 0;
}
