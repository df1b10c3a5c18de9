# Draws every picture of the game with cairo into resources/images/ (RGBA PNG, straight alpha),
# and the application icon at the desktop's smaller sizes into resources/icons/.
#
# Each picture is drawn in unit coordinates (0..1 across the canvas, y downwards) and rendered at
# about one pixel per unit of the 800 x 1280 design area, with an even transparent margin so that
# filtering at the texture's edge never cuts a shape. The output is deterministic: the same script
# gives the same bytes.
import math
import os
import sys

import cairo

from pngout import write_png
from style import *  # noqa: F401,F403  (palette and helpers)


# ---------------------------------------------------------------- buttons

FACE_X0, FACE_X1 = 0.06, 0.94
FACE_Y0, FACE_Y1 = 0.06, 0.89  # top face; the lip fills the rest down to LIP_Y1
LIP_Y1 = 0.95
FACE_R = 0.19
PRESS_DROP = LIP_Y1 - FACE_Y1  # a pressed tile sinks onto its lip


def button_tile(ctx, pressed):
    """The tile under every glyph; returns the vertical offset of the face."""
    w = FACE_X1 - FACE_X0
    h = FACE_Y1 - FACE_Y0
    if pressed:
        ctx.set_source_rgb(*TILE_LIP)
        rounded_rect(ctx, FACE_X0, FACE_Y0 + PRESS_DROP, w, h, FACE_R)
        ctx.fill()
        # a thin darker band at the top reads as the tile pushed in
        ctx.save()
        rounded_rect(ctx, FACE_X0, FACE_Y0 + PRESS_DROP, w, h, FACE_R)
        ctx.clip()
        ctx.set_source_rgb(*TILE_PRESSED)
        rounded_rect(ctx, FACE_X0, FACE_Y0 + PRESS_DROP + 0.035, w, h, FACE_R)
        ctx.fill()
        ctx.restore()
        return PRESS_DROP
    ctx.set_source_rgb(*TILE_LIP)
    rounded_rect(ctx, FACE_X0, FACE_Y0 + PRESS_DROP, w, h, FACE_R)
    ctx.fill()
    ctx.set_source_rgb(*TILE)
    rounded_rect(ctx, FACE_X0, FACE_Y0, w, h, FACE_R)
    ctx.fill()
    return 0.0


def glyph_pen(ctx, pressed, width=0.085):
    ctx.set_source_rgb(*(GLYPH_PRESSED if pressed else GLYPH))
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)


def face_centre(dy):
    return 0.5, (FACE_Y0 + FACE_Y1) / 2 + dy


def draw_back(ctx, pressed):
    dy = button_tile(ctx, pressed)
    cx, cy = face_centre(dy)
    glyph_pen(ctx, pressed, 0.09)
    ctx.move_to(cx + 0.2, cy)
    ctx.line_to(cx - 0.18, cy)
    ctx.stroke()
    ctx.move_to(cx - 0.02, cy - 0.17)
    ctx.line_to(cx - 0.2, cy)
    ctx.line_to(cx - 0.02, cy + 0.17)
    ctx.stroke()


def triangle(ctx, cx, cy, size, pointing_right, pressed):
    """A solid triangle with softly rounded corners."""
    s = 1 if pointing_right else -1
    glyph_pen(ctx, pressed, 0.06)
    ctx.move_to(cx + s * size * 0.62, cy)
    ctx.line_to(cx - s * size * 0.42, cy - size * 0.62)
    ctx.line_to(cx - s * size * 0.42, cy + size * 0.62)
    ctx.close_path()
    ctx.fill_preserve()
    ctx.stroke()


def draw_arrow(pointing_right):
    def draw(ctx, pressed):
        dy = button_tile(ctx, pressed)
        cx, cy = face_centre(dy)
        s = 1 if pointing_right else -1
        triangle(ctx, cx + s * 0.03, cy, 0.34, pointing_right, pressed)

    return draw


def arrow_head(ctx, tip_x, tip_y, angle, size):
    """A filled arrow head whose tip is at (tip_x, tip_y), pointing along angle."""
    bx, by = math.cos(angle), math.sin(angle)
    px, py = -by, bx
    ctx.move_to(tip_x, tip_y)
    ctx.line_to(tip_x - bx * size + px * size * 0.75, tip_y - by * size + py * size * 0.75)
    ctx.line_to(tip_x - bx * size - px * size * 0.75, tip_y - by * size - py * size * 0.75)
    ctx.close_path()
    ctx.save()
    ctx.set_line_width(0.04)
    ctx.fill_preserve()
    ctx.stroke()
    ctx.restore()


def draw_undo(ctx, pressed):
    dy = button_tile(ctx, pressed)
    cx, cy = face_centre(dy)
    glyph_pen(ctx, pressed)
    # the usual "step back" sign: a head pointing left, its tail curling round to the right
    r = 0.155
    top = cy - r
    ctx.move_to(cx - 0.1, top)
    ctx.line_to(cx + 0.05, top)
    ctx.arc(cx + 0.05, top + r, r, -math.pi / 2, math.pi / 2)
    ctx.line_to(cx - 0.13, top + 2 * r)
    ctx.stroke()
    arrow_head(ctx, cx - 0.25, top, math.pi, 0.14)


def draw_restart(ctx, pressed):
    dy = button_tile(ctx, pressed)
    cx, cy = face_centre(dy)
    glyph_pen(ctx, pressed)
    r = 0.2
    start = -math.pi / 2 + 0.55
    end = start + 2 * math.pi - 1.25
    ctx.arc(cx, cy, r, start, end)
    ctx.stroke()
    # the head sits at the end of the arc and points along it (clockwise)
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    arrow_head(ctx, ex + 0.1 * math.cos(end + math.pi / 2), ey + 0.1 * math.sin(end + math.pi / 2),
               end + math.pi / 2, 0.12)


def draw_hint(ctx, pressed):
    dy = button_tile(ctx, pressed)
    # The game writes the number of hints left over the upper part of this button, so the
    # upper part is a dark badge for that number and the bulb sits below it.
    ctx.set_source_rgb(*(BADGE_PRESSED if pressed else BADGE))
    rounded_rect(ctx, 0.24, 0.17 + dy, 0.52, 0.3, 0.15)
    ctx.fill()
    cx = 0.5
    top = 0.53 + dy
    col = GLYPH_PRESSED if pressed else GLYPH
    ctx.set_source_rgb(*col)
    # bulb: a round glass narrowing into a neck, then the screw base
    ctx.arc(cx, top + 0.1, 0.1, math.pi * 0.8, math.pi * 2.2)
    ctx.line_to(cx + 0.045, top + 0.23)
    ctx.line_to(cx - 0.045, top + 0.23)
    ctx.close_path()
    ctx.fill()
    rounded_rect(ctx, cx - 0.05, top + 0.245, 0.1, 0.035, 0.015)
    ctx.fill()
    rounded_rect(ctx, cx - 0.035, top + 0.29, 0.07, 0.03, 0.015)
    ctx.fill()
    # rays
    glyph_pen(ctx, pressed, 0.03)
    for a in (-150, -110, -70, -30):
        t = math.radians(a)
        ctx.move_to(cx + 0.145 * math.cos(t), top + 0.1 + 0.145 * math.sin(t))
        ctx.line_to(cx + 0.19 * math.cos(t), top + 0.1 + 0.19 * math.sin(t))
        ctx.stroke()


def gear_path(ctx, cx, cy, outer, root, teeth):
    """A gear with flat-topped teeth."""
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        pts = [
            (root, a - step * 0.5),
            (root, a - step * 0.28),
            (outer, a - step * 0.18),
            (outer, a + step * 0.18),
            (root, a + step * 0.28),
        ]
        for j, (r, t) in enumerate(pts):
            x, y = cx + r * math.cos(t), cy + r * math.sin(t)
            if i == 0 and j == 0:
                ctx.move_to(x, y)
            else:
                ctx.line_to(x, y)
    ctx.close_path()


def draw_gear(ctx, pressed):
    dy = button_tile(ctx, pressed)
    cx, cy = face_centre(dy)
    col = GLYPH_PRESSED if pressed else GLYPH
    ctx.push_group()
    ctx.set_source_rgb(*col)
    gear_path(ctx, cx, cy, 0.27, 0.2, 8)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(0.025)
    ctx.fill_preserve()
    ctx.stroke()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.arc(cx, cy, 0.085, 0, 2 * math.pi)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()


# ---------------------------------------------------------------- pieces

BODY_X0, BODY_X1 = 0.05, 0.95
BODY_Y0, BODY_Y1 = 0.05, 0.89  # top face; the lip reaches down to BODY_LIP
BODY_LIP = 0.95
BODY_R = 0.2


def block_body(ctx):
    w = BODY_X1 - BODY_X0
    h = BODY_Y1 - BODY_Y0
    ctx.set_source_rgb(*BLOCK_LIP)
    rounded_rect(ctx, BODY_X0, BODY_Y0 + (BODY_LIP - BODY_Y1), w, h, BODY_R)
    ctx.fill()
    ctx.set_source_rgb(*BLOCK)
    rounded_rect(ctx, BODY_X0, BODY_Y0, w, h, BODY_R)
    ctx.fill()
    # a soft lighter inset makes the top face read as a surface
    ctx.set_source_rgb(*BLOCK_SHINE)
    rounded_rect(ctx, BODY_X0 + 0.09, BODY_Y0 + 0.08, w - 0.18, h - 0.18, BODY_R * 0.6)
    ctx.fill()


def draw_block(ctx):
    block_body(ctx)


def mirror(ctx, bend):
    """The mirror from the face's lower-left to its upper-right corner.

    bend > 0 bows its middle towards the upper left, bend < 0 towards the lower right.
    """
    w = BODY_X1 - BODY_X0
    h = BODY_Y1 - BODY_Y0
    ctx.save()
    rounded_rect(ctx, BODY_X0, BODY_Y0, w, h, BODY_R)
    ctx.clip()
    x0, y0 = BODY_X0, BODY_Y1
    x1, y1 = BODY_X1, BODY_Y0
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    # unit normal pointing to the upper left
    nx, ny = -1 / math.sqrt(2), -1 / math.sqrt(2)
    qx, qy = mx + 2 * bend * nx, my + 2 * bend * ny  # quadratic control point

    def path(offset):
        ox, oy = offset * -nx, offset * -ny
        ctx.move_to(x0 - 0.1 + ox, y0 + 0.1 + oy)
        ctx.line_to(x0 + ox, y0 + oy)
        # quadratic through cubic control points
        c1 = (x0 + 2 / 3 * (qx - x0) + ox, y0 + 2 / 3 * (qy - y0) + oy)
        c2 = (x1 + 2 / 3 * (qx - x1) + ox, y1 + 2 / 3 * (qy - y1) + oy)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], x1 + ox, y1 + oy)
        ctx.line_to(x1 + 0.1 + ox, y1 - 0.1 + oy)

    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*MIRROR_EDGE)
    path(0)
    ctx.set_line_width(0.17)
    ctx.stroke()
    ctx.set_source_rgb(*MIRROR)
    path(0)
    ctx.set_line_width(0.115)
    ctx.stroke()
    ctx.set_source_rgb(*MIRROR_GLINT)
    path(0.028)
    ctx.set_line_width(0.03)
    ctx.stroke()
    ctx.restore()


def draw_slash(bend):
    def draw(ctx):
        block_body(ctx)
        mirror(ctx, bend)

    return draw


def ball(ctx, cx, cy, r, colour):
    light, shade = BALLS[colour]
    ctx.save()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.clip()
    ctx.set_source_rgb(*shade)
    ctx.paint()
    # the lit part: the ball minus a crescent at its lower right
    ctx.set_source_rgb(*light)
    ctx.arc(cx - r * 0.12, cy - r * 0.12, r * 0.97, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.arc(cx - r * 0.38, cy - r * 0.38, r * 0.2, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


BALL_R = 0.45


def draw_ball(colour):
    def draw(ctx):
        ball(ctx, 0.5, 0.5, BALL_R, colour)

    return draw


def draw_ball_change(colour, following):
    """The pressed look of the ball switch: the ball turning into the next colour.

    The ball sinks a little (it is pressed), its upper-left half keeps the colour in use and the
    lower-right half already shows the next one, split by a white seam that curls like a turn.
    """
    def draw(ctx):
        cx, cy, r = 0.5, 0.5, BALL_R * 0.93
        ball(ctx, cx, cy, r, following)
        ctx.save()
        # upper-left half in the current colour, bounded by an S-shaped seam
        ctx.move_to(cx - r * 1.2, cy + r * 1.2)
        ctx.curve_to(cx - r * 0.2, cy + r * 0.5, cx + r * 0.2, cy - r * 0.5, cx + r * 1.2, cy - r * 1.2)
        ctx.line_to(cx - r * 1.2, cy - r * 1.2)
        ctx.close_path()
        ctx.clip()
        ball(ctx, cx, cy, r, colour)
        ctx.restore()
        ctx.save()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.clip()
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_line_width(0.045)
        ctx.move_to(cx - r * 1.2, cy + r * 1.2)
        ctx.curve_to(cx - r * 0.2, cy + r * 0.5, cx + r * 0.2, cy - r * 0.5, cx + r * 1.2, cy - r * 1.2)
        ctx.stroke()
        ctx.restore()
        # a small arrow across the seam, from the old colour to the new
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_line_width(0.05)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ax, ay = cx + r * 0.05, cy + r * 0.05
        ctx.move_to(ax - 0.11, ay - 0.11)
        ctx.line_to(ax + 0.07, ay + 0.07)
        ctx.stroke()
        arrow_head(ctx, ax + 0.13, ay + 0.13, math.pi / 4, 0.085)

    return draw


def draw_hole(ctx):
    cx, cy = 0.5, 0.5
    ctx.set_source_rgb(*HOLE_RIM)
    ctx.arc(cx, cy, 0.46, 0, 2 * math.pi)
    ctx.fill()
    ctx.save()
    ctx.arc(cx, cy, 0.39, 0, 2 * math.pi)
    ctx.clip()
    ctx.set_source_rgb(*HOLE_SHADOW)
    ctx.paint()
    # light falls in from above, so the far (upper) wall stays in shadow
    ctx.set_source_rgb(*HOLE)
    ctx.arc(cx, cy + 0.07, 0.39, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------- stars

STAR_OUTER = 0.47
STAR_INNER = 0.235
STAR_ROUND = 0.035
STAR_CY = 0.53  # a five-pointed star's visual centre sits a little below its box centre


def draw_star(light_dark):
    def draw(ctx):
        faceted_star(ctx, 0.5, STAR_CY, STAR_OUTER, STAR_INNER, STAR_ROUND, *light_dark)

    return draw


def star_area_cuts():
    """Heights that split the star into thirds of equal area, counted from the bottom.

    Cutting by height would make two thirds look almost full, since a star is widest at its arms.
    Returns [bottom, one third, two thirds] in unit coordinates.
    """
    n = 512
    surface = cairo.ImageSurface(cairo.FORMAT_A8, n, n)
    ctx = cairo.Context(surface)
    ctx.scale(n, n)
    star_silhouette(ctx, 0.5, STAR_CY, STAR_OUTER, STAR_INNER, STAR_ROUND)
    surface.flush()
    data, stride = surface.get_data(), surface.get_stride()
    rows = [sum(data[y * stride:y * stride + n]) for y in range(n)]
    total = sum(rows)
    cuts = [1.0]
    acc = 0
    for y in range(n - 1, -1, -1):
        acc += rows[y]
        if len(cuts) < 3 and acc >= total * len(cuts) / 3:
            cuts.append(y / n)
    return cuts


def draw_gauge_star(earned):
    """A level-list star filled from the bottom in thirds: earned = 0, 1 or 2 of 3."""
    def draw(ctx):
        faceted_star(ctx, 0.5, STAR_CY, STAR_OUTER, STAR_INNER, STAR_ROUND, *PALE)
        cuts = star_area_cuts()
        cut = cuts[earned]
        if earned:
            ctx.save()
            ctx.rectangle(0, cut, 1, 1)
            ctx.clip()
            faceted_star(ctx, 0.5, STAR_CY, STAR_OUTER, STAR_INNER, STAR_ROUND, *GOLD)
            ctx.restore()
        # thin lines mark the thirds still to earn, so the gauge reads even without gold
        ctx.save()
        ctx.push_group()
        star_silhouette(ctx, 0.5, STAR_CY, STAR_OUTER, STAR_INNER, STAR_ROUND)
        shape = ctx.pop_group()
        ctx.push_group()
        ctx.set_source_rgb(*PALE_EDGE)
        for k in range(earned + 1, 3):
            ctx.rectangle(0, cuts[k] - 0.012, 1, 0.024)
            ctx.fill()
        lines = ctx.pop_group()
        ctx.set_source(lines)
        ctx.mask(shape)
        ctx.restore()

    return draw


def draw_particle(ctx):
    """White star with a soft glow: particles tint it by adding their own colour."""
    cx, cy = 0.5, 0.5
    glow = cairo.RadialGradient(cx, cy, 0, cx, cy, 0.48)
    glow.add_color_stop_rgba(0, 1, 1, 1, 0.55)
    glow.add_color_stop_rgba(0.35, 1, 1, 1, 0.22)
    glow.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(glow)
    ctx.arc(cx, cy, 0.48, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(1, 1, 1)
    star_silhouette(ctx, cx, cy + 0.02, 0.3, 0.13, 0.02)


# ---------------------------------------------------------------- icon

def draw_icon(ctx):
    # a small board: pale green tile, grey dots, a block, a slash, the hole and the ball sliding
    rounded_rect(ctx, 0.04, 0.04, 0.92, 0.92, 0.16)
    ctx.set_source_rgb(*BOARD)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("#9fcf9f"))
    ctx.set_line_width(0.02)
    ctx.stroke()
    n = 3
    cell = 0.84 / n
    x0 = y0 = 0.08

    def centre(c, r):
        return x0 + (c + 0.5) * cell, y0 + (r + 0.5) * cell

    ctx.set_source_rgb(0.5, 0.5, 0.5)
    for r in range(n):
        for c in range(n):
            if (c, r) == (0, 1):
                continue  # the ball's streaks run across this cell
            x, y = centre(c, r)
            ctx.arc(x, y, cell * 0.1, 0, 2 * math.pi)
            ctx.fill()

    def piece(fn, c, r):
        x, y = centre(c, r)
        s = cell * 0.86
        ctx.save()
        ctx.translate(x - s / 2, y - s / 2)
        ctx.scale(s, s)
        fn(ctx)
        ctx.restore()

    piece(draw_block, 2, 0)
    piece(draw_slash(0.0), 0, 2)
    piece(draw_hole, 2, 1)
    # motion streaks behind the ball
    bx, by = centre(1, 1)
    ctx.set_source_rgb(*ICON_STREAK)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(0.024)
    for dy, length in ((-0.055, 0.11), (0.0, 0.16), (0.055, 0.11)):
        ctx.move_to(bx - cell * 0.5, by + dy)
        ctx.line_to(bx - cell * 0.5 - length, by + dy)
        ctx.stroke()
    piece(draw_ball("yellow"), 1, 1)


def draw_maskable_icon(ctx):
    # An installed page's icon is cut to the phone's own shape (circle, squircle, rounded
    # square): the board colour runs to every edge and the small board keeps inside the circle
    # of 40 % of the side that every shape leaves whole.
    ctx.rectangle(0, 0, 1, 1)
    ctx.set_source_rgb(*BOARD)
    ctx.fill()
    scale = 0.74
    ctx.save()
    ctx.translate((1 - scale) / 2, (1 - scale) / 2)
    ctx.scale(scale, scale)
    draw_icon(ctx)
    ctx.restore()


# The installed page's icons: the plain icon where a browser shows it as it is, the maskable one
# where a phone cuts it to shape (and for the home screens that put no shape of their own).
WEB_ICONS = [
    ("icon-192.png", 192, draw_icon),
    ("icon-512.png", 512, draw_icon),
    ("icon-maskable-512.png", 512, draw_maskable_icon),
    ("apple-touch-icon.png", 180, draw_maskable_icon),
]


# ---------------------------------------------------------------- table and output

def button_pair(name, fn):
    return [
        (name + ".png", BUTTON_PX, lambda ctx, f=fn: f(ctx, False)),
        (name + "_pushed.png", BUTTON_PX, lambda ctx, f=fn: f(ctx, True)),
    ]


PICTURES = (
    [("up.png", BUTTON_PX, lambda ctx: draw_back(ctx, False))]
    + button_pair("left", draw_arrow(False))
    + button_pair("right", draw_arrow(True))
    + button_pair("undo", draw_undo)
    + button_pair("restart", draw_restart)
    + button_pair("hint", draw_hint)
    + button_pair("gear2", draw_gear)
    + [
        ("hole.png", PIECE_PX, draw_hole),
        ("roundRect.png", PIECE_PX, draw_block),
        ("slash.png", PIECE_PX, draw_slash(0.0)),
        ("slash_up.png", PIECE_PX, draw_slash(0.1)),
        ("slash_down.png", PIECE_PX, draw_slash(-0.1)),
        ("ball_yellow.png", PIECE_PX, draw_ball("yellow")),
        ("ball_red.png", PIECE_PX, draw_ball("red")),
        ("ball_purple.png", PIECE_PX, draw_ball("purple")),
        ("yellow_to_red.png", PIECE_PX, draw_ball_change("yellow", "red")),
        ("red_to_purple.png", PIECE_PX, draw_ball_change("red", "purple")),
        ("purple_to_yellow.png", PIECE_PX, draw_ball_change("purple", "yellow")),
        ("star.png", OVERLAY_STAR_PX, draw_star(GOLD)),
        ("star_gray.png", OVERLAY_STAR_PX, draw_star(GREY)),
        ("star19.png", LIST_STAR_PX, draw_star(GOLD)),
        ("star45_gray.png", LIST_STAR_PX, draw_star(GREY)),
        ("star_22.png", LIST_STAR_PX, draw_gauge_star(2)),
        ("star_12.png", LIST_STAR_PX, draw_gauge_star(1)),
        ("star_0.png", LIST_STAR_PX, draw_gauge_star(0)),
        ("stars.png", PARTICLE_PX, draw_particle),
        ("icon.png", ICON_PX, draw_icon),
    ]
)


def render(fn, px):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, px, px)
    ctx = cairo.Context(surface)
    ctx.scale(px, px)
    fn(ctx)
    surface.flush()
    return surface


def main(out_dir, icon_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, px, fn in PICTURES:
        write_png(render(fn, px), os.path.join(out_dir, name))
    print("wrote %d pictures to %s" % (len(PICTURES), out_dir))
    # The 256 px desktop icon is images/icon.png itself.
    os.makedirs(icon_dir, exist_ok=True)
    for px in DESKTOP_ICON_PX:
        write_png(render(draw_icon, px), os.path.join(icon_dir, "icon-%d.png" % px))
    print("wrote %d desktop icons to %s" % (len(DESKTOP_ICON_PX), icon_dir))
    web_dir = os.path.join(icon_dir, "web")
    os.makedirs(web_dir, exist_ok=True)
    for name, px, fn in WEB_ICONS:
        write_png(render(fn, px), os.path.join(web_dir, name))
    print("wrote %d web page icons to %s" % (len(WEB_ICONS), web_dir))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/images",
         sys.argv[2] if len(sys.argv) > 2 else "resources/icons")
