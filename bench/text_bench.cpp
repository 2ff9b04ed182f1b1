// The cost of qorcalc-cli's JSON strings and of counting a line's
// characters: the fast paths that take plain ASCII eight bytes at a time,
// and the characters of more bytes that leave them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "cli/json_text.h"
#include "text/utf8.h"

namespace {

// A line of `size` bytes made of `piece` again and again.
std::string Repeated(std::string_view piece, std::size_t size) {
  std::string line;
  while (line.size() + piece.size() <= size) line += piece;
  return line;
}

// Nearly 149 characters of a calculation, none of which needs an escape.
const std::string kExpression = Repeated("(123.456/7.89+15%)*2.5-", 149);
// Three-byte characters among ASCII: the euro sign and the em dash, which
// share their first two bytes with the line separator (E2 80 A8).
const std::string kThreeByte = Repeated("12\xE2\x82\xAC+3\xE2\x80\x94", 149);
// A line of 64 KiB: qorcalc-cli takes lines of any length.
const std::string kLong = Repeated("1234567+", 65536);

void JsonEscape(benchmark::State& state, const std::string& line) {
  std::string out;
  for (auto _ : state) {
    out.clear();
    AppendJsonEscaped(out, line);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

void CharacterCount(benchmark::State& state, const std::string& line) {
  for (auto _ : state) benchmark::DoNotOptimize(Utf8CharacterCount(line));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

}  // namespace

BENCHMARK_CAPTURE(JsonEscape, expression, kExpression);
BENCHMARK_CAPTURE(JsonEscape, three_byte_characters, kThreeByte);
BENCHMARK_CAPTURE(JsonEscape, long_line, kLong);
BENCHMARK_CAPTURE(CharacterCount, expression, kExpression);
BENCHMARK_CAPTURE(CharacterCount, three_byte_characters, kThreeByte);
BENCHMARK_CAPTURE(CharacterCount, long_line, kLong);
