#include <string>

#include "engine/visible_character.h"
#include "resources/window_texts.h"
#include "text/utf8.h"
#include "window/calculator.h"

namespace {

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
    return {CommandLineAnswer::Action::ShowText, ProgramText(kCommandLineUsage), ProgramText(kBoxCaptionText)};
  }
  if (argument == "--version") {
    return {CommandLineAnswer::Action::ShowText, kVersion, ProgramText(kBoxCaptionText)};
  }
  const std::string shown = ShownArgument(argument);
  const std::string_view values[] = {shown};
  if (argument.size() > 1 && argument.front() == '-') {
    return {CommandLineAnswer::Action::Refuse, ProgramText(kUnknownOptionRefusal, values), {}};
  }
  return {CommandLineAnswer::Action::Refuse, ProgramText(kUnknownArgumentRefusal, values), {}};
}
