#pragma once
// The user's input on Qt as the dialog manager takes it: every key and mouse
// button given to a dialog is held back from the widgets and posted into the
// dialog manager's queue as a neutral event; when its message is handed on,
// the widget takes it as Qt would have delivered it.

#include <QObject>

#include "platform/dialog_manager/dialog_manager.h"

// Makes every key and mouse button given to any dialog, the dialog keys
// among them, reach the dialog manager's queue instead of going straight to
// the widgets.
void QueueDialogInput();

// Lets Qt deliver the window system's events, waiting for them at most
// `milliseconds` (0: only those that have arrived; negative: no limit).
void WaitForDesktopInput(int milliseconds);

// The widget takes the held event of an input message that the dialog
// manager hands on.
void DeliverInput(const MSG& message, InputToken token);

// The held key event of that token goes to `receiver` instead (a message
// box that takes the keys typed ahead of it).
void DeliverInputTo(InputToken token, QObject* receiver);

// The held event of that token goes nowhere: the dialog manager lets it go.
void DiscardInput(InputToken token);

// Held while a message box runs its own loop inside a command: what the user
// gives a dialog meanwhile is new input, even when the command came from a
// key or a click that is still being handed on.
class ModalLoop {
 public:
  ModalLoop();
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

 private:
  bool dispatching_;
};
