// The message loop on a web page: the page queues the user's dialog keys and
// clicks as messages; the loop waits for them, the dialog keys move the focus
// or give commands, and a click on a button gives its command.

#include <emscripten.h>

#include "accessible.h"
#include "platform/dialog_api.h"
#include "web_window.h"

namespace {

// Takes the next message of the page's queue into words[0..2] (the control's
// identifier, 0 for the dialog; the message; its wParam) and words[3]
// (lParam), waiting for one when wait is set; 0 when none was taken.
EM_ASYNC_JS(int, TakePageMessage, (int* words, int wait), {
  const message = await QorcalcPage.takeMessage(wait != 0);
  if (message === null) return 0;
  HEAP32[words >> 2] = message.id;
  HEAP32[(words >> 2) + 1] = message.message;
  HEAP32[(words >> 2) + 2] = message.wParam;
  HEAP32[(words >> 2) + 3] = message.lParam;
  return 1;
});

EM_JS(void, PostPageMessage, (int id, int message, int wParam), {
  QorcalcPage.postMessage(id, message, wParam, 0);
});

BOOL Take(MSG* message, bool wait) {
  int words[4] = {};
  if (TakePageMessage(words, wait ? 1 : 0) == 0) return FALSE;
  *message = MSG{WindowOfControl(words[0]), static_cast<UINT>(words[1]), static_cast<WPARAM>(words[2]),
                 static_cast<LPARAM>(words[3])};
  return TRUE;
}

LRESULT Send(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const HandlingMessage handling;  // what the message writes is announced once it is handled
  return dialog != nullptr && dialog->procedure != nullptr ? dialog->procedure(dialog, message, wParam, lParam) : 0;
}

// The tab stop after (or before) the focused control, round the dialog.
HWND NextTabStop(HWND dialog, HWND from, bool backwards) {
  const auto& controls = dialog->controls;
  const int count = static_cast<int>(controls.size());
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (controls[static_cast<std::size_t>(i)].get() == from) at = i;
  }
  const int start = at >= 0 ? at : backwards ? 0 : count - 1;
  for (int step = 1; step <= count; ++step) {
    const auto i = static_cast<std::size_t>((start + (backwards ? count - step : step)) % count);
    if (controls[i]->isTabStop) return controls[i].get();
  }
  return nullptr;
}

}  // namespace

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
  Take(message, true);
  return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* message, HWND, UINT, UINT, UINT) { return Take(message, false); }

int TranslateAccelerator(HWND window, HACCEL table, MSG* message) {
  if (window == nullptr || table == nullptr || message == nullptr) return 0;
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return 0;
  const std::uint8_t held = static_cast<std::uint8_t>(((message->lParam & kKeyShifted) != 0 ? FSHIFT : 0) |
                                                      (message->lParam & (kKeyControl | kKeyAlt)));
  for (const Accelerator& accelerator : table->table->entries) {
    if (accelerator.key == message->wParam && accelerator.modifiers == held) {
      Send(window, WM_COMMAND, (WPARAM{1} << 16) | static_cast<WPARAM>(accelerator.command), 0);
      return 1;
    }
  }
  return 0;
}

BOOL IsDialogMessage(HWND dialog, MSG* message) {
  if (dialog == nullptr || message->hwnd == nullptr || message->hwnd->dialog != dialog) return FALSE;
  if (message->message != WM_KEYDOWN) return FALSE;
  switch (message->wParam) {
    case VK_TAB:
      // An edit line reached so has its whole text selected, as a dialog's
      // edit lines have.
      if (const HWND next = NextTabStop(dialog, message->hwnd, (message->lParam & kKeyShifted) != 0)) {
        SetFocus(next);
        if (!next->isButton) SendDlgItemMessage(dialog, next->id, EM_SETSEL, 0, SelectionRange(0, kSelectToEnd));
      }
      return TRUE;
    case VK_RETURN:
      // Enter on a button is that button's command; anywhere else, OK.
      Send(dialog, WM_COMMAND, message->hwnd->isButton ? static_cast<WPARAM>(message->hwnd->id) : IDOK, 0);
      return TRUE;
    case VK_ESCAPE:
      Send(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* message) {
  const HWND window = message->hwnd;
  if (window == nullptr) return 0;
  // A button that is clicked gives its command to its dialog.
  if (window->isButton && message->message == WM_LBUTTONUP) {
    return Send(window->dialog, WM_COMMAND, static_cast<WPARAM>(window->id), 0);
  }
  if (window == window->dialog) return Send(window, message->message, message->wParam, message->lParam);
  return 0;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

extern "C" void PostQuitMessage(int exitCode) { PostPageMessage(-1, WM_QUIT, exitCode); }
