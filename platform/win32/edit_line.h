#pragma once
// The dialog's edit line on Win32: the system's edit control, whose limit
// counts characters (Unicode code points) as on every platform of this
// interface, not UTF-16 units: a character beyond the limit is cut whole,
// never half of a surrogate pair, whether typed, pasted or inserted. A line
// may give its whole text as its tooltip while the text is too wide for it.

#include <string>

#include "win32_system.h"

// The most characters that the user or EM_REPLACESEL may put into the edit
// line; 0 lifts the limit. A text already longer is kept.
LRESULT LimitEditLine(HWND edit, WPARAM characters);

// From now on the edit line shows its whole text in a tooltip (the system's
// tooltip control) while the text is wider than the room its box leaves for
// it, and has no tooltip while the text fits. The line looks again when its
// size or font changes, and when told that its text changed.
void GiveWholeTextWhenHidden(HWND edit);
void LineTextChanged(HWND edit);

// The whole text of a line that gives it, while the text is wider than the
// line's box; otherwise "".
std::wstring HiddenWholeText(HWND edit);
