// The platform knowing the calculator: its resources and its engine.
#include <QWidget>
#include "platform/window_api.h"
#include "resources/dialog_template.h"
#include "resources/accessibility.h"
#include "engine/formatter.h"
