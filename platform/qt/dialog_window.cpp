// The dialog on Qt, as a dialog manager offers it: made from the program's
// template, shown, destroyed; its controls and the focus; the shortcuts that
// TranslateAccelerator runs and the dialog keys that IsDialogMessage handles
// before a message is dispatched; and the default procedure, which does for
// a dialog what its window procedure leaves alone.

#include <QApplication>
#include <cstdint>

#include "accessible.h"
#include "dialog_registry.h"
#include "dialog_widget.h"
#include "message_queue.h"
#include "platform/qt/qt_window.h"
#include "program.h"

HWND CreateDialog(HINSTANCE, LPCSTR templateName, HWND, DLGPROC) {
  if (templateName == nullptr) return nullptr;
  const ProgramResources& resources = ProgramResourcesOf();
  const DialogTemplate* dialogTemplate = FindDialogTemplate(resources, templateName);
  if (dialogTemplate == nullptr) return nullptr;
  const WNDCLASS* windowClass = FindWindowClass(dialogTemplate->className);
  // A dialog whose class has no window procedure gets the default one.
  const WNDPROC procedure =
      windowClass != nullptr && windowClass->lpfnWndProc != nullptr ? windowClass->lpfnWndProc : DefWindowProc;
  QueueDialogInput();
  TrackQuietInput();
  PresentToAssistiveTechnology(
      [](const QObject* object) { return dynamic_cast<const DialogWidget*>(object) != nullptr; });
  auto* dialog = new DialogWidget(*dialogTemplate, windowClass, procedure, resources);
  KeepDialog(dialog);
  if (dialogTemplate->style & WS_VISIBLE) dialog->show();
  return dialog->Self();
}

BOOL ShowWindow(HWND window, int showCommand) {
  DialogWidget* dialog = DialogWithHandle(window);
  if (dialog == nullptr) return FALSE;
  const BOOL wasVisible = dialog->isVisible() ? TRUE : FALSE;
  switch (showCommand) {
    case SW_HIDE:
      dialog->hide();
      break;
    case SW_SHOWMINIMIZED:
      dialog->showMinimized();
      break;
    default:
      dialog->show();
      break;
  }
  return wasVisible;
}

// The window procedure hears WM_DESTROY while the dialog is still whole; from
// then on the dialog takes no message, and the messages still queued for it
// are dropped when their turn comes.
BOOL DestroyWindow(HWND window) {
  DialogWidget* dialog = DialogWithHandle(window);
  if (dialog == nullptr) return FALSE;
  dialog->Send(WM_DESTROY, 0, 0);
  dialog->MarkDestroyed();
  RetireDialog(dialog);
  dialog->hide();
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  DialogWidget* owner = DialogWithHandle(dialog);
  return owner != nullptr ? owner->Control(id) : nullptr;
}

HWND SetFocus(HWND window) {
  const HWND previous = WindowOf(QApplication::focusWidget());
  if (DialogHolding(window) != nullptr) window->widget->setFocus(Qt::OtherFocusReason);
  return previous;
}

// A key pressed with exactly the modifiers of a shortcut runs its command as
// the command's button does, without the button taking the focus; the key
// goes no further.
int TranslateAccelerator(HWND window, HACCEL table, MSG* message) {
  if (table == nullptr || message == nullptr || message->wParam == 0 ||
      (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) {
    return 0;
  }
  DialogWidget* dialog = DialogWithHandle(window);
  if (dialog == nullptr) return 0;
  std::uint8_t modifiers = message->message == WM_SYSKEYDOWN ? FALT : 0;
  if (message->lParam & kKeyShifted) modifiers |= FSHIFT;
  for (const Accelerator& shortcut : table->table->entries) {
    if (shortcut.key != message->wParam || shortcut.modifiers != modifiers) continue;
    // The high word says the command comes from an accelerator.
    dialog->Send(WM_COMMAND, (WPARAM{1} << 16) | static_cast<WPARAM>(shortcut.command & 0xFFFF), 0);
    return 1;
  }
  return 0;
}

BOOL IsDialogMessage(HWND dialog, MSG* message) {
  DialogWidget* owner = DialogWithHandle(dialog);
  if (owner == nullptr || message == nullptr || !owner->Owns(message->hwnd)) return FALSE;
  if (message->message == WM_KEYDOWN) {
    switch (message->wParam) {
      case VK_TAB:
        owner->MoveFocus((message->lParam & kKeyShifted) == 0);
        return TRUE;
      case VK_RETURN:
        owner->Send(WM_COMMAND, IDOK, 0);
        return TRUE;
      case VK_ESCAPE:
        owner->Send(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
      default:
        break;
    }
  }
  DispatchMessage(message);
  return TRUE;
}

// Closing the dialog destroys it; every other message needs nothing more.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}
