#pragma once
// Windows of one fixed size on Wayland.

#include <QWidget>

// Keeps a top-level widget of one fixed size, such as the dialog,
// alive and at its size when it is maximized. On Wayland, Qt draws the title
// bar itself, with a maximize button on every window; the compositor then
// gives the window the maximized size, and disconnects a program whose
// window keeps its own. So the window takes the maximized size for a moment
// and goes straight back to its fixed size. Elsewhere the window manager
// offers no maximizing of such a window, and nothing is done.
void KeepFixedSizeWhenMaximized(QWidget* window);
