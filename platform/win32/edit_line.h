#pragma once
// The dialog's edit line on Win32: the system's edit control, whose limit
// counts characters (Unicode code points) as on every platform of this
// interface, not UTF-16 units: a character beyond the limit is cut whole,
// never half of a surrogate pair, whether typed, pasted or inserted.

#include "win32_system.h"

// The most characters that the user or EM_REPLACESEL may put into the edit
// line; 0 lifts the limit. A text already longer is kept.
LRESULT LimitEditLine(HWND edit, WPARAM characters);
