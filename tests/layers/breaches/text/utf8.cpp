// The UTF-8 rules stand below everything.
#include "text/utf8.h"
#include "engine/scanner.h"
#include "platform/dialog_api.h"
