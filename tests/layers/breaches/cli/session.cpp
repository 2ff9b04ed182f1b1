// The command line runs the engine, never the window.
#include "cli/session.h"
#include "engine/operations.h"
#include "window/calculator.h"
#include "platform/qt/qt_window.h"
#include "resources/dialog_template.h"
