// How long formatting takes for one value of each binary exponent from 2^95
// to the largest number, each formatted once, in random order, in a fresh
// process: the first call, and the others by rank. Each is timed alone, so
// an interruption by the system shows up as a slow call; run it a few times.
// A small value is formatted first, also timed: what the first call of a
// process costs whatever the value (pages of code and data read in).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "engine/formatter.h"
#include "number_text.h"

int main() {
  std::vector<ExtendedNumber> values;
  ExtendedNumber v = NumberFromText("39614081257132168796771975168.3");  // above 2^95
  while (IsFinite(v)) {
    values.push_back(v);
    v = v * 2;
  }
  std::shuffle(values.begin(), values.end(), std::mt19937{1});

  const auto timed = [](const ExtendedNumber& value) {
    const auto start = std::chrono::steady_clock::now();
    const ResultText text = FormatResult(value);
    const auto stop = std::chrono::steady_clock::now();
    if (text.length == 0) std::abort();  // keeps the call
    return std::chrono::duration<double, std::micro>(stop - start).count();
  };
  const double small = timed(NumberFromText("1.5"));
  std::vector<double> micros;
  micros.reserve(values.size());
  for (const ExtendedNumber& value : values) micros.push_back(timed(value));
  const double first = micros.front();
  std::sort(micros.begin() + 1, micros.end());
  const auto rank = [&](double q) { return micros[1 + static_cast<std::size_t>(q * static_cast<double>(micros.size() - 2))]; };
  std::printf("a small value first: %.2f us\n", small);
  std::printf("%zu values; the first %.2f us; the others: median %.2f, 99%% %.2f, 99.9%% %.2f, slowest %.2f us\n",
              values.size(), first, rank(0.5), rank(0.99), rank(0.999), micros.back());
  return 0;
}
