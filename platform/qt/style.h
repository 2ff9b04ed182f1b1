#pragma once
// How a dialog is drawn: one style and one palette whatever the desktop's
// theme, so that the colours a window class asks for are the colours shown.

#include <QPalette>
#include <QStyle>

// Fusion, or nullptr when the application draws with Fusion already.
QStyle* DialogStyle();

// The dialog's colours: its background from the class brush, grey push
// buttons, white edit lines, black text.
QPalette DialogPalette(QColor background);
