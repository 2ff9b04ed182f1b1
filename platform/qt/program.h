#pragma once
// The running program on Qt: its resources, the window classes it has
// registered, and the brushes, icons, accelerator tables and cursor it has
// loaded.

#include <Qt>
#include <string_view>

#include "platform/resources.h"
#include "platform/window_api.h"

struct PlatformInstance {};
struct PlatformBrush {
  COLORREF colour;
};
struct PlatformCursor {
  Qt::CursorShape shape;
};
struct PlatformIcon {
  const IconGroup* group;
};
struct PlatformAccelerators {
  const AcceleratorTable* table;
};

// The resources the program handed to RunProgram.
const ProgramResources& ProgramResourcesOf();

// The registered window class of that name, or nullptr.
const WNDCLASS* FindWindowClass(std::string_view name);
