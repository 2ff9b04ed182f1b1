#include "program.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "dialog_widget.h"
#include "platform/qt/qt_window.h"
#include "qt_text.h"

namespace {

struct RegisteredClass {
  std::string name;
  WNDCLASS windowClass;
};

// What lives for the whole run of the program.
const ProgramResources noResources{};
const ProgramResources* programResources = &noResources;
PlatformInstance programInstance;
std::deque<PlatformBrush> brushes;
std::deque<RegisteredClass> classes;
std::deque<PlatformIcon> icons;
std::deque<PlatformAccelerators> acceleratorTables;
const PlatformCursor arrowCursor{Qt::ArrowCursor};

}  // namespace

const ProgramResources& ProgramResourcesOf() { return *programResources; }

void UseProgramResources(const ProgramResources& resources) { programResources = &resources; }

const WNDCLASS* FindWindowClass(std::string_view name) {
  for (const RegisteredClass& known : classes) {
    if (SameResourceName(known.name, name)) return &known.windowClass;
  }
  return nullptr;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) return nullptr;
  brushes.push_back(PlatformBrush{brush->lbColor});
  return &brushes.back();
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  if (name == nullptr) return nullptr;
  const IconGroup* group = FindIconGroup(ProgramResourcesOf(), name);
  if (group == nullptr) return nullptr;
  for (const PlatformIcon& icon : icons) {
    if (icon.group == group) return &icon;
  }
  icons.push_back(PlatformIcon{group});
  return &icons.back();
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  if (name == nullptr) return nullptr;
  const AcceleratorTable* table = FindAcceleratorTable(ProgramResourcesOf(), name);
  if (table == nullptr) return nullptr;
  for (const PlatformAccelerators& loaded : acceleratorTables) {
    if (loaded.table == table) return &loaded;
  }
  acceleratorTables.push_back(PlatformAccelerators{table});
  return &acceleratorTables.back();
}

HCURSOR LoadCursor(HINSTANCE instance, int cursor) {
  return instance == nullptr && cursor == IDC_ARROW ? &arrowCursor : nullptr;
}

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr) return 0;
  for (const RegisteredClass& known : classes) {
    if (SameResourceName(known.name, windowClass->lpszClassName)) return 0;
  }
  classes.push_back(RegisteredClass{windowClass->lpszClassName, *windowClass});
  return static_cast<ATOM>(0xC000 + classes.size() - 1);
}

namespace {

// The name the program was started under, as its messages begin.
std::string programName;

// How to run the program where there is no desktop.
void SayHowToRunWithoutDesktop() {
  std::fprintf(stderr,
               "It needs a graphical desktop (an X11 or Wayland session). On a machine\n"
               "without one, run it under a virtual X server:\n"
               "\n"
               "  xvfb-run -a %s\n",
               programName.c_str());
}

void SayNoDisplay() {
  std::fprintf(stderr, "%s: there is no display to open its window on.\n", programName.c_str());
  SayHowToRunWithoutDesktop();
}

// While the desktop is being opened, Qt's complaints are held back: if it
// cannot open it, the program says so in its own words and exits.
QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> heldMessages;

void StartUpMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
      std::fprintf(stderr, "%s: cannot open the display \"%s\" to show its window on.\n",
                   programName.c_str(), display);
    } else {
      std::fprintf(stderr, "%s: cannot open a display to show its window on.\n", programName.c_str());
    }
    SayHowToRunWithoutDesktop();
    std::fflush(stderr);
    std::_Exit(1);
  }
  heldMessages.emplace_back(type, text);
}

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int RunProgram(const ProgramResources& resources, WinMainProc winMain) {
  programResources = &resources;
  programName = std::string(resources.programName);
  if (!HasDisplay()) {
    SayNoDisplay();
    return 1;
  }
  // The program reads no command line: Qt sees the program's name alone.
  static char* arguments[] = {programName.data(), nullptr};
  static int argumentCount = 1;
  static char commandLine[] = "";

  previousHandler = qInstallMessageHandler(StartUpMessageHandler);
  QApplication application(argumentCount, arguments);
  qInstallMessageHandler(previousHandler);
  for (const auto& [type, text] : heldMessages) {
    qt_message_output(type, QMessageLogContext(), text);
  }
  heldMessages.clear();
  QApplication::setQuitOnLastWindowClosed(false);
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(TextOf(resources.desktopEntryId));

  const int exitCode = winMain(&programInstance, nullptr, commandLine, SW_SHOWNORMAL);

  FreeAllDialogs();
  return exitCode;
}
