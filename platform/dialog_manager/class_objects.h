#pragma once
// The brush and the icon a window class names, where the dialog manager
// draws the dialogs: the program loads them once and a dialog of the class
// shows them as its desktop can.

#include "platform/resources.h"
#include "platform/window_api.h"

struct PlatformBrush {
  COLORREF colour;
  bool themed = false;  // BS_THEMED: the desktop's theme, `colour` the light one's ground
};

struct PlatformIcon {
  const IconGroup* group;  // of the program's resources
};
