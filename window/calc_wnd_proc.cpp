#include <cstdint>
#include <optional>

#include "window/calculator.h"
#include "window/command_buttons.h"
#include "window/dialog_calculation.h"
#include "window/input_history.h"
#include "resources/window_texts.h"

namespace {

// "Pi": a space, so that pi stays apart from a number or a '-' typed just
// before it, then its digits, both at the input line's caret.
void InsertPi(HWND dialog) {
  SendDlgItemMessage(dialog, IDC_INPUT, EM_REPLACESEL, 0, TextParameter(" "));
  SendDlgItemMessage(dialog, IDC_INPUT, EM_REPLACESEL, 0, TextParameter("3.1415926535897932"));
}

// The result line's whole text to the clipboard, its caret then back at the
// end, where writing a result leaves it. The focus stays where it was.
void CopyResult(HWND dialog) {
  SendDlgItemMessage(dialog, IDC_RESULT, EM_SETSEL, 0, SelectionRange(0, kSelectToEnd));
  SendDlgItemMessage(dialog, IDC_RESULT, WM_COPY, 0, 0);
  SendDlgItemMessage(dialog, IDC_RESULT, EM_SETSEL, 0, SelectionRange(kSelectToEnd, kSelectToEnd));
}

// What a command does, and where the focus goes afterwards.
enum class Focus : std::uint8_t { InputLine, Unchanged };

Focus RunCommand(HWND window, int command) {
  // Enter is "=".
  if (command == IDOK) command = IDC_EQUALS;
  if (const std::optional<CalculationCommand> calculation = CommandOfButton(static_cast<ControlId>(command))) {
    // The line is kept for Up and Down even when it cannot be scanned: it is
    // the one the user will want to mend.
    RememberInputLine(window, inputHistory);
    // A list operation or conversion whose line could not be scanned leaves
    // the focus where it was; "=" and "Ratio" always give it back.
    const bool scanned = RunCalculation(window, calculatorState, *calculation);
    const bool listOrConversion =
        *calculation != CalculationCommand::Equals && *calculation != CalculationCommand::Ratio;
    return !scanned && listOrConversion ? Focus::Unchanged : Focus::InputLine;
  }
  switch (command) {
    case IDC_PI:
      InsertPi(window);
      return Focus::InputLine;
    case IDC_STORE1:
    case IDC_STORE2:
    case IDC_STORE3:
    case IDC_STORE4:
    case IDC_STORE5:
      StoreMemory(window, static_cast<ControlId>(command));
      return Focus::InputLine;
    case IDC_RECALL1:
    case IDC_RECALL2:
    case IDC_RECALL3:
    case IDC_RECALL4:
    case IDC_RECALL5:
      RecallMemory(window, static_cast<ControlId>(command));
      return Focus::InputLine;
    case IDC_QUIT:
      DestroyWindow(window);
      return Focus::Unchanged;
    case IDC_CLEAR:
      ClearAll(window);  // gives the focus to the input line itself
      return Focus::Unchanged;
    case IDC_COPY_RESULT:
      CopyResult(window);
      return Focus::Unchanged;
    case IDC_ABOUT:
      MessageBox(window, ProgramText(kAboutBoxText).c_str(), ProgramText(kBoxCaptionText).c_str(), MB_ICONINFORMATION);
      return Focus::InputLine;
    case IDC_HELP:
      MessageBox(window, ProgramText(kHelpBoxText).c_str(), ProgramText(kBoxCaptionText).c_str(), MB_OK);
      return Focus::InputLine;
    default:
      // Escape (IDCANCEL) and every identifier without a command.
      return Focus::Unchanged;
  }
}

}  // namespace

LRESULT CalcWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      if (window == calculatorDialog) calculatorDialog = nullptr;
      PostQuitMessage(0);
      return 0;
    case WM_SETFOCUS:
      SetFocus(GetDlgItem(window, IDC_INPUT));
      return 0;
    case WM_COMMAND: {
      // The command identifier in the low word alone decides; whether a
      // button or a shortcut sent it (the high word) is not read.
      const HWND input = GetDlgItem(window, IDC_INPUT);
      const int command = static_cast<int>(wParam & 0xFFFF);
      if (command >= 1 && command <= IDC_COPY_RESULT && RunCommand(window, command) == Focus::InputLine) {
        SetFocus(input);
      }
      return 0;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
