// The message loop, apart from start-up so that the window's tests can run
// it, or hand it the messages one by one, on any dialog.

#include "window/calculator.h"
#include "window/input_history.h"

void HandleMessage(HWND dialog, HACCEL shortcuts, MSG& message) {
  // Up and Down in the input line bring back its earlier lines: looked at
  // before anything else, as a program pre-translates the keys it keeps for
  // a control. The key then goes no further.
  if (dialog != nullptr && RecallInputLine(dialog, inputHistory, message)) return;
  // A shortcut runs its button's command before the dialog keys are looked
  // at; the key then goes no further.
  if (dialog != nullptr && shortcuts != nullptr && TranslateAccelerator(dialog, shortcuts, &message)) return;
  if (dialog == nullptr || !IsDialogMessage(dialog, &message)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

int RunMessageLoop(HWND dialog, HACCEL shortcuts) {
  MSG message{};
  while (GetMessage(&message, nullptr, 0, 0)) HandleMessage(dialog, shortcuts, message);
  return static_cast<int>(message.wParam);
}
