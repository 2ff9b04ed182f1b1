// The UTF-8 rules stand below everything, the same on every system.
#include "text/utf8.h"
#include "engine/scanner.h"
#include "platform/dialog_api.h"
#include <windows.h>
