#!/usr/bin/env python3
"""Draws the game's icon, a shop front under a striped awning on a green tile, as PNG
files of the given sizes (OUT/SIZExSIZE.png). Only the standard library: each pixel is
sampled 4x4 times, so the edges stay smooth at every size."""
import os
import struct
import sys
import zlib

GREEN = (46, 139, 87)
WHITE = (250, 248, 240)
RED = (214, 64, 52)
WALL = (245, 222, 179)
GLASS = (120, 190, 230)
DOOR = (120, 72, 40)


def inside_rounded(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x < x1 and y0 <= y < y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(u, v):
    """The icon's colour at (u, v) in 0..1, or None where it is transparent."""
    if not inside_rounded(u, v, 0.02, 0.02, 0.98, 0.98, 0.18):
        return None
    # The awning: red and white stripes with a scalloped lower edge.
    if 0.18 <= u < 0.82 and 0.20 <= v < 0.40:
        return RED if int((u - 0.18) / 0.08) % 2 == 0 else WHITE
    if 0.18 <= u < 0.82 and 0.40 <= v < 0.46:
        k = int((u - 0.18) / 0.08)
        cx = 0.18 + 0.08 * k + 0.04
        if (u - cx) ** 2 + (v - 0.40) ** 2 <= 0.04 ** 2:
            return RED if k % 2 == 0 else WHITE
    # The shop's wall, a window and a door.
    if 0.22 <= u < 0.78 and 0.40 <= v < 0.80:
        if 0.28 <= u < 0.48 and 0.50 <= v < 0.66:
            return GLASS
        if 0.56 <= u < 0.70 and 0.52 <= v < 0.80:
            return DOOR
        return WALL
    return GREEN


def icon(size):
    samples = 4
    rows = []
    for y in range(size):
        row = bytearray([0])  # no filter
        for x in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            row += bytes((r // a, g // a, b // a, 255 * a // n) if a else (0, 0, 0, 0))
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make_icon.py OUT SIZE...")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for size in map(int, sys.argv[2:]):
        with open(os.path.join(out, f"{size}x{size}.png"), "wb") as f:
            f.write(icon(size))


if __name__ == "__main__":
    main()
