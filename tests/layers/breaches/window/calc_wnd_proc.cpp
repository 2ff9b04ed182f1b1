// The window works against the platform's calls, not one implementation of them.
#include "window/command_buttons.h"
#include "platform/qt/qt_window.h"
#include "platform/memory/memory_dialog.h"
#include "cli/session.h"
#include <QApplication>
#include <emscripten.h>
