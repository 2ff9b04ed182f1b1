#!/usr/bin/env python3
"""Renders a program's pixel-art icon as PNG images at given sizes, for its
web page's manifest:

    render_png.py OUTPUT_DIR NAME SIZE... [--maskable RRGGBB SIZE...] -- ICON.xpm...

writes OUTPUT_DIR/NAME-<SIZE>.png for each SIZE. A size the icon is drawn at
is written as drawn; any other is scaled from the largest drawing,
nearest-neighbour, so that every pixel of the drawing stays a sharp block of
one colour, as the desktops' packages render their icons.

With --maskable, OUTPUT_DIR/NAME-maskable-<SIZE>.png for each of the sizes
after it: the icon a launcher may cut to its own shape (a circle, a rounded
square). The whole image is the ground colour RRGGBB, and the largest
drawing stands in its middle in whole blocks of pixels, wholly inside the
circle of 40 % of the image's width round its centre that every such shape
keeps. It needs only
Python's standard library, so a build that cannot run native tools (a page
built with emscripten) renders its icons too.

It reads XPM3 files of one character a pixel, colours as "c #RRGGBB" or
"c None" (transparent)."""

import os
import re
import struct
import sys
import zlib

LARGEST_SIZE = 1024


class IconError(Exception):
    pass


def read_xpm(path):
    """The drawing as rows of (red, green, blue, alpha) pixels."""
    with open(path, encoding="ascii") as file:
        strings = re.findall(r'"([^"]*)"', file.read())
    if not strings:
        raise IconError(f"{path}: no XPM image")
    try:
        width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    except ValueError:
        raise IconError(f"{path}: the XPM header {strings[0]!r} is not four numbers") from None
    if per_pixel != 1 or not 0 < width <= LARGEST_SIZE or not 0 < height <= LARGEST_SIZE:
        raise IconError(f"{path}: only images of one character a pixel up to {LARGEST_SIZE} pixels are read")
    if len(strings) < 1 + colours + height:
        raise IconError(f"{path}: the image has fewer lines than its header says")
    palette = {}
    for entry in strings[1:1 + colours]:
        match = re.fullmatch(r"(.)\s+c\s+(#[0-9A-Fa-f]{6}|None)\s*", entry)
        if not match:
            raise IconError(f"{path}: the colour {entry!r} is not \"c #RRGGBB\" or \"c None\"")
        value = match.group(2)
        palette[match.group(1)] = (0, 0, 0, 0) if value == "None" else (
            int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
    rows = []
    for number, line in enumerate(strings[1 + colours:1 + colours + height], 1):
        if len(line) != width or any(c not in palette for c in line):
            raise IconError(f"{path}: row {number} is not {width} pixels of the image's colours")
        rows.append([palette[c] for c in line])
    return rows


def scaled(rows, size):
    """Nearest-neighbour: the pixel whose centre each new pixel falls in."""
    height, width = len(rows), len(rows[0])
    return [[rows[(y * height) // size][(x * width) // size] for x in range(size)] for y in range(size)]


def maskable(rows, size, ground):
    """The drawing in whole blocks, centred on the ground, its corners inside
    the circle of radius 0.4 * size round the centre (a square of side
    0.8 * size / sqrt(2))."""
    height, width = len(rows), len(rows[0])
    block = max(1, int(0.8 * size / (2 ** 0.5) / max(width, height)))
    while block > 1 and (block * width) ** 2 + (block * height) ** 2 > (0.8 * size) ** 2:
        block -= 1
    left, top = (size - block * width) // 2, (size - block * height) // 2
    image = [[ground] * size for _ in range(size)]
    for y in range(block * height):
        for x in range(block * width):
            pixel = rows[y // block][x // block]
            image[top + y][left + x] = pixel if pixel[3] == 255 else ground
    return image


def png(rows):
    """An 8-bit RGBA PNG of the rows, each row unfiltered."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    usage = f"usage: {argv[0]} OUTPUT_DIR NAME SIZE... [--maskable RRGGBB SIZE...] -- ICON.xpm..."
    if "--" not in argv or argv.index("--") < 4 or argv.index("--") == len(argv) - 1:
        print(usage, file=sys.stderr)
        return 2
    split = argv.index("--")
    output, name = argv[1], argv[2]
    sizes_given = argv[3:split]
    masked_given, ground = [], None
    if "--maskable" in sizes_given:
        at = sizes_given.index("--maskable")
        sizes_given, colour, masked_given = sizes_given[:at], sizes_given[at + 1:at + 2], sizes_given[at + 2:]
        if not colour or not re.fullmatch(r"[0-9A-Fa-f]{6}", colour[0]) or not masked_given:
            print(usage, file=sys.stderr)
            return 2
        ground = (int(colour[0][0:2], 16), int(colour[0][2:4], 16), int(colour[0][4:6], 16), 255)

    def size_of(text):
        if not re.fullmatch(r"[0-9]{1,4}", text) or not 1 <= int(text) <= LARGEST_SIZE:
            print(f"{argv[0]}: \"{text}\" is not an icon size from 1 to {LARGEST_SIZE} pixels", file=sys.stderr)
            return None
        return int(text)
    sizes = [size_of(text) for text in sizes_given]
    masked = [size_of(text) for text in masked_given]
    if None in sizes or None in masked or not sizes:
        return 2
    try:
        drawings = [read_xpm(path) for path in argv[split + 1:]]
    except (IconError, OSError) as error:
        print(f"{argv[0]}: cannot read the icon: {error}", file=sys.stderr)
        return 1
    largest = max(drawings, key=lambda rows: len(rows[0]))
    os.makedirs(output, exist_ok=True)
    images = []
    for size in sizes:
        drawn = [rows for rows in drawings if len(rows) == size and len(rows[0]) == size]
        images.append((f"{name}-{size}.png", drawn[0] if drawn else scaled(largest, size)))
    for size in masked:
        images.append((f"{name}-maskable-{size}.png", maskable(largest, size, ground)))
    for file_name, rows in images:
        path = os.path.join(output, file_name)
        try:
            with open(path + ".partial", "wb") as file:
                file.write(png(rows))
            os.replace(path + ".partial", path)
        except OSError as error:
            print(f"{argv[0]}: cannot write {path}: {error}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
