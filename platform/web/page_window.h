#pragma once
// The program's objects on a web page besides its dialogs, which the dialog
// manager keeps: the running program, a brush, an icon, a cursor.

#include "platform/window_api.h"

struct PlatformInstance {};

struct PlatformBrush {
  COLORREF colour;
  bool themed = false;  // BS_THEMED: the page's theme, `colour` the light one's ground
};

struct PlatformIcon {
  const IconGroup* group;
};

struct PlatformCursor {};

// Hands the dialog manager the page as its backend.
void UsePageBackend();
