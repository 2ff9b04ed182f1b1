// The engine's pure core reaching the dialog, Qt and the command line.
#include "engine/scanner.h"
#include "platform/dialog_api.h"
#include "cli/session.h"
#include <QString>
#include <string_view>
