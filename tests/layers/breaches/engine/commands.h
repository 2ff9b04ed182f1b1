// The table of commands maps the buttons to the engine's commands.
#include "engine/calculation_command.h"
#include "resources/control_ids.h"
