#pragma once
// The two shapes of qorcalc-cli's output, one record for each input line:
// plain text (the result line's new text on standard output, each alert on
// standard error as "Caption: text") and JSON (one object a line on
// standard output). Each writer writes one whole record in one call.

#include <memory>
#include <string_view>

#include "cli/line_reader.h"
#include "cli/output.h"
#include "engine/calculation.h"
#include "engine/command_names.h"

// A line refused for its length, as its record reads it: whole, or, when
// it is longer than the reader's buffer, part by part from the reader, so
// that it is never held whole.
class RefusedLine {
 public:
  // The whole line at once.
  explicit RefusedLine(std::string_view whole) : first_(whole), ended_(true) {}
  // The first part the reader gave, the rest still to be read from it. The
  // reading stops where either output stream has failed: the output would
  // no longer be whole.
  RefusedLine(std::string_view first, LineReader& reader, const Outputs& outputs)
      : first_(first), reader_(&reader), outputs_(&outputs) {}

  // The next part; false after the last one, or where the input or the
  // output broke off before the line's end.
  bool Next(std::string_view& part);
  // Whether the line was handed out up to its end.
  bool ended() const { return ended_ && firstGiven_; }

 private:
  std::string_view first_;
  bool firstGiven_ = false;
  LineReader* reader_ = nullptr;
  const Outputs* outputs_ = nullptr;
  bool ended_ = false;  // the last part handed out ends the line
};

class RecordWriter {
 public:
  virtual ~RecordWriter() = default;

  // The record of a calculated line: its alerts in the order shown, then
  // the result line's new text, or none where the command left the result
  // line as it was.
  virtual void WriteCalculated(std::string_view line, const CalculationOutcome& outcome) = 0;

  // The record of a line of more than the input line's 149 characters,
  // which is not calculated; `which` names it in a message ("line 7", "the
  // line"). Where the line broke off before its end, its record is left
  // as far as it was written: the run ends there.
  virtual void WriteRefused(RefusedLine& line, std::string_view which) = 0;
};

// The writer of plain text or of JSON, for records of `command`.
std::unique_ptr<RecordWriter> MakeRecordWriter(bool json, const CommandEntry& command, Outputs& outputs);
