#!/usr/bin/env python3
"""Draws Kadrel's pictures: the four cell pictures, the two board cursors, the
program icon and the nine menu pictures. The desktop's larger icons are drawn
from the scalable icons/kadrel.svg by icons/make-icons.sh.

Run from anywhere: the PNG files are written beside this script. Only the
standard library is used (struct and zlib write the PNG files).
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# ---- PNG writing ----------------------------------------------------------


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(name, pixels, alpha):
    """pixels: rows of (r, g, b, a) tuples. alpha False writes opaque RGB."""
    height, width = len(pixels), len(pixels[0])
    colour_type, channels = (6, 4) if alpha else (2, 3)
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for pixel in row:
            raw.extend(pixel[:channels])
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += png_chunk(b"IEND", b"")
    path = os.path.join(HERE, name)
    with open(path, "wb") as out:
        out.write(png)


def canvas(size, colour):
    return [[colour] * size for _ in range(size)]


def fill_span(pixels, y, first, last, colour, low=0, high=None):
    """Paints row y from column first to last (inclusive), clipped to low..high."""
    high = len(pixels[0]) - 1 if high is None else high
    for x in range(max(first, low), min(last, high) + 1):
        pixels[y][x] = colour


def mirror_rows(spans, last_row):
    """Completes a table of runs for the top rows with its mirror image:
    row y below the middle repeats row last_row - y."""
    full = dict(spans)
    for y, runs in spans.items():
        full[last_row - y] = runs
    return full


# ---- Colours ----------------------------------------------------------------

TRANSPARENT = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
DARK_GREY = (128, 128, 128, 255)
LIGHT_GREY = (192, 192, 192, 255)
BLUE = (0, 0, 255, 255)
RED = (255, 0, 0, 255)

# ---- Cell pictures (30 x 30) ------------------------------------------------

CELL = 30
INSIDE_FIRST, INSIDE_LAST = 2, 27


def sunken_frame():
    """A sunken bevel two pixels wide, drawn as two rings from the outside in.
    Each ring's top and left lines are dark, its bottom and right lines light;
    the outer ring's top line runs to the last column and its left line stops
    above the last row, the inner ring is one pixel shorter on each side."""
    pixels = canvas(CELL, WHITE)
    last = CELL - 1
    for ring in (0, 1):
        far = last - ring
        fill_span(pixels, ring, ring, far, DARK_GREY)  # top line
        for y in range(ring, far):  # left line, above the bottom line
            pixels[y][ring] = DARK_GREY
    for ring in (0, 1):
        far = last - ring
        fill_span(pixels, far, ring, far, LIGHT_GREY)  # bottom line
        for y in range(ring + 1, far + 1):  # right line, below the top line
            pixels[y][far] = LIGHT_GREY
    return pixels


def empty_cell():
    return sunken_frame()


def forbidden_cell():
    pixels = sunken_frame()
    for y in range(INSIDE_FIRST, INSIDE_LAST + 1):
        for x in range(INSIDE_FIRST, INSIDE_LAST + 1):
            pixels[y][x] = WHITE if (x + y) % 2 == 0 else BLACK
    return pixels


def cross_cell():
    """Two strokes five pixels wide along each row, corner to corner."""
    pixels = sunken_frame()
    for y in range(INSIDE_FIRST, INSIDE_LAST + 1):
        for centre in (y, CELL - 1 - y):
            fill_span(pixels, y, centre - 2, centre + 2, BLUE, INSIDE_FIRST, INSIDE_LAST)
    return pixels


# Red runs of the ring, rows 2 to 15; the lower rows mirror them (row 29 - y).
CELL_RING_TOP = {
    2: [(10, 19)],
    3: [(8, 21)],
    4: [(7, 22)],
    5: [(5, 24)],
    6: [(5, 10), (19, 24)],
    7: [(4, 9), (20, 25)],
    8: [(3, 7), (22, 26)],
    9: [(3, 7), (22, 26)],
    10: [(2, 6), (23, 27)],
    **{y: [(2, 5), (24, 27)] for y in range(11, 16)},
}


def circle_cell():
    pixels = sunken_frame()
    for y, runs in mirror_rows(CELL_RING_TOP, CELL - 1).items():
        for first, last in runs:
            fill_span(pixels, y, first, last, RED)
    return pixels


# ---- Board cursors (32 x 32, black on transparent) -------------------------

CURSOR = 32


def cross_cursor():
    """Two strokes six pixels wide along each row, inside 3..28 both ways."""
    pixels = canvas(CURSOR, TRANSPARENT)
    for y in range(3, 29):
        fill_span(pixels, y, y - 3, y + 2, BLACK, 3, 28)  # -3 <= x - y <= 2
        fill_span(pixels, y, 28 - y, 33 - y, BLACK, 3, 28)  # 28 <= x + y <= 33
    return pixels


# Black runs of the ring, rows 2 to 15; the lower rows mirror them (row 30 - y).
CURSOR_RING_TOP = {
    2: [(10, 20)],
    3: [(8, 22)],
    4: [(7, 23)],
    5: [(6, 24)],
    6: [(5, 10), (20, 25)],
    7: [(4, 9), (21, 26)],
    8: [(3, 8), (22, 27)],
    9: [(3, 7), (23, 27)],
    10: [(2, 6), (24, 28)],
    **{y: [(2, 5), (25, 28)] for y in range(11, 16)},
}


def circle_cursor():
    pixels = canvas(CURSOR, TRANSPARENT)
    for y, runs in mirror_rows(CURSOR_RING_TOP, 30).items():
        for first, last in runs:
            fill_span(pixels, y, first, last, BLACK)
    return pixels


# ---- Pixel-art pictures from character grids --------------------------------

PALETTE = {
    ".": TRANSPARENT,
    "k": BLACK,
    "w": WHITE,
    "g": DARK_GREY,
    "l": LIGHT_GREY,
    "y": (255, 214, 0, 255),  # yellow, deep enough to show on a light menu
    "o": (176, 128, 0, 255),  # dark yellow
    "r": (224, 0, 0, 255),  # red
    "R": (128, 0, 0, 255),  # dark red
    "b": (0, 64, 224, 255),  # blue
    "B": (0, 0, 128, 255),  # dark blue
    "c": (96, 160, 255, 255),  # light blue
    "G": (0, 128, 0, 255),  # green
    "e": (64, 200, 64, 255),  # light green
    "p": (128, 0, 128, 255),  # purple
    "P": (80, 0, 80, 255),  # dark purple
    "s": (255, 204, 153, 255),  # skin
    "n": (150, 90, 40, 255),  # brown
    "N": (96, 56, 24, 255),  # dark brown
    "h": (255, 250, 200, 255),  # daylight
}


def from_grid(rows):
    assert all(len(row) == len(rows) for row in rows), rows
    return [[PALETTE[ch] for ch in row] for row in rows]


# Program icon, 16 x 16, black on transparent; the lower half mirrors the upper.
ICON_TOP_ROWS = [
    "kk..kkkkkkkk..kk",
    "kkkkkkkkkkkkkkkk",
    ".kkkk......kkkk.",
    ".kkkk......kkkk.",
    "kkkkkk....kkkkkk",
    "kk..kkk..kkk..kk",
    "kk...kkkkkk...kk",
    "kk....kkkk....kk",
]
ICON_ROWS = ICON_TOP_ROWS + ICON_TOP_ROWS[::-1]


def prohibition_sign_rows():
    """A red ring with a red bar from top left to bottom right over a blue disc."""
    rows = []
    for y in range(16):
        row = ""
        for x in range(16):
            distance = math.hypot(x - 7.5, y - 7.5)
            if distance > 8.0:
                row += "."
            elif distance > 5.6 or abs(x - y) <= 1:
                row += "r"
            else:
                row += "b"
        rows.append(row)
    return rows

MENU_PICTURES = [
    (  # 0: new game, a sheet of paper with a folded corner and yellow rays
        "MENU0_NEWGAME.png",
        [
            "y..y..y.........",
            ".y.y.y..........",
            "................",
            "yy...kkkkkkk....",
            ".....kwwwwwkk...",
            ".y...kwwwwwklk..",
            "y....kwwwwwkllk.",
            ".....kwwwwwkkkk.",
            ".....kwwwwwwwwk.",
            ".....kwwwwwwwwk.",
            ".....kwwwwwwwwk.",
            ".....kwwwwwwwwk.",
            ".....kwwwwwwwwk.",
            ".....kwwwwwwwwk.",
            ".....kwwwwwwwwk.",
            ".....kkkkkkkkkk.",
        ],
    ),
    (  # 1: terminate game, a dark red X
        "MENU1_TERMINATE.png",
        [
            "................",
            "................",
            "..RR........RR..",
            "..RrR......RrR..",
            "...RrR....RrR...",
            "....RrR..RrR....",
            ".....RrRRrR.....",
            "......RrrR......",
            "......RrrR......",
            ".....RrRRrR.....",
            "....RrR..RrR....",
            "...RrR....RrR...",
            "..RrR......RrR..",
            "..RR........RR..",
            "................",
            "................",
        ],
    ),
    (  # 2: quit, an open door under a green exit sign
        "MENU2_QUIT.png",
        [
            "...GGGGGGGGGG...",
            "...GGGGGGGwGG...",
            "...GwwwwwwwwG...",
            "...GGGGGGGwGG...",
            "...GGGGGGGGGG...",
            "................",
            "...kkkkkkkkkk...",
            "...knhhhhhhhk...",
            "...knnNhhhhhk...",
            "...knnnNhhhhk...",
            "...knnnNhhhhk...",
            "...knnynNhhhk...",
            "...knnnNhhhhk...",
            "...knnnNhhhhk...",
            "...knnNhhhhhk...",
            "...knhhhhhhhk...",
        ],
    ),
    (  # 3: forbidden cells, a prohibition sign over a blue disc
        "MENU3_FORBIDDEN.png",
        prohibition_sign_rows(),
    ),
    (  # 4: players, two people side by side
        "MENU4_PLAYERS.png",
        [
            "................",
            "...kkk....kkk...",
            "..ksssk..ksssk..",
            "..ksssk..ksssk..",
            "..ksssk..ksssk..",
            "...kkk....kkk...",
            "..kkkkk..kkkkk..",
            ".kbbbbbkkeeeeek.",
            "kbbbbbbbkeeeeeek",
            "kbbbbbbbkeeeeeek",
            "kbkbbbkbkekeeeek",
            "kbkbbbkbkekeeeek",
            "kbkbbbkbkekeeeek",
            "kkkbbbkkkkkeeekk",
            "..kbbbk..kkeeek.",
            "..kkkkk...kkkkk.",
        ],
    ),
    (  # 5: level, a blue arrow at the second of five bars, that bar red
        "MENU5_LEVEL.png",
        [
            "................",
            ".......kkkkkkkkk",
            "...b...kkkkkkkkk",
            "...bb...........",
            "bbbbbb.rrrrrrrrr",
            "bbbbbb.rrrrrrrrr",
            "...bb...........",
            "...b...kkkkkkkkk",
            ".......kkkkkkkkk",
            "................",
            ".......kkkkkkkkk",
            ".......kkkkkkkkk",
            "................",
            ".......kkkkkkkkk",
            ".......kkkkkkkkk",
            "................",
        ],
    ),
    (  # 6: library options, a purple book with a yellow emblem
        "MENU6_LIBRARY.png",
        [
            "................",
            "..kkkkkkkkkkkkk.",
            "..kPppppppppppk.",
            "..kPppppppppppk.",
            "..kPppppyyppppk.",
            "..kPpppyooypppk.",
            "..kPppyooooyppk.",
            "..kPppyooooyppk.",
            "..kPpppyooypppk.",
            "..kPppppyyppppk.",
            "..kPppppppppppk.",
            "..kPppppppppppk.",
            "..kPkkkkkkkkkkk.",
            "..kPwwwwwwwwwwk.",
            "...kkkkkkkkkkkk.",
            "................",
        ],
    ),
    (  # 7: help topics, a purple book with a yellow question mark
        "MENU7_HELP.png",
        [
            "................",
            "..kkkkkkkkkkkkk.",
            "..kPppppppppppk.",
            "..kPpppyyyypppk.",
            "..kPppyyppyyppk.",
            "..kPppppppyyppk.",
            "..kPpppppyypppk.",
            "..kPppppyyppppk.",
            "..kPppppyyppppk.",
            "..kPppppppppppk.",
            "..kPppppyyppppk.",
            "..kPppppppppppk.",
            "..kPkkkkkkkkkkk.",
            "..kPwwwwwwwwwwk.",
            "...kkkkkkkkkkkk.",
            "................",
        ],
    ),
    (  # 8: about, a small window with lines of text and a bar chart
        "MENU8_ABOUT.png",
        [
            "................",
            "kkkkkkkkkkkkkkkk",
            "kBBBBBBBBBBBBlBk",
            "kkkkkkkkkkkkkkkk",
            "kwwwwwwwwwwwwwwk",
            "kwgggggwwwwwwwwk",
            "kwwwwwwwwwwwewwk",
            "kwggggwwwwwwewwk",
            "kwwwwwwwwbwwewwk",
            "kwgggggwwbwwewwk",
            "kwwwwwwwwbwwewwk",
            "kwgggwwrwbwwewwk",
            "kwwwwwwrwbwwewwk",
            "kwwwwwwkkkkkkkwk",
            "kkkkkkkkkkkkkkkk",
            "................",
        ],
    ),
]

def main():
    write_png("EMPTYSCREW.png", empty_cell(), alpha=False)
    write_png("DISABLEDSCREW.png", forbidden_cell(), alpha=False)
    write_png("CROSSSCREW.png", cross_cell(), alpha=False)
    write_png("CIRCLESCREW.png", circle_cell(), alpha=False)
    write_png("CROSSCURSOR.png", cross_cursor(), alpha=True)
    write_png("CIRCLECURSOR.png", circle_cursor(), alpha=True)
    write_png("MAINICON.png", from_grid(ICON_ROWS), alpha=True)
    for name, rows in MENU_PICTURES:
        write_png(name, from_grid(rows), alpha=True)


if __name__ == "__main__":
    main()
