// The program on a web page: its resources handed to the dialog manager in
// the browser's language, its cursor, and its end, which
// the page shows in that language.

#include <array>
#include <string>

#include "page_bridge.h"
#include "page_language.h"
#include "page_texts.h"
#include "page_window.h"

namespace {

PlatformInstance instance;

}  // namespace

int RunProgram(const ProgramResources& resources, WinMainProc winMain) {
  UseDialogResources(UseBrowserLanguage(resources));
  UsePageBackend();
  std::string commandLine;
  const int exitCode = winMain(&instance, nullptr, commandLine.data(), SW_SHOWNORMAL);
  FreeAllDialogs();
  const std::string code = std::to_string(exitCode);
  const std::array<std::string_view, 2> values{page::Title(), code};
  page::ShowEnded(exitCode == 0 ? ProgramText(kPageEnded, values) : ProgramText(kPageEndedWithCode, values),
                  ProgramText(kPageStartAgain));
  return exitCode;
}

// A page is opened with no arguments: the program runs.
int RunProgram(const ProgramResources& resources, WinMainProc winMain, ProgramArguments, CommandLineProc) {
  return RunProgram(resources, winMain);
}

HCURSOR LoadCursor(HINSTANCE, int) {
  static const PlatformCursor arrow;
  return &arrow;
}
