#!/usr/bin/env python3
"""Draws the calculator's 32 x 32 icon and writes it as two XPM3 files.

The icon shows the word QOR above the word CALC in grey block letters with a
black shadow on a yellow ground, with black digits and the signs for plus,
equals and divide scattered around the words. The colour image uses colours
of the classic 16-colour palette only; the two-colour image is the same
drawing in black on white.

The .xpm files are the committed source of the icon; run this script from
the repository's root to draw them again after changing the drawing:

    python3 resources/icon/draw_icon.py
"""

import os

SIZE = 32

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


def draw(shadow):
    grid = [[BACKGROUND] * SIZE for _ in range(SIZE)]

    def put(x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            grid[y][x] = colour

    def word(text, left, top):
        # The shadow first, one pixel right and down, then the letters on it.
        layers = ((1, MARK), (0, LETTER)) if shadow else ((0, LETTER),)
        for dx, colour in layers:
            for i, ch in enumerate(text):
                for row, bits in enumerate(LETTERS[ch]):
                    for col, bit in enumerate(bits):
                        if bit == "#":
                            put(left + i * 8 + col + dx, top + row + dx, colour)

    def glyph(ch, left, top):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "#":
                    put(left + col, top + row, MARK)

    word("QOR", 5, 6)
    word("CALC", 0, 16)
    for ch, x, y in (("7", 1, 0), ("+", 8, 0), ("3", 15, 0), ("=", 21, 0), ("1", 28, 0),
                     ("5", 0, 8), ("/", 29, 8),
                     ("=", 1, 27), ("9", 8, 27), ("/", 14, 27), ("2", 21, 27), ("4", 28, 27)):
        glyph(ch, x, y)
    return grid


def write_xpm(path, name, grid, colours):
    used = [key for key in colours if any(key in row for row in grid)]
    lines = ["/* XPM */",
             f"static const char* const {name}[] = {{",
             f'"{SIZE} {SIZE} {len(used)} 1",']
    lines += [f'"{key} c {colours[key]}",' for key in used]
    lines += [f'"{"".join(row)}",' for row in grid]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_xpm(os.path.join(here, "qorcalc-32-color.xpm"), "qorcalc_32_color_xpm", draw(True),
              {BACKGROUND: "#FFFF00", LETTER: "#808080", MARK: "#000000"})
    # Two colours: letters and marks in black on white, without the shadow,
    # which would merge with the black letters.
    mono = [["." if c == BACKGROUND else "#" for c in row] for row in draw(False)]
    write_xpm(os.path.join(here, "qorcalc-32-mono.xpm"), "qorcalc_32_mono_xpm", mono,
              {".": "#FFFFFF", "#": "#000000"})


if __name__ == "__main__":
    main()
