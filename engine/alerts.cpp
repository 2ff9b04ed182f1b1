#include "engine/alerts.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kInputError = "Input Error";
constexpr std::string_view kDivideByZeroError = "Divide by Zero Error";
constexpr std::string_view kOverflowError = "Overflow Error";

// The fixed texts; the invalid-character alert is built around its character.
constexpr std::string_view FixedText(AlertKind kind) {
  switch (kind) {
    case AlertKind::TooManyDigits:
      return "Input line contains a number with too many digits. The maximum size of any input "
             "number is 19 digits. Count a decimal point as a digit and count all numbers before "
             "and after the decimal point.";
    case AlertKind::TooManyBrackets:
      return "Too Many Brackets Error. Bracket nesting too deep on input line.";
    case AlertKind::InvalidCharacter:
      return "";
    case AlertKind::TwoPercents:
      return "Input Format Error. There are two '%' characters not separated by a function on the "
             "input line.";
    case AlertKind::TwoFunctions:
      return "Input Format Error. There are two functions not separated by a number on the input "
             "line.";
    case AlertKind::TwoNumbers:
      return "Input Format Error. There are two numbers not separated by a function on the input "
             "line.\nFunctions:   + - / * (";
    case AlertKind::BracketsDontMatch:
      return "Brackets Don't Match Error. One or more brackets are not matched on input line.";
    case AlertKind::EqualsOnlyForRatio:
      return "'=' is only valid input for the RATIO function.";
    case AlertKind::QuestionOnlyForRatio:
      return "'?' is only valid input for the RATIO function.";
    case AlertKind::DivideByZero:
      return "Input line contains an invalid divide by '0'.";
    case AlertKind::Overflow:
      return "Calculation Overflow Error. A result on the input line is too large for the "
             "calculator to hold.";
    case AlertKind::RatioFormat:
      return "Input is not in correct ratio format: (N=N) (N=?)";
    case AlertKind::RatioFirstZero:
      return "First value of ratio can't be Zero.";
    case AlertKind::RatioSecondZero:
      return "Second value of ratio can't be Zero.";
    case AlertKind::RatioThirdZero:
      return "Third value of ratio can't be Zero.";
    case AlertKind::RatioLastZero:
      return "Last value of ratio can't be Zero.";
  }
  return "";
}

}  // namespace

std::string_view AlertCaption(AlertKind kind) {
  switch (kind) {
    case AlertKind::DivideByZero:
    case AlertKind::RatioFirstZero:
    case AlertKind::RatioSecondZero:
    case AlertKind::RatioThirdZero:
    case AlertKind::RatioLastZero:
      return kDivideByZeroError;
    case AlertKind::Overflow:
      return kOverflowError;
    default:
      return kInputError;
  }
}

std::string_view AlertText(const Alert& alert, AlertTextBuffer& buffer) {
  std::size_t length = 0;
  const auto append = [&](std::string_view part) {
    const std::size_t n = std::min(part.size(), buffer.size() - 1 - length);
    std::memcpy(buffer.data() + length, part.data(), n);
    length += n;
  };
  if (alert.kind == AlertKind::InvalidCharacter) {
    append("'");
    append({alert.character.data(), alert.characterLength});
    append("' is not a valid input character.");
  } else {
    append(FixedText(alert.kind));
  }
  buffer[length] = '\0';
  return {buffer.data(), length};
}
