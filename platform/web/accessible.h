#pragma once
// What assistive technology hears of a dialog on a web page: each control's
// shortcut and, for a line that asks for it, its whole text while it is wider
// than its box; and a polite live region that announces the lines a message
// to the dialog wrote or copied, as the desktops announce them.

#include "platform/resources.h"

// Gives the page's controls of the dialog just made their shortcuts (from
// the accelerator table named like the template) and whole texts, and the
// dialog its live region.
void PresentToAssistiveTechnology(const ProgramResources& resources, const DialogTemplate& dialogTemplate);

// Held while the dialog's window procedure handles a message. When the
// outermost one ends, the lines written meanwhile that do not hold the focus
// are announced, each as its accessible name and its text ("Total 12"), and
// so are the texts copied from such a line ("Copied Total 12"), joined by
// ", ". The announcement waits until the user's keys and mouse buttons have
// been quiet for a moment and no message box is open: a screen reader cuts
// off what it is saying when a key goes down. Lines written outside a
// message (at start-up) are not announced.
class HandlingMessage {
 public:
  HandlingMessage();
  ~HandlingMessage();
  HandlingMessage(const HandlingMessage&) = delete;
  HandlingMessage& operator=(const HandlingMessage&) = delete;
};

// The edit line of this control identifier has been written, or its
// selection copied.
void LineWritten(int id);
void SelectionCopied(int id);
