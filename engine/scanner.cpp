#include "engine/scanner.h"

#include <algorithm>
#include <array>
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

constexpr bool IsOperator(char c) {
  switch (c) {
    case '%': case '(': case ')': case '*': case '+': case '-': case '/': case '=': case '?':
      return true;
    default:
      return false;
  }
}

// What each byte of a line is to the scanner; every byte of 0x80 and above
// starts a character that is not part of a calculation.
enum class CharacterClass : std::uint8_t { Other, Digit, Point, Space, Operator };

constexpr std::array<CharacterClass, 256> kCharacterClasses = [] {
  std::array<CharacterClass, 256> classes{};
  for (int c = '0'; c <= '9'; ++c) classes[static_cast<std::size_t>(c)] = CharacterClass::Digit;
  classes['.'] = CharacterClass::Point;
  classes[' '] = CharacterClass::Space;
  for (int c = 0; c < 0x80; ++c) {
    if (IsOperator(static_cast<char>(c))) classes[static_cast<std::size_t>(c)] = CharacterClass::Operator;
  }
  return classes;
}();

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
  // What the value is read from.
  struct Digits {
    std::uint64_t digits;
    int decimals;
    bool negative;

    // A text whose digits are all zero, or that has none ("-", "."), is 0,
    // always positive zero.
    ExtendedNumber Value() const {
      if (digits == 0) return 0;
      const ExtendedNumber magnitude = NumberFromDecimal(digits, decimals);
      return negative ? -magnitude : magnitude;
    }
  };

  int characters = 0;  // every '-', digit and point counts
  int points = 0;
  Digits read{0, 0, false};

  void AddDigit(char c) {
    ++characters;
    if (points < 2) {
      read.digits = read.digits * 10 + static_cast<std::uint64_t>(c - '0');
      read.decimals += points;  // after the first point each digit is a decimal
    }
  }
  void AddPoint() {
    ++characters;
    ++points;
  }
  void AddSign() {
    ++characters;
    read.negative = true;
  }
};

// The order check: numbers and functions must alternate. It follows the
// tokens as the scanner adds them and keeps the first fault it finds, the
// one alert it shows.
struct OrderCheck {
  bool numberLast = false, functionLast = false;
  char previous = '\0';
  bool faulty = false;
  AlertKind fault{};

  void Take(char token) {
    if (faulty) return;
    switch (token) {
      case 'N': case '?':
        if (numberLast) return Fault(AlertKind::TwoNumbers);
        numberLast = true;
        functionLast = false;
        break;
      case '(': case '*': case '+': case '-': case '/': case '=':
        if (functionLast) {
          if (token != '(') return Fault(AlertKind::TwoFunctions);
        } else {
          functionLast = true;
          numberLast = false;
        }
        break;
      case '%':
        if (previous == '%') return Fault(AlertKind::TwoPercents);
        break;
      default:  // ')'
        break;
    }
    previous = token;
  }

  void Fault(AlertKind kind) {
    faulty = true;
    fault = kind;
  }
};

}  // namespace

int CountLineCharacters(std::string_view line) {
  return static_cast<int>(Utf8CharacterCount(line));
}

bool ScanLine(std::string_view fullLine, ScannedInput& record, AlertList& alerts) {
  // The line as the input line holds it: its first 149 characters, a byte
  // that is not part of a well-formed character counting as one.
  const std::string_view line = Utf8FirstCharacters(fullLine, kMaxLineCharacters);
  const int alertsBefore = alerts.count;
  const bool signMode = IsSignMode(line);

  // The counts are kept here and stored in the record at the end, so that
  // they stay in registers while tokens are written.
  int numberCount = 0;
  int tokenCount = 0;
  char* const tokens = record.tokens.data();
  OrderCheck order;
  const auto addToken = [&](char token) {
    if (tokenCount < kTokenCapacity) {
      tokens[tokenCount++] = token;
      order.Take(token);
    }
  };

  // The number being collected; invalid characters inside it are skipped, so
  // it is gathered character by character and not taken as a slice of the
  // line. The numbers taken are read into the record after the scan, all at
  // once, away from the branches of the scan.
  NumberText number;
  std::array<NumberText::Digits, kNumberCapacity> taken;  // set up as they are taken
  const auto endNumber = [&] {
    if (number.characters == 0) return;
    if (number.characters > static_cast<int>(kMaxNumberCharacters)) {
      alerts.Add(AlertKind::TooManyDigits);
    } else if (numberCount < kNumberCapacity) {
      taken[static_cast<std::size_t>(numberCount++)] = number.read;
      addToken('N');
    }
    number = NumberText{};
  };

  // The line is read as if a space followed it, which ends its last number.
  // So the number is ended in one place only, and stays in registers.
  int depth = 0;
  for (std::size_t pos = 0; pos <= line.size();) {
    const char c = pos < line.size() ? line[pos] : ' ';
    const CharacterClass kind = kCharacterClasses[static_cast<unsigned char>(c)];
    if (kind == CharacterClass::Digit) {
      number.AddDigit(c);
      ++pos;
    } else if (kind == CharacterClass::Point) {
      number.AddPoint();
      ++pos;
    } else if (kind != CharacterClass::Other) {  // a space or an operator
      endNumber();
      if (kind == CharacterClass::Operator) {
        if (c == '-' && signMode) {
          number.AddSign();
        } else {
          addToken(c);
        }
        if (c == ')') --depth;
        if (c == '(' && ++depth > kMaxBracketDepth) alerts.Add(AlertKind::TooManyBrackets);
      }
      ++pos;
    } else {
      const std::size_t width = Utf8CharacterWidth(line.substr(pos));
      alerts.Add(InvalidCharacterAlert(line.substr(pos, width), Utf8CharacterLength(line.substr(pos)) != 0));
      pos += width;
    }
  }
  for (int i = 0; i < numberCount; ++i) {
    record.numbers[static_cast<std::size_t>(i)] = taken[static_cast<std::size_t>(i)].Value();
  }
  record.numberCount = static_cast<std::int16_t>(numberCount);
  record.tokenCount = static_cast<std::int16_t>(tokenCount);

  if (!signMode && alerts.count == alertsBefore && order.faulty) alerts.Add(order.fault);
  if (depth != 0) alerts.Add(AlertKind::BracketsDontMatch);
  return alerts.count == alertsBefore;
}
