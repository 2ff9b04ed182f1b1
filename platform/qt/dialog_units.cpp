#include "dialog_units.h"

#include <QFontMetrics>

#include "platform/dialog_manager/caption_fit.h"

namespace {

// Pixels left between a push button's caption and its edges, for the bevel.
constexpr int kCaptionMargin = 4;

}  // namespace

BaseUnits NaturalDialogBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return FontBaseUnits(letters, metrics.height());
}

int ButtonCaptionPixels(const QFont& font, const QString& caption) {
  return QFontMetrics(font).horizontalAdvance(caption) + 2 * kCaptionMargin;
}
