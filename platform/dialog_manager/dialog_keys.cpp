// The dialog keys: the key messages made of a desktop's key event, the
// shortcuts of an accelerator table, the keys a dialog takes itself (Tab and
// Shift+Tab round the tab stops, Enter, Escape), and which keys the program
// takes at all, its loop's own keys among them.

#include "dialog_record.h"

MSG KeyMessage(const KeyEvent& key) {
  MSG message{};
  const bool control = (key.modifiers & kModifierControl) != 0;
  if (!key.pressed) {
    message.message = WM_KEYUP;
  } else if ((key.modifiers & kModifierAlt) != 0 && !control) {
    message.message = WM_SYSKEYDOWN;
  } else {
    message.message = WM_KEYDOWN;
  }
  if ((key.modifiers & kModifierShift) != 0 || key.name == KeyName::Backtab) message.lParam = kKeyShifted;
  if (control || (key.modifiers & kModifierMeta) != 0) return message;
  switch (key.name) {
    case KeyName::Character: {
      const char32_t c = key.character;
      // A digit is the main row's key, whatever Shift or the layout makes
      // of it; where the desktop cannot tell the key, the character says it.
      if (key.code != PhysicalKey::Unknown) {
        if (key.code >= PhysicalKey::Digit0 && key.code <= PhysicalKey::Digit9) {
          message.wParam = '0' + static_cast<WPARAM>(key.code);
          return message;
        }
      } else if (c >= U'0' && c <= U'9') {
        message.wParam = static_cast<WPARAM>(c);
        return message;
      }
      if (c >= U'a' && c <= U'z') message.wParam = static_cast<WPARAM>('A' + (c - U'a'));
      if (c >= U'A' && c <= U'Z') message.wParam = static_cast<WPARAM>(c);
      return message;
    }
    case KeyName::Tab:
    case KeyName::Backtab:
      message.wParam = VK_TAB;
      return message;
    case KeyName::Enter:
      message.wParam = VK_RETURN;
      return message;
    case KeyName::Escape:
      message.wParam = VK_ESCAPE;
      return message;
    case KeyName::Delete:
      message.wParam = VK_DELETE;
      return message;
    case KeyName::Up:
      message.wParam = VK_UP;
      return message;
    case KeyName::Down:
      message.wParam = VK_DOWN;
      return message;
    case KeyName::Function:
      if (key.function >= 1 && key.function <= 24) message.wParam = VK_F1 + static_cast<WPARAM>(key.function - 1);
      return message;
    case KeyName::Other:
      // A main-row digit key that types no digit (Shift+1 gives "!") is
      // still the digit's key.
      if (key.code >= PhysicalKey::Digit0 && key.code <= PhysicalKey::Digit9) {
        message.wParam = '0' + static_cast<WPARAM>(key.code);
      }
      return message;
  }
  return message;
}

// The shortcut of the table that a key message is: the key pressed with
// exactly the shortcut's modifiers.
const Accelerator* ShortcutOf(const AcceleratorTable& table, const MSG& message) {
  if (message.wParam == 0 || (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)) return nullptr;
  std::uint8_t modifiers = message.message == WM_SYSKEYDOWN ? FALT : 0;
  if (message.lParam & kKeyShifted) modifiers |= FSHIFT;
  for (const Accelerator& shortcut : table.entries) {
    if (shortcut.key == message.wParam && shortcut.modifiers == modifiers) return &shortcut;
  }
  return nullptr;
}

// A key pressed with exactly the modifiers of a shortcut runs its command as
// the command's button does, without the button taking the focus; the key
// goes no further.
int TranslateAccelerator(HWND window, HACCEL table, MSG* message) {
  if (table == nullptr || message == nullptr) return 0;
  DialogRecord* record = RecordOf(window);
  if (record == nullptr) return 0;
  const Accelerator* shortcut = ShortcutOf(*table->table, *message);
  if (shortcut == nullptr) return 0;
  // The high word says the command comes from an accelerator.
  SendToDialog(*record, WM_COMMAND, (WPARAM{1} << 16) | static_cast<WPARAM>(shortcut->command & 0xFFFF), 0);
  return 1;
}

namespace {

// The keys IsDialogMessage takes itself.
bool IsDialogKey(const MSG& message) {
  return message.message == WM_KEYDOWN &&
         (message.wParam == VK_TAB || message.wParam == VK_RETURN || message.wParam == VK_ESCAPE);
}

}  // namespace

bool DialogTakesKey(HWND control, const KeyEvent& key) {
  const MSG message = KeyMessage(key);
  if (IsDialogKey(message)) return true;
  for (const PlatformAccelerators& loaded : LoadedAccelerators()) {
    if (ShortcutOf(*loaded.table, message) != nullptr) return true;
  }
  // The loop sees the key's WM_KEYDOWN with the control's handle, Shift
  // held or not.
  return control != nullptr && control->kind != PlatformWindow::Kind::Dialog && message.message == WM_KEYDOWN &&
         message.wParam != 0 &&
         LoopTakesKey(DialogResources(), control->id, static_cast<std::uint16_t>(message.wParam));
}

namespace {

// The tab stop after (or before) the control that has the focus, round the
// dialog in template order; from the dialog itself, the first (or last).
HWND NextTabStop(DialogRecord& record, HWND from, bool forward) {
  const int count = static_cast<int>(record.controls.size());
  int current = forward ? -1 : count;
  if (from != nullptr && from != &record.self) current = static_cast<int>(record.IndexOf(from));
  for (int step = 1; step <= count; ++step) {
    const int index = ((current + (forward ? step : -step)) % count + count) % count;
    PlatformWindow& control = record.controls[static_cast<std::size_t>(index)];
    if ((control.style & WS_TABSTOP) != 0 && (control.style & WS_VISIBLE) != 0) return &control;
  }
  return nullptr;
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, MSG* message) {
  DialogRecord* record = RecordOf(dialog);
  if (record == nullptr || message == nullptr || RecordHolding(message->hwnd) != record) return FALSE;
  if (message->message == WM_KEYDOWN) {
    switch (message->wParam) {
      case VK_TAB:
        // An edit line reached so has its whole text selected.
        if (const HWND next = NextTabStop(*record, message->hwnd, (message->lParam & kKeyShifted) == 0)) {
          Backend().Focus(next);
          if (next->kind == PlatformWindow::Kind::Edit) Backend().Select(next, 0, kSelectToEnd);
        }
        return TRUE;
      case VK_RETURN:
        // Enter on a push button is that button's command; anywhere else, OK.
        SendToDialog(*record, WM_COMMAND,
                     message->hwnd->kind == PlatformWindow::Kind::Button ? static_cast<WPARAM>(message->hwnd->id)
                                                                         : static_cast<WPARAM>(IDOK),
                     0);
        return TRUE;
      case VK_ESCAPE:
        SendToDialog(*record, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
      default:
        break;
    }
  }
  DispatchMessage(message);
  return TRUE;
}
