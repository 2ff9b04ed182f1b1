#include "dialog_units.h"

#include <QFontMetrics>
#include <algorithm>

#include "qt_text.h"

namespace {

// Pixels left between a push button's caption and its edges, for the bevel.
constexpr int kCaptionMargin = 4;

}  // namespace

BaseUnits DialogBaseUnits(const QFont& font, const DialogTemplate& dialogTemplate) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const BaseUnits natural{std::max((letters / 26 + 1) / 2, 1), std::max(metrics.height(), 1)};
  return BaseUnitsFittingCaptions(
      natural, dialogTemplate, [](const ControlTemplate& control) { return static_cast<int>(control.width); },
      [&](const ControlTemplate& control) {
        return metrics.horizontalAdvance(TextOf(control.caption)) + 2 * kCaptionMargin;
      });
}
