#pragma once
// The one rule by which a dialog's push buttons keep their captions in
// sight: a caption must fit in the part of its button that no overlapping
// neighbour covers, so that no caption can hide under a neighbour. Where one
// does not, the dialog's base units grow (BaseUnitsFittingCaptions) until
// every caption fits. Each desktop only measures a caption in its font.

#include <functional>

#include "platform/resources.h"

// The base units of a font as a dialog takes them: a quarter of the average
// width of its letters (all 52 of "A" to "Z" and "a" to "z" are
// `lettersWidth` pixels wide), rounded, and its line's height.
BaseUnits FontBaseUnits(int lettersWidth, int lineHeight);

// How far other controls of the template reach into the control from its
// left or its right, in dialog units.
int CoveredUnits(const DialogTemplate& dialogTemplate, const ControlTemplate& control);

// The dialog units across that a button's caption may take: the caption
// stands in the middle, so it is clear when it fits between the parts that
// neighbours cover on either side.
inline int CaptionRoomUnits(const DialogTemplate& dialogTemplate, const ControlTemplate& control) {
  return control.width - 2 * CoveredUnits(dialogTemplate, control);
}

// The base units of the dialog: the font's `natural` ones, grown until every
// button's caption, `captionPixels(control)` wide with its margins, fits.
BaseUnits BaseUnitsForCaptions(BaseUnits natural, const DialogTemplate& dialogTemplate,
                               const std::function<int(const ControlTemplate&)>& captionPixels);
