#include "cli/session.h"

#include <charconv>
#include <string>

#include "cli/json_text.h"
#include "engine/calculation.h"
#include "engine/formatter.h"
#include "engine/scanner.h"

namespace {

void AppendNumber(std::string& out, std::uint64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

CliSession::CliSession(const CommandEntry& command, bool json, Outputs& outputs)
    : command_(command), json_(json), outputs_(outputs) {}

void CliSession::WriteAlert(std::string_view text, std::string_view caption) {
  anyAlert_ = true;
  if (json_) {
    std::string& out = outputs_.Out();
    if (lineAlerts_ > 0) out += ", ";
    out += "{\"caption\": ";
    AppendJsonString(out, caption);
    out += ", \"text\": ";
    AppendJsonString(out, text);
    out += '}';
  } else {
    std::string& err = outputs_.Err();
    err += caption;
    err += ": ";
    err += text;
    err += '\n';
  }
  ++lineAlerts_;
}

void CliSession::RunLine(std::string_view line) {
  ++lineNumber_;
  const int characters = CountLineCharacters(line);
  if (characters > kMaxLineCharacters) {
    if (json_) {
      std::string& out = outputs_.Out();
      out += "{\"input\": ";
      AppendJsonString(out, line);
    }
    WriteRefusal(static_cast<std::uint64_t>(characters));
  } else {
    Compute(line);
  }
  outputs_.FlushIfFull();
}

void CliSession::Compute(std::string_view line) {
  if (json_) {
    std::string& out = outputs_.Out();
    out += "{\"input\": ";
    AppendJsonString(out, line);
    out += ", \"command\": \"";
    out += command_.name;
    out += "\", \"alerts\": [";
  }
  lineAlerts_ = 0;
  const CalculationOutcome outcome = Calculate(line, command_.command, state_);
  AlertTextBuffer text;
  for (const Alert& alert : outcome.alerts) WriteAlert(AlertText(alert, text), AlertCaption(alert.kind));
  ResultText result;  // the result line's new text, where the command writes it
  if (outcome.value) result = FormatResult(*outcome.value);

  if (json_) {
    std::string& out = outputs_.Out();
    out += "], \"result\": ";
    if (outcome.value) {
      AppendJsonString(out, result.view());
    } else {
      out += "null";
    }
    out += "}\n";
  } else {
    // One line of output for each input line, so that the output keeps in
    // step with the input in a pipeline: empty when the command left the
    // result line as it was.
    std::string& out = outputs_.Out();
    if (outcome.value) out += result.view();
    out += '\n';
  }
}

void CliSession::BeginLongLine() {
  ++lineNumber_;
  longLineCharacters_ = 0;
  if (json_) outputs_.Out() += "{\"input\": \"";
}

void CliSession::LongLinePart(std::string_view part) {
  longLineCharacters_ += static_cast<std::uint64_t>(CountLineCharacters(part));
  if (json_) {
    AppendJsonEscaped(outputs_.Out(), part);
    outputs_.FlushIfFull();
  }
}

void CliSession::EndLongLine() {
  if (json_) outputs_.Out() += '"';
  WriteRefusal(longLineCharacters_);
  outputs_.FlushIfFull();
}

// The rest of a refused line's report: in JSON after its "input".
void CliSession::WriteRefusal(std::uint64_t characters) {
  anyRefused_ = true;
  std::string message;
  if (!json_) {
    message += "qorcalc-cli: ";
    if (numbered_) {
      message += "line ";
      AppendNumber(message, lineNumber_);
    } else {
      message += "the line";
    }
    message += " has ";
  } else {
    message += "the line has ";
  }
  AppendNumber(message, characters);
  // In two pieces: as one, the compiler keeps it cut in the middle of
  // "more", which Debian's spelling check of the package then reports.
  message += " characters,";
  message += " more than the ";
  AppendNumber(message, kMaxLineCharacters);
  message += " of the input line; not computed";
  if (json_) {
    std::string& out = outputs_.Out();
    out += ", \"command\": \"";
    out += command_.name;
    out += "\", \"error\": ";
    AppendJsonString(out, message);
    out += "}\n";
  } else {
    std::string& err = outputs_.Err();
    err += message;
    err += '\n';
    // The refused line's line of output: it wrote nothing.
    outputs_.Out() += '\n';
  }
}

void RunLines(CliSession& session, LineReader& reader, Outputs& outputs) {
  LinePiece piece;
  bool inLongLine = false;
  while (outputs.outError() == 0 && outputs.errError() == 0 && reader.Next(piece)) {
    if (!piece.endsLine || inLongLine) {
      if (!inLongLine) session.BeginLongLine();
      session.LongLinePart(piece.bytes);
      inLongLine = !piece.endsLine;
      if (!inLongLine) session.EndLongLine();
    } else {
      session.RunLine(piece.bytes);
    }
  }
}
