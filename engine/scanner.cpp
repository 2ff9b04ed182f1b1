#include "engine/scanner.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/visible_character.h"
#include "text/utf8.h"

namespace {

// The longest number text the calculator accepts: digits, points and a
// leading '-' all count.
constexpr std::size_t kMaxNumberCharacters = 19;

// The deepest nesting of brackets a line may have.
constexpr int kMaxBracketDepth = 5;

// The line as the input line holds it: its first 149 characters. A byte that
// is not part of a well-formed character counts as one character.
std::string_view FirstCharacters(std::string_view line) {
  // Every character has at least one byte, so a line of no more bytes than
  // that has nothing to cut.
  if (line.size() <= static_cast<std::size_t>(kMaxLineCharacters)) return line;
  return line.substr(0, Utf8CharacterOffset(line, kMaxLineCharacters));
}

bool IsOperator(char c) {
  switch (c) {
    case '%': case '(': case ')': case '*': case '+': case '-': case '/': case '=': case '?':
      return true;
    default:
      return false;
  }
}

// Whether every '-' of the line belongs to the number after it: the line holds
// no other operator, and each '-' is the line's first or last character or
// stands between a space and a non-space ("12 -3 4.5").
bool IsSignMode(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '-') {
      const bool edge = i == 0 || i + 1 == line.size();
      if (!edge && !(line[i - 1] == ' ' && line[i + 1] != ' ')) return false;
    } else if (IsOperator(c)) {
      return false;
    }
  }
  return true;
}

// The alert of an invalid character, which names it in a form that can be
// seen (engine/visible_character.h).
Alert InvalidCharacterAlert(std::string_view character, bool wellFormed) {
  Alert alert{AlertKind::InvalidCharacter};
  const ShownCharacter shown = VisibleCharacter(character, wellFormed);
  std::copy(shown.bytes.begin(), shown.bytes.begin() + shown.length, alert.character.begin());
  alert.characterLength = shown.length;
  return alert;
}

// A number text as it is collected, character by character: an optional
// '-', then digits and points. Its value is read up to its second point
// ("1.2.3" is 1.2). A text that the calculator accepts has at most 19
// characters, so its digits there form an integer below 10^19, and with a
// point at most 18 of them are decimals: the value is that integer over a
// power of ten up to 10^18, correctly rounded.
struct NumberText {
  int characters = 0;  // every '-', digit and point counts
  std::uint64_t digits = 0;
  int decimals = 0;
  int points = 0;
  bool negative = false;

  void Add(char c) {
    ++characters;
    if (c == '.') {
      ++points;
    } else if (c == '-') {
      negative = true;
    } else if (points < 2) {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (points == 1) ++decimals;
    }
  }

  // A text whose digits are all zero, or that has none ("-", "."), is 0,
  // always positive zero.
  ExtendedNumber Value() const {
    if (digits == 0) return 0;
    const ExtendedNumber magnitude = NumberFromDecimal(digits, decimals);
    return negative ? -magnitude : magnitude;
  }
};

// The order check: numbers and functions must alternate. Shows at most one
// alert, the first it finds.
void CheckOrder(const ScannedInput& record, AlertList& alerts) {
  bool numberLast = false, functionLast = false;
  char previous = '\0';
  for (int i = 0; i < record.tokenCount; ++i) {
    const char token = record.tokens[static_cast<std::size_t>(i)];
    switch (token) {
      case 'N': case '?':
        if (numberLast) {
          alerts.Add(AlertKind::TwoNumbers);
          return;
        }
        numberLast = true;
        functionLast = false;
        break;
      case '(': case '*': case '+': case '-': case '/': case '=':
        if (functionLast) {
          if (token != '(') {
            alerts.Add(AlertKind::TwoFunctions);
            return;
          }
        } else {
          functionLast = true;
          numberLast = false;
        }
        break;
      case '%':
        if (previous == '%') {
          alerts.Add(AlertKind::TwoPercents);
          return;
        }
        break;
      default:  // ')'
        break;
    }
    previous = token;
  }
}

}  // namespace

int CountLineCharacters(std::string_view line) {
  return static_cast<int>(Utf8CharacterCount(line));
}

bool ScanLine(std::string_view fullLine, ScannedInput& record, AlertList& alerts) {
  const std::string_view line = FirstCharacters(fullLine);
  const int alertsBefore = alerts.count;
  const bool signMode = IsSignMode(line);

  record.numberCount = 0;
  record.tokenCount = 0;
  const auto addToken = [&](char token) {
    if (record.tokenCount < kTokenCapacity) record.tokens[static_cast<std::size_t>(record.tokenCount++)] = token;
  };

  // The number being collected; invalid characters inside it are skipped, so
  // it is gathered character by character and not taken as a slice of the
  // line.
  NumberText number;
  bool collecting = false;
  const auto endNumber = [&] {
    if (!collecting) return;
    collecting = false;
    if (number.characters > static_cast<int>(kMaxNumberCharacters)) {
      alerts.Add(AlertKind::TooManyDigits);
    } else if (record.numberCount < kNumberCapacity) {
      record.numbers[static_cast<std::size_t>(record.numberCount++)] = number.Value();
      addToken('N');
    }
    number = NumberText{};
  };

  int depth = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    const char c = line[pos];
    if ((c >= '0' && c <= '9') || c == '.') {
      number.Add(c);
      collecting = true;
      ++pos;
    } else if (c == ' ' || IsOperator(c)) {
      endNumber();
      if (c == '-' && signMode) {
        number.Add('-');
        collecting = true;
      } else if (c != ' ') {
        addToken(c);
      }
      if (c == ')') --depth;
      if (c == '(' && ++depth > kMaxBracketDepth) alerts.Add(AlertKind::TooManyBrackets);
      ++pos;
    } else {
      const std::size_t width = Utf8CharacterWidth(line.substr(pos));
      alerts.Add(InvalidCharacterAlert(line.substr(pos, width), Utf8CharacterLength(line.substr(pos)) != 0));
      pos += width;
    }
  }
  endNumber();

  if (!signMode && alerts.count == alertsBefore) CheckOrder(record, alerts);
  if (depth != 0) alerts.Add(AlertKind::BracketsDontMatch);
  return alerts.count == alertsBefore;
}
