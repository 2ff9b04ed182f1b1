#pragma once
// A dialog held in memory: the dialog manager's backend without a display.
// Its edit lines are texts with a caret, a selection and a limit, as the
// program's edit lines behave; its alerts go to a callback. The window's
// tests run its calculation on it; the dialog manager's table tests give it
// keys and clicks and read where the focus goes, what the window procedure
// hears and what is announced.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_api.h"
#include "platform/dialog_manager/dialog_manager.h"

// Receives each alert; the box counts as closed when the callback returns.
using MemoryAlertHandler = void (*)(void* context, std::string_view text,
                                    std::string_view caption, UINT style);

// A dialog with the given edit lines, all empty and without a limit, whose
// messages need no window procedure.
HWND CreateMemoryDialog(const int* lineIds, int lineCount);
// A dialog made from a template, its messages handed to `procedure`; shown
// and active, as a dialog is once the desktop has shown it.
HWND CreateMemoryDialog(const DialogTemplate& dialogTemplate, WNDPROC procedure);
void DestroyMemoryDialog(HWND dialog);

void SetMemoryAlertHandler(HWND dialog, MemoryAlertHandler handler, void* context);

// Replaces a line's text as the user would by typing it (cut at the line's
// limit) and leaves the caret at its end.
void SetMemoryLineText(HWND dialog, int id, std::string_view text);
std::string_view MemoryLineText(HWND dialog, int id);
// Puts the caret of a line there (clamped), nothing selected, as the user
// would with the arrow keys.
void MoveMemoryCaret(HWND dialog, int id, int caret);
// Whether the lines tell assistive technology of a move of the caret that
// leaves text selected (by default they do; Qt's lines do not).
void SetMemoryCaretMovesToldWhileSelecting(bool told);

// The caret or selection of a line, in characters.
struct MemorySelection {
  int start;
  int end;
};
MemorySelection MemoryLineSelection(HWND dialog, int id);

// How many times EM_REPLACESEL has written the line.
unsigned MemoryLineWrites(HWND dialog, int id);

// The user's input, posted into the dialog manager's queue as a desktop
// posts it: a key given to the dialog (it goes to the control with the
// focus), a click on a control (the mouse button goes down and up on it).
// A key that types a character puts it into the focused line when it is
// handed on.
void PressMemoryKey(HWND dialog, const KeyEvent& key);
void ClickMemoryControl(HWND control);

// The user makes the dialog the active window again, as by switching back
// to it from another window or restoring it; or another window takes over.
void ActivateMemoryDialog(HWND dialog);
void DeactivateMemoryDialog(HWND dialog);

// The identifier of the control with the focus (0: the dialog itself or
// none), and whether the dialog is the active window.
int MemoryFocus(HWND dialog);
bool MemoryDialogActive(HWND dialog);

// What the dialog announced so far, in order ("" where it emptied its
// announcement), and what went to the clipboard last.
const std::vector<std::string>& MemoryAnnouncements(HWND dialog);
const std::string& MemoryClipboard();
