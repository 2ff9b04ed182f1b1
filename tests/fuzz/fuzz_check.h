#pragma once
// What every fuzz target checks of the texts the calculator shows, and how it
// reports a broken rule: a message and an abort, which libFuzzer keeps as a
// crash with the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition, ...)                                              \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
      std::fprintf(stderr, __VA_ARGS__);                                        \
      std::fprintf(stderr, "\n");                                               \
      std::abort();                                                             \
    }                                                                           \
  } while (false)

// Why a text is not one the result line may show, or "" when it may: a
// number in fixed-point form ("-12.5", "0", never "-0", no trailing zero
// among its decimals) or in the scientific form of a value too large for
// that ("1.72543658669764094686e+69"), at most 79 characters and so within
// the 149 of a line, and never a word of the floating-point library such as
// "inf" or "nan".
inline std::string ShownTextProblem(std::string_view text) {
  if (text.empty()) return "empty";
  if (text.size() > 79) return "longer than 79 characters";
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos) return "holds inf or nan";
  if (text == "Overflow" || text == "-Overflow" || text == "Not a Number") return "";
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (negative) ++i;
  const std::size_t integerStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const std::size_t integerDigits = i - integerStart;
  if (integerDigits == 0) return "no integer digit";
  if (integerDigits > 1 && text[integerStart] == '0') return "leading zero";
  bool nonzero = false;
  for (std::size_t k = integerStart; k < i; ++k) nonzero = nonzero || text[k] != '0';
  if (i < text.size() && text[i] == '.') {
    const std::size_t decimalsStart = ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (text[i] != '0') nonzero = true;
    }
    if (i == decimalsStart) return "point without decimals";
    if (text[i - 1] == '0') return "trailing zero";
  }
  if (i < text.size()) {
    // The scientific form: one integer digit, then "e+" and the exponent.
    if (integerDigits != 1 || text.substr(i, 2) != "e+" || i + 2 == text.size()) return "stray characters";
    for (std::size_t k = i + 2; k < text.size(); ++k) {
      if (text[k] < '0' || text[k] > '9') return "bad exponent";
    }
  }
  if (negative && !nonzero) return "a negative zero";
  return "";
}
