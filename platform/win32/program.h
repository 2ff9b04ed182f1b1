#pragma once
// The running program on Win32: the resources it handed to RunProgram, and
// the message boxes it has open.

#include "platform/resources.h"

const ProgramResources& ProgramResourcesOf();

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
