// A backend knowing the calculator it runs.
#include <emscripten.h>
#include "platform/dialog_manager/dialog_manager.h"
#include "resources/calculator_resources.h"
#include "window/calculator.h"
