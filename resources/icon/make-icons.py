#!/usr/bin/env python3
"""Draws the application icon (a blue tile with a white order sheet and an orange tick) as
PNG files of 16 to 256 pixels. The PNGs are checked in; run this only to change the picture:

    python3 resources/icon/make-icons.py resources/icon
"""
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
SAMPLES = 4  # per axis: 16 samples per pixel smooth the edges


def rounded_box(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def near_segment(x, y, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2


def colour_at(x, y):
    """The colour (r, g, b, a) of a point of the unit square, or None outside the tile."""
    if near_segment(x, y, 0.50, 0.70, 0.63, 0.83, 0.085) or near_segment(x, y, 0.63, 0.83, 0.88, 0.52, 0.085):
        return (245, 140, 30, 255)  # the tick
    if rounded_box(x, y, 0.24, 0.14, 0.70, 0.84, 0.04):
        for line_y in (0.30, 0.42, 0.54):
            if 0.32 <= x <= 0.62 and abs(y - line_y) <= 0.025:
                return (120, 150, 190, 255)  # the sheet's text lines
        return (255, 255, 255, 255)
    if rounded_box(x, y, 0.04, 0.04, 0.96, 0.96, 0.18):
        shade = int(40 * y)
        return (40 - shade // 2, 100 - shade, 180 - shade, 255)
    return None


def render(size):
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c:
                        for i in range(3):
                            total[i] += c[i]
                        total[3] += 1
            covered = total[3]
            if covered:
                row += bytes(total[i] // covered for i in range(3))
                row.append(255 * covered // (SAMPLES * SAMPLES))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8 bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for size in SIZES:
        with open(f"{folder}/app-{size}.png", "wb") as out:
            out.write(png(size, render(size)))


if __name__ == "__main__":
    main()
