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

// What each byte of a line is to the scanner; every byte of 0x80 and above
// starts a character that is not part of a calculation. The operators come
// in three classes: the functions other than '-' ("*+/="), '-' (a function,
// or a sign in sign mode), and the rest ("%()?").
enum class CharacterClass : std::uint8_t { Other, Digit, Point, Space, Function, Minus, OtherOperator };

constexpr std::array<CharacterClass, 256> kCharacterClasses = [] {
  std::array<CharacterClass, 256> classes{};
  for (int c = '0'; c <= '9'; ++c) classes[static_cast<std::size_t>(c)] = CharacterClass::Digit;
  classes['.'] = CharacterClass::Point;
  classes[' '] = CharacterClass::Space;
  for (const char c : {'*', '+', '/', '='}) classes[static_cast<unsigned char>(c)] = CharacterClass::Function;
  classes['-'] = CharacterClass::Minus;
  for (const char c : {'%', '(', ')', '?'}) classes[static_cast<unsigned char>(c)] = CharacterClass::OtherOperator;
  return classes;
}();

constexpr CharacterClass ClassOf(char c) { return kCharacterClasses[static_cast<unsigned char>(c)]; }

constexpr bool IsOperator(char c) { return ClassOf(c) >= CharacterClass::Function; }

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

// Adds the alert of the invalid character that starts `rest` and answers
// how many bytes it takes. Kept out of the scanner's loop, which nearly no
// line needs it in.
[[gnu::noinline]] std::size_t ShowInvalidCharacter(std::string_view rest, AlertList& alerts) {
  const std::size_t width = Utf8CharacterWidth(rest);
  alerts.Add(InvalidCharacterAlert(rest.substr(0, width), Utf8CharacterLength(rest) != 0));
  return width;
}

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

  // Tokens and numbers are written through pointers to their next entry,
  // and the line is read through a pointer, so that the loop keeps its few
  // values in registers. Both always fit: each token takes a character of
  // the line; each number takes one, and a space or an operator stands
  // before the next number, except that a '-' at the line's end in sign mode
  // directly follows one ("5 7-" is 5, 7 and 0).
  static_assert(kTokenCapacity >= kMaxLineCharacters && kNumberCapacity >= (kMaxLineCharacters + 1) / 2 + 1);
  char* nextToken = record.tokens.data();
  ExtendedNumber* nextNumber = record.numbers.data();

  // The order check: numbers and functions must alternate, '%' and ')'
  // standing aside; a '(' may follow a function, and "%%" is a fault. It
  // follows the tokens as they are added and keeps the first fault, the one
  // alert it shows.
  enum class Last : std::uint8_t { Nothing, Number, Function };
  Last last = Last::Nothing;
  bool orderFaulty = false;
  AlertKind orderFault{};
  const auto fault = [&](AlertKind kind) {
    if (!orderFaulty) orderFault = kind;
    orderFaulty = true;
  };
  const auto takeNumber = [&] {
    if (last == Last::Number) fault(AlertKind::TwoNumbers);
    last = Last::Number;
  };

  int depth = 0;
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p != end) {
    const char c = *p;
    const CharacterClass kind = ClassOf(c);
    if (kind == CharacterClass::Function || (kind == CharacterClass::Minus && !signMode)) {
      ++p;
      *nextToken++ = c;
      if (last == Last::Function) fault(AlertKind::TwoFunctions);
      last = Last::Function;
      continue;
    } else if (kind == CharacterClass::OtherOperator) {
      ++p;
      *nextToken++ = c;
      if (c == ')') {
        --depth;
      } else if (c == '%') {
        if (nextToken - record.tokens.data() >= 2 && nextToken[-2] == '%') fault(AlertKind::TwoPercents);
      } else if (c == '?') {
        takeNumber();
      } else {  // '(', which may follow a function
        if (++depth > kMaxBracketDepth) alerts.Add(AlertKind::TooManyBrackets);
        last = Last::Function;
      }
      continue;
    } else if (kind == CharacterClass::Space) {
      ++p;
      continue;
    } else if (kind == CharacterClass::Other) {
      p += ShowInvalidCharacter({p, static_cast<std::size_t>(end - p)}, alerts);
      continue;
    }
    // A '-' here is a sign in sign mode, which starts a number and is one of
    // its characters.

    // A number, from its sign, first digit or point to the space or operator
    // that ends it, or the line's end. Every sign, digit and point is one of
    // its characters; an invalid character inside it is shown and skipped
    // ("1x2" is 12). Its value is read up to its second point ("1.2.3" is
    // 1.2). A text the calculator accepts has at most 19 characters, so its
    // digits form an integer below 10^19 and at most 18 of them are decimals:
    // the value is that integer over a power of ten, correctly rounded.
    // The sign is read again at the end from the line, not kept aside: that
    // leaves the loop one value fewer to hold.
    const char* const numberStart = p;
    if (c == '-') ++p;
    // The digits before any point, the most of nearly every number, in a
    // loop of their own; then points, decimals and invalid characters.
    std::uint64_t digits = 0;
    unsigned digit = 0;
    while (p != end && (digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0') < 10) {
      digits = digits * 10 + digit;
      ++p;
    }
    int characters = static_cast<int>(p - numberStart);
    int points = 0;
    int decimals = 0;
    while (p != end) {
      const char d = *p;
      digit = static_cast<unsigned>(static_cast<unsigned char>(d)) - '0';
      if (digit < 10) {
        ++characters;
        if (points < 2) {
          digits = digits * 10 + digit;
          decimals += points;  // after the first point each digit is a decimal
        }
        ++p;
      } else if (d == '.') {
        ++characters;
        ++points;
        ++p;
      } else if (ClassOf(d) == CharacterClass::Other) {
        p += ShowInvalidCharacter({p, static_cast<std::size_t>(end - p)}, alerts);
      } else {
        break;
      }
    }
    if (characters > static_cast<int>(kMaxNumberCharacters)) {
      alerts.Add(AlertKind::TooManyDigits);
    } else {
      // A text whose digits are all zero, or that has none ("-", "."), is 0.
      SetNumberFromDecimal(*nextNumber++, digits, decimals, *numberStart == '-');
      *nextToken++ = 'N';
      takeNumber();
    }
  }
  const int tokenCount = static_cast<int>(nextToken - record.tokens.data());
  record.numberCount = static_cast<std::int16_t>(nextNumber - record.numbers.data());
  record.tokenCount = static_cast<std::int16_t>(tokenCount);

  if (!signMode && alerts.count == alertsBefore && orderFaulty) alerts.Add(orderFault);
  if (depth != 0) alerts.Add(AlertKind::BracketsDontMatch);
  return alerts.count == alertsBefore;
}
