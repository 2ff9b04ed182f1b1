#pragma once
// Dialog units on Qt: a template's rectangles measured in the dialog font,
// so that the panel keeps its proportions at any font size and screen scale.

#include <QFont>
#include <QString>

#include "platform/resources.h"

// The dialog font's base units as a dialog manager takes them: the average
// width of the letters A to Z and a to z, and the font's height.
BaseUnits NaturalDialogBaseUnits(const QFont& font);

// The pixels a push button's caption, spaces included, takes in the font,
// with the margins the button's bevel keeps on either side.
int ButtonCaptionPixels(const QFont& font, const QString& caption);
