#include "cli/records.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "cli/json_text.h"
#include "engine/formatter.h"
#include "engine/scanner.h"

namespace {

void AppendNumber(std::string& out, std::uint64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Why the line was not calculated, as "line 7 has 150 characters, ...".
std::string RefusalMessage(std::string_view which, std::uint64_t characters) {
  std::string message(which);
  message += " has ";
  AppendNumber(message, characters);
  // In two pieces: as one, the compiler keeps it cut in the middle of
  // "more", which Debian's spelling check of the package then reports.
  message += " characters,";
  message += " more than the ";
  AppendNumber(message, kMaxLineCharacters);
  message += " of the input line; not computed";
  return message;
}

// A line of plain output for each input line, so that the output keeps in
// step with the input in a pipeline: the result line's new text, or empty
// where the command left it as it was or the line was refused. The alerts
// and refusals go to standard error.
class TextRecords final : public RecordWriter {
 public:
  explicit TextRecords(Outputs& outputs) : outputs_(outputs) {}

  void WriteCalculated(std::string_view, const CalculationOutcome& outcome) override {
    AlertTextBuffer text;
    for (const Alert& alert : outcome.alerts) {
      std::string& err = outputs_.Err();
      err += AlertCaption(alert.kind);
      err += ": ";
      err += AlertText(alert, text);
      err += '\n';
    }
    std::string& out = outputs_.Out();
    if (outcome.value) out += FormatResult(*outcome.value).view();
    out += '\n';
  }

  void WriteRefused(RefusedLine& line, std::string_view which) override {
    std::uint64_t characters = 0;
    for (std::string_view part; line.Next(part);) characters += static_cast<std::uint64_t>(CountLineCharacters(part));
    if (!line.ended()) return;
    std::string& err = outputs_.Err();
    err += "qorcalc-cli: ";
    err += RefusalMessage(which, characters);
    err += '\n';
    outputs_.Out() += '\n';
  }

 private:
  Outputs& outputs_;
};

// One JSON object a line on standard output:
//   {"input": ..., "command": ..., "alerts": [{"caption": ..., "text": ...}, ...], "result": ... or null}
// and for a refused line
//   {"input": ..., "command": ..., "error": ...}
class JsonRecords final : public RecordWriter {
 public:
  JsonRecords(const CommandEntry& command, Outputs& outputs) : command_(command), outputs_(outputs) {}

  void WriteCalculated(std::string_view line, const CalculationOutcome& outcome) override {
    std::string& out = outputs_.Out();
    out += "{\"input\": ";
    AppendJsonString(out, line);
    AppendCommand(out);
    out += ", \"alerts\": [";
    AlertTextBuffer text;
    bool first = true;
    for (const Alert& alert : outcome.alerts) {
      if (!first) out += ", ";
      first = false;
      out += "{\"caption\": ";
      AppendJsonString(out, AlertCaption(alert.kind));
      out += ", \"text\": ";
      AppendJsonString(out, AlertText(alert, text));
      out += '}';
    }
    out += "], \"result\": ";
    if (outcome.value) {
      AppendJsonString(out, FormatResult(*outcome.value).view());
    } else {
      out += "null";
    }
    out += "}\n";
  }

  // The line goes out escaped part by part as it is read, each part
  // written out when the buffer is full.
  void WriteRefused(RefusedLine& line, std::string_view) override {
    outputs_.Out() += "{\"input\": \"";
    std::uint64_t characters = 0;
    for (std::string_view part; line.Next(part);) {
      characters += static_cast<std::uint64_t>(CountLineCharacters(part));
      AppendJsonEscaped(outputs_.Out(), part);
      outputs_.FlushIfFull();
    }
    if (!line.ended()) return;
    std::string& out = outputs_.Out();
    out += '"';
    AppendCommand(out);
    out += ", \"error\": ";
    AppendJsonString(out, RefusalMessage("the line", characters));
    out += "}\n";
  }

 private:
  void AppendCommand(std::string& out) const {
    out += ", \"command\": \"";
    out += command_.name;
    out += '"';
  }

  const CommandEntry& command_;
  Outputs& outputs_;
};

}  // namespace

bool RefusedLine::Next(std::string_view& part) {
  if (!firstGiven_) {
    firstGiven_ = true;
    part = first_;
    return true;
  }
  if (ended_ || reader_ == nullptr) return false;
  if (outputs_->outError() != 0 || outputs_->errError() != 0) return false;
  LinePiece piece;
  if (!reader_->Next(piece)) return false;
  part = piece.bytes;
  ended_ = piece.endsLine;
  return true;
}

std::unique_ptr<RecordWriter> MakeRecordWriter(bool json, const CommandEntry& command, Outputs& outputs) {
  if (json) return std::make_unique<JsonRecords>(command, outputs);
  return std::make_unique<TextRecords>(outputs);
}
