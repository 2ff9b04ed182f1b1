#include <cassert>

#include "engine/scanned_input.h"
#include "resources/dialog_colours.h"
#include "window/calculator.h"

namespace {

// The input line and the memory lines, in the order in which they are limited.
constexpr ControlId kLimitedLines[] = {IDC_INPUT,   IDC_MEMORY1, IDC_MEMORY2,
                                       IDC_MEMORY3, IDC_MEMORY4, IDC_MEMORY5};

}  // namespace

HWND OpenCalculator(HINSTANCE instance, HINSTANCE previousInstance, int showCommand) {
  assert(calculatorDialog == nullptr && "one calculator dialog at a time: they would share one state");
  // The dialog's ground in the theme the desktop asks for (the cyan when it
  // says nothing), made on every start and kept for the whole run; the
  // platform keeps it in step with the desktop.
  const LOGBRUSH background{BS_THEMED, kCalculatorThemes.light.ground, 0};
  const HBRUSH brush = CreateBrushIndirect(&background);

  if (previousInstance == nullptr) {
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = CalcWndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(instance, "QORCALC");
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = brush;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = "QORCALC";
    RegisterClass(&windowClass);
  }

  // The program's resources hold the template, and the class is registered.
  const HWND dialog = CreateDialog(instance, "QORCALC", nullptr, nullptr);
  assert(dialog != nullptr && "the calculator's dialog is made from its own template");
  calculatorDialog = dialog;
  ShowWindow(dialog, showCommand);
  // 149 characters and the terminating zero fill the buffers the lines are
  // read into; the result line takes any length.
  for (ControlId line : kLimitedLines) {
    assert(GetDlgItem(dialog, line) != nullptr && "the template holds every limited line");
    SendDlgItemMessage(dialog, line, EM_LIMITTEXT, kMaxLineCharacters, 0);
  }
  ClearAll(dialog);
  return dialog;
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand) {
  const HWND dialog = OpenCalculator(instance, previousInstance, showCommand);
  return RunMessageLoop(dialog, LoadAccelerators(instance, "QORCALC"));
}
