#pragma once
// The identifiers of the calculator dialog's controls. A button's identifier is
// also the command it sends to the window procedure, and the command its
// keyboard shortcut sends.

#include <cstdint>

using ControlId = std::int16_t;

// Edit lines.
inline constexpr ControlId IDC_INPUT = 1000;
inline constexpr ControlId IDC_RESULT = 1001;
inline constexpr ControlId IDC_MEMORY1 = 1004;
inline constexpr ControlId IDC_MEMORY2 = 1005;
inline constexpr ControlId IDC_MEMORY3 = 1006;
inline constexpr ControlId IDC_MEMORY5 = 1007;
inline constexpr ControlId IDC_MEMORY4 = 1008;

// "=" and "Ratio".
inline constexpr ControlId IDC_EQUALS = 8;
inline constexpr ControlId IDC_RATIO = 9;

// The list operations.
inline constexpr ControlId IDC_MEAN = 10;
inline constexpr ControlId IDC_MIN = 11;
inline constexpr ControlId IDC_MAX = 12;
inline constexpr ControlId IDC_MULTIPLY = 42;
inline constexpr ControlId IDC_ADD = 43;
inline constexpr ControlId IDC_SUBTRACT = 45;
inline constexpr ControlId IDC_DIVIDE = 47;

// The unit conversions.
inline constexpr ControlId IDC_F_TO_C = 13;
inline constexpr ControlId IDC_INCH_TO_CM = 14;
inline constexpr ControlId IDC_YARD_TO_METRE = 15;
inline constexpr ControlId IDC_MILE_TO_KM = 16;
inline constexpr ControlId IDC_C_TO_F = 17;
inline constexpr ControlId IDC_CM_TO_INCH = 18;
inline constexpr ControlId IDC_METRE_TO_YARD = 19;
inline constexpr ControlId IDC_KM_TO_MILE = 20;
inline constexpr ControlId IDC_POUND_TO_KILO = 23;
inline constexpr ControlId IDC_KILO_TO_POUND = 24;

// "Pi".
inline constexpr ControlId IDC_PI = 37;

// The memory rows: "S" stores, "R" recalls. Rows 4 and 5 run against the
// order of the identifiers.
inline constexpr ControlId IDC_STORE1 = 44;
inline constexpr ControlId IDC_RECALL1 = 46;
inline constexpr ControlId IDC_STORE2 = 48;
inline constexpr ControlId IDC_RECALL2 = 49;
inline constexpr ControlId IDC_STORE3 = 50;
inline constexpr ControlId IDC_RECALL3 = 51;
inline constexpr ControlId IDC_STORE5 = 52;
inline constexpr ControlId IDC_RECALL5 = 53;
inline constexpr ControlId IDC_STORE4 = 54;
inline constexpr ControlId IDC_RECALL4 = 55;

// The window's own commands.
inline constexpr ControlId IDC_QUIT = 61;
inline constexpr ControlId IDC_CLEAR = 62;
inline constexpr ControlId IDC_ABOUT = 63;
inline constexpr ControlId IDC_HELP = 64;

// A command without a control, run by its shortcut only: copies the result
// line's text to the clipboard.
inline constexpr ControlId IDC_COPY_RESULT = 65;
