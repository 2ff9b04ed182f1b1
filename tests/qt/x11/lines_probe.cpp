// The calculator as the program runs it, for the tests on a real X server
// that type into it with real key events: each line read from standard input
// asks for the texts of its lines and the control with the focus, written to
// standard output; the end of standard input closes the calculator.

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <array>
#include <cstdio>
#include <unistd.h>
#include <utility>

#include "platform/qt/qt_window.h"
#include "resources/calculator_resources.h"
#include "window/calculator.h"

namespace {

constexpr std::pair<const char*, int> kLines[] = {
    {"input", IDC_INPUT},     {"result", IDC_RESULT},   {"memory1", IDC_MEMORY1},
    {"memory2", IDC_MEMORY2}, {"memory3", IDC_MEMORY3}, {"memory4", IDC_MEMORY4},
    {"memory5", IDC_MEMORY5},
};

// The control that has the focus in the dialog, or that gets it back when
// the dialog is active again; 0 for the dialog itself.
int FocusId(HWND dialog) {
  const HWND focus = WindowOf(WidgetOf(dialog)->focusWidget());
  for (int id = 1; id <= 1008; ++id) {
    if (focus != nullptr && GetDlgItem(dialog, id) == focus) return id;
  }
  return focus == dialog ? 0 : -1;
}

void Report(HWND dialog) {
  std::array<char, 600> text{};
  for (const auto& [name, id] : kLines) {
    GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
    std::printf("%s=%s\n", name, text.data());
  }
  std::printf("focus=%d\n", FocusId(dialog));
  // Where to click: the centre of each button and line, in screen pixels.
  for (int id = 1; id <= 1008; ++id) {
    if (QWidget* control = WidgetOf(GetDlgItem(dialog, id))) {
      const QPoint centre = control->mapToGlobal(control->rect().center());
      std::printf("at%d=%d %d\n", id, centre.x(), centre.y());
    }
  }
  std::printf(".\n");
  std::fflush(stdout);
}

int ProbeWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand) {
  const HWND dialog = OpenCalculator(instance, previousInstance, showCommand);
  auto* requests = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
  QObject::connect(requests, &QSocketNotifier::activated, [dialog, requests] {
    std::array<char, 256> request{};
    if (read(STDIN_FILENO, request.data(), request.size()) > 0) {
      Report(dialog);
      return;
    }
    requests->setEnabled(false);
    DestroyWindow(dialog);
  });
  return RunMessageLoop(dialog, LoadAccelerators(instance, "QORCALC"));
}

}  // namespace

int main() { return RunProgram(kCalculatorResources, ProbeWinMain); }
