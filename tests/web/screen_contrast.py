"""Contrast measured on a screenshot of the page, as the accessibility
guidelines define the ratio: the pixels of a PNG picture (any of its row
filters, 8-bit RGB or RGBA), and of one control the colours that matter (the
ground beside it, its edge, its face, its text), found where its box lies."""

import struct
import zlib


class Picture:
    """A PNG's pixels as (red, green, blue), alpha dropped."""

    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG picture")
        at, chunks = 8, {}
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + length]
            at += 12 + length
        self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
        if depth != 8 or colour not in (2, 6) or interlace != 0:
            raise ValueError(f"a PNG of depth {depth}, colour type {colour}, interlace {interlace}")
        self.channels = 4 if colour == 6 else 3
        stride = self.width * self.channels
        raw = zlib.decompress(chunks[b"IDAT"])
        rows, previous = [], bytearray(stride)
        for y in range(self.height):
            kind = raw[y * (stride + 1)]
            row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            unfilter(kind, row, previous, self.channels)
            rows.append(bytes(row))
            previous = row
        self.rows = rows

    def at(self, x, y):
        x = min(max(int(x), 0), self.width - 1)
        y = min(max(int(y), 0), self.height - 1)
        row, i = self.rows[y], x * self.channels
        return row[i], row[i + 1], row[i + 2]


def unfilter(kind, row, previous, step):
    for i in range(len(row)):
        left = row[i - step] if i >= step else 0
        up = previous[i]
        corner = previous[i - step] if i >= step else 0
        if kind == 1:
            row[i] = (row[i] + left) & 0xFF
        elif kind == 2:
            row[i] = (row[i] + up) & 0xFF
        elif kind == 3:
            row[i] = (row[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            guess = left + up - corner
            a, b, c = abs(guess - left), abs(guess - up), abs(guess - corner)
            row[i] = (row[i] + (left if a <= b and a <= c else up if b <= c else corner)) & 0xFF
        elif kind != 0:
            raise ValueError(f"a PNG row filter {kind}")


def luminance(colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    red, green, blue = colour
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def strongest(colours, against):
    """Of the colours, the one that stands out most from `against`."""
    return max(colours, key=lambda c: contrast(c, against), default=against)


class ControlLook:
    """What a picture shows of one control whose box (left, top, right,
    bottom, in the picture's pixels) lies on `ground`: its edge (of the outer
    three pixels of its middle row, the one that stands out most from the
    ground), its face (near its right end; the ground for a text on the
    ground), its inner edge (of those three, the one that stands out most
    from the face) and its text (the pixel inside that stands out most from
    the face)."""

    def __init__(self, picture, box, ground, on_ground=False):
        left, top, right, bottom = (round(v) for v in box)
        middle = (top + bottom) // 2
        outer = [picture.at(x, middle) for x in range(left, left + 3)]
        self.ground = ground
        self.edge = strongest(outer, ground)
        self.face = ground if on_ground else picture.at(right - 4, middle)
        self.inner = strongest(outer, self.face)
        self.text = strongest((picture.at(x, y) for y in range(top + 3, bottom - 3)
                               for x in range(left + 3, right - 3)), self.face)

    def text_ratio(self):
        return contrast(self.text, self.face)

    def edge_ratio(self):
        return contrast(self.edge, self.ground)

    def focus_ratio(self):
        """The focused control's edge against the ground and against its face."""
        return min(contrast(self.edge, self.ground), contrast(self.inner, self.face))


def focus_change(focused, unfocused, box, ground):
    """How well the focus indicator of the control in `box` stands out: on
    each of its four sides (through the middle of the side, four pixels
    outside to four inside its edge), the pixel that changes most between
    the picture with the focus and the one without, taken as the least of
    its contrast with what was there and with the ground; the figure is the
    weakest side's, so that the indicator is seen all round."""
    left, top, right, bottom = (round(v) for v in box)
    middle_x, middle_y = (left + right) // 2, (top + bottom) // 2
    sides = ([(x, middle_y) for x in range(left - 4, left + 4)],
             [(x, middle_y) for x in range(right - 4, right + 4)],
             [(middle_x, y) for y in range(top - 4, top + 4)],
             [(middle_x, y) for y in range(bottom - 4, bottom + 4)])
    weakest = None
    for side in sides:
        best = 1.0
        for x, y in side:
            now, before = focused.at(x, y), unfocused.at(x, y)
            best = max(best, min(contrast(now, before), contrast(now, ground)))
        weakest = best if weakest is None else min(weakest, best)
    return weakest
