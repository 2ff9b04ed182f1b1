#include "resources/dialog_colours.h"

#include "platform/window_api.h"

// Contrast ratios (relative luminance, as the accessibility guidelines
// measure it) are given where a theme promises them; the tests measure them
// again on the screen.
const DialogThemes kCalculatorThemes{
    // Light: the calculator's own look, and the only one a desktop that says
    // nothing sees. The style draws the edges of its buttons and lines and
    // the focus from the bevels and the selection; `edge` and `focus` are
    // the nearest of these, for a desktop that draws them itself.
    {
        .ground = RGB(0, 255, 255),
        .text = RGB(0, 0, 0),
        .button = RGB(192, 192, 192),
        .buttonText = RGB(0, 0, 0),
        .line = RGB(255, 255, 255),
        .lineText = RGB(0, 0, 0),
        .disabledText = RGB(128, 128, 128),
        .selection = RGB(0, 0, 128),
        .selectionText = RGB(255, 255, 255),
        .edge = RGB(128, 128, 128),
        .focus = RGB(0, 0, 128),
        .light = RGB(255, 255, 255),
        .midlight = RGB(223, 223, 223),
        .mid = RGB(160, 160, 160),
        .dark = RGB(128, 128, 128),
        .shadow = RGB(0, 0, 0),
        .caption = RGB(42, 77, 143),
        .captionText = RGB(255, 255, 255),
    },
    // Dark: a dark cyan ground, dark buttons and lines, light text (9.1 : 1
    // on the ground, 12.5 on a button, 15.5 in a line), light cyan-grey edges
    // (5.5 : 1 on the ground) and an amber focus (7.2 : 1 on the ground).
    {
        .ground = RGB(0, 72, 72),
        .text = RGB(240, 240, 240),
        .button = RGB(38, 44, 44),
        .buttonText = RGB(240, 240, 240),
        .line = RGB(20, 26, 26),
        .lineText = RGB(240, 240, 240),
        .disabledText = RGB(150, 160, 160),
        .selection = RGB(0, 96, 112),
        .selectionText = RGB(255, 255, 255),
        .edge = RGB(140, 200, 200),
        .focus = RGB(255, 210, 0),
        .light = RGB(96, 110, 110),
        .midlight = RGB(70, 80, 80),  // a pressed button's face
        .mid = RGB(50, 58, 58),
        .dark = RGB(20, 24, 24),
        .shadow = RGB(0, 0, 0),
        .caption = RGB(22, 40, 74),  // the light caption's blue, darkened: 12.8 : 1 with the text
        .captionText = RGB(240, 240, 240),
    },
    // High contrast: a black ground, white text and edges (21 : 1), a yellow
    // focus (19.6 : 1), the selection white with black text. On Windows the
    // system's own high-contrast colours take its place.
    {
        .ground = RGB(0, 0, 0),
        .text = RGB(255, 255, 255),
        .button = RGB(0, 0, 0),
        .buttonText = RGB(255, 255, 255),
        .line = RGB(0, 0, 0),
        .lineText = RGB(255, 255, 255),
        .disabledText = RGB(192, 192, 192),
        .selection = RGB(255, 255, 255),
        .selectionText = RGB(0, 0, 0),
        .edge = RGB(255, 255, 255),
        .focus = RGB(255, 255, 0),
        .light = RGB(255, 255, 255),
        .midlight = RGB(64, 64, 64),  // a pressed button's face
        .mid = RGB(128, 128, 128),
        .dark = RGB(255, 255, 255),
        .shadow = RGB(255, 255, 255),
        .caption = RGB(0, 0, 0),
        .captionText = RGB(255, 255, 255),
    },
};
