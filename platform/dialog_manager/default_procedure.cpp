// The default dialog procedure: what a dialog does with what its window
// procedure leaves alone, and the focus rules. The focus is saved when the
// first message box of the dialog opens and given back when the last one
// closes; any other activation of the dialog (a restore, a switch back from
// another window) or the dialog's own window taking the focus goes to the
// window procedure as WM_SETFOCUS, which gives the focus by the program's
// own rule.

#include "dialog_record.h"

// Closing the dialog destroys it; every other message needs nothing more.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

HWND SetFocus(HWND window) {
  DialogRecord* record = RecordHolding(window);
  if (record == nullptr) return nullptr;
  const HWND previous = Backend().Focused(&record->self).control;
  Backend().Focus(window);
  return previous;
}

void BoxesOpen(DialogRecord& record) {
  record.focusBeforeBoxes = Backend().Focused(&record.self).control;
  // What was announced last is not read again over the box.
  Backend().Announce(&record.self, "");
}

// However many boxes one command shows, and whenever the desktop delivers
// the activations they cause, none of them counts as the user's while a box
// is open, and the one after the last box is the return from the boxes.
void BoxesClosed(DialogRecord& record) {
  const FocusReport focus = Backend().Focused(&record.self);
  const HWND saved = record.focusBeforeBoxes;
  record.focusBeforeBoxes = nullptr;
  if (saved != nullptr && RecordHolding(saved) == &record) Backend().Focus(saved);
  record.returningFromBoxes = !focus.active;
  if (record.returningFromBoxes) Backend().Activate(&record.self);
}

void DialogActivated(HWND dialog) {
  DialogRecord* record = RecordOf(dialog);
  if (record == nullptr || record->openBoxes > 0) return;
  if (record->returningFromBoxes) {
    record->returningFromBoxes = false;
    AnnounceWhenDue();
    return;
  }
  SendToDialog(*record, WM_SETFOCUS, 0, 0);
}

void DialogTookFocus(HWND dialog) {
  if (DialogRecord* record = RecordOf(dialog)) SendToDialog(*record, WM_SETFOCUS, 0, 0);
}

void DialogCloseRequested(HWND dialog) {
  if (DialogRecord* record = RecordOf(dialog)) SendToDialog(*record, WM_CLOSE, 0, 0);
}

void ButtonPressed(HWND button) {
  DialogRecord* record = RecordHolding(button);
  if (record == nullptr || button->kind != PlatformWindow::Kind::Button) return;
  SendToDialog(*record, WM_COMMAND, static_cast<WPARAM>(button->id), 0);
}
