# Builds docs/assets.png: every picture at half its size in the 800 x 1280 design area (as a
# 400 x 640 window shows it), on the board colour, on white and on the black of the screens, plus
# two screens put together from them.
#
# Pictures are scaled with plain bilinear filtering, as the game's textures are (no mipmaps), so
# the sheet shows what the player sees.
import math
import os
import sys

import cairo

from style import BLACK, BOARD, WHITE

BUTTON = 800 / 6 * 0.5  # one sixth of the design width, at the sheet's scale of 0.5
CELL4 = 800 / 4 * 0.8 * 0.5  # a piece on a 4-wide board
SWATCH_PAD = 8
FONT = "Liberation Sans"

SECTIONS = [
    ("Buttons (66.7 px)", [
        ("up.png", BUTTON), ("left.png", BUTTON), ("left_pushed.png", BUTTON),
        ("right.png", BUTTON), ("right_pushed.png", BUTTON), ("undo.png", BUTTON),
        ("undo_pushed.png", BUTTON), ("restart.png", BUTTON), ("restart_pushed.png", BUTTON),
        ("hint.png", BUTTON), ("hint_pushed.png", BUTTON), ("gear2.png", BUTTON),
        ("gear2_pushed.png", BUTTON),
    ]),
    ("Pieces on a 4x4 board (80 px)", [
        ("roundRect.png", CELL4), ("slash.png", CELL4), ("slash_up.png", CELL4),
        ("slash_down.png", CELL4), ("hole.png", CELL4), ("ball_yellow.png", CELL4),
        ("ball_red.png", CELL4), ("ball_purple.png", CELL4),
    ]),
    ("Ball switch in the settings (66.7 px)", [
        ("ball_yellow.png", BUTTON), ("yellow_to_red.png", BUTTON), ("ball_red.png", BUTTON),
        ("red_to_purple.png", BUTTON), ("ball_purple.png", BUTTON),
        ("purple_to_yellow.png", BUTTON),
    ]),
    ("Stars: board 28 px, solved overlay 53.3 px, level list 64 px", [
        ("star19.png", 28), ("star45_gray.png", 28), ("star.png", 800 * 0.8 / 6 * 0.5),
        ("star_gray.png", 800 * 0.8 / 6 * 0.5), ("star19.png", 64), ("star_22.png", 64),
        ("star_12.png", 64), ("star_0.png", 64),
    ]),
    ("Particle (60 px) and icon (128 px)", [("stars.png", 60), ("icon.png", 128)]),
]


def load(images, name):
    return cairo.ImageSurface.create_from_png(os.path.join(images, name))


def paint_picture(ctx, surface, x, y, size):
    """Draws a picture with its centre at (x, y), scaled so its width is size."""
    k = size / surface.get_width()
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(k, k)
    ctx.translate(-surface.get_width() / 2, -surface.get_height() / 2)
    ctx.set_source_surface(surface, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BILINEAR)
    ctx.paint()
    ctx.restore()


def text(ctx, x, y, s, size=12, colour=(0.2, 0.2, 0.2), centre=False, bold=False):
    ctx.save()
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ctx.set_source_rgb(*colour)
    if centre:
        ext = ctx.text_extents(s)
        x -= ext.x_advance / 2
    ctx.move_to(x, y)
    ctx.show_text(s)
    ctx.restore()


def sections_height():
    return sum(44 + 3 * (max(s for _, s in items) + 2 * SWATCH_PAD) + 18 for _, items in SECTIONS)


def draw_sections(ctx, images, x0, y0, width):
    y = y0
    backgrounds = [BOARD, WHITE, BLACK]
    for title, items in SECTIONS:
        text(ctx, x0, y + 24, title, 15, bold=True)
        y += 36
        row = max(s for _, s in items) + 2 * SWATCH_PAD
        col = max(96, row)
        for bi, bg in enumerate(backgrounds):
            ctx.set_source_rgb(*bg)
            ctx.rectangle(x0, y + bi * row, col * len(items), row)
            ctx.fill()
        for i, (name, size) in enumerate(items):
            surface = load(images, name)
            cx = x0 + i * col + col / 2
            for bi in range(len(backgrounds)):
                paint_picture(ctx, surface, cx, y + bi * row + row / 2, size)
            text(ctx, cx, y + 3 * row + 14, name, 10.5, centre=True)
        y += 3 * row + 26
    return y


def mock_board(ctx, images, x0, y0):
    """The board screen at half the design size: a 4x4 level with one of everything."""
    W, H = 400, 640
    ctx.save()
    ctx.rectangle(x0, y0, W, H)
    ctx.clip()
    ctx.set_source_rgb(*BLACK)
    ctx.paint()
    board_top = y0 + (H - W) / 2
    ctx.set_source_rgb(*BOARD)
    ctx.rectangle(x0, board_top, W, W)
    ctx.fill()
    n = 4
    cell = W / n
    layout = ["B..o", ".//.", "..B.", "h..."]
    pictures = {"B": "roundRect.png", "/": "slash.png", "o": "ball_yellow.png", "h": "hole.png"}
    for r, line in enumerate(layout):
        for c, ch in enumerate(line):
            cx, cy = x0 + (c + 0.5) * cell, board_top + (r + 0.5) * cell
            if ch != "h":
                ctx.set_source_rgb(0.5, 0.5, 0.5)
                ctx.arc(cx, cy, cell * 0.1, 0, 2 * math.pi)
                ctx.fill()
    for r, line in enumerate(layout):
        for c, ch in enumerate(line):
            if ch in pictures:
                cx, cy = x0 + (c + 0.5) * cell, board_top + (r + 0.5) * cell
                name = pictures[ch]
                if (r, c) == (1, 2):
                    name = "slash_up.png"
                paint_picture(ctx, load(images, name), cx, cy, cell * 0.8)
    unit = W / 6
    paint_picture(ctx, load(images, "up.png"), x0 + unit / 2, y0 + unit / 2, unit)
    row = ["left.png", "undo.png", "restart_pushed.png", "hint.png", "gear2.png", "right.png"]
    for i, name in enumerate(row):
        paint_picture(ctx, load(images, name), x0 + (i + 0.5) * unit, board_top + W + unit / 2,
                      unit)
    # the hint count as the game writes it, yellow, a third of a button below the board
    text(ctx, x0 + 3.5 * unit, board_top + W + unit / 3 + 6, "10", 16, (1, 1, 0), centre=True)
    text(ctx, x0 + W / 2, y0 + unit / 2 + 8, "Level 12", 22, (1, 1, 1), centre=True)
    text(ctx, x0 + W / 2, y0 + 1.2 * unit + 6, "3 / 5 moved", 12, (1, 1, 1), centre=True)
    s = 28
    gold = load(images, "star19.png")
    grey = load(images, "star45_gray.png")
    for i in range(3):
        paint_picture(ctx, gold if i < 2 else grey, x0 + W - (3 - i) * s, y0 + unit / 2, s)
    ctx.restore()


def mock_solved(ctx, images, x0, y0):
    """The solved overlay over the board, with two stars earned."""
    W, H = 400, 640
    ctx.save()
    ctx.rectangle(x0, y0, W, H)
    ctx.clip()
    ctx.set_source_rgb(*BLACK)
    ctx.paint()
    board_top = y0 + (H - W) / 2
    ctx.set_source_rgb(*BOARD)
    ctx.rectangle(x0, board_top, W, W)
    ctx.fill()
    P = W * 0.8
    qx, qy = x0 + (W - P) / 2, y0 + (H - P) / 2
    ctx.set_source_rgba(0, 0, 0, 0.8)
    ctx.rectangle(qx, qy, P, P)
    ctx.fill()
    t = P / 6
    gold = load(images, "star.png")
    grey = load(images, "star_gray.png")
    for i in range(3):
        paint_picture(ctx, gold if i < 2 else grey, x0 + W / 2 + (i - 1) * t, qy + t, t)
    # a few particles as the game adds them: tinted, additive
    particle = load(images, "stars.png")
    ctx.set_operator(cairo.OPERATOR_ADD)
    for i, (dx, dy, col) in enumerate([(-90, -40, (0.9, 0.5, 0.3)), (70, -70, (0.4, 0.8, 0.9)),
                                       (110, 40, (0.8, 0.8, 0.3)), (-60, 60, (0.7, 0.4, 0.9)),
                                       (10, 100, (0.5, 0.9, 0.5))]):
        ctx.push_group()
        paint_picture(ctx, particle, x0 + W / 2 + dx, y0 + H / 2 + dy, 60)
        ctx.set_operator(cairo.OPERATOR_IN)
        ctx.set_source_rgb(*col)
        ctx.paint()
        ctx.pop_group_to_source()
        ctx.paint()
    ctx.set_operator(cairo.OPERATOR_OVER)
    text(ctx, x0 + W / 2, y0 + H / 2 + 10, "Good Job !!!", 22, (1, 1, 1), centre=True)
    text(ctx, qx + P * 0.25, qy + P * 0.8, "Again", 18, (1, 1, 1), centre=True)
    text(ctx, qx + P * 0.75, qy + P * 0.8, "Next", 18, (1, 1, 1), centre=True)
    ctx.restore()


def mock_list(ctx, images, x0, y0):
    """The first rows of a level-list page, with every star picture."""
    W = 400
    cell = 80
    rows = 2
    ctx.save()
    ctx.set_source_rgb(*BLACK)
    ctx.rectangle(x0, y0, W, rows * cell + 40)
    ctx.fill()
    gx = x0 + 40
    gy = y0 + 20
    ctx.set_source_rgb(*BOARD)
    ctx.rectangle(gx, gy, 4 * cell, rows * cell)
    ctx.fill()
    marks = ["3", "2", "1", "0", "3", "=", "-", "-"]
    star = {"3": "star19.png", "2": "star_22.png", "1": "star_12.png", "0": "star_0.png"}
    for j, m in enumerate(marks):
        cx = gx + (j % 4 + 0.5) * cell
        cy = gy + (j // 4 + 0.5) * cell
        if j == 5:
            ctx.set_source_rgb(0.75, 0.75, 1.0)
            ctx.rectangle(cx - cell / 3, cy - cell / 3, 2 * cell / 3, 2 * cell / 3)
            ctx.fill()
        if m in star:
            paint_picture(ctx, load(images, star[m]), cx, cy, 64)
        colour = (0.75, 0.75, 0.75) if m == "-" else (0, 0, 0)
        text(ctx, cx, cy + 7, str(j + 1), 20, colour, centre=True)
    ctx.restore()


def main(images, out):
    margin = 24
    left_w = 13 * 96
    mock_w = 400
    width = margin + left_w + margin + mock_w + margin
    height = max(76 + sections_height(), 110 + 2 * 640 + 80 + 200) + 24
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, int(height))
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.93, 0.94, 0.95)
    ctx.paint()
    text(ctx, margin, 40, "Tobirando pictures", 24, bold=True)
    text(ctx, margin, 62, "Every picture at half its size in the 800 x 1280 design area (as a "
         "400 x 640 window shows it) on the board colour, white and the black of the screens. "
         "Regenerate with tools/assets/make-assets.", 12)
    draw_sections(ctx, images, margin, 76, left_w)
    mx = margin + left_w + margin
    text(ctx, mx, 100, "Board screen", 15, bold=True)
    mock_board(ctx, images, mx, 110)
    text(ctx, mx, 110 + 640 + 30, "Solved overlay", 15, bold=True)
    mock_solved(ctx, images, mx, 110 + 640 + 40)
    text(ctx, mx, 110 + 2 * 640 + 70, "Level list", 15, bold=True)
    mock_list(ctx, images, mx, 110 + 2 * 640 + 80)
    surface.write_to_png(out)
    print("wrote %s (%d x %d)" % (out, width, int(height)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/images",
         sys.argv[2] if len(sys.argv) > 2 else "docs/assets.png")
