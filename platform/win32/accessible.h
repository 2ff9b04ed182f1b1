#pragma once
// What assistive technology sees of a dialog on Win32, and what it is told
// of its own accord: every control with the name, description and keyboard
// shortcut that the program's resources give it, and an announcement of the
// lines that a message to the dialog wrote, which a screen reader presents
// without the focus moving.

#include <string_view>

#include "platform/resources.h"
#include "win32_system.h"

// From now on the dialog's controls, made from the template, answer
// assistive technology with the program's texts for them, and the dialog
// announces.
void PresentToAssistiveTechnology(HWND dialog, const ProgramResources& resources,
                                  const DialogTemplate& dialogTemplate);

// Held while the dialog's window procedure handles a message. When the
// outermost one ends, the lines written meanwhile that do not hold the focus
// are announced, each as its accessible name and its text ("Result 9"), and
// so are the texts copied from such a line ("Copied Result 9"). The
// announcement waits until the user's keys and mouse buttons have been
// quiet for a moment and no message box is open: a screen reader cuts off
// what it is saying when a key goes down.
class HandlingMessage {
 public:
  explicit HandlingMessage(HWND dialog);
  ~HandlingMessage();
  HandlingMessage(const HandlingMessage&) = delete;
  HandlingMessage& operator=(const HandlingMessage&) = delete;

 private:
  HWND dialog_;
};

// An edit line of a dialog has been written, or its selection copied.
void LineWritten(HWND line);
void SelectionCopied(HWND line);

// The dialog's announcement as assistive technology asks for it: the answer
// to a WM_GETOBJECT for it, or 0 when the request is for another object.
LRESULT AnswerForAnnouncement(HWND dialog, WPARAM wParam, LPARAM lParam);

// The dialog is being destroyed: it announces nothing more.
void ForgetDialog(HWND dialog);
