#pragma once
// How a dialog is drawn: one style and the program's palette for the theme
// the desktop asks for, so that the colours a window class asks for are the
// colours shown whatever the desktop's own widget theme.

#include <QPalette>
#include <QStyle>

#include "platform/resources.h"

// Fusion, or nullptr when the application draws with Fusion already: the
// light theme's style.
QStyle* DialogStyle();

// Fusion with the edges of push buttons and edit lines and the focus drawn
// flat in the theme's `edge` and `focus` colours, for the dark and high
// contrast themes, whose grounds are too dark for Fusion's shaded edges.
QStyle* ThemedStyle(const DialogColours& colours);

// The dialog's colours as a palette: the ground, the push buttons, the edit
// lines, the text and the selection of the theme.
QPalette DialogPalette(const DialogColours& colours);
