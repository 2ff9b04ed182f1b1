/*
 * Each line is either calculated on the state the earlier lines left, or, when over the limit,
 * refused with that state untouched. Both paths count the line first and end in one record. The
 * alert and refusal flags are never cleared, so they speak for the whole run.
 */
#include "cli/session.h"

#include <charconv>
#include <string>

#include "engine/calculation.h"
#include "engine/scanner.h"

CliSession::CliSession(const CommandEntry& command, bool json, Outputs& outputs)
    : command_(command), outputs_(outputs), records_(MakeRecordWriter(json, command, outputs)) {}

void CliSession::RunLine(std::string_view line) {
  ++lineNumber_;
  if (CountLineCharacters(line) > kMaxLineCharacters) {
    RefusedLine whole(line);
    Refuse(whole);
  } else {
    const CalculationOutcome outcome = Calculate(line, command_.command, state_);
    if (outcome.alerts.count > 0) anyAlert_ = true;
    records_->WriteCalculated(line, outcome);
  }
  outputs_.FlushIfFull();
}

bool CliSession::RunLongLine(std::string_view first, LineReader& reader) {
  ++lineNumber_;
  RefusedLine parts(first, reader, outputs_);
  Refuse(parts);
  outputs_.FlushIfFull();
  // The parts are read only while Refuse writes the record, so this answer means something only
  // after it.
  return parts.ended();
}

void CliSession::Refuse(RefusedLine& line) {
  anyRefused_ = true;
  std::string which = "the line";
  if (numbered_) {
    // The largest 64-bit count has 20 digits, so it fits.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, lineNumber_).ptr;
    which = "line " + std::string(digits, end);
  }
  records_->WriteRefused(line, which);
}

void RunLines(CliSession& session, LineReader& reader, Outputs& outputs) {
  LinePiece piece;
  while (outputs.outError() == 0 && outputs.errError() == 0 && reader.Next(piece)) {
    if (piece.endsLine) {
      session.RunLine(piece.bytes);
    } else if (!session.RunLongLine(piece.bytes, reader)) {
      // The reader may still stand inside the broken-off line; going on could take its rest for a
      // new line.
      return;
    }
  }
}
