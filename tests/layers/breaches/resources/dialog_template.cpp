// Resources are data: no engine, no window.
#include "platform/resources.h"
#include "engine/commands.h"
#include "window/calculator.h"
