#pragma once
// The program's objects on a web page besides its dialogs, which the dialog
// manager keeps: the running program and a cursor (the brush and the icon
// are the dialog manager's).

#include "platform/dialog_manager/class_objects.h"
#include "platform/window_api.h"

struct PlatformInstance {};

struct PlatformCursor {};

// Hands the dialog manager the page as its backend.
void UsePageBackend();
