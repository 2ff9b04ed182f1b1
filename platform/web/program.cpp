// The program on a web page: its resources, its window classes, brushes,
// icons and cursors, and its end, which the page shows.

#include <emscripten.h>

#include <string>
#include <vector>

#include "web_window.h"

namespace {

PlatformInstance instance;
std::vector<WindowClass> classes;

// The calculator has ended: the page says so, with a way to start it again.
EM_JS(void, ShowProgramEnded, (int exitCode), { QorcalcPage.ended(exitCode); });

}  // namespace

int RunProgram(const ProgramResources& resources, WinMainProc winMain) {
  instance.resources = &resources;
  std::string commandLine;
  const int exitCode = winMain(&instance, nullptr, commandLine.data(), SW_SHOWNORMAL);
  ShowProgramEnded(exitCode);
  return exitCode;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) { return new PlatformBrush{brush->lbColor}; }

HICON LoadIcon(HINSTANCE program, LPCSTR name) {
  if (program == nullptr || name == nullptr) return nullptr;
  const IconGroup* group = FindIconGroup(*program->resources, name);
  return group == nullptr ? nullptr : new PlatformIcon{group};
}

HCURSOR LoadCursor(HINSTANCE, int) {
  static const PlatformCursor arrow;
  return &arrow;
}

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass->lpszClassName == nullptr || FindWindowClass(windowClass->lpszClassName) != nullptr) return 0;
  const COLORREF background = windowClass->hbrBackground != nullptr ? windowClass->hbrBackground->colour
                                                                      : RGB(255, 255, 255);
  classes.push_back({windowClass->lpszClassName, windowClass->lpfnWndProc, background});
  return static_cast<ATOM>(classes.size());
}

const WindowClass* FindWindowClass(std::string_view className) {
  for (const WindowClass& c : classes) {
    if (SameResourceName(c.name, className)) return &c;
  }
  return nullptr;
}
