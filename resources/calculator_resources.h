#pragma once
// Everything the calculator hands to the windowing layer when it starts: its
// name, its desktop entry, the dialog template "QORCALC", the icon group
// "QORCALC", the accessible texts of the dialog's controls, the
// accelerator table "QORCALC" of their shortcuts and the dialog's colours in
// each theme.

#include "platform/resources.h"

extern const ProgramResources kCalculatorResources;
