// The message box on Win32: the system's own, modal to its owner, over the
// middle of its owner.

#include <algorithm>
#include <cassert>

#include "message_box.h"
#include "wide_text.h"
#include "win32_system.h"

namespace {

// The owner of the box being opened and the hook that places the box.
HWND opening = nullptr;
HHOOK placing = nullptr;

// The system puts a message box in the middle of the screen; when it
// activates the box of `opening`, the box moves over the middle of its
// owner instead, as far as the owner's screen lets it.
LRESULT CALLBACK PlaceOverOwner(int code, WPARAM wParam, LPARAM lParam) {
  const auto box = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && opening != nullptr && GetWindow(box, GW_OWNER) == opening) {
    RECT owner{};
    RECT shown{};
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    GetWindowRect(opening, &owner);
    GetWindowRect(box, &shown);
    GetMonitorInfoW(MonitorFromWindow(opening, MONITOR_DEFAULTTONEAREST), &screen);
    const LONG width = shown.right - shown.left;
    const LONG height = shown.bottom - shown.top;
    const RECT& work = screen.rcWork;
    const LONG x = std::clamp((owner.left + owner.right - width) / 2, work.left, std::max(work.left, work.right - width));
    const LONG y = std::clamp((owner.top + owner.bottom - height) / 2, work.top, std::max(work.top, work.bottom - height));
    SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    opening = nullptr;
  }
  return CallNextHookEx(placing, code, wParam, lParam);
}

int openMessageBoxes = 0;

}  // namespace

bool MessageBoxIsOpen() { return openMessageBoxes > 0; }

MessageBoxOpen::MessageBoxOpen() { ++openMessageBoxes; }
MessageBoxOpen::~MessageBoxOpen() {
  assert(openMessageBoxes > 0 && "each box closes once");
  --openMessageBoxes;
}

int MessageBox(api::Window owner, const char* text, const char* caption, UINT style) {
  // When the box closes, the system activates the owner again, and the
  // owner's default handling of that activation moves the focus; the focus
  // goes back to the control that had it before the box, as on every
  // platform of this interface.
  const HWND focus = GetFocus();
  const HWND ownerWindow = SystemWindow(owner);
  assert((ownerWindow == nullptr || IsWindow(ownerWindow)) && "a box's owner is a live window");
  // A box opened while another is open stays where the system puts it.
  const bool place = ownerWindow != nullptr && IsWindowVisible(ownerWindow) && placing == nullptr;
  if (place) {
    opening = ownerWindow;
    placing = SetWindowsHookExW(WH_CBT, PlaceOverOwner, nullptr, GetCurrentThreadId());
  }
  {
    const MessageBoxOpen open;
    MessageBoxW(ownerWindow, WideText(text).c_str(), WideText(caption).c_str(), style);
  }
  if (place) {
    if (placing != nullptr) UnhookWindowsHookEx(placing);
    placing = nullptr;
    opening = nullptr;
  }
  if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
  return IDOK;
}
