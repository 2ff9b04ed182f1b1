// A way around the include directories.
#include "../platform/dialog_api.h"
#include "decimal_expansion.h"
