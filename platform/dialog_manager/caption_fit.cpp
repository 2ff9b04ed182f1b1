#include "caption_fit.h"

#include <algorithm>

BaseUnits FontBaseUnits(int lettersWidth, int lineHeight) {
  return BaseUnits{std::max((lettersWidth / 26 + 1) / 2, 1), std::max(lineHeight, 1)};
}

int CoveredUnits(const DialogTemplate& dialogTemplate, const ControlTemplate& control) {
  int covered = 0;
  for (const ControlTemplate& other : dialogTemplate.controls) {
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
                               const std::function<int(const ControlTemplate&)>& captionPixels) {
  return BaseUnitsFittingCaptions(
      natural, dialogTemplate,
      [&](const ControlTemplate& control) { return CaptionRoomUnits(dialogTemplate, control); }, captionPixels);
}
