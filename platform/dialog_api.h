#pragma once
// The three calls through which the program's window logic reaches its dialog:
// the text of a dialog item, the edit-line messages, and the modal alert.
// Each program links one implementation: the Qt window (platform/qt), the
// Win32 window (platform/win32), the page (platform/web) or the in-memory
// dialog of the window's tests (platform/memory).
//
// Text crosses this interface as UTF-8.

#include <cstdint>

struct PlatformWindow;               // defined by each implementation
using HWND = PlatformWindow*;        // a window: the dialog or one of its controls
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Edit-line messages, sent with SendDlgItemMessage.
//   EM_SETSEL      lParam: start in the low 16 bits, end in the high 16 bits
//                  (in characters); an end past the text selects to its end.
//   EM_REPLACESEL  lParam: the address of a zero-terminated UTF-8 text that
//                  replaces the selection, or goes in at the caret when nothing
//                  is selected. Only as much as the line's limit leaves room for
//                  goes in; the caret then stands behind the inserted text.
//   EM_LIMITTEXT   wParam: the most characters the user or EM_REPLACESEL may
//                  put into the line; 0 lifts the limit.
inline constexpr UINT EM_SETSEL = 0x401;
inline constexpr UINT EM_REPLACESEL = 0x412;
inline constexpr UINT EM_LIMITTEXT = 0x415;

// Sent with SendDlgItemMessage to an edit line: puts its selected text on the
// clipboard. The edit line keeps its text and selection. Copied from a line
// that does not hold the focus, the text is announced to assistive
// technology as "Copied", the line's accessible name and the text.
inline constexpr UINT WM_COPY = 0x0301;

// The lParam of EM_SETSEL for a selection from start to end.
constexpr LPARAM SelectionRange(int start, int end) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(end & 0xFFFF) << 16) |
                             static_cast<std::uint32_t>(start & 0xFFFF));
}

// End of a selection that reaches the end of any line.
inline constexpr int kSelectToEnd = 0x7FFF;

// The lParam of EM_REPLACESEL for a zero-terminated text.
inline LPARAM TextParameter(const char* text) { return reinterpret_cast<LPARAM>(text); }

// Message box styles: an OK button and one icon.
inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;

// Answers of a message box, and the commands of Enter and Escape in the dialog.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Copies the text of the dialog's item `id` into buffer as UTF-8, at most
// size - 1 bytes and never part of a character, then a terminating zero.
// Returns the number of bytes copied (the text may itself hold a zero byte).
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);

// Sends an edit-line message to the dialog's item `id`.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// Shows a modal message box owned by `owner` with an OK button and returns
// IDOK once it is closed. The text may hold line feeds.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);
