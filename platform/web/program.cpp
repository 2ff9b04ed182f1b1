// The program on a web page: its resources handed to the dialog manager, its
// brushes, icons and cursors, and its end, which the page shows.

#include <deque>
#include <string>
#include <vector>

#include "page_bridge.h"
#include "platform/languages.h"
#include "page_window.h"

namespace {

PlatformInstance instance;
std::deque<PlatformBrush> brushes;
std::deque<PlatformIcon> icons;

}  // namespace

// The browser's languages are not asked yet: the page speaks English.
std::vector<std::string> PreferredLanguages() { return {}; }

int RunProgram(const ProgramResources& resources, WinMainProc winMain) {
  UseDialogResources(UseProgramLanguage(resources, PreferredLanguages()));
  UsePageBackend();
  std::string commandLine;
  const int exitCode = winMain(&instance, nullptr, commandLine.data(), SW_SHOWNORMAL);
  FreeAllDialogs();
  page::ShowEnded(exitCode);
  return exitCode;
}

// A page is opened with no arguments: the program runs.
int RunProgram(const ProgramResources& resources, WinMainProc winMain, ProgramArguments, CommandLineProc) {
  return RunProgram(resources, winMain);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) return nullptr;
  brushes.push_back(PlatformBrush{brush->lbColor});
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
