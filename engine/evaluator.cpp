#include "engine/evaluator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace {

// Brackets nest at most this deep.
constexpr int kBracketStackSize = 5;

// The walk's constants: the percent divisor, and the zero that a divisor is
// tested against.
const ExtendedNumber kHundred = 100;
const ExtendedNumber kZero = 0;

// What a '(' saves: the value built before it, the operator that will
// combine it with the bracket's value, and whether a '-' before any value
// ("-(2+3)") negates the bracket's value. An entry whose pair held no number
// stays on the stack, marked empty.
struct BracketEntry {
  ExtendedNumber value;
  char pendingOperator;
  bool negated;
  bool empty = false;
};

// The warnings of "=" that come before the walk: tokens that belong to
// "Ratio", and numbers with no function between them.
void CheckTokens(const ScannedInput& record, AlertList& alerts) {
  const char* const tokens = record.tokens.data();
  const auto tokenCount = static_cast<std::size_t>(record.tokenCount);
  // Nearly every line has neither of the tokens of "Ratio": the search for
  // them is quick, and the one for a function ends at the line's first one.
  if (std::memchr(tokens, '=', tokenCount) != nullptr || std::memchr(tokens, '?', tokenCount) != nullptr) {
    for (std::size_t i = 0; i < tokenCount; ++i) {
      if (tokens[i] == '=') alerts.Add(AlertKind::EqualsOnlyForRatio);
      if (tokens[i] == '?') alerts.Add(AlertKind::QuestionOnlyForRatio);
    }
  }
  const auto isFunction = [](char t) { return t != 'N' && t != '=' && t != '?'; };
  const bool functionSeen = std::find_if(tokens, tokens + tokenCount, isFunction) != tokens + tokenCount;
  if (record.numberCount >= 2 && !functionSeen) alerts.Add(AlertKind::TwoNumbers);
}

// One step of the walk: the value built so far combined with the operand by
// '+', '-', '*' or '/'.
ExtendedNumber Combine(char function, const ExtendedNumber& value, const ExtendedNumber& operand) {
  switch (function) {
    case '+': return value + operand;
    case '-': return value - operand;
    case '*': return value * operand;
    default: return value / operand;
  }
}

// The walk of "=". With kTakePairs, a function and its number are taken in
// one step wherever they can be; without, every token goes through the
// token-by-token steps, which is what the pair step must give, bit for bit.
template <bool kTakePairs>
Evaluation Walk(const ScannedInput& record) {
  Evaluation out;  // shows nothing until the walk has run to its end
  if (record.numberCount == 0) return out;  // nothing to work out: nothing changes
  CheckTokens(record, out.alerts);

  // The walk's state, read strictly from left to right, one token at a time:
  // `running`, the value built so far at the current bracket level, once
  // `valuePresent`; `pendingOperator`, once `operatorPending`, waiting to
  // combine it with `operand`, once `operandPresent`; `negate`, a '-' that
  // came before any value and waits for the next operand, a number or a
  // bracket's value; `numberIndex`, the entry of the numbers that the next
  // 'N' stands for; and the bracket stack, to which a '(' saves the value,
  // operator and sign before it and from which a ')' that closes a value
  // takes them back. "=" shows `running`.
  ExtendedNumber running = kZero;
  bool valuePresent = false;
  char pendingOperator = '+';
  bool operatorPending = false;
  ExtendedNumber operand = kZero;
  bool operandPresent = false;
  bool negate = false;
  const char* const tokens = record.tokens.data();
  const int tokenCount = record.tokenCount;
  const int numberCount = record.numberCount;
  int numberIndex = 0;
  std::array<BracketEntry, kBracketStackSize> stack;  // entries below `depth` are set
  int depth = 0;

  // Ends the walk on a value beyond the range of the calculator's numbers: the overflow
  // alert, and 0 in place of a value the calculator cannot hold.
  const auto overflowed = [&](const ExtendedNumber& value) {
    if (IsFinite(value)) return false;
    out.alerts.Add(AlertKind::Overflow);
    running = kZero;
    return true;
  };

  for (int index = 0; index < tokenCount; ++index) {
    // Most of a line is a value followed by pairs of a function and a number
    // ("1+7*3-2"): with a value and nothing pending, such a pair is taken in
    // one step here, as the token-by-token steps below would take it. A
    // pair that needs more (a '%' after it, a division by zero, no number
    // left) is left to those steps.
    if (kTakePairs && valuePresent && !operatorPending && !operandPresent && !negate) {
      while (index + 1 < tokenCount && tokens[index + 1] == 'N' && numberIndex < numberCount &&
             !(index + 2 < tokenCount && tokens[index + 2] == '%')) {
        const char function = tokens[index];
        const ExtendedNumber& number = record.numbers[static_cast<std::size_t>(numberIndex)];
        if (function == '/') {
          if (!(number < kZero || number > kZero)) break;
        } else if (function != '+' && function != '-' && function != '*') {
          break;
        }
        running = Combine(function, running, number);
        pendingOperator = function;
        ++numberIndex;
        index += 2;
        if (overflowed(running)) {
          out.show = true;
          out.value = running;
          return out;
        }
      }
      if (index == tokenCount) break;
    }

    const char token = tokens[index];
    bool numberStep = token == 'N';

    switch (token) {
      case '(':
        // Only empty pairs "()" can leave entries behind; a sixth one has no
        // room and the line is refused like a sixth nested bracket.
        if (depth == kBracketStackSize) {
          out.alerts.Add(AlertKind::TooManyBrackets);
          return out;
        }
        // A '-' waiting before the bracket negates its value as a whole, not
        // its first number: "-(2+3)" is -5.
        stack[static_cast<std::size_t>(depth++)] =
            valuePresent ? BracketEntry{running, operatorPending ? pendingOperator : '*', negate}
                         : BracketEntry{kZero, '+', negate};
        valuePresent = false;
        operatorPending = false;
        negate = false;
        break;
      case ')':
        if (!valuePresent) {
          // "()" held no number and changes nothing: its entry stays, and a
          // '-' before its '(' waits for the next operand still ("-()5" and
          // "-(())5" are -5). The pair's entry is the last one not yet
          // marked empty.
          for (int i = depth - 1; i >= 0; --i) {
            BracketEntry& entry = stack[static_cast<std::size_t>(i)];
            if (entry.empty) continue;
            entry.empty = true;
            negate = negate || entry.negated;
            entry.negated = false;
            break;
          }
          break;
        }
        // A ')' that finds no open bracket before it, as in "1)+(2".
        if (depth == 0) {
          out.alerts.Add(AlertKind::BracketsDontMatch);
          return out;
        }
        --depth;
        operand = stack[static_cast<std::size_t>(depth)].negated ? -running : running;
        operandPresent = true;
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
          negate = true;
        }
        break;
      default:  // 'N' is the number step; '%', '=' and '?' do nothing here
        break;
    }
    if (!numberStep) continue;

    if (token == 'N') {
      const ExtendedNumber& number = numberIndex < numberCount ? record.numbers[static_cast<std::size_t>(numberIndex)] : kZero;
      ++numberIndex;
      // Negated exactly, as a product with -1 would be.
      if (!valuePresent) {
        running = negate ? -number : number;
        valuePresent = true;
        negate = false;
      } else if (!operandPresent) {
        operand = negate ? -number : number;
        operandPresent = true;
        negate = false;
      }
    }
    if (!(valuePresent && operatorPending && operandPresent)) continue;

    if (index + 1 < tokenCount && tokens[index + 1] == '%') {
      operand = running * (operand / kHundred);
      if (overflowed(operand)) break;
    }
    if (pendingOperator == '/' && !(operand < kZero || operand > kZero)) {
      out.alerts.Add(AlertKind::DivideByZero);
      running = kZero;
      break;
    }
    running = Combine(pendingOperator, running, operand);
    if (overflowed(running)) break;
    operatorPending = false;
    operandPresent = false;
  }

  out.show = true;
  out.value = running;
  return out;
}

}  // namespace

Evaluation EvaluateRecord(const ScannedInput& record) { return Walk<true>(record); }

Evaluation EvaluateRecordTokenByToken(const ScannedInput& record) { return Walk<false>(record); }
