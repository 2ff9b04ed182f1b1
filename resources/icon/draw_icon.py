#!/usr/bin/env python3
"""Draws the calculator's icon and writes each image as an XPM3 file.

At 32 x 32 the icon shows the word QOR above the word CALC in grey block
letters with a black shadow on a yellow ground, with black digits and the
signs for plus, equals and divide scattered around the words. The colour
image uses colours of the classic 16-colour palette only; the two-colour
image is the same drawing in black on white.

The small sizes are drawn for their size, not scaled down, since scaling
the 32-pixel drawing drops every other stroke of the letters: at 24 x 24 the
word QOR between a row of digits and a row of signs, and at 22 x 22 and
16 x 16 the initials QC above the signs for plus, equals and divide. They
use the same letters, signs and colours.

The .xpm files are the committed source of the icon; run this script from
the repository's root to draw them again after changing the drawing:

    python3 resources/icon/draw_icon.py

and look at each image at 400 %, one block of 4 x 4 screen pixels a pixel:

    convert resources/icon/qorcalc-16-color.xpm -filter point -scale 400% /tmp/icon-16.png
"""

import os

# Block letters, 6 x 8, with strokes two pixels wide.
LETTERS = {
    "Q": [".####.",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##.###",
          ".####.",
          "....##"],
    "O": [".####.",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          ".####."],
    "R": ["#####.",
          "##..##",
          "##..##",
          "#####.",
          "####..",
          "##.##.",
          "##..##",
          "##..##"],
    "C": [".####.",
          "##..##",
          "##....",
          "##....",
          "##....",
          "##....",
          "##..##",
          ".####."],
    "A": [".####.",
          "##..##",
          "##..##",
          "######",
          "##..##",
          "##..##",
          "##..##",
          "##..##"],
    "L": ["##....",
          "##....",
          "##....",
          "##....",
          "##....",
          "##....",
          "######",
          "######"],
}

# Small digits and signs, 3 x 5.
GLYPHS = {
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
    "3": ["##.", "..#", ".#.", "..#", "##."],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "##.", "..#", "##."],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": [".#.", "#.#", ".#.", "#.#", ".#."],
    "9": ["###", "#.#", "###", "..#", "##."],
    "+": ["...", ".#.", "###", ".#.", "..."],
    "=": ["...", "###", "...", "###", "..."],
    "/": [".#.", "...", "###", "...", ".#."],  # the divide sign
}

BACKGROUND, LETTER, MARK = "y", "g", "k"


class Canvas:
    """A square of pixels, each a colour key, on the yellow ground."""

    def __init__(self, size):
        self.grid = [[BACKGROUND] * size for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= y < len(self.grid) and 0 <= x < len(self.grid[y]):
            self.grid[y][x] = colour

    def pattern(self, rows, left, top, colour):
        for row, bits in enumerate(rows):
            for col, bit in enumerate(bits):
                if bit == "#":
                    self.put(left + col, top + row, colour)

    def letters(self, text, left, top, shadow, step=8):
        # The shadow first, one pixel right and down, then the letters on it.
        layers = ((1, MARK), (0, LETTER)) if shadow else ((0, LETTER),)
        for dx, colour in layers:
            for i, ch in enumerate(text):
                self.pattern(LETTERS[ch], left + i * step + dx, top + dx, colour)

    def glyphs(self, placed):
        for ch, x, y in placed:
            self.pattern(GLYPHS[ch], x, y, MARK)


def draw(size, shadow=True):
    canvas = Canvas(size)
    if size == 32:
        canvas.letters("QOR", 5, 6, shadow)
        canvas.letters("CALC", 0, 16, shadow)
        canvas.glyphs((("7", 1, 0), ("+", 8, 0), ("3", 15, 0), ("=", 21, 0), ("1", 28, 0),
                       ("5", 0, 8), ("/", 29, 8),
                       ("=", 1, 27), ("9", 8, 27), ("/", 14, 27), ("2", 21, 27), ("4", 28, 27)))
    elif size == 24:
        canvas.letters("QOR", 1, 7, shadow)
        canvas.glyphs((("7", 1, 0), ("+", 7, 0), ("3", 13, 0), ("=", 19, 0),
                       ("+", 2, 19), ("=", 8, 19), ("/", 14, 19), ("9", 20, 19)))
    elif size == 22:
        canvas.letters("QC", 3, 3, shadow, step=9)
        canvas.glyphs((("+", 3, 14), ("=", 9, 14), ("/", 15, 14)))
    elif size == 16:
        canvas.letters("QC", 0, 1, shadow)
        canvas.glyphs((("+", 1, 11), ("=", 6, 11), ("/", 11, 11)))
    else:
        raise ValueError(f"no drawing of {size} x {size}")
    return canvas.grid


def write_xpm(path, name, grid, colours):
    used = [key for key in colours if any(key in row for row in grid)]
    lines = ["/* XPM */",
             f"static const char* const {name}[] = {{",
             f'"{len(grid[0])} {len(grid)} {len(used)} 1",']
    lines += [f'"{key} c {colours[key]}",' for key in used]
    lines += [f'"{"".join(row)}",' for row in grid]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


# The sizes drawn in colour; 32 is drawn in two colours as well.
COLOUR_SIZES = (16, 22, 24, 32)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for size in COLOUR_SIZES:
        write_xpm(os.path.join(here, f"qorcalc-{size}-color.xpm"), f"qorcalc_{size}_color_xpm", draw(size),
                  {BACKGROUND: "#FFFF00", LETTER: "#808080", MARK: "#000000"})
    # Two colours: letters and marks in black on white, without the shadow,
    # which would merge with the black letters.
    mono = [["." if c == BACKGROUND else "#" for c in row] for row in draw(32, shadow=False)]
    write_xpm(os.path.join(here, "qorcalc-32-mono.xpm"), "qorcalc_32_mono_xpm", mono,
              {".": "#FFFFFF", "#": "#000000"})


if __name__ == "__main__":
    main()
