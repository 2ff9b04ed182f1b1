#pragma once
// What the Qt windowing layer offers beyond the calls of the windowing
// interface: the program's resources without RunProgram, and the widget
// behind a window handle, for the tests that drive the real widgets and for
// the start-up measurement.

#include <QWidget>
#include <span>
#include <string>

#include "platform/window_api.h"

// Hands the program's resources to the windowing layer as RunProgram does,
// for a test that opens the program's dialog in its own QApplication: in the
// first language of the preferences they carry (RunProgram's come from the
// desktop), English without any.
void UseProgramResources(const ProgramResources& resources, std::span<const std::string> preferences = {});

// The widget of a dialog or of one of its controls; nullptr for a handle
// that is not, or no longer, a window.
QWidget* WidgetOf(HWND window);

// The window handle of a dialog's or a control's widget, or nullptr.
HWND WindowOf(const QWidget* widget);
