#include "resources/calculator_resources.h"

#include "resources/accelerators.h"
#include "resources/accessibility.h"
#include "resources/dialog_colours.h"
#include "resources/dialog_template.h"
#include "resources/icon_group.h"
#include "resources/languages.h"

// QORCALC_APP_ID is the name of the desktop entry, which the build installs
// under that name: the desktop matches the running window to its menu entry
// and icon by it.
const ProgramResources kCalculatorResources{
    "qorcalc",
    QORCALC_APP_ID,
    {&kCalculatorDialog, 1},
    {&kCalculatorIcon, 1},
    kControlAccessibility,
    {&kCalculatorAccelerators, 1},
    &kCalculatorThemes,
    kCalculatorLanguages,
};
