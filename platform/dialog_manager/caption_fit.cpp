/*
 * Derives a dialog's base units from font measurements and widens them for the captions.
 * BaseUnitsForCaptions sets each button's uncovered room against its caption and margins; the
 * widened unit carries over to the next button, so it never shrinks.
 */
#include "caption_fit.h"

#include <algorithm>
#include <cassert>
#include <cmath>

BaseUnits FontBaseUnits(double lettersWidth, int lineHeight) {
  const int letters = static_cast<int>(std::floor(lettersWidth + 0.5));
  // Dividing 52 letters' width by 26 gives twice the average, which is then halved with rounding:
  // 338 pixels give 13, then 7.
  return BaseUnits{std::max((letters / 26 + 1) / 2, 1), std::max(lineHeight, 1)};
}

int CaptionMarginPixels(int dotsPerInch) { return (4 * dotsPerInch + 48) / 96; }

int CoveredUnits(const DialogTemplate& dialogTemplate, const ControlTemplate& control) {
  int covered = 0;
  for (const ControlTemplate& other : dialogTemplate.controls) {
    // Controls whose edges merely touch do not overlap.
    if (&other == &control || other.y >= control.y + control.height || control.y >= other.y + other.height) continue;
    if (other.x > control.x && other.x < control.x + control.width) {
      covered = std::max(covered, control.x + control.width - other.x);
    } else if (other.x < control.x && other.x + other.width > control.x) {
      covered = std::max(covered, other.x + other.width - control.x);
    }
  }
  return covered;
}

BaseUnits BaseUnitsForCaptions(BaseUnits natural, const DialogTemplate& dialogTemplate,
                               const std::function<double(const ControlTemplate&)>& captionWidth,
                               int dotsPerInch) {
  assert(natural.x > 0 && natural.y > 0 && "a font measured by the desktop has a size");
  const int margins = 2 * CaptionMarginPixels(dotsPerInch);
  BaseUnits base = natural;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    if (control.controlClass != ControlClass::Button) continue;
    const int units = CaptionRoomUnits(dialogTemplate, control);
    if (units <= 0) continue;  // no caption can be asked to fit
    const int pixels = static_cast<int>(std::ceil(captionWidth(control))) + margins;
    while (HorizontalPixels(units, base) < pixels) ++base.x;
  }
  // Adding half the divisor rounds to nearest: 6 by 13 widened to 7 gives 94 / 6 = 15. Without
  // widening, the height stays as it was.
  base.y = (natural.y * base.x + natural.x / 2) / natural.x;
  return base;
}
