#include "command_line.h"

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

void ShowAnswerInMessageBox(const CommandLineAnswer& answer) {
  MessageBoxW(nullptr, WideText(answer.text).c_str(), WideText(answer.caption).c_str(),
              MB_OK | MB_ICONINFORMATION);
}
