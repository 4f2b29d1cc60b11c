"""Kitchen pictures: backgrounds, the eight stations and the serving props.

Full-screen backgrounds are 640 x 1400 and are placed with their centre at
layer y = 426, so a layer height y lands on picture row 1126 - y; the
picture reaches 274 units below and above the 852-unit layout frame, which
covers every screen from 854 to 1387 units tall.
"""
import math
import random

import cairo

from . import draw as D
from .draw import hexc, mix, lighter, darker, OUTLINE
from . import palette as C

BG_W, BG_H = 640, 1400


def row(y):
    """Background picture row of a layer height."""
    return 1126 - y


# ------------------------------------------------------------------ materials
def metal(c, path, col=hexc("#c9d3dd"), lw=5, gloss_amt=0.6):
    D.sticker(c, path, col, lw, gloss_amt=gloss_amt, shade=0.35, light=0.4)


def wood(c, path, col=hexc("#d08a48"), lw=5, grain=True, seed=1):
    def inner(cc):
        if not grain:
            return
        x1, y1, x2, y2 = D.bbox_of(cc, path)
        r = random.Random(seed)
        for i in range(int((y2 - y1) / 14) + 1):
            y = y1 + i * 14 + r.uniform(-3, 3)
            cc.new_path()
            cc.move_to(x1, y)
            cc.curve_to(x1 + (x2 - x1) * 0.3, y + r.uniform(-5, 5), x1 + (x2 - x1) * 0.7, y + r.uniform(-5, 5), x2, y)
            cc.set_source_rgba(*darker(col, 0.25), 0.35)
            cc.set_line_width(2)
            cc.stroke()
    D.sticker(c, path, col, lw, inner=inner, gloss_amt=0.25, shade=0.25)


def glass(c, path, tint=hexc("#dff4ff"), alpha=0.35, lw=5):
    x1, y1, x2, y2 = D.bbox_of(c, path)
    g = cairo.LinearGradient(x1, 0, x2, 0)
    g.add_color_stop_rgba(0, *tint, alpha + 0.15)
    g.add_color_stop_rgba(0.35, *tint, alpha * 0.5)
    g.add_color_stop_rgba(1, *darker(tint, 0.1), alpha + 0.2)
    D.fill(c, path, g)

    def shine(cc):
        w = x2 - x1
        D.fill(cc, D.rrect(x1 + w * 0.1, y1 + 10, w * 0.08, (y2 - y1) * 0.8, w * 0.04), (1, 1, 1), 0.6)
        D.fill(cc, D.rrect(x1 + w * 0.22, y1 + 20, w * 0.03, (y2 - y1) * 0.6, w * 0.015), (1, 1, 1), 0.45)
    D.clipped(c, path, shine)
    D.stroke(c, path, hexc("#3a5a78"), lw)


def tiles(c, x, y, w, h, size, col_a, col_b, grout=None):
    grout = grout or darker(col_a, 0.12)
    c.save()
    c.rectangle(x, y, w, h)
    c.clip()
    c.set_source_rgb(*grout)
    c.paint()
    for j in range(int(h / size) + 2):
        for i in range(int(w / size) + 2):
            col = col_a if (i + j) % 2 == 0 else col_b
            p = D.rrect(x + i * size + 2, y + j * size + 2, size - 4, size - 4, size * 0.15)
            D.fill(c, p, col)
            D.fill(c, D.rrect(x + i * size + 6, y + j * size + 5, size * 0.5, size * 0.14, 4), (1, 1, 1), 0.35)
    c.restore()


def flame(c, x, y, s):
    p = D.blob([(x, y - s), (x + s * 0.45, y - s * 0.1), (x + s * 0.35, y + s * 0.35), (x, y + s * 0.45),
                (x - s * 0.35, y + s * 0.35), (x - s * 0.45, y - s * 0.1)], 0.9)
    D.sticker(c, p, hexc("#ff8a1a"), 3, gloss_amt=0.2)
    D.fill(c, D.ellipse(x, y + s * 0.12, s * 0.2, s * 0.28), hexc("#ffe24a"))


def bg_surface():
    return D.surface(BG_W, BG_H)


def wall_and_counter(c, wall=hexc("#ffe7b8"), wall2=hexc("#ffd99a"), counter_y=150, counter_col=hexc("#d08a48"),
                     tile_col=(hexc("#fffaf0"), hexc("#d7f0ff")), tile_top=None, window=True, shelf_y=None, seed=1,
                     jar_xs=(360, 420, 480, 540, 595), window_x=70):
    """A cheerful kitchen wall: wallpaper stripes above, tiles behind the
    counter, the counter top at layer height counter_y and cupboards below."""
    c.set_source_rgb(*wall)
    c.paint()
    for i in range(0, BG_W, 64):
        D.fill(c, D.rrect(i + 12, 0, 32, BG_H, 0), wall2, 0.55)
    # polka dots on the wallpaper
    r = random.Random(seed)
    for k in range(60):
        D.fill(c, D.circle(r.uniform(0, BG_W), r.uniform(0, row(counter_y + 380)), r.uniform(4, 8)), (1, 1, 1), 0.35)
    ct = row(counter_y)
    tt = tile_top if tile_top is not None else row(counter_y + 360)
    tiles(c, 0, tt, BG_W, ct - tt, 48, *tile_col)
    D.fill(c, D.rrect(-10, tt - 14, BG_W + 20, 18, 6), hexc("#ff9a3c"))
    D.stroke(c, D.rrect(-10, tt - 14, BG_W + 20, 18, 6), OUTLINE, 4)
    if window:
        wx, wy, ww, wh = window_x, tt - 330, 220, 250
        D.sticker(c, D.rrect(wx - 14, wy - 14, ww + 28, wh + 28, 26), hexc("#ffffff"), 5, gloss_amt=0.2)
        g = cairo.LinearGradient(0, wy, 0, wy + wh)
        g.add_color_stop_rgb(0, *hexc("#7fd3ff"))
        g.add_color_stop_rgb(1, *hexc("#d8f4ff"))
        p = D.rrect(wx, wy, ww, wh, 18)
        D.fill(c, p, g)
        D.clipped(c, p, lambda cc: (D.fill(cc, D.ellipse(wx + 60, wy + 200, 120, 60), hexc("#7ad35a")),
                                    D.fill(cc, D.circle(wx + 170, wy + 60, 26), hexc("#fff27a")),
                                    D.fill(cc, D.ellipse(wx + 70, wy + 70, 40, 18), (1, 1, 1), 0.9),
                                    D.fill(cc, D.ellipse(wx + 100, wy + 62, 30, 16), (1, 1, 1), 0.9)))
        D.stroke(c, p, OUTLINE, 5)
        D.stroke(c, D.poly([(wx + ww / 2, wy), (wx + ww / 2, wy + wh)]), hexc("#ffffff"), 10)
        D.stroke(c, D.poly([(wx, wy + wh / 2), (wx + ww, wy + wh / 2)]), hexc("#ffffff"), 10)
        # curtains
        for s in (0, 1):
            cx = wx - 20 + s * (ww + 40)
            cp = D.blob([(cx - 34, wy - 30), (cx + 34, wy - 30), (cx + 20 * (1 - 2 * s), wy + 120), (cx + 30, wy + 200),
                         (cx - 30, wy + 200)], 0.6)
            D.sticker(c, cp, hexc("#ff7f8f"), 4, gloss_amt=0.2)
        D.sticker(c, D.rrect(wx - 60, wy - 40, ww + 120, 22, 10), hexc("#c97a3a"), 4)
    if shelf_y is not None:
        sy = row(shelf_y)
        wood(c, D.rrect(330, sy, 300, 26, 8), seed=seed + 3)
        cols = (hexc("#ff6b5b"), hexc("#ffd23f"), hexc("#6cc644"), hexc("#3fa7f0"), hexc("#ff9ec4"))
        for k, (x, col) in enumerate(zip(jar_xs, cols)):
            jar = D.rrect(x - 20, sy - 70, 40, 70, 12)
            glass(c, jar, lighter(col, 0.5), 0.5, lw=4)
            D.fill(c, D.rrect(x - 16, sy - 40, 32, 36, 8), col, 0.8)
            D.sticker(c, D.rrect(x - 22, sy - 80, 44, 14, 5), darker(col, 0.1), 3.5, gloss_amt=0.3)
    # counter top and cupboards
    wood(c, D.rrect(-20, ct - 26, BG_W + 40, 40, 10), counter_col, seed=seed)
    cb = ct + 14
    D.fill(c, D.rrect(-20, cb, BG_W + 40, BG_H - cb + 20, 0), darker(counter_col, 0.12))
    for i in range(4):
        x = 12 + i * 158
        door = D.rrect(x, cb + 22, 146, BG_H - cb, 18)
        D.sticker(c, door, lighter(counter_col, 0.12), 4, gloss_amt=0.15, shade=0.2)
        D.sticker(c, D.rrect(x + 58, cb + 46, 30, 12, 6), hexc("#ffd23f"), 3)


# ------------------------------------------------------------------ backgrounds
def r_padded(w, h, job, inner_module, inner, pad, **kw):
    """A background drawn by `inner` (module.function) at its usual size and
    given `pad` more rows above and below (see tall_background), so that it
    still fills the screen of a long phone around the same centre."""
    import importlib
    fn = getattr(importlib.import_module("assetgen." + inner_module), inner)
    return tall_background(fn, pad)(w, h, job, **kw)


def taller(draw):
    """`draw` made taller for a long phone (see tall_background)."""
    def tall(w, h, job, **extra):
        return tall_background(draw, (h - BG_H) // 2)(w, h, job, **extra)
    tall.__name__ = draw.__name__ + "_tall"
    tall.__module__ = draw.__module__
    return tall


def bg_kitchen(w, h, job, counter_y=150, variant=0, jar_xs=None):
    s, c = bg_surface()
    walls = [(hexc("#ffe7b8"), hexc("#ffd99a")), (hexc("#dff3ff"), hexc("#c6e9ff")), (hexc("#ffe0ec"), hexc("#ffcadd")),
             (hexc("#e8f8d8"), hexc("#d4f0bc"))]
    wa, wb = walls[variant % len(walls)]
    extra = {"jar_xs": jar_xs} if jar_xs else {}
    wall_and_counter(c, wa, wb, counter_y=counter_y, window=True, shelf_y=counter_y + 470, seed=variant + 1, **extra)
    return s


def bg_stove_top(w, h, job):
    """Top view of the hob for the wok and the pot."""
    s, c = bg_surface()
    tiles(c, 0, 0, BG_W, BG_H, 64, hexc("#fff4dc"), hexc("#ffe2b0"))
    # The hob's back edge stays clear of the top buttons on every screen: off
    # a tablet's top (layer 853), below a phone's home button (layer 945).
    hob = D.rrect(-30, row(870), BG_W + 60, BG_H, 60)
    D.sticker(c, hob, hexc("#4a4f5c"), 6, gloss_amt=0.15, shade=0.3)
    cy = row(370)
    for r in (300, 250, 200):
        D.stroke(c, D.circle(320, cy, r), hexc("#2f333d"), 10)
    for k in range(8):
        a = k * math.pi / 4
        c.new_path()
        c.move_to(320 + 120 * math.cos(a), cy + 120 * math.sin(a))
        c.line_to(320 + 330 * math.cos(a), cy + 330 * math.sin(a))
        c.set_source_rgb(*hexc("#2f333d"))
        c.set_line_width(14)
        c.stroke()
    for k in range(12):
        a = k * math.pi / 6
        flame(c, 320 + 110 * math.cos(a), cy + 110 * math.sin(a), 22)
    # knobs along the front, beside the wok's handle and inside a tablet's
    # screen (layer 0), clear of the corner buttons
    for i, x in enumerate((165, 235, 395, 465)):
        y = row(30)
        D.sticker(c, D.circle(x, y, 24), hexc("#e9edf2"), 5)
        D.stroke(c, D.poly([(x, y - 15), (x, y + 3)]), OUTLINE, 6)
    return s


def bg_board(w, h, job):
    """Counter with a big cutting board for the knife."""
    s, c = bg_surface()
    tiles(c, 0, 0, BG_W, BG_H, 64, hexc("#e4f6ff"), hexc("#cdeeff"))
    wood(c, D.rrect(-20, row(730), BG_W + 40, 920, 0), hexc("#b97a42"), seed=9)
    board = D.rrect(40, row(700), 560, 560, 60)
    D.fill(c, D.rrect(48, row(700) + 14, 560, 560, 60), (0, 0, 0), 0.25)
    wood(c, board, hexc("#f0b870"), lw=6, seed=4)
    D.sticker(c, D.circle(320, row(660), 16), hexc("#8a4f24"), 4, gloss_amt=0)
    return s


def bg_fridge_inside(w, h, job):
    """Inside of the big fridge: four shelves for the ingredient choice."""
    s, c = bg_surface()
    g = cairo.LinearGradient(0, 0, 0, BG_H)
    g.add_color_stop_rgb(0, *hexc("#e8f8ff"))
    g.add_color_stop_rgb(1, *hexc("#bfe6ff"))
    c.set_source(g)
    c.paint()
    D.stroke(c, D.rrect(14, row(830), 612, 1200, 40), hexc("#8fc8ea"), 10)
    for y in (570, 385, 195, -5):
        sy = row(y)
        glass(c, D.rrect(10, sy - 6, 620, 24, 10), hexc("#ffffff"), 0.7, lw=4)
        D.fill(c, D.rrect(20, sy + 20, 600, 12, 6), (0, 0, 0), 0.08)
    # little frost sparkles
    r = random.Random(5)
    for k in range(40):
        D.sparkle(c, r.uniform(20, 620), r.uniform(0, BG_H), r.uniform(4, 9), (1, 1, 1), 0.8)
    # the fridge light
    D.fill(c, D.ellipse(320, row(820), 90, 20), hexc("#fffbd0"), 0.9)
    return s


def bg_serving(w, h, job, variant=0):
    s, c = bg_surface()
    wa, wb = [(hexc("#fff0cc"), hexc("#ffe2a8")), (hexc("#e2f4ff"), hexc("#cce8ff")), (hexc("#ffe6f0"), hexc("#ffd2e4"))][variant]
    # the window in the middle, clear of the back and next buttons above it
    wall_and_counter(c, wa, wb, counter_y=330, window=True, seed=10 + variant, window_x=210)
    # tiled floor from the cupboards' foot (layer y 215) down, so bowls stand on it
    fy = row(215)
    tiles(c, 0, fy, BG_W, BG_H - fy, 80, hexc("#fbe3c0"), hexc("#f2cfa0"))
    D.fill(c, D.rrect(-10, fy - 12, BG_W + 20, 16, 6), hexc("#8a4f24"))
    return s


def bg_pattern(w, h, job):
    """Soft sky with clouds and paw prints, behind panels.  Taller than the
    other backgrounds: the settings scene slides it 200 units up or down
    together with its panel (a little more with the overshoot), and it must
    still cover the whole screen then."""
    s, c = D.surface(w, h)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *hexc("#6cc8ff"))
    g.add_color_stop_rgb(0.5, *hexc("#9edcff"))
    g.add_color_stop_rgb(1, *hexc("#dcf4ff"))
    c.set_source(g)
    c.paint()
    r = random.Random(2)
    for k in range(12):
        x, y = r.uniform(0, w), r.uniform(0, h)
        for dx, dy, rr in ((0, 0, 40), (40, 8, 32), (-40, 10, 30), (16, -20, 30)):
            D.fill(c, D.circle(x + dx, y + dy, rr), (1, 1, 1), 0.8)
    for k in range(34):
        paw(c, r.uniform(0, w), r.uniform(0, h), r.uniform(14, 22), r.uniform(-0.6, 0.6), (1, 1, 1), 0.45)
    return s


def paw(c, x, y, s, rot, col, alpha):
    c.save()
    c.translate(x, y)
    c.rotate(rot)
    D.fill(c, D.ellipse(0, s * 0.4, s * 0.62, s * 0.5), col, alpha)
    for k, (dx, dy) in enumerate(((-0.62, -0.3), (-0.22, -0.72), (0.22, -0.72), (0.62, -0.3))):
        D.fill(c, D.ellipse(dx * s, dy * s, s * 0.24, s * 0.3), col, alpha)
    c.restore()


# ------------------------------------------------------------------ tables
def r_table(w, h, job, col=hexc("#d08a48")):
    s, c = D.surface(w, h)
    top = D.rrect(4, 6, w - 8, 44, 14)
    D.fill(c, D.rrect(20, 40, w - 40, h - 40, 10), darker(col, 0.25))
    D.stroke(c, D.rrect(20, 40, w - 40, h - 40, 10), OUTLINE, 5)
    for i in range(5):
        D.stroke(c, D.poly([(30 + i * (w - 60) / 4.0, 52), (30 + i * (w - 60) / 4.0, h)]), darker(col, 0.4), 3)
    wood(c, top, col, seed=2)
    return s


# ------------------------------------------------------------------ wok and pot (top view)
def r_wok_top(w, h, job):
    s, c = D.surface(w, h)
    cx, cy, rx, ry = 311, 316, 306, 308
    # a short handle towards the bottom: it ends above the picture's lowest
    # 100 rows, which a tablet's screen leaves out
    wood(c, D.rrect(cx - 34, cy + ry - 30, 68, h - 104 - (cy + ry - 30), 30), hexc("#7a3f1a"), seed=3)
    D.sticker(c, D.rrect(cx - 44, cy + ry - 40, 88, 40, 12), hexc("#5a5f6a"), 5)
    rim = D.ellipse(cx, cy, rx, ry)
    D.sticker(c, rim, hexc("#5a5f6a"), 6, gloss_amt=0.2, shade=0.35)
    inner = D.ellipse(cx, cy, rx - 26, ry - 26)
    g = cairo.RadialGradient(cx - 60, cy - 80, 10, cx, cy, rx)
    g.add_color_stop_rgb(0, *hexc("#7a808c"))
    g.add_color_stop_rgb(0.7, *hexc("#3e434e"))
    g.add_color_stop_rgb(1, *hexc("#2a2e36"))
    D.fill(c, inner, g)
    # oil
    oil = D.ellipse(cx, cy + 6, rx - 46, ry - 46)
    g2 = cairo.RadialGradient(cx - 50, cy - 60, 10, cx, cy, rx - 40)
    g2.add_color_stop_rgba(0, 1.0, 0.9, 0.5, 0.75)
    g2.add_color_stop_rgba(0.8, 0.95, 0.65, 0.15, 0.55)
    g2.add_color_stop_rgba(1, 0.8, 0.45, 0.1, 0.4)
    D.fill(c, oil, g2)
    D.fill(c, D.ellipse(cx - 110, cy - 150, 90, 26, -0.5), (1, 1, 1), 0.35)
    D.stroke(c, inner, OUTLINE, 5)
    return s


def r_oil_bubble(w, h, job):
    s, c = D.surface(w, h)
    p = D.circle(w / 2, h / 2, w / 2 - 3)
    g = cairo.RadialGradient(w * 0.4, h * 0.35, 1, w / 2, h / 2, w / 2)
    g.add_color_stop_rgba(0, 1, 1, 0.9, 0.9)
    g.add_color_stop_rgba(0.7, 1, 0.85, 0.4, 0.4)
    g.add_color_stop_rgba(1, 0.9, 0.6, 0.1, 0.7)
    D.fill(c, p, g)
    D.stroke(c, p, hexc("#a8651a"), 2)
    D.spot(c, w * 0.36, h * 0.34, w * 0.12)
    return s


def r_pot_top(w, h, job):
    """The pot from above.  Its inside is a little taller than wide: it holds
    both the pot station's ring of walls (layer 122 to 650) and the knife's
    pot ring, which stands 34 lower (88 to 616)."""
    s, c = D.surface(w, h)
    # the scene puts the picture's centre at layer 388: layer y = 718 - row
    cx, cy, rx, ry = w / 2 - 2, 718 - 369, 276, 307
    for sd in (-1, 1):
        metal(c, D.rrect(cx + sd * (rx - 10) - (40 if sd < 0 else 0), cy - 30, 50, 60, 22), hexc("#ff6b5b"))
    rim = D.ellipse(cx, cy, rx, ry)
    D.sticker(c, rim, hexc("#ff6b5b"), 6, gloss_amt=0.25, shade=0.3)
    inner = D.ellipse(cx, cy, rx - 26, ry - 24)
    g = cairo.RadialGradient(cx - 60, cy - 60, 10, cx, cy, ry)
    g.add_color_stop_rgb(0, *hexc("#e9eef3"))
    g.add_color_stop_rgb(1, *hexc("#9aa6b4"))
    D.fill(c, inner, g)
    D.stroke(c, inner, OUTLINE, 5)
    return s


def r_water(w, h, job):
    """The pot's water from above, filling the pot's tall inside (the scene
    puts the picture's centre at layer 387: layer y = 687 - row)."""
    s, c = D.surface(w, h)
    cx, cy, rx, ry = w / 2 - 3, 687 - 370, 246, 278
    p = D.ellipse(cx, cy, rx, ry)
    g = cairo.RadialGradient(cx - 70, cy - 70, 10, cx, cy, ry)
    g.add_color_stop_rgba(0, 0.8, 0.95, 1.0, 0.25)
    g.add_color_stop_rgba(1, 0.3, 0.65, 0.95, 0.45)
    D.fill(c, p, g)
    for k, f in enumerate((0.85, 0.6, 0.35)):
        D.stroke(c, D.ellipse(cx + 10 * k, cy - 8 * k, rx * f, ry * f), (1, 1, 1), 4, 0.35)
    D.fill(c, D.ellipse(cx - rx * 0.4, cy - ry * 0.5, rx * 0.28, rx * 0.1, -0.6), (1, 1, 1), 0.55)
    r2 = random.Random(8)
    for k in range(14):
        a, d = r2.uniform(0, 6.28), r2.uniform(0, 0.8)
        bx, by, br = cx + d * rx * math.cos(a), cy + d * ry * math.sin(a), r2.uniform(6, 14)
        D.stroke(c, D.circle(bx, by, br), (1, 1, 1), 3, 0.7)
        D.spot(c, bx - br * 0.3, by - br * 0.35, br * 0.25, 0.7)
    return s


def r_bubble(w, h, job):
    s, c = D.surface(w, h)
    p = D.circle(w / 2, h / 2, w / 2 - 3)
    D.fill(c, p, (1, 1, 1), 0.25)
    D.stroke(c, p, (1, 1, 1), 3, 0.95)
    D.spot(c, w * 0.36, h * 0.34, w * 0.13)
    return s


# ------------------------------------------------------------------ side views for serving
def r_stove(w, h, job, hob_top=118, burners=None):
    """A little cooker on the counter (front view): a back panel with its
    knobs, the hob with its burners at `hob_top` (picture rows), where the
    vessel of the serving scene stands on the flames, and a low front."""
    s, c = D.surface(w, h)
    burners = burners or (w * 0.35, w * 0.65)
    back = D.rrect(34, 40, w - 68, hob_top - 20, 26)
    D.sticker(c, back, hexc("#ffffff"), 6, shade=0.18)
    D.sticker(c, D.rrect(58, 66, w - 116, 64, 16), hexc("#4a4f5c"), 5, gloss_amt=0.3)
    for i, x in enumerate((110, 180, w - 180, w - 110)):
        D.sticker(c, D.circle(x, 98, 20), hexc("#ff6b5b") if i % 2 == 0 else hexc("#ffd23f"), 4)
        D.stroke(c, D.poly([(x, 84), (x, 96)]), OUTLINE, 4)
    front = D.rrect(20, hob_top + 24, w - 40, h - hob_top - 28, 16)
    D.sticker(c, front, hexc("#ffffff"), 6, shade=0.18)
    D.sticker(c, D.rrect(w / 2 - 70, hob_top + 36, 140, 12, 6), hexc("#c9d3dd"), 3)
    top = D.rrect(8, hob_top, w - 16, 34, 14)
    D.sticker(c, top, hexc("#5a5f6a"), 5, gloss_amt=0.3)
    for x in burners:
        D.sticker(c, D.rrect(x - 56, hob_top - 8, 112, 12, 6), hexc("#2f333d"), 3, gloss_amt=0)
        for k in range(5):
            flame(c, x - 44 + k * 22, hob_top - 12, 20)
    return s


def r_stove_wok(w, h, job):
    # The serving wok's bowl ends 150 rows into its picture, at layer 415.
    return r_stove(w, h, job, hob_top=328, burners=(84, 254))


def r_stove_pot(w, h, job):
    # The serving pot's bottom stands at layer 453.
    return r_stove(w, h, job, hob_top=288, burners=(84, 266))


def r_wok_side(w, h, job):
    """Wok seen from the front: wide round bowl, rim, long wooden handle.
    The rim sits high in the picture, at layer 533 where the scene puts it,
    so the food lies in the wok and the bowl's foot rests on the hob."""
    s, c = D.surface(w, h)
    bw = w - 96
    cx = bw / 2 + 6
    rim_y, foot_y = 32, 150
    wood(c, D.rrect(bw - 10, rim_y - 14, w - bw + 4, 30, 15), hexc("#7a3f1a"), seed=6)
    bowl = lambda cc: (cc.move_to(10, rim_y), cc.curve_to(14, foot_y + 38, bw - 2, foot_y + 38, bw + 2, rim_y),
                       cc.close_path())
    D.sticker(c, bowl, hexc("#4a4f5c"), 6, gloss_amt=0.35, shade=0.35)
    D.sticker(c, D.ellipse(cx, rim_y, bw / 2 + 2, 22), hexc("#5a5f6a"), 5, gloss_amt=0)
    D.fill(c, D.ellipse(cx, rim_y + 2, bw / 2 - 12, 14), hexc("#2e323b"))
    return s

def r_pot_side(w, h, job):
    """A wide stew pot seen from the front.  Its water shows at layer 549
    (the scene puts the picture's centre at 558: layer y = 673 - row), where
    the food and the knife's pieces float, and its foot stands on the hob."""
    s, c = D.surface(w, h)
    rim_y = 124
    for sd in (-1, 1):
        metal(c, D.rrect(w / 2 + sd * 130 - 26, rim_y + 8, 52, 30, 15), hexc("#ff6b5b"))
    body = D.rrect(34, rim_y - 6, w - 68, h - 10 - (rim_y - 6), 34)
    D.sticker(c, body, hexc("#ff6b5b"), 6, gloss_amt=0.4, shade=0.3)
    D.fill(c, D.ellipse(w / 2, rim_y, w / 2 - 40, 20), hexc("#6fc3ff"))
    D.fill(c, D.ellipse(w / 2 - 40, rim_y - 5, 60, 7), (1, 1, 1), 0.5)
    D.stroke(c, D.ellipse(w / 2, rim_y, w / 2 - 40, 20), OUTLINE, 5)
    D.fill(c, D.heart(w / 2, rim_y + 56, 22), hexc("#ffffff"), 0.85)
    return s


# ------------------------------------------------------------------ bowls
def bowl_parts(w, h, col, part, motif):
    """Pet bowl: 'all', 'back' (rim and inside) or 'front' (the body)."""
    s, c = D.surface(w, h)
    rx, ry = w / 2 - 8, h * 0.2
    cx, top = w / 2, h * 0.3
    body = D.blob([(8, top), (w - 8, top), (w - 26, h - 14), (26, h - 14)], 0.4)

    def draw_back():
        D.sticker(c, D.ellipse(cx, top, rx, ry), lighter(col, 0.2), 5, gloss_amt=0)
        D.fill(c, D.ellipse(cx, top + 3, rx - 16, ry - 8), darker(col, 0.35))

    def draw_front():
        def inner(cc):
            D.fill(cc, D.rrect(0, h * 0.62, w, 10, 0), (1, 1, 1), 0.7)
            motif_fn(cc)

        def front(cc):
            cc.move_to(8, top)
            cc.save()
            cc.translate(cx, top)
            cc.scale(rx, ry)
            cc.arc_negative(-1, 0, 0, math.pi, 0) if False else None
            cc.restore()
            # lower half of the rim ellipse, then down the bowl's sides
            steps = 24
            for i in range(steps + 1):
                a = math.pi - i * math.pi / steps
                cc.line_to(cx + rx * math.cos(a), top + ry * math.sin(a))
            cc.line_to(w - 26, h - 14)
            cc.curve_to(w * 0.7, h - 4, w * 0.3, h - 4, 26, h - 14)
            cc.close_path()
        D.sticker(c, front, col, 5, inner=inner, gloss_amt=0.4)

    def motif_fn(cc):
        if motif == "fish":
            from . import food
            food.paste(cc, food.base_surface("Ikan", lw=7), cx, h * 0.7, 0.22)
        elif motif == "bone":
            from . import food
            food.paste(cc, food.base_surface("Tulang", lw=7), cx, h * 0.72, 0.25)
        else:
            paw(cc, cx, h * 0.72, 16, 0, (1, 1, 1), 0.9)

    if part in ("all", "back"):
        draw_back()
    if part in ("all", "front"):
        draw_front()
    return s


def r_wadah(w, h, job):
    n = job.gdict.get("n") or "3"
    part = {"": "all", "Belakang": "back", "Depan": "front"}[job.gdict.get("part") or ""]
    if n == "1":
        return bowl_parts(w, h, hexc("#ff8fb6"), part, "fish")
    if n == "2":
        return bowl_parts(w, h, hexc("#3fb6f0"), part, "bone")
    return bowl_parts(w, h, hexc("#ffd23f"), part, "paw")


# Where each serving scene puts its catch bowl's back picture, from its front
# picture (layer units, y up): the back is drawn this much lower (and to the
# left) inside its own picture, so that both halves meet at one rim.
CATCH_BOWL_BACK_OFFSET = {"TuangGilingan": (0, 71), "TuangParutan": (2, 72)}


def r_catch_bowl(w, h, job):
    """Catch bowl of the grinder and grater serving scenes, back (rim and
    inside) or front (the body). The bowl fills the top of the front picture;
    the back picture sits higher in the scene, so its rim is drawn lower."""
    part = {"Belakang": "back", "Depan": "front"}[job.gdict["part"]]
    dx, dy = CATCH_BOWL_BACK_OFFSET[job.gdict["folder"]] if part == "back" else (0, 0)
    bowl = bowl_parts(w, h - 20, hexc("#ffd23f"), part, "paw")
    s, c = D.surface(w, h)
    c.set_source_surface(bowl, -dx, dy)
    c.paint()
    return s


def r_shadow(w, h, job):
    s, c = D.surface(w, h)
    D.shadow_under(c, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 0.35)
    return s


# ------------------------------------------------------------------ blender
def jar_path(w, h, x0=30, top=20, bottom=None):
    bottom = bottom or h - 200
    return D.blob([(x0, top), (w - x0, top), (w - x0 - 24, bottom), (x0 + 24, bottom)], 0.25)


def r_blender_glass(w, h, job):
    """Jar and base of the blender (station view, 400 x 560)."""
    s, c = D.surface(w, h)
    # base: from y 380 (pixel) down
    base = D.blob([(70, 372), (w - 70, 372), (w - 40, h - 20), (40, h - 20)], 0.25)
    D.sticker(c, base, hexc("#ff6b5b"), 6, gloss_amt=0.35)
    D.sticker(c, D.rrect(90, 356, w - 180, 30, 10), hexc("#c9d3dd"), 5)
    # jar (interior x 40..360 at the top, bottom at pixel 360)
    jar = D.blob([(24, 10), (w - 24, 10), (w - 64, 362), (64, 362)], 0.2)
    glass(c, jar, hexc("#e6f6ff"), 0.22, lw=6)
    for k in range(4):
        y = 70 + k * 70
        D.stroke(c, D.poly([(w - 70 - k * 3, y), (w - 44 - k * 3, y)]), hexc("#3a5a78"), 4, 0.7)
    # handle
    c.new_path()
    c.move_to(w - 30, 60)
    c.curve_to(w + 10, 90, w + 10, 250, w - 50, 290)
    c.set_source_rgba(*hexc("#3a5a78"), 1)
    c.set_line_width(16)
    c.stroke()
    return s


def r_blender_lid(w, h, job):
    s, c = D.surface(w, h)
    D.sticker(c, D.rrect(8, h * 0.42, w - 16, h * 0.5, 16), hexc("#ff6b5b"), 5)
    D.sticker(c, D.rrect(w / 2 - 40, 6, 80, h * 0.45, 14), hexc("#ff8a7a"), 5)
    return s


def r_blade(w, h, job):
    s, c = D.surface(w, h)
    metal(c, D.rrect(w / 2 - 8, 0, 16, h - 30, 8), hexc("#b9c6d3"), 4)
    for sd in (-1, 1):
        bl = D.blob([(w / 2, h - 34), (w / 2 + sd * (w / 2 - 6), h - 46), (w / 2 + sd * (w / 2 - 14), h - 26),
                     (w / 2, h - 14)], 0.6)
        metal(c, bl, hexc("#dfe8f0"), 4)
    D.sticker(c, D.circle(w / 2, h - 30, 12), hexc("#8d9aab"), 4)
    return s


def r_jar_mask(w, h, job, milk=False):
    s, c = D.surface(w, h)
    p = D.blob([(0, 0), (w, 0), (w - 28, h), (28, h)], 0.15)
    if not milk:
        D.fill(c, p, (1, 1, 1))
        return s
    def m(cc):
        cc.move_to(0, 70)
        for x in range(0, w + 1, 10):
            cc.line_to(x, 70 + 8 * math.sin(x / 40.0))
        cc.line_to(w, h)
        cc.line_to(0, h)
        cc.close_path()
    D.clipped(c, p, lambda cc: (D.fill(cc, m, hexc("#fffdf6")),
                                D.fill(cc, D.rrect(20, 90, 30, h - 110, 14), (1, 1, 1), 0.9)))
    return s


def r_milk_swirl(w, h, job):
    k = int(job.groups[0])
    s, c = D.surface(w, h)
    p = D.blob([(10, 40), (w - 10, 40), (w - 34, h - 6), (34, h - 6)], 0.2)
    D.fill(c, p, hexc("#fffdf6"))
    D.clipped(c, p, lambda cc: [(_swirl(cc, w / 2, h * 0.55, 40 + i * 34, k * 0.7 + i * 1.1))
                                for i in range(4)])
    c.new_path()
    c.move_to(10, 40)
    for x in range(10, w - 9, 10):
        c.line_to(x, 40 + 10 * math.sin(x / 30.0 + k * 2))
    c.set_source_rgba(*hexc("#d8d0c0"), 0.8)
    c.set_line_width(4)
    c.stroke()
    return s


def _swirl(c, x, y, r, a):
    c.new_path()
    c.arc(x, y, r, a, a + 4.0)
    c.set_source_rgba(*hexc("#e8dcc6"), 0.8)
    c.set_line_width(8)
    c.stroke()


def r_bottle(w, h, job, part):
    """Milk bottle (284 x 530): the back carries the glass and the cap; the
    front the label and shine; the level pictures sit inside from (13, 13)."""
    s, c = D.surface(w, h)
    body = D.blob([(30, h - 8), (14, 200), (90, 110), (96, 30), (w - 96, 30), (w - 90, 110), (w - 14, 200),
                   (w - 30, h - 8)], 0.35)
    if part == "back":
        glass(c, body, hexc("#eef8ff"), 0.3, lw=7)
        D.sticker(c, D.rrect(84, 2, w - 168, 44, 14), hexc("#3f8ff0"), 6)
    else:
        lab = D.rrect(44, 250, w - 88, 150, 30)
        D.sticker(c, lab, hexc("#5cb8f5"), 5, gloss_amt=0.35)
        D.title_text(c, "MILK", w / 2, 325, 56, (1, 1, 1), outline=hexc("#2a5f9e"), white_rim=False, shadow=False)
        D.fill(c, D.rrect(46, 120, 18, 300, 9), (1, 1, 1), 0.55)
    return s


def r_bottle_level(w, h, job, count=9):
    """Milk inside the bottle, picture k of count: 1 full, the last nearly empty."""
    k = int(job.groups[0])
    s, c = D.surface(w, h)
    inside = D.blob([(18, h - 4), (4, h - 320), (74, h - 405), (80, 2), (w - 80, 2), (w - 74, h - 405),
                     (w - 4, h - 320), (w - 18, h - 4)], 0.35)
    frac = 1.0 - (k - 1) / float(count - 1) * 0.92
    level = h - frac * (h - 6)

    def m(cc):
        cc.move_to(0, level)
        for x in range(0, w + 1, 10):
            cc.line_to(x, level + 6 * math.sin(x / 30.0))
        cc.line_to(w, h)
        cc.line_to(0, h)
        cc.close_path()
    D.clipped(c, inside, lambda cc: (D.fill(cc, m, hexc("#fffdf6")),
                                     D.fill(cc, D.rrect(w - 50, level + 20, 14, max(0, h - level - 40), 7), hexc("#e9e1d0"), 0.7)))
    return s


def r_stream(w, h, job):
    """Four frames of the falling milk stream, 72 x 198 each, side by side."""
    s, c = D.surface(w, h)
    for f in range(4):
        x0 = f * 72

        def p(cc, x0=x0, f=f):
            cc.move_to(x0 + 20, 0)
            for y in range(0, 199, 6):
                cc.line_to(x0 + 22 + 5 * math.sin(y / 18.0 + f * 1.6), y)
            cc.line_to(x0 + 52 + 5 * math.sin(198 / 18.0 + f * 1.6), 198)
            for y in range(198, -1, -6):
                cc.line_to(x0 + 50 + 5 * math.sin(y / 18.0 + f * 1.6 + 0.8), y)
            cc.close_path()
        D.fill(c, p, hexc("#fffdf6"))
        D.stroke(c, p, hexc("#c8bfae"), 2.5)
        for k in range(3):
            yy = (f * 50 + k * 66) % 198
            D.fill(c, D.ellipse(x0 + 30, yy, 4, 12), (1, 1, 1), 0.95)
        D.fill(c, D.ellipse(x0 + 36, 190, 26, 8), hexc("#fffdf6"))
    return s


# ------------------------------------------------------------------ chopper
def r_chopper(w, h, job, part):
    """Hand chopper.  Station: the back (360 x 300 at y 241) is the jar's back
    wall on its green base; the front (380 x 330 at y 337) is the glass front
    with the lid on top; the plunger (150 x 260 at y 562) ends in a zig-zag
    blade that shows through the glass when it is pushed down.  Serving: the
    same jar without its lid ("front_open"), and the lid with the plunger
    ("top") that jumps away."""
    s, c = D.surface(w, h)
    green = hexc("#4fc95a")
    if part == "back":
        jar = D.rrect(34, 8, w - 68, h - 40, 46)
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgba(0, 0.85, 0.95, 1.0, 0.5)
        g.add_color_stop_rgba(1, 0.7, 0.88, 1.0, 0.65)
        D.fill(c, jar, g)
        D.sticker(c, D.rrect(14, h - 62, w - 28, 56, 24), green, 6)
        D.fill(c, D.rrect(44, h - 54, w - 88, 12, 6), (1, 1, 1), 0.35)
    elif part in ("front", "front_open"):
        lid_h = 64 if part == "front" else 0
        glass_ = D.rrect(30, lid_h + 2 if lid_h else 6, w - 60, h - (lid_h + 2 if lid_h else 6) - 4, 40)
        g = cairo.LinearGradient(0, 0, w, 0)
        g.add_color_stop_rgba(0, 0.9, 0.97, 1.0, 0.35)
        g.add_color_stop_rgba(0.5, 0.9, 0.97, 1.0, 0.08)
        g.add_color_stop_rgba(1, 0.8, 0.92, 1.0, 0.3)
        D.fill(c, glass_, g)
        for k, (x, ww) in enumerate(((54, 16), (80, 7), (w - 74, 10))):
            D.fill(c, D.rrect(x, lid_h + 30, ww, h - lid_h - 80, ww / 2), (1, 1, 1), 0.55)
        D.stroke(c, glass_, hexc("#3a5a78"), 5)
        if lid_h:
            D.sticker(c, D.rrect(12, 4, w - 24, lid_h, 26), green, 6)
            D.sticker(c, D.rrect(w / 2 - 34, -4, 68, 30, 12), darker(green, 0.12), 5)
    elif part == "pump":
        metal(c, D.rrect(w / 2 - 12, 56, 24, h - 100, 10), hexc("#c9d3dd"), 5)
        blade = D.poly([(w / 2 - 56, h - 40), (w / 2 - 30, h - 10), (w / 2 - 10, h - 36), (w / 2 + 10, h - 8),
                        (w / 2 + 30, h - 36), (w / 2 + 56, h - 12), (w / 2 + 56, h - 48), (w / 2 - 56, h - 50)])
        metal(c, blade, hexc("#e6edf3"), 4, 0.5)
        D.sticker(c, D.ellipse(w / 2, 40, w / 2 - 8, 34), hexc("#ff6b5b"), 6)
        D.fill(c, D.ellipse(w / 2 - 20, 26, 26, 10, -0.3), (1, 1, 1), 0.6)
    elif part == "top":
        metal(c, D.rrect(w / 2 - 12, 50, 24, h - 110, 10), hexc("#c9d3dd"), 5)
        D.sticker(c, D.rrect(10, h - 70, w - 20, 60, 24), green, 6)
        D.sticker(c, D.ellipse(w / 2, 44, w / 2 - 44, 32), hexc("#ff6b5b"), 6)
    return s

GRINDER_D = {2: 0, 3: 25, 4: 30, 5: 25, 6: 0, 7: -25, 8: -30, 9: -25}


def r_grinder(w, h, job):
    """Meat grinder body (380 x 460 at layer (325, 422), so layer y maps to
    pixel 230 - (y - 422) and layer x to pixel x - 135): hopper on top with
    its mouth at layer y 600, the barrel, an outlet over the bowl at x 323,
    a stand on the right and the hub of the crank at layer (399, 400)."""
    k = int(job.groups[0])
    if k >= 2:
        return grinder_handle(w, h, k)
    s, c = D.surface(w, h)
    py = lambda y: 230 - (y - 422)
    px = lambda x: x - 135
    col = hexc("#c9d3dd")
    # stand to the table
    D.sticker(c, D.rrect(px(372), py(380), 44, py(200) - py(380), 14), hexc("#ff6b5b"), 5)
    D.sticker(c, D.rrect(px(330), py(206), 150, 26, 10), hexc("#ff6b5b"), 5)
    # outlet neck and its perforated plate over the bowl
    metal(c, D.rrect(px(283), py(392), 80, py(346) - py(392), 18), hexc("#aab6c4"))
    plate = D.ellipse(px(323), py(344), 58, 16)
    metal(c, plate, hexc("#dfe8f0"), 5, 0.3)
    for i in range(6):
        D.fill(c, D.circle(px(283) + 8 + i * 13, py(344), 3.5), hexc("#5a5f6a"))
    # barrel
    metal(c, D.rrect(px(200), py(500), 230, py(380) - py(500), 56), hexc("#b9c6d3"))
    for i in range(3):
        D.stroke(c, D.poly([(px(230) + i * 55, py(490)), (px(250) + i * 55, py(390))]), hexc("#8d9aab"), 4)
    # hopper: wide bowl whose mouth is at 600
    hop = D.blob([(px(200), py(652)), (px(450), py(652)), (px(372), py(560)), (px(278), py(560))], 0.25)
    metal(c, hop, col)
    D.fill(c, D.ellipse(px(325), py(646), 112, 12), hexc("#5a5f6a"))
    metal(c, D.rrect(px(290), py(566), 70, py(496) - py(566), 14), hexc("#aab6c4"))
    # hub where the crank turns
    D.sticker(c, D.circle(px(399), py(400), 22), hexc("#8d9aab"), 5)
    D.sticker(c, D.circle(px(399), py(400), 9), hexc("#5a5f6a"), 3)
    return s

def grinder_handle(w, h, k):
    """Crank picture k (2-9).  The scene lifts the whole picture by d(k); the
    hub is drawn d(k) lower so that it stays on the grinder's hub while the
    grip goes round."""
    s, c = D.surface(w, h)
    d = GRINDER_D[k]
    ax, ay = 40, 120 + d
    th = (k - 2) * math.pi / 4
    gx, gy = ax + 70 + 60 * math.cos(th), ay - 40 - 70 * math.sin(th)
    gx = max(30, min(w - 30, gx))
    gy = max(40, min(h - 40, gy))
    c.new_path()
    c.move_to(ax, ay)
    c.line_to(gx, gy)
    c.set_source_rgb(*OUTLINE)
    c.set_line_width(26)
    c.stroke()
    c.new_path()
    c.move_to(ax, ay)
    c.line_to(gx, gy)
    c.set_source_rgb(*hexc("#b9c6d3"))
    c.set_line_width(16)
    c.stroke()
    D.sticker(c, D.circle(ax, ay, 16), hexc("#8d9aab"), 5)
    wood(c, D.rrect(gx - 20, gy - 34, 40, 68, 20), hexc("#ff6b5b"), grain=False)
    return s

def r_mixing_bowl(w, h, job, part, col=hexc("#3fb6f0")):
    """Catch bowl of the grater and the grinder, back (rim) or front half."""
    return bowl_parts(w, h, col, "back" if part == "back" else "front", "paw")

def r_grater(w, h, job, small=False):
    s, c = D.surface(w, h)
    body = D.blob([(w * 0.2, h * 0.12), (w * 0.8, h * 0.12), (w * 0.92, h - 10), (w * 0.08, h - 10)], 0.15)
    metal(c, body, hexc("#d4dde6"))

    def holes(cc):
        rows = 12 if not small else 7
        for j in range(rows):
            for i in range(7 if not small else 4):
                x = w * 0.2 + i * (w * 0.6 / (6 if not small else 3))
                y = h * 0.2 + j * (h * 0.72 / rows)
                D.fill(cc, D.ellipse(x, y, w * 0.03, h * 0.012), hexc("#5a5f6a"))
                D.fill(cc, D.ellipse(x, y - h * 0.008, w * 0.03, h * 0.006), (1, 1, 1), 0.8)
    D.clipped(c, body, holes)
    D.stroke(c, body, OUTLINE, 5)
    handle = D.rrect(w * 0.3, 4, w * 0.4, h * 0.12, h * 0.05)
    D.sticker(c, handle, hexc("#ff6b5b"), 5)
    return s


# ------------------------------------------------------------------ fridges
def r_fridge_open(w, h, job, shelves=(0.5, 0.78)):
    """Open fridge: body with its shelves (at these fractions of its height
    from the top), door off to the right."""
    s, c = D.surface(w, h)
    body = D.rrect(8, 8, w - 16, h - 16, 40)
    D.sticker(c, body, hexc("#7fd0ff"), 6, gloss_amt=0.2)
    inside = D.rrect(36, 70, w - 72, h - 110, 26)
    g = cairo.LinearGradient(0, 70, 0, h)
    g.add_color_stop_rgb(0, *hexc("#f4fbff"))
    g.add_color_stop_rgb(1, *hexc("#c6e9ff"))
    D.fill(c, inside, g)
    D.stroke(c, inside, OUTLINE, 5)
    for f in shelves:
        glass(c, D.rrect(40, h * f, w - 80, 16, 6), hexc("#ffffff"), 0.7, lw=3)
    D.sticker(c, D.rrect(w / 2 - 60, 22, 120, 30, 12), hexc("#ffffff"), 4)
    D.fill(c, D.circle(w / 2 + 40, 37, 7), hexc("#6cc644"))
    return s


def r_fridge_door(w, h, job, big=False):
    s, c = D.surface(w, h)
    door = D.rrect(8, 8, w - 16, h - 16, 40)
    D.sticker(c, door, hexc("#7fd0ff"), 6, gloss_amt=0.35)
    D.sticker(c, D.rrect(w - 70 if not big else 40, h * 0.3, 26, h * 0.3, 13), hexc("#ffffff"), 5)
    if big:
        # magnets and a note, so the closed fridge is fun to look at
        D.sticker(c, D.rrect(w * 0.35, h * 0.2, w * 0.34, h * 0.2, 12), hexc("#fff7c2"), 4, gloss_amt=0)
        for k in range(3):
            D.stroke(c, D.poly([(w * 0.39, h * (0.26 + k * 0.04)), (w * 0.63, h * (0.26 + k * 0.04))]), hexc("#e0a050"), 3)
        D.sticker(c, D.heart(w * 0.52, h * 0.19, 14), hexc("#ff5a5a"), 3)
        D.sticker(c, D.soft_star(w * 0.7, h * 0.55, 30, 14), hexc("#ffd23f"), 4)
        D.sticker(c, D.circle(w * 0.3, h * 0.7, 22), hexc("#6cc644"), 4)
    else:
        for y in (h * 0.7,):
            D.fill(c, D.rrect(30, y, w - 60, 10, 5), (1, 1, 1), 0.5)
    return s


def r_chest(w, h, job, part):
    """Tool-shelf freezer: a chest with its lid up.  The back (300 x 380 at
    y 87) shows the raised lid above the front wall and the feet below it;
    the front (290 x 150 at y 146) is the front wall the ice drops behind.
    The back is painted in its top 272 pixels only (layer y 5 and up), so
    the feet stand on the screen of a 4:3 tablet, whose bottom is y -1."""
    s, c = D.surface(w, h)
    blue = hexc("#5cb8f5")
    from .food import snowflake
    if part == "back":
        foot = 272  # the feet's bottom, pixels from the top
        lid = D.blob([(40, 8), (w - 40, 8), (w - 16, 84), (16, 84)], 0.2)
        D.sticker(c, lid, hexc("#9fdcff"), 5)
        D.fill(c, D.rrect(40, 22, w - 80, 50, 14), hexc("#e8f8ff"), 0.8)
        D.sticker(c, D.rrect(10, 76, w - 20, foot - 24 - 76, 30), blue, 5, gloss_amt=0.15)
        D.fill(c, D.rrect(28, 84, w - 56, 40, 12), hexc("#2a6f9e"))
        for x in (40, w - 70):
            D.sticker(c, D.rrect(x, foot - 30, 30, 28, 8), hexc("#3a5a78"), 4)
    else:
        body = D.rrect(6, 6, w - 12, h - 12, 26)
        D.sticker(c, body, hexc("#7fd0ff"), 5, gloss_amt=0.4)
        snowflake(c, w / 2, h / 2 + 4, 28)
        D.sticker(c, D.rrect(w / 2 - 40, 16, 80, 16, 8), hexc("#ffffff"), 4)
    return s

def r_ice(w, h, job):
    s, c = D.surface(w, h)
    from .food import frost_block
    frost_block(c, w, h, 3, alpha=0.75)
    return s


# ------------------------------------------------------------------ knife and board
def r_board_knife(w, h, job):
    s, c = D.surface(w, h)
    board = D.rrect(10, 30, w - 20, h - 40, 40)
    wood(c, board, hexc("#f0b870"), seed=7)
    D.sticker(c, D.circle(w / 2, 56, 12), hexc("#8a4f24"), 4, gloss_amt=0)
    return s


def r_knife(w, h, job):
    s, c = D.surface(w, h)
    blade = D.blob([(w * 0.3, 10), (w * 0.8, 30), (w * 0.78, h * 0.62), (w * 0.3, h * 0.62)], 0.4)
    metal(c, blade, hexc("#e6edf3"))
    wood(c, D.rrect(w * 0.28, h * 0.6, w * 0.5, h * 0.38, 12), hexc("#ff6b5b"), grain=False)
    return s


def r_board_serving(w, h, job):
    s, c = D.surface(w, h)
    D.fill(c, D.rrect(18, 22, w - 28, h - 28, 50), (0, 0, 0), 0.2)
    board = D.rrect(8, 8, w - 24, h - 26, 50)
    wood(c, board, hexc("#f0b870"), lw=6, seed=12)
    return s


def r_hook(w, h, job):
    s, c = D.surface(w, h)
    metal(c, D.rrect(w / 2 - 14, 4, 28, 16, 6), hexc("#8d9aab"), 4)
    c.new_path()
    c.move_to(w / 2, 16)
    c.line_to(w / 2, h - 22)
    c.arc_negative(w / 2 + 10, h - 22, 10, math.pi, 0.3)
    c.set_source_rgb(*OUTLINE)
    c.set_line_width(10)
    c.stroke_preserve()
    c.set_source_rgb(*hexc("#c9d3dd"))
    c.set_line_width(5)
    c.stroke()
    return s


# ------------------------------------------------------------------ tool shelf versions
def r_shelf_wok(w, h, job):
    """The wok hanging by its handle loop (picture top = the hook point)."""
    s, c = D.surface(w, h)
    wood(c, D.rrect(w / 2 - 16, 10, 32, 90, 14), hexc("#7a3f1a"), seed=5)
    D.stroke(c, D.circle(w / 2, 20, 10), OUTLINE, 5)
    pan = D.circle(w / 2, h - 96, 88)
    D.sticker(c, pan, hexc("#4a4f5c"), 6, gloss_amt=0.3)
    D.fill(c, D.circle(w / 2, h - 96, 66), hexc("#2e323b"))
    D.fill(c, D.ellipse(w / 2 - 26, h - 130, 30, 12, -0.5), (1, 1, 1), 0.3)
    return s


def r_shelf_pot(w, h, job, part):
    s, c = D.surface(w, h)
    if part == "pot":
        for sd in (-1, 1):
            metal(c, D.rrect(w / 2 + sd * (w / 2 - 22) - 18, 30, 36, 24, 10), hexc("#ff6b5b"))
        D.sticker(c, D.rrect(24, 16, w - 48, h - 24, 30), hexc("#ff6b5b"), 5, gloss_amt=0.4)
        D.fill(c, D.heart(w / 2, h * 0.58, 20), (1, 1, 1), 0.85)
    else:
        D.sticker(c, D.ellipse(w / 2, h * 0.65, w / 2 - 8, h * 0.28), hexc("#ff8a7a"), 5)
        D.sticker(c, D.rrect(w / 2 - 20, 4, 40, h * 0.42, 12), hexc("#ffd23f"), 4)
    return s


def r_shelf_grinder(w, h, job, part):
    s, c = D.surface(w, h)
    if part == "body":
        hop = D.blob([(24, 10), (w - 24, 10), (w - 56, 60), (56, 60)], 0.2)
        metal(c, hop, hexc("#c9d3dd"))
        metal(c, D.rrect(20, 56, w - 40, 70, 30), hexc("#b9c6d3"))
        D.sticker(c, D.rrect(w / 2 - 16, 120, 32, h - 150, 10), hexc("#ff6b5b"), 5)
        D.sticker(c, D.rrect(w / 2 - 50, h - 34, 100, 26, 10), hexc("#ff6b5b"), 5)
    else:
        c.new_path()
        c.move_to(10, h / 2)
        c.line_to(w - 24, 20)
        c.set_source_rgb(*OUTLINE)
        c.set_line_width(20)
        c.stroke()
        c.new_path()
        c.move_to(10, h / 2)
        c.line_to(w - 24, 20)
        c.set_source_rgb(*hexc("#b9c6d3"))
        c.set_line_width(11)
        c.stroke()
        D.sticker(c, D.rrect(w - 40, 10, 30, 50, 14), hexc("#ff6b5b"), 4)
        D.sticker(c, D.circle(12, h / 2, 11), hexc("#8d9aab"), 4)
    return s


def r_shelf_blender(w, h, job, part):
    s, c = D.surface(w, h)
    if part == "body":
        jar = D.blob([(14, 8), (w - 14, 8), (w - 30, h - 64), (30, h - 64)], 0.2)
        glass(c, jar, hexc("#e6f6ff"), 0.3, lw=5)
        D.fill(c, D.blob([(24, h - 120), (w - 24, h - 120), (w - 32, h - 66), (32, h - 66)], 0.2), hexc("#ff9ec4"), 0.7)
        D.sticker(c, D.blob([(20, h - 66), (w - 20, h - 66), (w - 8, h - 6), (8, h - 6)], 0.25), hexc("#ff6b5b"), 5)
        D.sticker(c, D.circle(w / 2, h - 34, 12), hexc("#ffd23f"), 4)
    else:
        D.sticker(c, D.rrect(6, 10, w - 12, h - 16, 12), hexc("#ff6b5b"), 4)
    return s


def r_shelf_chopper(w, h, job, part):
    s, c = D.surface(w, h)
    if part == "body":
        glass(c, D.rrect(10, 10, w - 20, h - 30, 26), hexc("#e6f6ff"), 0.3, lw=5)
        D.sticker(c, D.rrect(6, h - 34, w - 12, 28, 12), hexc("#4fc95a"), 5)
    else:
        D.sticker(c, D.rrect(6, h - 34, w - 12, 28, 12), hexc("#4fc95a"), 5)
        metal(c, D.rrect(w / 2 - 8, 26, 16, h - 56, 6), hexc("#c9d3dd"), 4)
        D.sticker(c, D.ellipse(w / 2, 22, w / 2 - 14, 16), hexc("#ff6b5b"), 4)
    return s


# Backgrounds of the stove, board, serving and feeding scenes, tall enough
# for a long phone (the registry finds recipes by module-level name).
bg_stove_top_tall = taller(bg_stove_top)
bg_board_tall = taller(bg_board)
bg_serving_tall = taller(bg_serving)


def rules():
    K = "(?P<part>Belakang|Depan)?"
    return [
        (r"^gfx/BG\.jpg$", bg_serving_tall, (640, 1440), {"variant": 1}),
        (r"^gfx/BG1\.jpg$", bg_kitchen_tall, (640, 1440), {"counter_y": 150, "variant": 0}),
        (r"^gfx/BG2\.jpg$", bg_pattern, (640, 1840)),
        # the tool selection: its coin counter (x 463 to 639, y 773 on a 4:3
        # tablet) stands on the shelf's right end, so the jars stand left of it
        (r"^gfx/BG3\.jpg$", r_padded, (640, 1440), {"inner_module": "kitchen", "inner": "bg_kitchen", "pad": 20,
                                                     "counter_y": 300, "variant": 3, "jar_xs": (352, 398, 444)}),
        (r"^gfx/BG4\.jpg$", r_padded, (640, 1440), {"inner_module": "kitchen", "inner": "bg_fridge_inside", "pad": 20}),
        (r"^gfx/BG5\.jpg$", bg_stove_top_tall, (640, 1440)),
        (r"^gfx/BG6\.jpg$", bg_board_tall, (640, 1440)),
        (r"^gfx/BG7\.jpg$", bg_serving_tall, (640, 1440), {"variant": 0}),
        (r"^gfx/BG8\.jpg$", bg_serving_tall, (640, 1440), {"variant": 2}),
        (r"^gfx/BG9\.jpg$", bg_serving_tall, (640, 1440), {"variant": 1}),
        (r"^gfx/Meja\.png$", r_table, (640, 170)),
        (r"^gfx/Scene(MasakBlender|MasakChopper|MasakGilingan|MasakParut)/Meja\.png$", r_table, (640, 170)),
        (r"^gfx/SceneMasakWajan/Wajan\.png$", r_wok_top, (640, 780)),
        (r"^gfx/SceneMasakWajan/Minyak\.png$", r_oil_bubble, (30, 30)),
        (r"^gfx/SceneMasakPanci/Panci\.png$", r_pot_top, (640, 660)),
        (r"^gfx/SceneMasakPanci/Air\.png$", r_water, (520, 600)),
        (r"^gfx/SceneMasakPanci/GelembungAirMendidih\.png$", r_bubble, (30, 30)),
        (r"^gfx/SceneTuangPanci/PanciAirMendidih\.png$", r_bubble, (28, 28)),
        (r"^gfx/SceneTuangWajan/Kompor\.png$", r_stove_wok, (460, 400)),
        (r"^gfx/SceneTuangPanci/Kompor\.png$", r_stove_pot, (460, 400)),
        (r"^gfx/SceneTuangWajan/Wajan\.png$", r_wok_side, (330, 230)),
        (r"^gfx/SceneTuangPanci/Panci\.png$", r_pot_side, (300, 230)),
        (r"^gfx/Wadah(?P<n>[12])%s\.png$" % K, r_wadah, (230, 130)),
        (r"^gfx/Scene(?P<folder>TuangGilingan|TuangParutan)/Wadah3(?P<part>Belakang|Depan)\.png$", r_catch_bowl,
         (240, 140)),
        (r"^gfx/Wadah2Bayangan\.png$", r_shadow, (240, 50)),
        (r"^gfx/SceneTuangBlender/BlenderBayangan\.png$", r_shadow, (260, 50)),
        (r"^gfx/SceneTuangChopper/ChopperBayangan\.png$", r_shadow, (260, 50)),
        (r"^gfx/SceneMakan/BayanganHewan\.png$", r_shadow, (340, 70)),
        (r"^gfx/SceneMasakBlender/BlenderKaca\.png$", r_blender_glass, (400, 560)),
        (r"^gfx/SceneMasakBlender/BlenderTutup\.png$", r_blender_lid, (340, 90)),
        (r"^gfx/SceneMasakBlender/Sendok1\.png$", r_blade, (170, 260)),
        (r"^gfx/SceneMasakBlender/Susu1\.png$", r_jar_mask, (320, 352)),
        (r"^gfx/SceneMasakBlender/Blender/Susu1\.png$", r_jar_mask, (320, 352), {"milk": True}),
        (r"^gfx/SceneMasakBlender/Blender/SusuBlender(\d)\.png$", r_milk_swirl, (300, 290)),
        (r"^gfx/SceneMasakBlender/SusuBotolBelakang\.png$", r_pouring_bottle, (284, 530), {"part": "back"}),
        (r"^gfx/SceneMasakBlender/SusuBotolDepan\.png$", r_pouring_bottle, (284, 530), {"part": "front"}),
        (r"^gfx/SceneMasakBlender/SusuTuang(\d)\.png$", r_pouring_bottle_level, (258, 490), {"count": 9}),
        (r"^gfx/SusuAnim\.png$", r_stream, (288, 198)),
        (r"^gfx/SceneTuangBlender/BlenderKaca\.png$", r_tuang_glass, (240, 320)),
        (r"^gfx/SceneTuangBlender/Susu(\d)\.png$", r_glass_level, (208, 236)),
        (r"^gfx/SceneTuangBlender/BlenderSendok\.png$", r_blade, (90, 200)),
        (r"^gfx/SceneTuangBlender/BlenderTutup\.png$", r_blender_lid, (230, 70)),
        (r"^gfx/SceneTuangBlender/BlenderDudukan\.png$", r_tuang_base, (250, 110)),
        (r"^gfx/SceneMasakChopper/ChopperBelakang\.png$", r_station_chopper, (360, 424), {"part": "back"}),
        (r"^gfx/SceneMasakChopper/ChopperDepan\.png$", r_station_chopper, (380, 536), {"part": "front"}),
        (r"^gfx/SceneMasakChopper/ChopperPemompa\.png$", r_chopper, (150, 260), {"part": "pump"}),
        (r"^gfx/SceneTuangChopper/ChopperBelakang\.png$", r_chopper, (240, 240), {"part": "back"}),
        (r"^gfx/SceneTuangChopper/ChopperDepan\.png$", r_chopper, (250, 236), {"part": "front_open"}),
        (r"^gfx/SceneTuangChopper/ChopperAtas\.png$", r_chopper, (240, 240), {"part": "top"}),
        (r"^gfx/SceneMasakGilingan/Gilingan(\d)\.png$", r_grinder_any, _grinder_size),
        (r"^gfx/SceneMasakGilingan/Mangkok(?P<part>Belakang|Depan)\.png$", r_mix_bowl, (300, 140),
         {"back_offset": (3, 27)}),
        (r"^gfx/SceneMasakParut/Mangkok(?P<part>Belakang|Depan)\.png$", r_mix_bowl, (310, 140),
         {"back_offset": (2, 27)}),
        (r"^gfx/SceneMasakParut/Parutan\.png$", r_grater, (280, 440)),
        (r"^gfx/SceneMasakFreezer/Kulkas\.png$", r_station_fridge, (440, 706)),
        (r"^gfx/SceneMasakFreezer/KulkasPintu\.png$", r_station_fridge_door, (440, 560)),
        (r"^gfx/SceneMasakFreezer/ControlerSuhu\.png$", r_station_thermostat, (320, 80)),
        (r"^gfx/SceneMasakFreezer/SusuEs1\.png$", r_milk_ice, (236, 176)),
        (r"^gfx/SceneTuangFreezer/Kulkas\.png$", r_serving_fridge, (500, 460)),
        (r"^gfx/ScenePilihBahan/KulkasPintu\.png$", r_fridge_door, (640, 900), {"big": True}),
        (r"^gfx/SceneTuangPisau/Telenan\.png$", r_board_serving, (380, 280)),
        (r"^gfx/ScenePilihAlat/Wajan\.png$", r_shelf_wok, (190, 230)),
        (r"^gfx/ScenePilihAlat/Cantolan\.png$", r_hook, (40, 60)),
        (r"^gfx/ScenePilihAlat/Parutan\.png$", r_grater, (120, 180), {"small": True}),
        (r"^gfx/ScenePilihAlat/PisauTelenan\.png$", r_board_knife, (170, 220)),
        (r"^gfx/ScenePilihAlat/Pisau\.png$", r_knife, (60, 160)),
        (r"^gfx/ScenePilihAlat/Panci\.png$", r_shelf_pot, (200, 140), {"part": "pot"}),
        (r"^gfx/ScenePilihAlat/PanciTutup\.png$", r_shelf_pot, (180, 64), {"part": "lid"}),
        (r"^gfx/ScenePilihAlat/Gilingan\.png$", r_shelf_grinder, (150, 190), {"part": "body"}),
        (r"^gfx/ScenePilihAlat/GilinganPegangan\.png$", r_shelf_grinder, (80, 110), {"part": "handle"}),
        (r"^gfx/ScenePilihAlat/Blender\.png$", r_shelf_blender, (120, 170), {"part": "body"}),
        (r"^gfx/ScenePilihAlat/BlenderTutup\.png$", r_shelf_blender, (104, 36), {"part": "lid"}),
        (r"^gfx/ScenePilihAlat/Chopper\.png$", r_shelf_chopper, (100, 130), {"part": "body"}),
        (r"^gfx/ScenePilihAlat/ChopperAtasan\.png$", r_shelf_chopper, (96, 90), {"part": "top"}),
        (r"^gfx/ScenePilihAlat/KulkasBelakang\.png$", r_chest, (300, 380), {"part": "back"}),
        (r"^gfx/ScenePilihAlat/KulkasDepan\.png$", r_chest, (290, 150), {"part": "front"}),
        (r"^gfx/ScenePilihAlat/Ice1\.png$", r_ice, (110, 86)),
    ]


def _grinder_size(m):
    return (380, 460) if m.group(1) == "1" else (220, 240)


def r_grinder_any(w, h, job):
    return r_grinder(w, h, job)


def r_mix_bowl(w, h, job, back_offset=(0, 0)):
    part = "back" if job.gdict["part"] == "Belakang" else "front"
    bowl = r_mixing_bowl(w, h, job, part)
    if part == "front":
        return bowl
    # The back picture sits higher (and to the right) in the station than
    # the front: its rim is drawn that much lower, so both halves meet.
    dx, dy = back_offset
    s, c = D.surface(w, h)
    c.set_source_surface(bowl, -dx, dy)
    c.paint()
    return s


def r_milk_ice(w, h, job):
    s, c = D.surface(w, h)
    from .food import frost_block
    frost_block(c, w, h, 11, alpha=0.5)
    return s


def r_tuang_glass(w, h, job):
    s, c = D.surface(w, h)
    jar = D.blob([(8, 8), (w - 8, 8), (w - 26, h - 40), (26, h - 40)], 0.2)
    glass(c, jar, hexc("#e6f6ff"), 0.22, lw=5)
    return s


def r_glass_level(w, h, job):
    k = int(job.groups[0])
    s, c = D.surface(w, h)
    frac = 1.0 - (k - 1) / 7.0 * 0.9
    level = h - frac * (h - 8)
    inside = D.blob([(0, 0), (w, 0), (w - 18, h), (18, h)], 0.15)

    def m(cc):
        cc.move_to(0, level)
        for x in range(0, w + 1, 8):
            cc.line_to(x, level + 5 * math.sin(x / 22.0))
        cc.line_to(w, h)
        cc.line_to(0, h)
        cc.close_path()
    D.clipped(c, inside, lambda cc: D.fill(cc, m, hexc("#fffdf6")))
    return s


def r_tuang_base(w, h, job):
    s, c = D.surface(w, h)
    base = D.blob([(30, 8), (w - 30, 8), (w - 8, h - 8), (8, h - 8)], 0.25)
    D.sticker(c, base, hexc("#ff6b5b"), 5, gloss_amt=0.35)
    D.sticker(c, D.circle(w / 2, h / 2 + 8, 16), hexc("#ffd23f"), 4)
    return s


# ------------------------------------------------------------------ tall screens
def tall_background(draw, pad=20):
    """A background 2 x `pad` rows taller than its drawing: the 640 x 1400
    picture in the middle and its edge rows carried on above and below, so
    that a 1422-unit screen (1080 x 2400) is covered too."""
    def r(w, h, job, **kw):
        sub = draw(w, h - 2 * pad, job, **kw)
        s, c = D.surface(w, h)
        p = cairo.SurfacePattern(sub)
        p.set_extend(cairo.EXTEND_PAD)
        m = cairo.Matrix()
        m.translate(0, -pad)
        p.set_matrix(m)
        c.set_source(p)
        c.paint()
        return s
    return r


bg_kitchen_tall = taller(bg_kitchen)


# ------------------------------------------------------------------ freezer station
# The station's fridge (318, 267), its door (320, 353) and the controller,
# which starts at (293, 569) and glides 300 to the right, in layer units.
# The fridge picture reaches from y -86 to 620: its body stands from y 40 to
# 612 (clear of the screen's bottom edge and of the bottom buttons when the
# frame is hardly raised), a control strip across the top (530 to 604)
# carries the controller's track, the open compartment (112 to 518) holds the
# food, a drawer closes the bottom. The door covers exactly the compartment.
FRIDGE_TOP, FRIDGE_BOTTOM, FRIDGE_COMPARTMENT = 620, 40, (112, 518)
THERMOSTAT_KNOB_OFFSET = -120  # the knob's centre, left of the sprite's


def r_station_fridge(w, h, job):
    s, c = D.surface(w, h)

    def rw(y):  # picture row of a layer height
        return FRIDGE_TOP - y
    body = D.rrect(8, rw(612), w - 16, 612 - FRIDGE_BOTTOM, 40)
    D.sticker(c, body, hexc("#7fd0ff"), 6, gloss_amt=0.2)
    # control strip with the controller's track (layer x 173 to 473 at y 569)
    D.sticker(c, D.rrect(26, rw(604), w - 52, 74, 22), hexc("#e8f7ff"), 4, gloss_amt=0.3)
    tx0, tx1, ty = 173 - 98 - 16, 473 - 98 + 16, rw(569)
    g = cairo.LinearGradient(tx0, 0, tx1, 0)
    g.add_color_stop_rgb(0, *hexc("#ffb347"))
    g.add_color_stop_rgb(1, *hexc("#3fa7f0"))
    track = D.rrect(tx0, ty - 9, tx1 - tx0, 18, 9)
    D.fill(c, track, g)
    D.stroke(c, track, OUTLINE, 3)
    # the compartment with two glass shelves
    lo, hi = FRIDGE_COMPARTMENT
    inside = D.rrect(34, rw(hi), w - 68, hi - lo, 26)
    g = cairo.LinearGradient(0, rw(hi), 0, rw(lo))
    g.add_color_stop_rgb(0, *hexc("#f4fbff"))
    g.add_color_stop_rgb(1, *hexc("#c6e9ff"))
    D.fill(c, inside, g)
    D.stroke(c, inside, OUTLINE, 5)
    for y in (190, 420):
        glass(c, D.rrect(38, rw(y), w - 76, 14, 6), hexc("#ffffff"), 0.7, lw=3)
    # the drawer below the compartment
    drawer = D.rrect(26, rw(102), w - 52, 54, 16)
    D.sticker(c, drawer, hexc("#9fdcff"), 4, gloss_amt=0.3)
    D.sticker(c, D.rrect(w / 2 - 50, rw(82), 100, 14, 7), hexc("#ffffff"), 3)
    return s


def r_station_fridge_door(w, h, job):
    """The door over the compartment; its picture reaches from y 73 to 633."""
    s, c = D.surface(w, h)
    top = 633
    lo, hi = FRIDGE_COMPARTMENT
    y0, y1 = top - (hi + 6), top - (lo - 6)
    door = D.rrect(8, y0, w - 16, y1 - y0, 30)
    D.sticker(c, door, hexc("#7fd0ff"), 6, gloss_amt=0.35)
    D.sticker(c, D.rrect(w - 70, y0 + (y1 - y0) * 0.3, 26, (y1 - y0) * 0.35, 13), hexc("#ffffff"), 5)
    D.fill(c, D.rrect(30, y0 + (y1 - y0) * 0.75, w - 60, 10, 5), (1, 1, 1), 0.5)
    return s


def r_station_thermostat(w, h, job):
    """The controller's knob, drawn left of the sprite's centre so that its
    300-unit glide runs along the fridge's track."""
    s, c = D.surface(w, h)
    from .food import snowflake
    x, y, r = w / 2 + THERMOSTAT_KNOB_OFFSET, h / 2, h / 2 - 4
    D.sticker(c, D.circle(x, y, r), hexc("#ffffff"), 5)
    D.sticker(c, D.circle(x, y, r - 12), hexc("#3fa7f0"), 4, gloss_amt=0.5)
    snowflake(c, x, y, h * 0.22)
    return s


def r_serving_fridge(w, h, job):
    """The freezer serving scene's fridge (319, 230): an open fridge in the
    right 300 units of its picture, wide enough for the frozen piece at x
    477, its feet 20 units above the layer's bottom."""
    s, c = D.surface(w, h)
    # the piece (239, 140 x 104) stands on the upper shelf
    sub = r_fridge_open(300, h - 20, job, shelves=(0.61, 0.84))
    c.set_source_surface(sub, w - 300, 0)
    c.paint()
    return s


# ------------------------------------------------------------------ chopper station
# The station's jar, in layer units: the back (314, 241) reaches from y 29
# to 453, the front (321, 337) from y 69 to 605. The glass runs from its
# floor at y 74 up to the lid (434 to 498); the green base stands below the
# floor (32 to 74), so the chopped food (resting at 183, its copy at 150)
# lies on the floor inside the glass.
CHOPPER_FLOOR, CHOPPER_LID = 74, (434, 498)


def r_station_chopper(w, h, job, part):
    s, c = D.surface(w, h)
    green = hexc("#4fc95a")
    if part == "back":
        top = 453

        def rw(y):
            return top - y
        jar = D.rrect(34, rw(440), w - 68, 440 - CHOPPER_FLOOR + 10, 46)
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgba(0, 0.85, 0.95, 1.0, 0.5)
        g.add_color_stop_rgba(1, 0.7, 0.88, 1.0, 0.65)
        D.fill(c, jar, g)
        base = D.rrect(14, rw(CHOPPER_FLOOR + 4), w - 28, CHOPPER_FLOOR + 4 - 30, 22)
        D.sticker(c, base, green, 6)
        D.fill(c, D.rrect(44, rw(CHOPPER_FLOOR - 6), w - 88, 10, 5), (1, 1, 1), 0.35)
    else:
        top = 605

        def rw(y):
            return top - y
        lo, hi = CHOPPER_LID
        glass_ = D.rrect(30, rw(lo + 2), w - 60, lo + 2 - CHOPPER_FLOOR, 40)
        g = cairo.LinearGradient(0, 0, w, 0)
        g.add_color_stop_rgba(0, 0.9, 0.97, 1.0, 0.35)
        g.add_color_stop_rgba(0.5, 0.9, 0.97, 1.0, 0.08)
        g.add_color_stop_rgba(1, 0.8, 0.92, 1.0, 0.3)
        D.fill(c, glass_, g)
        for x, ww in ((54, 16), (80, 7), (w - 74, 10)):
            D.fill(c, D.rrect(x, rw(lo - 28), ww, lo - 28 - CHOPPER_FLOOR - 40, ww / 2), (1, 1, 1), 0.55)
        D.stroke(c, glass_, hexc("#3a5a78"), 5)
        D.sticker(c, D.rrect(12, rw(hi), w - 24, hi - lo, 26), green, 6)
        D.sticker(c, D.rrect(w / 2 - 34, rw(hi + 8), 68, 30, 12), darker(green, 0.12), 5)
    return s


# ------------------------------------------------------------------ blender's milk bottle
# The bottle pours lying on its side, turned -90 degrees about (550, 800 + J):
# its picture's top points left, its right side points up. Drawn full size
# its base would stand off the screen's right edge and its side above a
# tablet's top, so the pictures (284 x 530, the level inside from (13, 13))
# draw it smaller, towards the neck end and the picture's left side: it lies
# from x 304 to 622, at most 140 units below its centre line and 30 above.
BOTTLE_SCALE, BOTTLE_AT = 0.6, (2, 19)  # of the full-size drawing, in picture pixels


def _shrunk(sub, w, h, scale, at):
    s, c = D.surface(w, h)
    c.translate(*at)
    c.scale(scale, scale)
    c.set_source_surface(sub, 0, 0)
    c.paint()
    return s


def r_pouring_bottle(w, h, job, part):
    return _shrunk(r_bottle(w, h, job, part), w, h, BOTTLE_SCALE, BOTTLE_AT)


def r_pouring_bottle_level(w, h, job, count=9):
    # the level picture's corner sits at (13, 27) of the bottle's, from its top-left
    x = BOTTLE_AT[0] + BOTTLE_SCALE * 13 - 13
    y = BOTTLE_AT[1] + BOTTLE_SCALE * 27 - 27
    return _shrunk(r_bottle_level(w, h, job, count), w, h, BOTTLE_SCALE, (x, y))
