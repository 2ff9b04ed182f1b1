#pragma once
// The program's message queue on Qt: what the message loop takes with
// GetMessage, every key and mouse button the user gives a dialog in the
// order given, and how DispatchMessage hands each on.

// Makes every key and mouse button given to any dialog, the dialog keys
// among them, reach the message queue instead of going straight to the
// widgets.
void QueueDialogInput();

// Held while a message box runs its own loop inside a command: what the user
// gives a dialog meanwhile is new input, even when the command came from a
// key or a click that the message loop is still handing on.
class ModalLoop {
 public:
  ModalLoop();
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

 private:
  bool dispatching_;
};
