#!/usr/bin/env python3
"""Draws the kit design templates of the editor ("editor data/kits/1.png" to
"33.png"): an 80 by 80 shirt on a transparent ground. Green says where the
foreground colour lies over the background colour, blue marks the trim
(collar and cuffs); red is left at 0.

Usage: scripts/draw_kits.py [output folder]
"""
import os
import struct
import sys
import zlib

SIZE = 80
BODY = (22, 58, 12, 76)  # left, right, top, bottom (exclusive ends)


def in_body(x, y):
    left, right, top, bottom = BODY
    return left <= x < right and top <= y < bottom


def sleeve(x, y):
    """'L' or 'R' for a pixel of a sleeve, None otherwise."""
    if 6 <= x < 22 and 12 + (22 - x) // 3 <= y < 38:
        return "L"
    if 58 <= x < 74 and 12 + (x - 57) // 3 <= y < 38:
        return "R"
    return None


def neck(x, y, grow=0.0):
    return ((x - 40) / (8 + grow)) ** 2 + ((y - 9) / (6 + grow)) ** 2 < 1


def inside(x, y):
    return (in_body(x, y) or sleeve(x, y)) and not neck(x, y)


def trim(x, y):
    side = sleeve(x, y)
    if side == "L" and x < 9 or side == "R" and x >= 71:
        return True
    return in_body(x, y) and neck(x, y, 2.5)


def band(v, start, end):
    return start <= v < end


def v_stripe(x, y):
    if not 14 <= y < 46:
        return False
    reach = 18 - (y - 14) * 0.56
    return reach >= -1 and abs(abs(x - 39.5) - reach) < 3


# Design number -> foreground test of a pixel (x, y, sleeve side or None).
DESIGNS = {
    1: lambda x, y, s: False,  # Plain
    2: lambda x, y, s: s is not None,  # Plain Different Sleeves
    3: lambda x, y, s: s is None and (x - 22) // 6 % 2 == 1,  # Stripes
    4: lambda x, y, s: (y - 12) // 6 % 2 == 1,  # Hoops
    5: lambda x, y, s: x >= 40,  # Halves Left/Right
    6: lambda x, y, s: (x >= 40) != (y >= 44),  # Quarters
    7: lambda x, y, s: (x // 6 + y // 6) % 2 == 1,  # Checks
    8: lambda x, y, s: s is None and abs((58 - x) - (y - 12) * 0.56) < 6,  # Diagonal Stripe Right/Left
    9: lambda x, y, s: s is None and band(x, 30, 50),  # Stripe Ajax
    10: lambda x, y, s: s is None and (band(x, 22, 27) or band(x, 53, 58)),  # Side Stripes
    11: lambda x, y, s: s is None and (x - 22) // 9 % 2 == 1,  # Stripes Wide
    12: lambda x, y, s: s is None and (x - 22) % 6 == 3,  # Stripes Pinstripe
    13: lambda x, y, s: (y - 12) // 10 % 2 == 1,  # Hoops Wide
    14: lambda x, y, s: (y - 12) % 6 == 3,  # Hoops Pinstripes
    15: lambda x, y, s: s is None and band(y, 36, 52),  # Boca
    16: lambda x, y, s: s is None and band(x, 35, 45),  # Stripe PSG
    17: lambda x, y, s: s is None and band(x, 45, 52),  # Stripe Right
    18: lambda x, y, s: s is None and band(x, 28, 35),  # Stripe Left
    19: lambda x, y, s: y >= 44,  # Halves Up/Down
    20: lambda x, y, s: s is None and abs((x - 22) - (y - 12) * 0.56) < 6,  # Diagonal Stripe Left/Right
    21: lambda x, y, s: s is None and (band(y, 38, 42) or band(y, 44, 48)),  # Double Horizontal Stripe Middle
    22: lambda x, y, s: s is None and (band(x, 44, 47) or band(x, 49, 52)),  # Double Vertical Stripe Right
    23: lambda x, y, s: s is None and (band(x, 28, 31) or band(x, 33, 36)),  # Double Vertical Stripe Left
    24: lambda x, y, s: s is None and (band(x, 36, 39) or band(x, 41, 44)),  # Double Vertical Stripe Centre
    25: lambda x, y, s: y < 32,  # Large Horizontal Stripe Top
    26: lambda x, y, s: s == "R",  # Plain One Sleeve Right
    27: lambda x, y, s: s == "L",  # Plain One Sleeve Left
    28: lambda x, y, s: (x - 22) > (y - 12) * 0.56,  # Diagonal Halves
    29: lambda x, y, s: s is None and v_stripe(x, y),  # V Stripe
    30: lambda x, y, s: s is None and (band(y, 34, 38) or band(y, 46, 50)),  # ... Middle With Space
    31: lambda x, y, s: s is None and (band(x, 43, 46) or band(x, 51, 54)),  # ... Right With Space
    32: lambda x, y, s: s is None and (band(x, 26, 29) or band(x, 34, 37)),  # ... Left With Space
    33: lambda x, y, s: s is None and (band(x, 33, 36) or band(x, 44, 47)),  # ... Centre With Space
}


def draw(design):
    foreground = DESIGNS[design]
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter: none
        for x in range(SIZE):
            if not inside(x, y):
                row += bytes((0, 0, 0, 0))
            elif trim(x, y):
                row += bytes((0, 0, 255, 255))
            else:
                row += bytes((0, 255 if foreground(x, y, sleeve(x, y)) else 0, 0, 255))
        rows.append(bytes(row))
    return png(SIZE, SIZE, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "editor data", "kits")
    os.makedirs(folder, exist_ok=True)
    for design in sorted(DESIGNS):
        with open(os.path.join(folder, "%d.png" % design), "wb") as out:
            out.write(draw(design))


if __name__ == "__main__":
    main()
