#pragma once
// The one rule by which a dialog's push buttons keep their captions in
// sight: a caption must fit, with the margins its button's bevel keeps, in
// the part of its button that no overlapping neighbour covers, so that no
// caption can hide under a neighbour. Where one does not, the dialog's base
// units grow until every caption fits. Each desktop only measures a text in
// its font.

#include <functional>
#include <string_view>

#include "platform/resources.h"

// The text whose width gives a font's average letter width: all 52 letters
// of "A" to "Z" and "a" to "z".
inline constexpr std::string_view kAverageWidthLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The base units of a font as a dialog takes them: the average width of its
// letters (kAverageWidthLetters is `lettersWidth` pixels wide, a fraction
// rounded to the nearest whole pixel) rounded to the nearest pixel, and its
// line's height.
BaseUnits FontBaseUnits(double lettersWidth, int lineHeight);

// The pixels a push button keeps between its caption and either edge, for
// the bevel: 4 at 96 dots an inch, in proportion at others.
int CaptionMarginPixels(int dotsPerInch = 96);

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
// button's caption, `captionWidth(control)` pixels wide (fractions where the
// desktop measures them) and its margins at `dotsPerInch`, fits: the
// horizontal unit by whole pixels, the vertical one in proportion, so that
// the panel keeps its shape.
BaseUnits BaseUnitsForCaptions(BaseUnits natural, const DialogTemplate& dialogTemplate,
                               const std::function<double(const ControlTemplate&)>& captionWidth,
                               int dotsPerInch = 96);
