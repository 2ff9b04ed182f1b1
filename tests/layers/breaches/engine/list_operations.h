// The core naming its commands by the dialog's buttons.
#include "engine/scanned_input.h"
#include "resources/control_ids.h"
