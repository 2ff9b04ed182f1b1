// The queue: every key and mouse button the backend posts, in the order
// given, and the quit message behind them; GetMessage and PeekMessage take
// the next one, DispatchMessage hands it on: an input message to the
// desktop's control, any other to the dialog's window procedure. Every
// input posted goes back to the backend once: handed on (Deliver), taken by
// a box (TakeTypedAheadKey), or let go (Discard).

#include <cstdint>
#include <deque>

#include "dialog_record.h"

namespace {

struct QueuedMessage {
  MSG message{};
  bool input = false;
  bool toFocus = false;  // a key that goes to whichever control has the focus when taken
  InputToken token = 0;
};

std::deque<QueuedMessage> messages;
QueuedMessage takenInput;  // the input message taken last, until it is handed on
// The most input messages that wait: input given beyond them, while the
// program is busy for that long, is lost, as the system's input queue loses
// it, and never overtakes what waits.
constexpr std::size_t kMostQueued = 512;
bool quitPosted = false;
int quitCode = 0;
std::uint64_t inputsTaken = 0;

bool IsKeyMessage(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP; }

bool IsInputMessage(UINT message) {
  return IsKeyMessage(message) || (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK);
}

// The control, or the dialog, that has the dialog's focus.
HWND FocusOf(HWND dialog) {
  const HWND focus = Backend().Focused(dialog).control;
  return focus != nullptr && DialogOf(focus) == dialog ? focus : dialog;
}

// The next message of the queue, or the quit message behind it; false when
// there is neither. The input of a dialog destroyed meanwhile is dropped:
// it is gone with it.
bool TakeMessage(MSG* message) {
  // The input taken last and not handed on was the dialog manager's own (a
  // dialog key, a shortcut).
  if (takenInput.input) Backend().Discard(takenInput.token);
  takenInput = QueuedMessage{};
  while (!messages.empty()) {
    QueuedMessage next = messages.front();
    messages.pop_front();
    if (next.input) {
      const HWND dialog = DialogOf(next.message.hwnd);
      if (dialog == nullptr) {
        Backend().Discard(next.token);
        continue;
      }
      // A key goes to the control that has the focus now, after the keys
      // before it have moved it.
      if (next.toFocus) next.message.hwnd = FocusOf(dialog);
      takenInput = next;
      ++inputsTaken;
    }
    *message = next.message;
    return true;
  }
  if (quitPosted) {
    quitPosted = false;
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0};
    return true;
  }
  return false;
}

}  // namespace

std::uint64_t InputsTaken() { return inputsTaken; }

void PostKey(HWND dialog, HWND target, const KeyEvent& key, InputToken token) {
  InputArrived();
  if (DialogOf(dialog) != dialog || messages.size() >= kMostQueued) {
    Backend().Discard(token);
    return;
  }
  QueuedMessage queued;
  queued.message = KeyMessage(key);
  queued.message.hwnd = target != nullptr && DialogOf(target) == dialog ? target : dialog;
  queued.input = true;
  queued.toFocus = queued.message.hwnd == dialog;
  queued.token = token;
  messages.push_back(queued);
}

void PostMouse(HWND window, UINT message, InputToken token) {
  if (message != WM_MOUSEMOVE) InputArrived();
  if (!IsLiveWindow(window) || messages.size() >= kMostQueued) {
    Backend().Discard(token);
    return;
  }
  QueuedMessage queued;
  queued.message = MSG{window, message, 0, 0};
  queued.input = true;
  queued.token = token;
  messages.push_back(queued);
}

bool TakeTypedAheadKey(HWND dialog, InputToken& token) {
  for (auto queued = messages.begin(); queued != messages.end(); ++queued) {
    if (!queued->input || DialogOf(queued->message.hwnd) != dialog || queued->message.message == WM_MOUSEMOVE) {
      continue;
    }
    // Input stays in the order given: a key behind a mouse button of the
    // dialog waits for it. (A move of the pointer changes nothing a key
    // could overtake.)
    if (!IsKeyMessage(queued->message.message)) return false;
    token = queued->token;
    messages.erase(queued);
    return true;
  }
  return false;
}

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
  FreeDestroyedDialogs();
  MSG next{};
  while (!TakeMessage(&next)) {
    // An announcement that waits is asked again once the input may have
    // been quiet for long enough.
    const bool waiting = AnnounceWhenDue();
    Backend().WaitForInput(waiting ? MillisecondsUntilQuiet() : -1);
    FreeDestroyedDialogs();
  }
  if (message != nullptr) *message = next;
  return next.message != WM_QUIT ? TRUE : FALSE;
}

BOOL PeekMessage(MSG* message, HWND, UINT, UINT, UINT remove) {
  if (message == nullptr || remove != PM_REMOVE) return FALSE;
  if (messages.empty() && !quitPosted) Backend().WaitForInput(0);
  AnnounceWhenDue();
  return TakeMessage(message) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*) {
  // The desktop's controls take typed characters as text already.
  return FALSE;
}

LRESULT DispatchMessage(const MSG* message) {
  if (message == nullptr) return 0;
  DialogRecord* record = RecordHolding(message->hwnd);
  if (record == nullptr) return 0;
  if (IsInputMessage(message->message)) {
    // Only the input message taken last, as it was taken, goes on to the
    // desktop's control.
    const MSG& taken = takenInput.message;
    if (!takenInput.input || taken.hwnd != message->hwnd || taken.message != message->message ||
        taken.wParam != message->wParam || taken.lParam != message->lParam) {
      return 0;
    }
    const QueuedMessage input = takenInput;
    takenInput = QueuedMessage{};
    Backend().Deliver(input.message, input.token);
    return 0;
  }
  if (&record->self != message->hwnd) return 0;
  return SendToDialog(*record, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
}
