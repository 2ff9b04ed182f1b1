#pragma once
// Dialog units: a template's rectangles measured in the dialog font, so that
// the panel keeps its proportions at any font size and screen scale.

#include <QFont>

#include "platform/resources.h"

// The dialog font's base units as a dialog manager takes them: the average
// width of the letters A to Z and a to z, and the font's height. Should a
// push button's caption, spaces included, not fit inside its bevel with this
// font, both units grow by the same factor until every caption fits: the
// panel keeps its proportions and every caption stays fully visible.
BaseUnits DialogBaseUnits(const QFont& font, const DialogTemplate& dialogTemplate);
