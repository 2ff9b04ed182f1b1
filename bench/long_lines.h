#pragma once
// The longest lines the input line holds, as the benchmarks calculate them.

#include <string>

// 149 characters: a sum of 75 one-digit numbers.
inline std::string LongSum() {
  std::string line = "1";
  while (line.size() + 2 <= 149) line += "+7";
  return line;
}

// 149 characters of mixed work: brackets, percentages, divisions, decimals.
inline std::string LongExpression() {
  std::string line;
  while (line.size() + 24 <= 149) line += "(123.456/7.89+15%)*2.5-";
  line += "1";
  while (line.size() < 149) line += "1";
  return line;
}
