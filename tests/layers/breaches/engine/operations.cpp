// The thin operations may reach the dialog calls, but not the window or Qt.
#include "platform/dialog_api.h"
#include "window/calculator.h"
#include "platform/window_api.h"
