#pragma once
// The name of the calculator's desktop entry (org.example.qorcalc.desktop,
// installed by packaging/, whose QORCALC_APP_ID holds the same name): the
// desktop matches the running window to its menu entry and icon by it.

inline constexpr char kDesktopEntryId[] = "org.example.qorcalc";
