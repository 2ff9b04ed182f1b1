#include "engine/evaluator.h"

#include <array>
#include <cstddef>

namespace {

// Brackets nest at most this deep.
constexpr int kBracketStackSize = 5;

// The walk's constants: the percent divisor, the zero that a divisor is
// tested against, and the two sign factors.
const ExtendedNumber kHundred = 100;
const ExtendedNumber kZero = 0;
const ExtendedNumber kOne = 1;
const ExtendedNumber kMinusOne = -1;

// What a '(' saves: the value built before it and the operator that will
// combine it with the bracket's value.
struct BracketEntry {
  ExtendedNumber value;
  char pendingOperator;
};

// The warnings of "=" that come before the walk: tokens that belong to
// "Ratio", and numbers with no function between them.
void CheckTokens(const ScannedInput& record, AlertList& alerts) {
  bool functionSeen = false;
  for (int i = 0; i < record.tokenCount; ++i) {
    switch (record.tokens[static_cast<std::size_t>(i)]) {
      case '=': alerts.Add(AlertKind::EqualsOnlyForRatio); break;
      case '?': alerts.Add(AlertKind::QuestionOnlyForRatio); break;
      case 'N': break;
      default: functionSeen = true; break;
    }
  }
  if (record.numberCount >= 2 && !functionSeen) alerts.Add(AlertKind::TwoNumbers);
}

}  // namespace

Evaluation EvaluateRecord(const ScannedInput& record) {
  Evaluation out;  // shows nothing until the walk has run to its end
  if (record.numberCount == 0) return out;  // nothing to work out: nothing changes
  CheckTokens(record, out.alerts);

  ExtendedNumber running = kZero;
  bool valuePresent = false;
  char pendingOperator = '+';
  bool operatorPending = false;
  ExtendedNumber operand = kZero;
  bool operandPresent = false;
  ExtendedNumber sign = kOne;
  int numberIndex = 0;
  std::array<BracketEntry, kBracketStackSize> stack{};
  int depth = 0;

  // Ends the walk on a value beyond the range of the calculator's numbers: the overflow
  // alert, and 0 in place of a value the calculator cannot hold.
  const auto overflowed = [&](const ExtendedNumber& value) {
    if (IsFinite(value)) return false;
    out.alerts.Add(AlertKind::Overflow);
    running = kZero;
    return true;
  };

  for (int index = 0; index < record.tokenCount; ++index) {
    const char token = record.tokens[static_cast<std::size_t>(index)];
    const char lookAhead = index + 1 < record.tokenCount ? record.tokens[static_cast<std::size_t>(index + 1)] : '\0';
    bool numberStep = token == 'N';

    switch (token) {
      case '(':
        // Only empty pairs "()" can leave entries behind; a sixth one has no
        // room and the line is refused like a sixth nested bracket.
        if (depth == kBracketStackSize) {
          out.alerts.Add(AlertKind::TooManyBrackets);
          return out;
        }
        stack[static_cast<std::size_t>(depth++)] =
            valuePresent ? BracketEntry{running, operatorPending ? pendingOperator : '*'}
                         : BracketEntry{kZero, '+'};
        valuePresent = false;
        operatorPending = false;
        break;
      case ')':
        if (!valuePresent) break;  // "()" held no number: its entry stays
        // A ')' that finds no open bracket before it, as in "1)+(2".
        if (depth == 0) {
          out.alerts.Add(AlertKind::BracketsDontMatch);
          return out;
        }
        operand = running;
        operandPresent = true;
        --depth;
        pendingOperator = stack[static_cast<std::size_t>(depth)].pendingOperator;
        running = stack[static_cast<std::size_t>(depth)].value;
        valuePresent = true;
        operatorPending = true;
        numberStep = true;
        break;
      case '*': case '+': case '/':
        if (valuePresent) {
          pendingOperator = token;
          operatorPending = true;
        }
        break;
      case '-':
        if (valuePresent) {
          pendingOperator = token;
          operatorPending = true;
        } else {
          sign = kMinusOne;  // a leading '-' negates the next number taken
        }
        break;
      default:  // 'N' is the number step; '%', '=' and '?' do nothing here
        break;
    }
    if (!numberStep) continue;

    if (token == 'N') {
      const ExtendedNumber number = numberIndex < record.numberCount ? record.numbers[static_cast<std::size_t>(numberIndex)] : kZero;
      ++numberIndex;
      if (!valuePresent) {
        running = number * sign;
        valuePresent = true;
        sign = kOne;
      } else if (!operandPresent) {
        operand = number * sign;
        operandPresent = true;
        sign = kOne;
      }
    }
    if (!(valuePresent && operatorPending && operandPresent)) continue;

    if (lookAhead == '%') {
      operand = running * (operand / kHundred);
      if (overflowed(operand)) break;
    }
    if (pendingOperator == '/' && !(operand < kZero || operand > kZero)) {
      out.alerts.Add(AlertKind::DivideByZero);
      running = kZero;
      break;
    }
    switch (pendingOperator) {
      case '+': running = running + operand; break;
      case '-': running = running - operand; break;
      case '*': running = running * operand; break;
      default: running = running / operand; break;
    }
    if (overflowed(running)) break;
    operatorPending = false;
    operandPresent = false;
  }

  out.show = true;
  out.value = running;
  return out;
}
