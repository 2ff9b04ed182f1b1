#pragma once
// The desktop's theme on Windows, and the dialogs that follow it. A dialog
// whose class brush is the themed brush takes the program's dark colours
// when the apps' personalisation setting prefers dark (with a dark title bar
// where the system has one), and the system's own colours only when its
// high-contrast setting is on; its lines and push buttons are then drawn in
// them. In the light theme everything is the system's, around the light
// ground. A settings-change or colour-change message brings the new theme
// at once.

#include "high_contrast_answer.h"
#include "platform/resources.h"
#include "win32_system.h"

// The theme the system asks for now: high contrast when its high-contrast
// setting is on, else dark when the apps' setting (AppsUseLightTheme under
// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize) is 0,
// else light.
DialogTheme SystemTheme();

// The dialog's ground in the theme the system asks for now, from the light
// ground and the program's themes (nullptr: light whatever the system asks).
// Every ground is made once and lives as long as the program.
HBRUSH ThemedGroundBrush(COLORREF lightGround, const DialogThemes* themes);
bool IsThemedGroundBrush(HBRUSH brush);

// A dialog of a class with the themed brush, just made: its title bar and
// its lines follow the theme from now on.
void FollowTheme(HWND dialog);

// What a themed dialog does with a message before its window procedure: the
// colours of its lines and the drawing of its push buttons beyond the light
// theme (true, and *result the answer), and a change of the system's theme
// or colours (false: the window procedure sees the message too).
bool AnswerThemeMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
