#pragma once
// Dialog units on Win32: the system's dialog manager measures a template's
// rectangles in the dialog font. Should a push button's caption, spaces
// included, not fit clear of the button's edges and of a neighbour that
// overlaps it, the controls are laid out again in larger units, as the Qt
// build does: the panel keeps its proportions and every caption stays fully
// visible.

#include "platform/resources.h"
#include "win32_system.h"

// The units in which every push button's caption of the dialog, in the
// dialog's font, fits clear of its edges: the system's own where they do,
// both grown by the same factor where they do not.
BaseUnits DialogBaseUnits(HWND dialog, const DialogTemplate& dialogTemplate);

// Moves and sizes the dialog's controls and its client area to their
// template's rectangles in `base`.
void PlaceControls(HWND dialog, const DialogTemplate& dialogTemplate, BaseUnits base);
