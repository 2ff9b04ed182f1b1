#pragma once
// What a window class names on Qt: the brush, the icon and the cursor the
// program has loaded, as a dialog of the class shows them.

#include <Qt>

#include "platform/dialog_manager/class_objects.h"
#include "platform/resources.h"
#include "platform/window_api.h"

struct PlatformCursor {
  Qt::CursorShape shape;
};
