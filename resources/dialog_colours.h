#pragma once
// The calculator dialog's colours in its three themes: light (its own look,
// the cyan ground with grey buttons, white lines and black text), dark and
// high contrast. The windowing layer of each desktop turns the theme the
// desktop asks for into its palette.

#include "platform/resources.h"

extern const DialogThemes kCalculatorThemes;
