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
#include "text/template_entries.h"

namespace {

void Write(std::ostream& out, std::string_view english, std::string_view note) {
  WriteTemplateEntry(out, kCliContext, english, note);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qorcalc_cli_template <cli.pot>\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  WriteTemplateHeader(out,
                      "# The texts of qorcalc-cli, for its translators.\n"
                      "# Made by the build from qorcalc-cli's texts: do not edit.\n");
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
