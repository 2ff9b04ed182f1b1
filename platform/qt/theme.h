#pragma once
// The theme the desktop asks for, and the dialogs and message boxes that
// follow it: a dialog whose class brush is themed takes the program's colours
// of the desktop's theme, and its message boxes with it; when the desktop's
// theme changes while the program runs, they all take the new one at once.

#include <QStyle>
#include <QWidget>

#include "class_resources.h"

// The desktop's theme now; the desktop is asked the first time.
DialogTheme DesktopTheme();

// Gives a dialog's window, and the controls it holds, the colours of its
// class brush: the theme's for a themed brush (and from then on those of
// every new theme), the light theme's around a solid brush's colour.
void ColourDialog(QWidget* dialog, const PlatformBrush& brush);

// The style of a control the dialog is given, nullptr: the application's.
QStyle* ControlStyle(const QWidget* dialog);

// Gives a message box of a dialog the dialog's theme: beyond the light theme
// (in which a box keeps the desktop's own look) its colours and edges.
void ColourMessageBox(QWidget* box, const QWidget* dialog);
