#include "dialog_registry.h"

#include <vector>

#include "dialog_widget.h"
#include "platform/qt/qt_window.h"

namespace {

// The dialogs on screen, and those destroyed but not yet freed.
std::vector<DialogWidget*> liveDialogs;
std::vector<DialogWidget*> destroyedDialogs;

}  // namespace

void KeepDialog(DialogWidget* dialog) { liveDialogs.push_back(dialog); }

DialogWidget* DialogHolding(HWND window) {
  if (window == nullptr) return nullptr;
  for (DialogWidget* dialog : liveDialogs) {
    if (dialog->Owns(window)) return dialog;
  }
  return nullptr;
}

DialogWidget* DialogWithHandle(HWND dialog) {
  DialogWidget* holder = DialogHolding(dialog);
  return holder != nullptr && holder->Self() == dialog ? holder : nullptr;
}

void RetireDialog(DialogWidget* dialog) {
  if (std::erase(liveDialogs, dialog) > 0) destroyedDialogs.push_back(dialog);
}

void FreeDestroyedDialogs() {
  std::vector<DialogWidget*> doomed;
  doomed.swap(destroyedDialogs);
  for (DialogWidget* dialog : doomed) delete dialog;
}

void FreeAllDialogs() {
  destroyedDialogs.insert(destroyedDialogs.end(), liveDialogs.begin(), liveDialogs.end());
  liveDialogs.clear();
  FreeDestroyedDialogs();
}

QWidget* WidgetOf(HWND window) { return DialogHolding(window) != nullptr ? window->widget : nullptr; }

HWND WindowOf(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  for (DialogWidget* dialog : liveDialogs) {
    if (PlatformWindow* window = dialog->WindowOfWidget(widget)) return window;
  }
  return nullptr;
}
