#pragma once
// What a window class names on Qt: the brush, the icon and the cursor the
// program has loaded, as a dialog of the class shows them.

#include <Qt>

#include "platform/resources.h"
#include "platform/window_api.h"

struct PlatformBrush {
  COLORREF colour;
  bool themed = false;  // BS_THEMED: the desktop's theme, `colour` the light one's ground
};
struct PlatformCursor {
  Qt::CursorShape shape;
};
struct PlatformIcon {
  const IconGroup* group;
};
