// Writes cli.pot, the part of the translators' template that holds the
// texts of qorcalc-cli that speak the user's language, from its own tables:
// its --help, with the summaries of the commands, and the mistakes in its
// options.
//
//   qorcalc_cli_template <cli.pot>

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "cli/cli_texts.h"
#include "engine/command_names.h"

namespace {

// A PO string: the C escapes of the text, broken after each line feed.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  std::size_t pieces = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == '"') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c == '\n') {
      quoted += "\\n\"";
      if (i + 1 < text.size()) {
        quoted += "\n\"";
        ++pieces;
      }
    } else {
      quoted += c;
    }
  }
  if (text.empty() || text.back() != '\n') quoted += '"';
  return pieces > 1 ? "\"\"\n" + quoted : quoted;
}

void Write(std::ostream& out, std::string_view english, std::string_view note) {
  out << "\n#. " << note << "\n";
  // A text that names a value holds "%s" for it, which every translation
  // keeps.
  if (english.find("%s") != std::string_view::npos) out << "#, c-format\n";
  out << "msgctxt " << Quoted(kCliContext) << "\n"
      << "msgid " << Quoted(english) << "\n"
      << "msgstr \"\"\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qorcalc_cli_template <cli.pot>\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "# The texts of qorcalc-cli, for its translators.\n"
         "# Made by the build from qorcalc-cli's texts: do not edit.\n"
         "msgid \"\"\n"
         "msgstr \"\"\n"
         "\"Project-Id-Version: qorcalc\\n\"\n"
         "\"MIME-Version: 1.0\\n\"\n"
         "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (const ResourceText& text : kCliTexts) Write(out, text.english, text.note);
  for (const CommandEntry& command : CalculationCommands()) {
    Write(out, command.summary,
          "What the command " + std::string(command.name) +
              " does, in the list of commands of qorcalc-cli --help, after its name; one line of at most 62 "
              "columns");
  }
  out.close();
  if (!out) {
    std::cerr << "qorcalc_cli_template: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
