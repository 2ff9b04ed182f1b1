#pragma once
// The windowing layer on a web page: the windows of the interface as the
// page's elements stand for them. The page's own script (page.js) builds the
// elements and queues the user's input; this side keeps the windows and
// hands messages to their procedures.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_api.h"

struct PlatformWindow {
  int id = 0;                       // the control's identifier; 0 for a dialog
  PlatformWindow* dialog = nullptr; // the dialog it is part of (itself for a dialog)
  bool isButton = false;
  bool isTabStop = false;
  WNDPROC procedure = nullptr;      // a dialog's: the window procedure of its class
  std::vector<std::unique_ptr<PlatformWindow>> controls;  // a dialog's, in template order
};

struct PlatformInstance {
  const ProgramResources* resources = nullptr;
};

struct PlatformBrush {
  COLORREF colour;
};

struct PlatformIcon {
  const IconGroup* group;
};

struct PlatformCursor {};

struct PlatformAccelerators {
  const AcceleratorTable* table;
};

// The lParam of a key message of the page: kKeyShifted when Shift was held,
// and FCONTROL and FALT for Ctrl and Alt.
inline constexpr LPARAM kKeyControl = FCONTROL;
inline constexpr LPARAM kKeyAlt = FALT;

// A registered window class: its name, window procedure, background and
// icon (nullptr: none).
struct WindowClass {
  std::string name;
  WNDPROC procedure;
  COLORREF background;
  HICON icon;
};

// The class of that name, compared without regard to case, or nullptr.
const WindowClass* FindWindowClass(std::string_view className);

// The window that the page's element of this control identifier stands for
// (0: the dialog), or nullptr.
HWND WindowOfControl(int id);
