// No table of the engine maps the dialog's buttons to its commands.
#include "engine/calculation_command.h"
#include "resources/control_ids.h"
