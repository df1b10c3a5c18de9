# Writes a cairo surface as an 8-bit RGBA PNG with straight alpha and colour-bled transparency.
#
# cairo keeps colours multiplied by alpha and writes fully transparent pixels as black. A
# renderer that filters such a texture without multiplying first would pull that black into
# every soft edge, so the colour of the nearest visible pixels is spread into the transparent
# ones (their alpha stays 0, the picture looks the same).
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python"))
import tobirando_tools  # noqa: E402  (the PNG writer the scripts share)

BLEED_PASSES = 3


def straight_rgba(surface):
    """Un-multiplied RGBA rows (lists of [r, g, b, a]) of an ARGB32 surface."""
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = bytes(surface.get_data())
    little = sys.byteorder == "little"
    rows = []
    for y in range(h):
        row = []
        base = y * stride
        for x in range(w):
            # ARGB32 is a native-endian 32-bit word: bytes B, G, R, A on little-endian machines
            if little:
                b, g, r, a = data[base + 4 * x:base + 4 * x + 4]
            else:
                a, r, g, b = data[base + 4 * x:base + 4 * x + 4]
            if a == 0:
                row.append([0, 0, 0, 0])
            elif a == 255:
                row.append([r, g, b, 255])
            else:
                row.append([(r * 255 + a // 2) // a, (g * 255 + a // 2) // a,
                            (b * 255 + a // 2) // a, a])
        rows.append(row)
    return rows


def bleed(rows):
    """Gives transparent pixels the mean colour of their coloured neighbours, a few rings out."""
    h, w = len(rows), len(rows[0])
    coloured = [[px[3] > 0 for px in row] for row in rows]
    for _ in range(BLEED_PASSES):
        updates = []
        for y in range(h):
            for x in range(w):
                if coloured[y][x]:
                    continue
                total = [0, 0, 0]
                n = 0
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        yy, xx = y + dy, x + dx
                        if 0 <= yy < h and 0 <= xx < w and coloured[yy][xx]:
                            px = rows[yy][xx]
                            total[0] += px[0]
                            total[1] += px[1]
                            total[2] += px[2]
                            n += 1
                if n:
                    updates.append((y, x, [(t + n // 2) // n for t in total]))
        if not updates:
            break
        for y, x, colour in updates:
            rows[y][x][0:3] = colour
            coloured[y][x] = True


def write_png(surface, path):
    rows = straight_rgba(surface)
    bleed(rows)
    w, h = surface.get_width(), surface.get_height()
    pixels = bytes(v for row in rows for px in row for v in px)
    tobirando_tools.write_png(path, w, h, pixels, channels=4, level=9, adaptive=True)
