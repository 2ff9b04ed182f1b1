#pragma once
// A run of the calculator over input lines: one calculator state that each
// line in turn is calculated on, the alerts and the result line's new text
// written out as plain text or as JSON.

#include <cstdint>
#include <string_view>

#include "cli/line_reader.h"
#include "cli/output.h"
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

  // A line too long to be held at once, handed over in parts: it is refused
  // without being held, and its characters are counted part by part.
  void BeginLongLine();
  void LongLinePart(std::string_view part);
  void EndLongLine();

  bool anyAlert() const { return anyAlert_; }
  bool anyRefused() const { return anyRefused_; }

  // With LINE words the message speaks of "the line", from standard input of
  // "line N".
  void SetNumberedLines(bool numbered) { numbered_ = numbered; }

 private:
  void WriteAlert(std::string_view text, std::string_view caption);
  void Compute(std::string_view line);
  void WriteRefusal(std::uint64_t characters);

  const CommandEntry& command_;
  bool json_;
  Outputs& outputs_;
  CalculatorState state_;  // the calculator as after "Clear" at first
  bool numbered_ = true;
  std::uint64_t lineNumber_ = 0;
  std::uint64_t longLineCharacters_ = 0;
  int lineAlerts_ = 0;
  bool anyAlert_ = false;
  bool anyRefused_ = false;
};

// Runs the session over every line the reader gives, a line too long for its
// buffer in parts, until the input ends, a read fails (reader.error() tells
// which) or a write of either stream fails: the output would no longer be
// whole.
void RunLines(CliSession& session, LineReader& reader, Outputs& outputs);
