#pragma once
// What the Qt windowing layer offers beyond the calls of the windowing
// interface: the widget behind a window handle, for the tests that drive the
// real widgets and for the start-up measurement.

#include <QWidget>

#include "platform/window_api.h"

// The widget of a dialog or of one of its controls; nullptr for a handle
// that is not, or no longer, a window.
QWidget* WidgetOf(HWND window);

// The window handle of a dialog's or a control's widget, or nullptr.
HWND WindowOf(const QWidget* widget);
