// The message box on Win32: the system's own, modal to its owner.

#include "program.h"
#include "wide_text.h"
#include "win32_system.h"

int MessageBox(api::Window owner, const char* text, const char* caption, UINT style) {
  // When the box closes, the system activates the owner again, and the
  // owner's default handling of that activation moves the focus; the focus
  // goes back to the control that had it before the box, as on every
  // platform of this interface.
  const HWND focus = GetFocus();
  {
    const MessageBoxOpen open;
    MessageBoxW(SystemWindow(owner), WideText(text).c_str(), WideText(caption).c_str(), style);
  }
  if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
  return IDOK;
}
