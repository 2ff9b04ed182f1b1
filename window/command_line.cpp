#include <string>

#include "engine/visible_character.h"
#include "text/utf8.h"
#include "window/calculator.h"

namespace {

const char* const kUsage =
    "Usage: qorcalc [-h | --help | --version]\n"
    "\n"
    "Opens the calculator window: lists of numbers, expressions worked out from\n"
    "left to right, proportions and unit conversions on one input line, with\n"
    "five memory lines.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "On Linux, Qt's own options, such as -platform NAME, -display DISPLAY and\n"
    "-session ID, go to Qt. To calculate from a terminal or a script, use\n"
    "qorcalc-cli.\n";

const char* const kVersion =
    "qorcalc " QORCALC_VERSION "\n"
    "\n"
    "The About box calls this release \"Version 1.0\".\n";

// The argument as one line that shows every character: a line break, a
// control or a direction control is shown by the stand-in that the
// calculator's alerts use.
std::string ShownArgument(std::string_view argument) {
  std::string shown;
  while (!argument.empty()) {
    const std::size_t length = Utf8CharacterLength(argument);
    const std::size_t width = length == 0 ? 1 : length;
    shown += VisibleCharacter(argument.substr(0, width), length != 0).view();
    argument.remove_prefix(width);
  }
  return shown;
}

}  // namespace

CommandLineAnswer AnswerCommandLine(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return {};
  // The first argument decides, as in "qorcalc --help --other".
  const std::string_view argument = arguments.front();
  if (argument == "--help" || argument == "-h") {
    return {CommandLineAnswer::Action::ShowText, kUsage, kBoxCaption};
  }
  if (argument == "--version") return {CommandLineAnswer::Action::ShowText, kVersion, kBoxCaption};
  const std::string shown = ShownArgument(argument);
  if (argument.size() > 1 && argument.front() == '-') {
    return {CommandLineAnswer::Action::Refuse, "unknown option '" + shown + "' (see qorcalc --help)", {}};
  }
  return {CommandLineAnswer::Action::Refuse,
          "unknown argument '" + shown + "' (qorcalc-cli calculates from the command line)",
          {}};
}
