// qorcalc-cli's session in JSON mode on any input, read as the program reads
// its standard input: through the line reader's buffer of 4096 bytes, so
// that a long line arrives in parts and a character may be cut between two
// reads. Every output line must be strict JSON in well-formed UTF-8, one
// object for each input line, naming that line, and with the result that
// the engine's entry point gives for it: null where the line was
// refused and the command writes nothing.
//
// The first byte picks the command; the rest is standard input.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/line_reader.h"
#include "cli/output.h"
#include "cli/session.h"
#include "engine/calculation.h"
#include "engine/command_names.h"
#include "engine/formatter.h"
#include "engine/scanner.h"
#include "text/utf8.h"
#include "json_check.h"
#include "fuzz_check.h"
#include "json_value.h"

namespace {

// The line reader's smallest buffer.
constexpr std::size_t kReadBuffer = 4096;

int MemoryFile(const char* name) {
  const int fd = memfd_create(name, 0);
  FUZZ_CHECK(fd >= 0, "memfd_create failed");
  return fd;
}

std::string ReadAll(int fd) {
  std::string text;
  lseek(fd, 0, SEEK_SET);
  char chunk[65536];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
  return text;
}

// The input's lines as a text tool splits them: at each "\n", a "\r" before
// it dropped; a last line without a line ending counts.
std::vector<std::string_view> SplitLines(std::string_view input) {
  std::vector<std::string_view> lines;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }
  return lines;
}

// The line as JSON gives it back: each byte that forms no character read as
// U+FFFD.
std::string Readable(std::string_view line) {
  std::string text;
  for (std::size_t pos = 0; pos < line.size();) {
    const std::size_t length = Utf8CharacterLength(line.substr(pos));
    text.append(length == 0 ? std::string_view("\xEF\xBF\xBD") : line.substr(pos, length));
    pos += length == 0 ? 1 : length;
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const CommandEntry> commands = CalculationCommands();
  const CommandEntry& command = commands[data[0] % commands.size()];
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

  static const int inputFd = MemoryFile("input");
  static const int outputFd = MemoryFile("output");
  FUZZ_CHECK(ftruncate(inputFd, 0) == 0 && ftruncate(outputFd, 0) == 0, "ftruncate failed");
  lseek(inputFd, 0, SEEK_SET);
  lseek(outputFd, 0, SEEK_SET);
  FUZZ_CHECK(write(inputFd, input.data(), input.size()) == static_cast<ssize_t>(input.size()), "write failed");
  lseek(inputFd, 0, SEEK_SET);

  // Standard output goes to the memory file while the session runs.
  const int savedOut = dup(STDOUT_FILENO);
  dup2(outputFd, STDOUT_FILENO);
  {
    Outputs outputs;
    CliSession session(command, true, outputs);
    LineReader reader(inputFd, kReadBuffer);
    RunLines(session, reader, outputs);
    outputs.Flush();
  }
  dup2(savedOut, STDOUT_FILENO);
  close(savedOut);
  const std::string output = ReadAll(outputFd);

  const std::string problem = JsonLinesProblem(output);
  FUZZ_CHECK(problem.empty(), "output is not JSON lines: %s", problem.c_str());
  // One byte order mark at the very start is no part of the first line.
  std::string_view text = input;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::vector<std::string_view> lines = SplitLines(text);
  const std::vector<std::string_view> objects = SplitLines(output);
  FUZZ_CHECK(objects.size() == lines.size(), "%zu objects for %zu lines", objects.size(), lines.size());

  CalculatorState state;  // as the session holds one for all its lines
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const JsonValue object = ParseJson(objects[i]);
    const JsonValue* in = object.Member("input");
    FUZZ_CHECK(in != nullptr && in->text == Readable(lines[i]), "line %zu: \"input\" is not the line", i + 1);
    FUZZ_CHECK(object.Member("command") != nullptr && object.Member("command")->text == command.name,
               "line %zu: wrong command", i + 1);
    if (CountLineCharacters(lines[i]) > kMaxLineCharacters) {
      FUZZ_CHECK(object.Member("error") != nullptr && object.Member("result") == nullptr,
                 "line %zu: a line too long is not refused", i + 1);
      continue;
    }
    const CalculationOutcome expected = Calculate(lines[i], command.command, state);
    const JsonValue* alerts = object.Member("alerts");
    FUZZ_CHECK(alerts != nullptr && alerts->items.size() == static_cast<std::size_t>(expected.alerts.count),
               "line %zu: %zu alerts, the engine has %d", i + 1, alerts ? alerts->items.size() : 0,
               expected.alerts.count);
    AlertTextBuffer buffer;
    for (std::size_t k = 0; k < alerts->items.size(); ++k) {
      const Alert& alert = expected.alerts.items[k];
      const JsonValue* text = alerts->items[k].Member("text");
      const JsonValue* caption = alerts->items[k].Member("caption");
      FUZZ_CHECK(text && caption && text->text == AlertText(alert, buffer) && caption->text == AlertCaption(alert.kind),
                 "line %zu: alert %zu differs from the engine's", i + 1, k + 1);
    }
    const JsonValue* result = object.Member("result");
    FUZZ_CHECK(result != nullptr, "line %zu: no result", i + 1);
    if (!expected.value) {
      FUZZ_CHECK(result->kind == JsonValue::Kind::Null, "line %zu: a line that writes nothing has a result", i + 1);
    } else {
      const ResultText shown = FormatResult(*expected.value);
      FUZZ_CHECK(result->kind == JsonValue::Kind::String && result->text == shown.view(),
                 "line %zu: result \"%s\", the engine shows \"%s\"", i + 1, result->text.c_str(), shown.c_str());
      const std::string textProblem = ShownTextProblem(result->text);
      FUZZ_CHECK(textProblem.empty(), "line %zu: result \"%s\": %s", i + 1, result->text.c_str(), textProblem.c_str());
    }
  }
  return 0;
}
