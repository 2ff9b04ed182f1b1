#!/usr/bin/env python3
"""Draws the installer's pictures from the calculator's icon:

    installer_art.py WELCOME.bmp HEADER.bmp ICON-32.xpm ICON-24.xpm

WELCOME.bmp is the picture beside the text of the installer's first and last
pages, 164 x 314 pixels: the 32 x 32 icon at four times its size on the
icon's yellow ground, with the rows of digits and signs along the icon's top
and bottom edges repeated under it down to the foot of the page. HEADER.bmp,
150 x 57, is the picture at the right of the other pages' header: the
24 x 24 drawing at twice its size on the header's white, on a yellow tile.
These are the sizes the installer's pages are laid out for at 96 dpi.

Every pixel of a drawing is scaled as a block of one colour, as the icon is
scaled for the desktops, and the files are plain 24-bit BMP images with no
time or name in them, so every build writes the same bytes."""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "web"))
from render_png import IconError, read_xpm  # noqa: E402

WELCOME_SIZE = (164, 314)
HEADER_SIZE = (150, 57)
WHITE = (255, 255, 255)


class Picture:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def fill(self, left, top, width, height, colour):
        for y in range(max(top, 0), min(top + height, self.height)):
            for x in range(max(left, 0), min(left + width, self.width)):
                self.pixels[y][x] = colour

    def draw(self, rows, left, top, scale):
        """The rows of a drawing, each pixel a block of scale x scale."""
        for row_number, row in enumerate(rows):
            for column, (red, green, blue, alpha) in enumerate(row):
                if alpha:
                    self.fill(left + column * scale, top + row_number * scale, scale, scale, (red, green, blue))

    def bmp(self):
        """A bottom-up 24-bit BMP, each row padded to four bytes."""
        row_size = (self.width * 3 + 3) // 4 * 4
        data = bytearray()
        for row in reversed(self.pixels):
            line = b"".join(struct.pack("<BBB", blue, green, red) for red, green, blue in row)
            data += line + b"\0" * (row_size - len(line))
        header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)) + header + data


def welcome(icon):
    scale = 4
    size = len(icon) * scale
    ground = tuple(icon[len(icon) // 2][0][:3])
    picture = Picture(*WELCOME_SIZE, ground)
    left = (picture.width - size) // 2
    top = 18
    picture.draw(icon, left, top, scale)
    # The icon's own edge rows of digits and signs, the top one (rows 0 to
    # 4) and the bottom one (rows 27 to 31), taken in turn below the icon,
    # each with three rows of the ground above it.
    edges = (icon[0:5], icon[27:32])
    step = 8 * scale
    y = top + size + 3 * scale
    turn = 0
    while y + 5 * scale <= picture.height - 2 * scale:
        picture.draw(edges[turn % 2], left, y, scale)
        y += step
        turn += 1
    return picture


def header(icon):
    scale = 2
    size = len(icon) * scale
    picture = Picture(*HEADER_SIZE, WHITE)
    ground = tuple(icon[0][0][:3])
    margin = (picture.height - size) // 2
    left = picture.width - size - margin
    picture.fill(left - 3, margin - 3, size + 6, size + 6, ground)
    picture.draw(icon, left, margin, scale)
    return picture


def main(argv):
    if len(argv) != 5:
        print("usage: installer_art.py WELCOME.bmp HEADER.bmp ICON-32.xpm ICON-24.xpm", file=sys.stderr)
        return 2
    try:
        icon32, icon24 = read_xpm(argv[3]), read_xpm(argv[4])
    except (OSError, IconError) as error:
        print(f"installer_art.py: {error}", file=sys.stderr)
        return 1
    if len(icon32) != 32 or len(icon24) != 24:
        print("installer_art.py: the icons must be the 32 x 32 and the 24 x 24 drawings", file=sys.stderr)
        return 1
    for path, picture in ((argv[1], welcome(icon32)), (argv[2], header(icon24))):
        with open(path, "wb") as out:
            out.write(picture.bmp())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
