#!/usr/bin/env python3
"""Writes the pictures of the customers' speech bubble that are not goods:
assets/UI/Icons/Happy.png, the happy face a served customer shows on its way out.
Drawn with 4x4 supersampling, standard library only. Run it from the repository root
after changing it."""
import math
import os
import struct
import zlib

SIZE = 96
SUB = 4


def png(path, width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def happy(x, y):
    """Colour of the face at (x, y) in -1..1 (y down), or None outside it."""
    r = math.hypot(x, y)
    if r > 0.96:
        return None
    if r > 0.86:
        return (214, 135, 20)  # rim
    for ex in (-0.33, 0.33):  # eyes
        if ((x - ex) / 0.11) ** 2 + ((y + 0.22) / 0.17) ** 2 <= 1:
            return (70, 40, 20)
    # smile: a band of the circle of radius 0.5 around (0, 0.02), its lower half
    d = math.hypot(x, y - 0.02)
    if 0.42 <= d <= 0.56 and y > 0.14:
        return (70, 40, 20)
    if ((x + 0.55) / 0.14) ** 2 + ((y - 0.25) / 0.09) ** 2 <= 1 or \
       ((x - 0.55) / 0.14) ** 2 + ((y - 0.25) / 0.09) ** 2 <= 1:
        return (255, 150, 120)  # cheeks
    return (255, 210, 63)


def draw(shape):
    out = []
    for py in range(SIZE):
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SUB):
                for sx in range(SUB):
                    x = ((px + (sx + 0.5) / SUB) / SIZE) * 2 - 1
                    y = ((py + (sy + 0.5) / SUB) / SIZE) * 2 - 1
                    c = shape(x, y)
                    if c:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 1
            n = acc[3]
            if n:
                out += [acc[0] // n, acc[1] // n, acc[2] // n, 255 * n // (SUB * SUB)]
            else:
                out += [0, 0, 0, 0]
    return out


def main():
    os.makedirs("assets/UI/Icons", exist_ok=True)
    png("assets/UI/Icons/Happy.png", SIZE, SIZE, draw(happy))


if __name__ == "__main__":
    main()
