#pragma once
// The dialogs of the program on Qt, from CreateDialog to their freeing: the
// ones on screen, and the ones destroyed but not yet freed. A handle is
// looked up here before it is followed, so that a handle of a dialog that is
// gone is refused rather than read.

#include "platform/dialog_api.h"

class DialogWidget;

// Takes a new dialog into the program's live dialogs.
void KeepDialog(DialogWidget* dialog);

// The live dialog that is, or holds, the window (the dialog itself or one of
// its controls); nullptr for any other handle.
DialogWidget* DialogHolding(HWND window);

// The live dialog whose own handle this is (not one of its controls), or
// nullptr.
DialogWidget* DialogWithHandle(HWND dialog);

// A destroyed dialog leaves the live ones; it is freed once the command that
// destroyed it has ended, as its widgets may still be on their way out of
// the event that destroyed it.
void RetireDialog(DialogWidget* dialog);

// Frees the dialogs destroyed so far. The message loop asks for this each
// time it comes for the next message: then no command runs.
void FreeDestroyedDialogs();

// At the end of the run: every dialog, still open or not, is freed.
void FreeAllDialogs();
