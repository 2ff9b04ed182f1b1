#include "formatter_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

FormatterReference::FormatterReference(long double value) : negative_(std::signbit(value)) {
  const long double magnitude = std::fabs(value);
  // A first look gives the decimal exponent; the second print carries 40
  // digits past the tenth decimal, so that its own rounding of the last
  // digit can never reach a digit this layout reads (the exact expansion
  // has no run of 35 nines just below the tenth decimal).
  char probe[64];
  std::snprintf(probe, sizeof probe, "%.30Le", magnitude);
  const int estimate = std::atoi(std::strchr(probe, 'e') + 1);
  const int precision = std::max(30, estimate + 50);
  std::vector<char> text(static_cast<std::size_t>(precision) + 16);
  std::snprintf(text.data(), text.size(), "%.*Le", precision, magnitude);
  digits_.push_back(text[0]);
  digits_.append(text.data() + 2, static_cast<std::size_t>(precision));
  top_ = magnitude == 0 ? 0 : std::atoi(std::strchr(text.data(), 'e') + 1);
  integerDigits_ = magnitude != 0 && top_ >= 0 ? top_ + 1 : 0;
}

char FormatterReference::digit(int place) const {
  const long index = static_cast<long>(top_) - place;
  return index >= 0 && index < static_cast<long>(digits_.size()) ? digits_[static_cast<std::size_t>(index)] : '0';
}

// Rounding looks at the digit of place low - 1 only, halves away from zero;
// a carry can add a digit in front.
std::string FormatterReference::RoundedDigits(int high, int low) const {
  std::string kept;
  for (int place = high; place >= low; --place) kept.push_back(digit(place));
  if (digit(low - 1) >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  return kept;
}

std::string FormatterReference::Fixed(int places) const {
  // The last kept place: the places-th decimal, or further left where the
  // 21 significant digits end first.
  const int low = integerDigits_ > 21 - places ? integerDigits_ - 21 : -places;
  const int high = std::max(integerDigits_ - 1, 0);
  std::string kept = RoundedDigits(high, low);
  // Places below the last kept one and left of the point are written '0'.
  for (int place = low - 1; place >= 0; --place) kept.push_back('0');
  // Decimals not kept (the 21 digits ended before them) are written '0'.
  const int keptDecimals = std::max(-low, 0);
  kept.append(static_cast<std::size_t>(places - keptDecimals), '0');

  std::string integer = kept.substr(0, kept.size() - static_cast<std::size_t>(places));
  const std::string decimals = kept.substr(integer.size());
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  std::string text = negative_ && !zero ? "-" : "";
  text += integer;
  if (places > 0) text += "." + decimals;
  return text;
}

std::string FormatterReference::Scientific() const {
  std::string digits = RoundedDigits(top_, top_ - 20);
  const int exponent = top_ + static_cast<int>(digits.size()) - 21;
  digits.resize(21);
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string text = negative_ ? "-" : "";
  text += digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  return text + "e+" + std::to_string(exponent);
}

std::string FormatterReference::Result() const {
  const std::string first = Fixed(9);
  if (first.size() > 79) return Scientific();
  // The decimals to keep: from the point to the last character that is
  // neither '0' nor '.', the sign included.
  const std::size_t point = first.find('.');
  const std::size_t last = first.find_last_not_of("0.");
  const int decimals = last != std::string::npos && last > point ? static_cast<int>(last - point) : 0;
  return Fixed(decimals);
}
