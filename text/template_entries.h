// The entries of the translators' template (a gettext .pot file) as the
// build's template tools write them: the header, and each text with its role
// (msgctxt), a note for the translator and its format flag.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A PO string: the C escapes of the text, broken after each line feed.
inline std::string TemplateQuoted(std::string_view text) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    switch (c) {
      case '\\':
        pieces.back() += "\\\\";
        break;
      case '"':
        pieces.back() += "\\\"";
        break;
      case '\t':
        pieces.back() += "\\t";
        break;
      case '\n':
        pieces.back() += "\\n";
        pieces.emplace_back();
        break;
      default:
        pieces.back() += c;
    }
  }
  if (pieces.back().empty() && pieces.size() > 1) pieces.pop_back();
  if (pieces.size() == 1) return "\"" + pieces.front() + "\"";
  std::string quoted = "\"\"";
  for (const std::string& piece : pieces) quoted += "\n\"" + piece + "\"";
  return quoted;
}

// The template's header, after its comment lines (each starting "# ").
inline void WriteTemplateHeader(std::ostream& out, std::string_view comment) {
  out << comment
      << "msgid \"\"\n"
         "msgstr \"\"\n"
         "\"Project-Id-Version: qorcalc\\n\"\n"
         "\"MIME-Version: 1.0\\n\"\n"
         "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"Content-Transfer-Encoding: 8bit\\n\"\n";
}

// One text of the template. A text that names a value holds "%s" for it,
// which every translation keeps (c-format, checked by msgfmt); a '%' that
// stands for itself is no placeholder.
inline void WriteTemplateEntry(std::ostream& out, std::string_view context, std::string_view english,
                               std::string_view note) {
  out << "\n";
  if (!note.empty()) out << "#. " << note << "\n";
  if (english.find("%s") != std::string_view::npos) {
    out << "#, c-format\n";
  } else if (english.find('%') != std::string_view::npos) {
    out << "#, no-c-format\n";
  }
  out << "msgctxt " << TemplateQuoted(context) << "\n"
      << "msgid " << TemplateQuoted(english) << "\n"
      << "msgstr \"\"\n";
}
