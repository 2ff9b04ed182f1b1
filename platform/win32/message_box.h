#pragma once
// The message boxes the program has open.

// Whether a message box of the program is open.
bool MessageBoxIsOpen();

// Held while a message box of the program is open, until its owner has been
// activated again: that activation is no return of the user to the dialog.
class MessageBoxOpen {
 public:
  MessageBoxOpen();
  ~MessageBoxOpen();
  MessageBoxOpen(const MessageBoxOpen&) = delete;
  MessageBoxOpen& operator=(const MessageBoxOpen&) = delete;
};
