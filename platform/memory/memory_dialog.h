#pragma once
// A dialog held in memory: its edit lines are texts with a caret, a selection
// and a limit, as the program's edit lines behave; its alerts go to a
// callback. The window's tests run its calculation on it.

#include <string_view>

#include "platform/dialog_api.h"

// Receives each alert; the box counts as closed when the callback returns.
using MemoryAlertHandler = void (*)(void* context, std::string_view text,
                                    std::string_view caption, UINT style);

// A dialog with the given edit lines, all empty and without a limit.
HWND CreateMemoryDialog(const int* lineIds, int lineCount);
void DestroyMemoryDialog(HWND dialog);

void SetMemoryAlertHandler(HWND dialog, MemoryAlertHandler handler, void* context);

// Replaces a line's text as the user would by typing it (cut at the line's
// limit) and leaves the caret at its end.
void SetMemoryLineText(HWND dialog, int id, std::string_view text);
std::string_view MemoryLineText(HWND dialog, int id);

// The caret or selection of a line, in characters.
struct MemorySelection {
  int start;
  int end;
};
MemorySelection MemoryLineSelection(HWND dialog, int id);

// How many times EM_REPLACESEL has written the line.
unsigned MemoryLineWrites(HWND dialog, int id);
