#!/usr/bin/env python3
"""Writes the screens' pictures that are drawn rather than baked from meshes:
assets/UI/Icons/Arrow.png, the tutorial's pointer (pointing up, turned by the game), and
assets/UI/Icons/Star.png, the rating screen's star (white, tinted by the screen).
Standard library only; run it from the repository root after changing it."""
import math
import os

from make_bubble_icons import SIZE, draw, png


def arrow(x, y):
    """An upward arrow in -1..1 (y down): a head over a shaft, orange with a white rim."""
    def inside(grow):
        head = -0.95 - grow <= y <= 0.05 + grow and abs(x) <= (y + 0.95) * 0.9 + grow
        shaft = -0.1 <= y <= 0.95 + grow and abs(x) <= 0.32 + grow
        return head or shaft
    if inside(-0.12):
        return (255, 138, 0)
    if inside(0.0):
        return (255, 255, 255)
    return None


def star(x, y):
    """A five-pointed star, white (the screen tints it)."""
    r = math.hypot(x, y)
    a = math.atan2(x, -y)  # 0 at the top, clockwise
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)  # 0..1 between two points
    t = abs(k - 0.5) * 2  # 1 at a point, 0 between two
    outer, inner = 0.95, 0.42
    edge = inner + (outer - inner) * t ** 1.6
    return (255, 255, 255) if r <= edge else None


def main():
    os.makedirs("assets/UI/Icons", exist_ok=True)
    png("assets/UI/Icons/Arrow.png", SIZE, SIZE, draw(arrow))
    png("assets/UI/Icons/Star.png", SIZE, SIZE, draw(star))


if __name__ == "__main__":
    main()
