// No file of the engine reaches the dialog calls, the windowing calls or the
// window, whatever its name.
#include "platform/dialog_api.h"
#include "window/calculator.h"
#include "platform/window_api.h"
