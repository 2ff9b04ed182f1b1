// The in-memory dialog reading UTF-8 through the engine, and Qt outside the Qt platform.
#include "platform/memory/memory_dialog.h"
#include "engine/scanner.h"
#include <QString>
