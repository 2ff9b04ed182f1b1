#pragma once
// The calculator's warnings: what each one says, under which caption, and the
// ordered list of them that one calculation yields.

#include <array>
#include <cstdint>
#include <string_view>

enum class AlertKind : std::uint8_t {
  // The scanner's.
  TooManyDigits,
  TooManyBrackets,
  InvalidCharacter,
  TwoPercents,
  TwoFunctions,
  TwoNumbers,
  BracketsDontMatch,
  // "=".
  EqualsOnlyForRatio,
  QuestionOnlyForRatio,
  DivideByZero,
  Overflow,
  // "Ratio".
  RatioFormat,
  RatioFirstZero,
  RatioSecondZero,
  RatioThirdZero,
  RatioLastZero,
};

// Made as Alert{kind}, with no character. Its default constructor sets
// nothing, so the entries of an AlertList cost nothing until written.
struct Alert {
  Alert() = default;
  explicit constexpr Alert(AlertKind alertKind) : kind(alertKind), character{}, characterLength(0) {}

  AlertKind kind;
  // For InvalidCharacter: the character as shown, in UTF-8: itself, or its
  // visible stand-in such as "U+202E".
  std::array<char, 8> character;
  std::uint8_t characterLength;
};

// The most alerts one scan or one evaluation can yield: one for each of the
// 149 characters of a line, and a few after the line's end.
inline constexpr int kAlertCapacity = 160;

// Only the first `count` entries are ever read; the others are not set up,
// since almost no line has an alert.
struct AlertList {
  std::array<Alert, kAlertCapacity> items;
  int count = 0;

  void Add(const Alert& alert) {
    if (count < kAlertCapacity) items[static_cast<std::size_t>(count++)] = alert;
  }
  void Add(AlertKind kind) { Add(Alert{kind}); }
  const Alert* begin() const { return items.data(); }
  const Alert* end() const { return items.data() + count; }
};

// Room for the longest alert text and its terminating zero.
using AlertTextBuffer = std::array<char, 256>;

// The alert's text, zero-terminated in `buffer`.
std::string_view AlertText(const Alert& alert, AlertTextBuffer& buffer);

// "Input Error", "Divide by Zero Error" or "Overflow Error".
std::string_view AlertCaption(AlertKind kind);
