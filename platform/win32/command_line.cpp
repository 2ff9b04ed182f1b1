#include "command_line.h"

#include <string_view>

#include "wide_text.h"
#include "win32_system.h"

#include <shellapi.h>

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8Text(words[i]));
  LocalFree(words);
  return arguments;
}

namespace {

// A text laid out for a terminal, as a message box shows it: the lines of a
// paragraph joined, so that the box wraps them to its own width, which is
// narrower than a terminal's. Blank lines and indented lines (a table of
// options) keep their breaks; the last line feed goes.
std::string BoxText(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  std::string box(text);
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < box.size(); ++i) {
    if (box[i] != '\n') continue;
    const bool indented = i == lineStart || box[lineStart] == ' ';
    const bool nextGoesOn = i + 1 < box.size() && box[i + 1] != '\n' && box[i + 1] != ' ';
    if (!indented && nextGoesOn) box[i] = ' ';
    lineStart = i + 1;
  }
  return box;
}

}  // namespace

void ShowAnswerInMessageBox(const CommandLineAnswer& answer) {
  MessageBoxW(nullptr, WideText(BoxText(answer.text)).c_str(), WideText(answer.caption).c_str(),
              MB_OK | MB_ICONINFORMATION);
}
