# Palette, sizes and shape helpers shared by the picture and contact-sheet scripts.
import math

import cairo


def rgb(hex_text):
    """'#rrggbb' -> (r, g, b) floats."""
    h = hex_text.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# Colours of the screens the pictures sit on.
BOARD = (0.8, 1.0, 0.8)
WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)

# Buttons: one calm teal for every tile, white glyphs.
TILE = rgb("#3f8c85")
TILE_LIP = rgb("#2b6660")
TILE_PRESSED = rgb("#2f6f69")
GLYPH = rgb("#ffffff")
GLYPH_PRESSED = rgb("#dcefec")
BADGE = rgb("#255a55")
BADGE_PRESSED = rgb("#1f4b47")

# Pieces: a slate block (neutral, so it never reads as a ball), a pale mirror.
BLOCK = rgb("#71839a")
BLOCK_LIP = rgb("#54657a")
BLOCK_SHINE = rgb("#8294ab")
MIRROR = rgb("#f4f9fc")
MIRROR_EDGE = rgb("#3f4e60")
MIRROR_GLINT = rgb("#bfe3f2")

# Balls: three colours far apart in hue; each has a shade for its lower-right half.
BALLS = {
    "yellow": (rgb("#f8c83c"), rgb("#e0a526")),
    "red": (rgb("#ec6459"), rgb("#c9463f")),
    "purple": (rgb("#9b6ad9"), rgb("#7b4dbb")),
}
BALL_ORDER = ["yellow", "red", "purple"]

# The high-contrast look (images/contrast/): black pieces drawn in white lines on white cells, so
# shape tells them apart; balls of three colours that colour-blind players tell apart too
# (teal, vermillion and violet: of the colours that stand at 3:1 or more against both the white
# cells and the black pieces and hole, the three farthest apart under protanopia, deuteranopia
# and tritanopia). The file names keep the usual look's.
CONTRAST_PIECE = BLACK
CONTRAST_LINE = WHITE
CONTRAST_BALLS = {
    "yellow": rgb("#008080"),
    "red": rgb("#d55e00"),
    "purple": rgb("#8a2be2"),
}

# Hole: a rim a shade darker than the board around a deep green-black well.
HOLE_RIM = rgb("#a7d8a7")
HOLE = rgb("#2f4b3b")
HOLE_SHADOW = rgb("#1b2e23")

# Stars: gold with a lighter and a darker facet per arm; grey the same way.
GOLD = (rgb("#fbd34d"), rgb("#eab02a"))
GREY = (rgb("#a3a9b0"), rgb("#868d95"))
PALE = (rgb("#d3d9de"), rgb("#bcc4cb"))  # the unearned part of a level-list star
PALE_EDGE = rgb("#9aa4ae")

ICON_STREAK = rgb("#8cc48c")  # motion lines on the icon's board

# Picture sizes in pixels, about one per unit of the 800 x 1280 design area, which the game fits
# into any window: sharp in a window up to that size, scaled up (and softer) in a larger one.
BUTTON_PX = 134  # shown as a 133.3-unit square (one sixth of the design width)
PIECE_PX = 160  # shown 160 units wide on 4-wide boards, 128 on 5-wide ones
LIST_STAR_PX = 64  # level list shows it 128 units wide, the board 56
OVERLAY_STAR_PX = 108  # solved overlay shows it 106.7 units wide
PARTICLE_PX = 64
ICON_PX = 256
# The desktop's icon theme wants the icon at these sizes too; each is drawn at its own size,
# so small ones stay crisp instead of being scaled down from 256 px.
DESKTOP_ICON_PX = (32, 48, 64, 128)


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def star_points(cx, cy, outer, inner, turn=0.0):
    """Ten points of a five-pointed star, the first tip straight up (y grows downwards)."""
    pts = []
    for i in range(10):
        a = -math.pi / 2 + turn + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_path(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star_silhouette(ctx, cx, cy, outer, inner, round_r):
    """Fills a star whose tips and notches are rounded by round_r (stroked with round joins)."""
    pts = star_points(cx, cy, outer - round_r, inner - round_r * 0.35)
    star_path(ctx, pts)
    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(2 * round_r)
    ctx.fill_preserve()
    ctx.stroke()
    ctx.restore()


def faceted_star(ctx, cx, cy, outer, inner, round_r, light, dark):
    """A rounded star, each arm split into a light left facet and a dark right facet."""
    ctx.push_group()
    ctx.set_source_rgb(*light)
    star_silhouette(ctx, cx, cy, outer, inner, round_r)
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgb(*dark)
    pts = star_points(cx, cy, outer * 1.6, inner * 1.6)
    for i in range(0, 10, 2):
        tip = pts[i]
        right = pts[(i + 1) % 10]
        ctx.move_to(cx, cy)
        ctx.line_to(*tip)
        ctx.line_to(*right)
        ctx.close_path()
        ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()
