// The core naming its commands by the dialog's buttons, directly or through
// the table of commands beside it.
#include "engine/scanned_input.h"
#include "resources/control_ids.h"
#include "engine/commands.h"
#include "commands.h"
