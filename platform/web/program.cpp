// The program on a web page: its resources, its window classes, brushes,
// icons and cursors, and its end, which the page shows.

#include <emscripten.h>

#include <deque>
#include <string>
#include <vector>

#include "web_window.h"

namespace {

PlatformInstance instance;
std::vector<WindowClass> classes;
std::deque<PlatformAccelerators> acceleratorTables;

// The program has ended: the page says so, with a way to start it again.
EM_JS(void, ShowProgramEnded, (int exitCode), { QorcalcPage.ended(exitCode); });

// The page passes a key with these modifiers to the program's queue instead
// of the focused field.
EM_JS(void, AddPageShortcut, (int modifiers, int key), { QorcalcPage.addShortcut(modifiers, key); });

}  // namespace

int RunProgram(const ProgramResources& resources, WinMainProc winMain) {
  instance.resources = &resources;
  std::string commandLine;
  const int exitCode = winMain(&instance, nullptr, commandLine.data(), SW_SHOWNORMAL);
  ShowProgramEnded(exitCode);
  return exitCode;
}

// A page is opened with no arguments: the program runs.
int RunProgram(const ProgramResources& resources, WinMainProc winMain, ProgramArguments, CommandLineProc) {
  return RunProgram(resources, winMain);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) { return new PlatformBrush{brush->lbColor}; }

HICON LoadIcon(HINSTANCE program, LPCSTR name) {
  if (program == nullptr || name == nullptr) return nullptr;
  const IconGroup* group = FindIconGroup(*program->resources, name);
  return group == nullptr ? nullptr : new PlatformIcon{group};
}

HACCEL LoadAccelerators(HINSTANCE program, LPCSTR name) {
  if (program == nullptr || name == nullptr) return nullptr;
  const AcceleratorTable* table = FindAcceleratorTable(*program->resources, name);
  if (table == nullptr) return nullptr;
  for (const PlatformAccelerators& loaded : acceleratorTables) {
    if (loaded.table == table) return &loaded;
  }
  for (const Accelerator& accelerator : table->entries) AddPageShortcut(accelerator.modifiers, accelerator.key);
  acceleratorTables.push_back(PlatformAccelerators{table});
  return &acceleratorTables.back();
}

HCURSOR LoadCursor(HINSTANCE, int) {
  static const PlatformCursor arrow;
  return &arrow;
}

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass->lpszClassName == nullptr || FindWindowClass(windowClass->lpszClassName) != nullptr) return 0;
  const COLORREF background = windowClass->hbrBackground != nullptr ? windowClass->hbrBackground->colour
                                                                      : RGB(255, 255, 255);
  classes.push_back({windowClass->lpszClassName, windowClass->lpfnWndProc, background, windowClass->hIcon});
  return static_cast<ATOM>(classes.size());
}

const WindowClass* FindWindowClass(std::string_view className) {
  for (const WindowClass& c : classes) {
    if (SameResourceName(c.name, className)) return &c;
  }
  return nullptr;
}
