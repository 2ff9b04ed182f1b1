#pragma once
// Text and colours as Qt takes them: the program's UTF-8 texts and
// COLORREF values.

#include <QColor>
#include <QString>
#include <string_view>

#include "platform/window_api.h"

inline QString TextOf(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor ColourOf(COLORREF colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}
