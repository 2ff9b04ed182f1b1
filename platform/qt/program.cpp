#include "program.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "class_resources.h"
#include "command_line.h"
#include "dialog_backend.h"
#include "platform/dialog_manager/dialog_manager.h"
#include "platform/languages.h"
#include "platform/qt/qt_window.h"
#include "qt_text.h"

namespace {

// What lives for the whole run of the program.
PlatformInstance programInstance;
const PlatformCursor arrowCursor{Qt::ArrowCursor};

}  // namespace

void UseProgramResources(const ProgramResources& resources, std::span<const std::string> preferences) {
  UseDialogResources(UseProgramLanguage(resources, preferences));
  UseQtDialogBackend();
}

// The user's languages as gettext reads them from the environment.
std::vector<std::string> PreferredLanguages() { return PosixLanguagePreferences(std::getenv); }

HCURSOR LoadCursor(HINSTANCE instance, int cursor) {
  return instance == nullptr && cursor == IDC_ARROW ? &arrowCursor : nullptr;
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
  return RunProgram(resources, winMain, {}, nullptr);
}

int RunProgram(const ProgramResources& resources, WinMainProc winMain, ProgramArguments arguments,
               CommandLineProc answerCommandLine) {
  UseProgramResources(resources, PreferredLanguages());
  programName = std::string(resources.programName);
  // Qt keeps its arguments for the whole run; it sees the program's name and
  // its own options, the program's own arguments are answered first.
  static QtCommandLine commandLine;
  commandLine = SplitCommandLine(programName.data(), arguments);
  if (answerCommandLine != nullptr) {
    const CommandLineAnswer answer = answerCommandLine(commandLine.programArguments);
    if (answer.action != CommandLineAnswer::Action::Run) return AnswerOnTerminal(answer, programName);
  }
  if (!HasDisplay() && !commandLine.choosesDisplay) {
    SayNoDisplay();
    return 1;
  }
  static char noCommandLine[] = "";

  previousHandler = qInstallMessageHandler(StartUpMessageHandler);
  QApplication application(commandLine.qtArgumentCount, commandLine.qtArguments.data());
  qInstallMessageHandler(previousHandler);
  for (const auto& [type, text] : heldMessages) {
    qt_message_output(type, QMessageLogContext(), text);
  }
  heldMessages.clear();
  QApplication::setQuitOnLastWindowClosed(false);
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(TextOf(resources.desktopEntryId));

  const int exitCode = winMain(&programInstance, nullptr, noCommandLine, SW_SHOWNORMAL);

  FreeAllDialogs();
  return exitCode;
}
