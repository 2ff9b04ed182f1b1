// The program on a web page: its resources handed to the dialog manager in
// the browser's language, its brushes, icons and cursors, and its end, which
// the page shows in that language.

#include <array>
#include <deque>
#include <string>

#include "page_bridge.h"
#include "page_language.h"
#include "page_texts.h"
#include "page_window.h"

namespace {

PlatformInstance instance;
std::deque<PlatformBrush> brushes;
std::deque<PlatformIcon> icons;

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

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) return nullptr;
  brushes.push_back(PlatformBrush{brush->lbColor, brush->lbStyle == BS_THEMED});
  return &brushes.back();
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  if (name == nullptr) return nullptr;
  const IconGroup* group = FindIconGroup(DialogResources(), name);
  if (group == nullptr) return nullptr;
  for (const PlatformIcon& icon : icons) {
    if (icon.group == group) return &icon;
  }
  icons.push_back(PlatformIcon{group});
  return &icons.back();
}

HCURSOR LoadCursor(HINSTANCE, int) {
  static const PlatformCursor arrow;
  return &arrow;
}
