#pragma once
// A run of the calculator over input lines: one calculator state that each
// line in turn is calculated on, each line's record written out as plain
// text or as JSON (cli/records.h).

#include <cstdint>
#include <memory>
#include <string_view>

#include "cli/line_reader.h"
#include "cli/output.h"
#include "cli/records.h"
#include "engine/calculation_state.h"
#include "engine/command_names.h"

class CliSession {
 public:
  CliSession(const CommandEntry& command, bool json, Outputs& outputs);
  CliSession(const CliSession&) = delete;
  CliSession& operator=(const CliSession&) = delete;

  // Runs the command on one whole line, or refuses it when it has more than
  // the 149 characters of the input line.
  void RunLine(std::string_view line);

  // Refuses a line too long to be held at once, without holding it: `first`
  // is its first part, the reader gives the rest. Answers whether the line
  // was read to its end; where the input or the output broke off first, the
  // run goes no further.
  bool RunLongLine(std::string_view first, LineReader& reader);

  bool anyAlert() const { return anyAlert_; }
  bool anyRefused() const { return anyRefused_; }

  // With LINE words the message speaks of "the line", from standard input of
  // "line N".
  void SetNumberedLines(bool numbered) { numbered_ = numbered; }

 private:
  void Refuse(RefusedLine& line);

  const CommandEntry& command_;
  Outputs& outputs_;
  std::unique_ptr<RecordWriter> records_;
  CalculatorState state_;  // the calculator as after "Clear" at first
  bool numbered_ = true;
  std::uint64_t lineNumber_ = 0;
  bool anyAlert_ = false;
  bool anyRefused_ = false;
};

// Runs the session over every line the reader gives, a line too long for its
// buffer in parts, until the input ends, a read fails (reader.error() tells
// which) or a write of either stream fails: the output would no longer be
// whole.
void RunLines(CliSession& session, LineReader& reader, Outputs& outputs);
