#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// How an option of Qt's takes its value.
enum class ValueForm {
  None,          // -reverse
  Next,          // -platform offscreen
  NextOrJoined,  // -style fusion, -style=fusion
  Joined,        // -qmljsdebugger=port:1234
};

struct QtOption {
  std::string_view name;  // after its dash
  ValueForm value;
};

// The options QApplication reads on Linux: those of every Qt program, those
// of its X11 platform, and those of Qt Widgets. Qt takes each with one dash
// or two.
constexpr QtOption kQtOptions[] = {
    // Every Qt program.
    {"platform", ValueForm::Next},
    {"platformpluginpath", ValueForm::Next},
    {"platformtheme", ValueForm::Next},
    {"plugin", ValueForm::Next},
    {"qwindowgeometry", ValueForm::Next},
    {"qwindowicon", ValueForm::Next},
    {"qwindowtitle", ValueForm::Next},
    {"reverse", ValueForm::None},
    {"session", ValueForm::Next},
    {"nograb", ValueForm::None},
    {"dograb", ValueForm::None},
    {"testability", ValueForm::None},
    {"qmljsdebugger", ValueForm::Joined},
    // X11.
    {"display", ValueForm::Next},
    {"geometry", ValueForm::Next},
    {"title", ValueForm::Next},
    {"icon", ValueForm::Next},
    {"name", ValueForm::Next},
    {"visual", ValueForm::Next},
    // Qt Widgets.
    {"style", ValueForm::NextOrJoined},
    {"stylesheet", ValueForm::NextOrJoined},
    {"widgetcount", ValueForm::None},
};

// The option of Qt's that the argument is, and whether the next argument is
// its value; nullptr when it is none of Qt's.
const QtOption* QtOptionOf(std::string_view argument, bool& valueFollows) {
  if (argument.starts_with("--")) {
    argument.remove_prefix(2);
  } else if (argument.starts_with('-')) {
    argument.remove_prefix(1);
  } else {
    return nullptr;
  }
  const std::size_t equals = argument.find('=');
  const bool joined = equals != std::string_view::npos;
  const std::string_view name = argument.substr(0, equals);
  for (const QtOption& option : kQtOptions) {
    if (option.name != name) continue;
    const bool fits = joined ? option.value == ValueForm::Joined || option.value == ValueForm::NextOrJoined
                             : option.value != ValueForm::Joined;
    if (!fits) return nullptr;
    valueFollows = !joined && (option.value == ValueForm::Next || option.value == ValueForm::NextOrJoined);
    return &option;
  }
  return nullptr;
}

}  // namespace

QtCommandLine SplitCommandLine(char* programName, ProgramArguments arguments) {
  QtCommandLine split;
  split.qtArguments.push_back(programName);
  for (int i = 1; i < arguments.count; ++i) {
    bool valueFollows = false;
    const QtOption* option = QtOptionOf(arguments.values[i], valueFollows);
    if (option == nullptr) {
      split.programArguments.emplace_back(arguments.values[i]);
      continue;
    }
    if (option->name == "platform" || option->name == "display") split.choosesDisplay = true;
    split.qtArguments.push_back(arguments.values[i]);
    if (valueFollows && i + 1 < arguments.count) split.qtArguments.push_back(arguments.values[++i]);
  }
  split.qtArgumentCount = static_cast<int>(split.qtArguments.size());
  split.qtArguments.push_back(nullptr);
  return split;
}

int AnswerOnTerminal(const CommandLineAnswer& answer, std::string_view programName) {
  const int name = static_cast<int>(programName.size());
  if (answer.action == CommandLineAnswer::Action::Refuse) {
    std::fprintf(stderr, "%.*s: %s\n", name, programName.data(), answer.text.c_str());
    return 2;
  }
  errno = 0;
  std::fputs(answer.text.c_str(), stdout);
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  std::fprintf(stderr, "%.*s: cannot write standard output: %s\n", name, programName.data(),
               std::strerror(errno != 0 ? errno : EIO));
  return 2;
}
