// The dialog manager reaching a desktop, and the calculator above it.
#include <deque>
#include <string_view>
#include <QKeyEvent>
#include <windows.h>
#include <objbase.h>
#include <emscripten.h>
#include <gtk/gtk.h>
#include "platform/dialog_manager/dialog_manager.h"
#include "resources/control_ids.h"
#include "window/calculator.h"
