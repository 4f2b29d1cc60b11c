"""Food pictures: nine ingredients in every state the kitchen can put them in.

Each ingredient has one base drawing (whole, raw) in a 220 x 160 design box.
The states are made from it:
  fried    golden-brown, crispy specks, oily shine
  boiled   paler, moist shine, a wisp of steam
  frozen   inside a frosty see-through ice block with snowflakes
  chopped  the drawing cut into chunks that lie slightly apart
  minced   a mound of small crumbs in the ingredient's colour
  grated   curly shreds
  blended  a smooth purée (a band that repeats every 400 pixels)
Numbers in file names follow the kitchen's rules (see paths.py):
  BahanMasak 1 raw, 2 fried, 3 chopped, 4 chopped and fried, 5 chopped then fried
  SceneTuangFreezer 1..5 the same five, frozen
  BahanTuang 1 prepared bits, 2 fried bits, 3..5 frosted bits (3 raw, 4 fried, 5 chopped-then-fried)
"""
import math
import random

import cairo

from . import draw as D
from .draw import hexc, mix, lighter, darker, OUTLINE
from .paths import STEMS

BOX_W, BOX_H = 220.0, 160.0

# main colour, meat colour (for crumbs, shreds, purée)
COL = {
    "Ikan": (hexc("#5cb8f5"), hexc("#ffd0b8")),
    "Cumi": (hexc("#ff9ec4"), hexc("#fff0f4")),
    "Udang": (hexc("#ff8a5c"), hexc("#ffb199")),
    "Tulang": (hexc("#fff1d6"), hexc("#f3dfba")),
    "Daging": (hexc("#e8493f"), hexc("#ef6f66")),
    "Sosis": (hexc("#d9573b"), hexc("#f08a6a")),
    "Roti": (hexc("#e0a050"), hexc("#fde6b8")),
    "Susu": (hexc("#ffffff"), hexc("#fffaf0")),
    "Biskuit": (hexc("#e8b35a"), hexc("#d9a04a")),
}
FRIED_C = hexc("#d88a2a")


def tint(col, state):
    if state == "fried":
        return mix(col, FRIED_C, 0.62)
    if state == "fried2":
        return mix(col, darker(FRIED_C, 0.1), 0.75)
    if state == "boiled":
        return mix(col, (1, 0.97, 0.93), 0.3)
    return col


# ------------------------------------------------------------------ bases
# every base draws the whole ingredient centred in the 220 x 160 box
def fish(c, cook, lw):
    body_c = tint(COL["Ikan"][0], cook)
    belly_c = tint(hexc("#e8f7ff"), cook)
    tail = D.blob([(40, 80), (8, 44), (20, 80), (8, 118)], 0.6)
    D.sticker(c, tail, darker(body_c, 0.05), lw)
    body = D.blob([(30, 80), (70, 38), (130, 30), (185, 55), (205, 82), (182, 110), (125, 128), (70, 120)], 1.0)

    def inner(cc):
        D.fill(cc, D.ellipse(125, 112, 80, 26), belly_c)
        for i, x in enumerate((95, 120, 145)):
            D.fill(cc, D.ellipse(x, 50, 7, 22, 0.2), darker(body_c, 0.18), 0.55)
    D.sticker(c, body, body_c, lw, inner=inner)
    fin = D.blob([(110, 34), (125, 10), (150, 30)], 0.7)
    D.sticker(c, fin, darker(body_c, 0.08), lw * 0.8, gloss_amt=0)
    # gill and eye
    c.new_path()
    c.arc(168, 80, 24, math.pi * 0.6, math.pi * 1.35)
    c.set_source_rgb(*darker(body_c, 0.4))
    c.set_line_width(lw * 0.7)
    c.stroke()
    D.eye(c, 182, 70, 10)


def squid(c, cook, lw):
    col = tint(COL["Cumi"][0], cook)
    for i in range(6):
        x = 60 + i * 20
        t = D.blob([(x - 7, 100), (x + 7, 100), (x + 10 + (i % 2) * 6, 140), (x + 2, 156), (x - 6, 138)], 0.8)
        D.sticker(c, t, darker(col, 0.05), lw * 0.85, gloss_amt=0.2)
    mantle = D.blob([(110, 6), (150, 40), (165, 80), (160, 108), (110, 118), (60, 108), (55, 80), (70, 40)], 1.0)

    def inner(cc):
        r = random.Random(7)
        for i in range(9):
            D.fill(cc, D.circle(r.uniform(70, 150), r.uniform(30, 100), r.uniform(4, 8)), darker(col, 0.15), 0.5)
    D.sticker(c, mantle, col, lw, inner=inner)
    fins = [D.blob([(70, 40), (40, 22), (62, 60)], 0.7), D.blob([(150, 40), (180, 22), (158, 60)], 0.7)]
    for f in fins:
        D.sticker(c, f, darker(col, 0.05), lw * 0.8, gloss_amt=0)
    D.eye(c, 92, 84, 9)
    D.eye(c, 128, 84, 9)


def shrimp(c, cook, lw):
    col = tint(COL["Udang"][0], cook)
    # curled body made of segments
    segs = []
    for i in range(6):
        a = math.pi * (1.05 - i * 0.17)
        r = 58
        cx, cy = 110 + r * math.cos(a), 92 - r * math.sin(a) * 0.85
        segs.append((cx, cy, 30 - i * 2.6))
    tail = D.blob([(segs[-1][0] + 4, segs[-1][1] + 8), (segs[-1][0] + 38, segs[-1][1] + 30),
                   (segs[-1][0] + 10, segs[-1][1] + 40), (segs[-1][0] - 16, segs[-1][1] + 34)], 0.8)
    D.sticker(c, tail, lighter(col, 0.1), lw)
    for i, (x, y, r) in enumerate(reversed(segs)):
        s = D.ellipse(x, y, r, r * 0.92)
        D.sticker(c, s, col if i % 2 else lighter(col, 0.08), lw, gloss_amt=0.35)
    hx, hy, hr = segs[0]
    head = D.ellipse(hx - 8, hy + 4, 34, 30)
    D.sticker(c, head, col, lw)
    for k in range(3):
        c.new_path()
        c.move_to(hx - 30, hy - 4 + k * 6)
        c.curve_to(hx - 60, hy - 30 + k * 10, hx - 80, hy - 20 + k * 14, hx - 95, hy - 40 + k * 20)
        c.set_source_rgb(*OUTLINE)
        c.set_line_width(lw * 0.6)
        c.stroke()
    D.eye(c, hx - 16, hy - 2, 8)


def bone_shape(cx, cy, L, t, ang=0.0):
    """Cartoon bone: a bar with two knobs at each end (one path, nonzero fill)."""
    def p(c):
        c.save()
        c.translate(cx, cy)
        c.rotate(ang)
        r = t * 0.62
        D.rrect(-L / 2, -t / 2, L, t, t * 0.3)(c)
        for sx in (-1, 1):
            for sy in (-1, 1):
                c.new_sub_path()
                c.arc(sx * (L / 2 + r * 0.25), sy * (t / 2 - r * 0.05), r, 0, 2 * math.pi)
        c.restore()
    return p


def bone(c, cook, lw):
    col = COL["Tulang"][0]
    D.sticker_union(c, bone_shape(110, 80, 110, 40, -0.18), col, lw, shade=0.22)


def steak(c, cook, lw):
    col = tint(COL["Daging"][0], cook)
    fat = tint(hexc("#fff2e6"), cook)
    outer = D.blob([(20, 80), (50, 30), (120, 18), (190, 40), (205, 95), (170, 135), (95, 142), (35, 122)], 1.0)
    D.sticker(c, outer, fat, lw, gloss_amt=0.2)
    meat = D.blob([(40, 80), (62, 44), (120, 34), (178, 52), (188, 94), (160, 122), (96, 128), (50, 112)], 1.0)

    def inner(cc):
        for (x, y, a) in ((90, 70, 0.4), (140, 95, -0.3), (125, 60, 0.9), (80, 100, -0.6)):
            cc.new_path()
            cc.move_to(x - 18 * math.cos(a), y - 18 * math.sin(a))
            cc.curve_to(x - 5, y - 10, x + 5, y + 10, x + 18 * math.cos(a), y + 18 * math.sin(a))
            cc.set_source_rgba(*fat, 0.85)
            cc.set_line_width(5)
            cc.stroke()
    D.shaded(c, meat, col)
    D.clipped(c, meat, inner)
    D.gloss(c, meat, 0.35)
    D.stroke(c, meat, darker(col, 0.45), lw * 0.6)
    D.stroke(c, outer, OUTLINE, lw)


def sausage(c, cook, lw):
    col = tint(COL["Sosis"][0], cook)
    for k, (cy, ang) in enumerate(((62, -0.12), (102, 0.1))):
        def p(cc, cy=cy, ang=ang):
            cc.save()
            cc.translate(110, cy)
            cc.rotate(ang)
            r = 24
            cc.new_sub_path()
            cc.arc(-62, 0, r, math.pi / 2, math.pi * 1.5)
            cc.arc(62, 0, r, -math.pi / 2, math.pi / 2)
            cc.close_path()
            cc.restore()
        D.sticker(c, p, col if k == 0 else darker(col, 0.05), lw)
        for s in (-1, 1):
            x = 110 + s * 90 * math.cos(ang)
            y = cy + s * 90 * math.sin(ang)
            D.fill(c, D.circle(x, y, 5), darker(col, 0.35))
        # little shine marks
        D.fill(c, D.ellipse(90, cy - 10, 20, 3, ang), (1, 1, 1), 0.6)


def bread(c, cook, lw):
    crust = tint(COL["Roti"][0], cook)
    crumb = tint(COL["Roti"][1], "fried" if cook == "fried" else cook) if cook == "fried" else COL["Roti"][1]
    if cook == "fried":
        crumb = mix(COL["Roti"][1], hexc("#f0b860"), 0.6)
    outer = D.blob([(40, 150), (32, 70), (45, 30), (85, 10), (135, 10), (175, 30), (188, 70), (180, 150)], 0.9)
    D.sticker(c, outer, crust, lw, gloss_amt=0.25)
    inner = D.blob([(52, 140), (46, 72), (58, 40), (90, 24), (130, 24), (162, 40), (174, 72), (168, 140)], 0.9)
    D.shaded(c, inner, crumb, shade=0.12)
    D.speckles(c, inner, darker(crumb, 0.2), 26, 1.5, 3.5, 11, 0.5)
    D.gloss(c, inner, 0.3)


def milk(c, cook, lw):
    bottle = D.blob([(80, 150), (74, 70), (92, 44), (94, 20), (126, 20), (128, 44), (146, 70), (140, 150)], 0.5)
    D.sticker(c, bottle, hexc("#fbfdff"), lw, shade=0.12)
    label = D.rrect(78, 88, 64, 40, 10)
    D.sticker(c, label, hexc("#5cb8f5"), lw * 0.6, gloss_amt=0.3)
    D.title_text(c, "MILK", 110, 108, 17, (1, 1, 1), lw=1.4, white_rim=False, shadow=False)
    cap = D.rrect(90, 4, 40, 20, 6)
    D.sticker(c, cap, hexc("#3f8ff0"), lw * 0.8)


def biscuit(c, cook, lw):
    col = tint(COL["Biskuit"][0], cook if cook != "boiled" else "raw")
    if cook == "boiled":
        col = mix(col, (1, 0.96, 0.9), 0.25)
    edge = [(110 + 72 * math.cos(a) * (1 + 0.04 * math.sin(a * 9)),
             80 + 68 * math.sin(a) * (1 + 0.04 * math.sin(a * 9))) for a in [i * math.pi / 12 for i in range(24)]]
    p = D.blob(edge, 0.9)
    D.sticker(c, p, col, lw)
    r = random.Random(3)
    for i in range(7):
        a = r.uniform(0, 6.28)
        d = r.uniform(10, 48)
        x, y = 110 + d * math.cos(a), 80 + d * math.sin(a)
        D.sticker(c, D.ellipse(x, y, 9, 7, a), hexc("#6b3a1e"), lw * 0.4, gloss_amt=0.4)


BASES = {"Ikan": fish, "Cumi": squid, "Udang": shrimp, "Tulang": bone, "Daging": steak,
         "Sosis": sausage, "Roti": bread, "Susu": milk, "Biskuit": biscuit}


# ------------------------------------------------------------------ states
def base_surface(stem, cook="raw", lw=4.5, scale=1.0):
    w, h = int(BOX_W * scale + 0.5), int(BOX_H * scale + 0.5)
    s, c = D.surface(w, h)
    c.scale(scale, scale)
    BASES[stem](c, "raw", lw)
    if cook in ("fried", "fried2"):
        D.recolor(s, "fried2" if cook == "fried2" else "fried")
        crisp(c, stem, s, scale)
    if cook == "boiled":
        D.recolor(s, "boiled")
        steam(c)
    return s


def crisp(c, stem, s, scale):
    """Crispy golden specks over the drawn food (only where it is painted)."""
    pat = cairo.SurfacePattern(s)
    r = random.Random(D.hash_key(stem) & 0xffff)
    tmp, tc = D.surface(int(BOX_W), int(BOX_H))
    for i in range(70):
        x, y = r.uniform(0, BOX_W), r.uniform(0, BOX_H)
        rr = r.uniform(1.5, 4.0)
        D.fill(tc, D.ellipse(x, y, rr, rr * 0.7, r.uniform(0, 3)),
               hexc("#a85a14") if i % 3 else hexc("#ffe08a"), 0.55)
    c.save()
    c.set_source_surface(tmp, 0, 0)
    c.set_operator(cairo.OPERATOR_ATOP)
    c.paint()
    c.restore()


def steam(c):
    for k, x in enumerate((80, 115, 150)):
        c.new_path()
        c.move_to(x, 40)
        c.curve_to(x - 12, 25, x + 12, 15, x, 0)
        c.set_source_rgba(1, 1, 1, 0.8)
        c.set_line_width(6)
        c.stroke()


def paste(c, src, x, y, sx=1.0, sy=None, rot=0.0, alpha=1.0):
    sy = sx if sy is None else sy
    c.save()
    c.translate(x, y)
    c.rotate(rot)
    c.scale(sx, sy)
    c.translate(-src.get_width() / 2, -src.get_height() / 2)
    c.set_source_surface(src, 0, 0)
    c.paint_with_alpha(alpha)
    c.restore()


def chunks(src, n, seed, spread=10, lw=3.5, face=None):
    """Cuts a drawing into n chunks that lie a little apart."""
    w, h = src.get_width(), src.get_height()
    pad = int(spread * 2 + 8)
    out, c = D.surface(w + 2 * pad, h + 2 * pad)
    c.translate(pad, pad)
    r = random.Random(seed)
    # cut lines: vertical-ish cuts make slices; a horizontal one for n >= 6
    cols = n if n <= 4 else (n + 1) // 2
    rows = 1 if n <= 4 else 2
    xs = [w * (i / cols) + (r.uniform(-0.08, 0.08) * w / cols if 0 < i < cols else 0) for i in range(cols + 1)]
    ys = [h * (j / rows) for j in range(rows + 1)]
    cells = []
    for i in range(cols):
        for j in range(rows):
            tilt = r.uniform(-0.12, 0.12) * h
            x0, x1 = xs[i], xs[i + 1]
            y0, y1 = ys[j], ys[j + 1]
            cells.append([(x0 - tilt * (i > 0), y0), (x1 - tilt * (i < cols - 1), y0),
                          (x1 + tilt * (i < cols - 1), y1), (x0 + tilt * (i > 0), y1)])
    cx, cy = w / 2, h / 2
    # alpha mask of the drawing, used to outline each chunk's own edge
    for cell in cells:
        mx = sum(p[0] for p in cell) / 4
        my = sum(p[1] for p in cell) / 4
        dx, dy = (mx - cx), (my - cy)
        d = math.hypot(dx, dy) or 1
        ox, oy = dx / d * spread, dy / d * spread * 0.7
        rot = r.uniform(-0.12, 0.12)
        piece, pc = D.surface(w, h)
        pc.save()
        D.poly(cell)(pc)
        pc.clip()
        pc.set_source_surface(src, 0, 0)
        pc.paint()
        pc.restore()
        # cut edge: dark line along the cut, only where the food is
        edge, ec = D.surface(w, h)
        if face is not None:
            ec.set_line_width(lw * 4.5)
            D.poly(cell)(ec)
            ec.set_source_rgb(*face)
            ec.stroke()
        ec.set_line_width(lw * 1.6)
        D.poly(cell)(ec)
        ec.set_source_rgb(*OUTLINE)
        ec.stroke()
        pc.save()
        pc.set_source_surface(edge, 0, 0)
        pc.set_operator(cairo.OPERATOR_ATOP)
        pc.paint()
        pc.restore()
        c.save()
        c.translate(mx + ox, my + oy)
        c.rotate(rot)
        c.translate(-mx, -my)
        c.set_source_surface(piece, 0, 0)
        c.paint()
        c.restore()
    return out


def content_box(src):
    """Bounding box of the painted pixels (x0, y0, x1, y1)."""
    import numpy as np
    src.flush()
    a = np.frombuffer(src.get_data(), dtype=np.uint8).reshape(src.get_height(), src.get_stride() // 4, 4)
    al = a[:, :src.get_width(), 3] > 8
    ys, xs = np.nonzero(al)
    if len(xs) == 0:
        return 0, 0, src.get_width(), src.get_height()
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def fit(src, w, h, margin=0.92, rot=0.0):
    """Scales a drawing (trimmed to what is painted) into a w x h picture, centred."""
    out, c = D.surface(w, h)
    x0, y0, x1, y1 = content_box(src)
    cw, ch = x1 - x0, y1 - y0
    if rot:
        cw, ch = abs(cw * math.cos(rot)) + abs(ch * math.sin(rot)), abs(cw * math.sin(rot)) + abs(ch * math.cos(rot))
    s = min(w * margin / cw, h * margin / ch)
    c.save()
    c.translate(w / 2, h / 2)
    c.rotate(rot)
    c.scale(s, s)
    c.translate(-(x0 + x1) / 2.0, -(y0 + y1) / 2.0)
    c.set_source_surface(src, 0, 0)
    c.paint()
    c.restore()
    return out


def frost_block(c, w, h, seed, block=True, alpha=0.5):
    """See-through ice block over the whole picture."""
    p = D.rrect(w * 0.04, h * 0.05, w * 0.92, h * 0.9, min(w, h) * 0.18)
    g = cairo.LinearGradient(0, 0, w, h)
    g.add_color_stop_rgba(0, 0.85, 0.97, 1.0, alpha)
    g.add_color_stop_rgba(0.5, 0.62, 0.88, 1.0, alpha * 0.75)
    g.add_color_stop_rgba(1, 0.45, 0.78, 0.98, alpha)
    D.fill(c, p, g)
    D.gloss(c, p, 0.6, where=0.22)
    # frost along the rim
    r = random.Random(seed)
    D.clipped(c, p, lambda cc: [D.fill(cc, D.circle(r.uniform(0, w), r.choice([r.uniform(0, h * 0.15), r.uniform(h * 0.85, h)]),
                                                    r.uniform(2, 5)), (1, 1, 1), 0.7) for _ in range(40)])
    D.stroke(c, p, hexc("#2a6f9e"), max(3, w * 0.02))
    D.stroke(c, D.rrect(w * 0.08, h * 0.09, w * 0.84, h * 0.82, min(w, h) * 0.14), (1, 1, 1), 2, 0.8)
    for i in range(3):
        snowflake(c, r.uniform(w * 0.15, w * 0.85), r.uniform(h * 0.15, h * 0.85), min(w, h) * 0.07)
    D.sparkle(c, w * 0.82, h * 0.2, min(w, h) * 0.1)


def snowflake(c, x, y, r):
    c.save()
    c.set_source_rgba(1, 1, 1, 0.95)
    c.set_line_width(max(1.5, r * 0.22))
    for k in range(3):
        a = k * math.pi / 3
        c.move_to(x - r * math.cos(a), y - r * math.sin(a))
        c.line_to(x + r * math.cos(a), y + r * math.sin(a))
    c.stroke()
    c.restore()


def crumbs(stem, cook, w, h, n, seed, rmin, rmax, mound=True, lw=2.5):
    """A mound (or a scatter) of small crumbs."""
    col = COL[stem][1] if stem not in ("Sosis", "Daging", "Roti", "Biskuit") else COL[stem][0]
    if stem == "Ikan":
        col = hexc("#f7c2a6")
    if stem == "Roti":
        col = hexc("#e9b46a")
    col = tint(col, cook)
    out, c = D.surface(w, h)
    r = random.Random(seed)
    pts = []
    for i in range(n):
        if mound:
            u = r.uniform(-1, 1)
            top = (1 - u * u) * 0.75
            x = w / 2 + u * w * 0.42
            y = h * 0.9 - r.uniform(0, top) * h * 0.85
        else:
            x, y = r.uniform(rmax, w - rmax), r.uniform(rmax, h - rmax)
        pts.append((y, x, r.uniform(rmin, rmax), r.uniform(-0.12, 0.12), r.random()))
    pts.sort(reverse=True)
    for y, x, rr, dc, rot in pts:
        cc = mix(col, (0, 0, 0), 0.1 + dc) if dc > 0 else mix(col, (1, 1, 1), -dc * 2)
        pts_ = [(x + rr * math.cos(a) * random.Random(int(x * y)).uniform(0.75, 1.1),
                 y + rr * 0.8 * math.sin(a)) for a in [k * math.pi / 3 + rot for k in range(6)]]
        p = D.blob(pts_, 0.9)
        D.sticker(c, p, cc, lw, gloss_amt=0.35)
    if cook in ("fried", "fried2"):
        for i in range(n // 2):
            D.fill(c, D.circle(r.uniform(0, w), r.uniform(h * 0.3, h), 1.6), hexc("#8a4a10"), 0.5)
    return out


def shred(stem, cook, w, h, seed, lw=2.5):
    """One curly grated shred."""
    col = crumbs_col(stem, cook)
    out, c = D.surface(w, h)
    r = random.Random(seed)
    c.new_path()
    x0, y0 = w * 0.12, h * r.uniform(0.3, 0.7)
    c.move_to(x0, y0)
    c.curve_to(w * 0.35, h * r.uniform(-0.1, 0.3), w * 0.6, h * r.uniform(0.7, 1.1), w * 0.88, h * r.uniform(0.3, 0.7))
    c.set_line_width(min(w, h) * 0.42 + lw * 2)
    c.set_source_rgb(*OUTLINE)
    c.stroke_preserve()
    c.set_line_width(min(w, h) * 0.42)
    c.set_source_rgb(*col)
    c.stroke_preserve()
    c.set_line_width(min(w, h) * 0.12)
    c.set_source_rgba(1, 1, 1, 0.5)
    c.stroke()
    return out


def crumbs_col(stem, cook):
    col = {"Ikan": hexc("#f7c2a6"), "Udang": hexc("#ff9c7a"), "Daging": hexc("#e25a4f"), "Sosis": hexc("#e07050"),
           "Cumi": hexc("#ffe0ea"), "Tulang": hexc("#f3e3c0"), "Roti": hexc("#eab66a"), "Susu": hexc("#ffffff"),
           "Biskuit": hexc("#d9a04a")}[stem]
    return tint(col, cook)


def puree_band(stem, fried, w, h, seed):
    """Blended food inside the blender jar: repeats every w pixels."""
    col = crumbs_col(stem, "fried" if fried else "raw")
    out, c = D.surface(w, h)
    top = 40

    def wave(cc, yoff, amp):
        cc.move_to(0, yoff)
        for i in range(0, w + 1, 8):
            cc.line_to(i, yoff + amp * math.sin(i / w * 2 * math.pi * 2))
        cc.line_to(w, h)
        cc.line_to(0, h)
        cc.close_path()
    p = lambda cc: wave(cc, top, 10)
    g = cairo.LinearGradient(0, top, 0, h)
    g.add_color_stop_rgb(0, *lighter(col, 0.25))
    g.add_color_stop_rgb(1, *darker(col, 0.15))
    D.fill(c, p, g)
    # swirls, periodic across the width
    for k in range(3):
        cx = (k + 0.5) * w / 3
        for j in range(2):
            cy = top + 70 + j * 100 + (k % 2) * 30
            c.new_path()
            c.arc(cx, cy, 26 - j * 4, 0.3, 4.4)
            c.set_source_rgba(*lighter(col, 0.45), 0.8)
            c.set_line_width(7)
            c.stroke()
    r = random.Random(seed)
    for i in range(18):
        x = r.uniform(10, w - 10)
        y = r.uniform(top + 30, h - 10)
        D.fill(c, D.circle(x, y, r.uniform(4, 9)), darker(col, 0.12), 0.6)
    c.new_path()
    c.move_to(0, top)
    for i in range(0, w + 1, 8):
        c.line_to(i, top + 10 * math.sin(i / w * 2 * math.pi * 2))
    c.set_source_rgba(1, 1, 1, 0.7)
    c.set_line_width(5)
    c.stroke()
    return out


# ------------------------------------------------------------------ recipes
def _cook_of(n):
    return {1: ("raw", False), 2: ("fried", False), 3: ("raw", True), 4: ("fried", True), 5: ("fried2", True)}[n]


def state_picture(stem, n, w, h, frozen=False, served=False):
    cook, chopped = _cook_of(n)
    if stem == "Susu":
        chopped = False
    seed = D.hash_key((stem, n)) & 0xffff
    if served:
        # prepared bits in a little heap (BahanTuang)
        out = heap(stem, "fried" if n in (2, 4, 5) else "raw", w, h, seed)
    else:
        if chopped and n == 5:
            src = chunks(base_surface(stem, "raw"), 4, seed, spread=16, face=crumbs_col(stem, "raw"))
            D.recolor(src, "fried2")
        elif chopped:
            src = chunks(base_surface(stem, cook), 4, seed, spread=16, face=crumbs_col(stem, "raw"))
        else:
            src = base_surface(stem, cook)
        out = fit(src, w, h, 0.8 if frozen else 0.96)
    if frozen:
        c = cairo.Context(out)
        frost_block(c, w, h, seed, alpha=0.45)
    return out


def refry(src):
    w, h = src.get_width(), src.get_height()
    out, c = D.surface(w, h)
    c.set_source_surface(src, 0, 0)
    c.paint()
    c.set_operator(cairo.OPERATOR_ATOP)
    c.set_source_rgba(*FRIED_C, 0.35)
    c.paint()
    return out


def heap(stem, cook, w, h, seed):
    """Prepared bits in a heap: rounded morsels in the ingredient's colours."""
    out, c = D.surface(w, h)
    r = random.Random(seed)
    flesh = crumbs_col(stem, "raw")
    skin = COL[stem][0]
    if cook in ("fried", "fried2"):
        flesh = mix(flesh, FRIED_C, 0.55)
        skin = mix(skin, darker(FRIED_C, 0.15), 0.65)
    spots = []
    for row_, n, x0, x1 in ((0, 6, 0.12, 0.88), (1, 5, 0.2, 0.8), (2, 3, 0.32, 0.68), (3, 1, 0.5, 0.5)):
        for i in range(n):
            u = (i + 0.5) / n
            x = w * (x0 + (x1 - x0) * u) + r.uniform(-5, 5)
            y = h * (0.78 - row_ * 0.2) + r.uniform(-4, 4)
            spots.append((x, y, r.uniform(0.85, 1.15)))
    for k, (x, y, sc) in enumerate(spots):
        rr = min(w, h) * 0.16 * sc
        pts = [(x + rr * math.cos(a) * r.uniform(0.8, 1.15), y + rr * 0.8 * math.sin(a) * r.uniform(0.8, 1.1))
               for a in [j * math.pi / 3 + r.uniform(0, 1) for j in range(6)]]
        col = skin if k % 3 == 0 and stem not in ("Tulang", "Biskuit", "Roti") else flesh
        D.sticker(c, D.blob(pts, 0.9), col, 3.5, gloss_amt=0.45)
    if cook in ("fried", "fried2"):
        for i in range(30):
            D.fill(c, D.circle(r.uniform(0, w), r.uniform(h * 0.2, h), 1.8), hexc("#8a4a10"), 0.55)
    return out


# ---------- one function per picture family; (w, h, job) as every recipe
def bahan_masak(w, h, job):
    stem, n = job.groups
    return state_picture(stem, int(n), w, h)


def tuang_freezer(w, h, job):
    stem, n = job.groups
    return state_picture(stem, int(n), w, h, frozen=True)


def bahan_tuang(w, h, job):
    stem, n = job.groups
    n = int(n)
    out = state_picture(stem, n, w, h, served=True)
    if n >= 3:
        frost_block(cairo.Context(out), w, h, n, alpha=0.35)
    return out


def tuang_wajan(w, h, job):
    stem, n = job.groups
    # always fried here: 1 whole, 2 chopped
    return state_picture(stem, 2 if n == "1" else 4, w, h)


def tuang_panci(w, h, job):
    stem, n = job.groups
    src = base_surface(stem, "boiled")
    if n == "2":
        src = chunks(src, 4, 5, spread=16, face=crumbs_col(stem, "boiled"))
    return fit(src, w, h, 0.96)


def blender_food(w, h, job):
    stem, n = job.groups
    n = int(n)
    if n <= 2:
        return state_picture(stem, n, w, h)
    return puree_band(stem, n == 4, w, h, D.hash_key(stem) & 0xff)


def effect_bubble(w, h, job):
    """Coloured bubbles rising in the blender: 1-4 are different sizes and
    groupings so the random pick looks lively."""
    color, ab, k = job.groups
    col = {"Biru": hexc("#7fd0ff"), "Merah": hexc("#ff7a7a"), "Coklat": hexc("#c98a4a")}[color]
    if ab == "B":
        col = mix(col, FRIED_C, 0.35)
    out, c = D.surface(w, h)
    k = int(k)
    groups = {1: [(0.5, 0.5, 0.47)], 2: [(0.5, 0.55, 0.32)], 3: [(0.38, 0.6, 0.3), (0.68, 0.32, 0.2)],
              4: [(0.32, 0.38, 0.22), (0.66, 0.6, 0.26), (0.3, 0.76, 0.14)]}[k]
    for gx, gy, gr in groups:
        x, y, r = w * gx, h * gy, w * gr
        p = D.circle(x, y, r)
        g = cairo.RadialGradient(x - r * 0.2, y - r * 0.3, 1, x, y, r)
        g.add_color_stop_rgba(0, *lighter(col, 0.6), 0.5)
        g.add_color_stop_rgba(0.8, *col, 0.55)
        g.add_color_stop_rgba(1, *darker(col, 0.2), 0.9)
        D.fill(c, p, g)
        D.stroke(c, p, darker(col, 0.45), 2.2)
        D.spot(c, x - r * 0.3, y - r * 0.35, r * 0.24, 0.9)
    return out


def chopper_stage(w, h, job):
    stem, f, letter = job.groups
    cook = "fried" if f == "2" else "raw"
    seed = D.hash_key((stem, f, letter)) & 0xffff
    if letter == "E":
        return crumbs(stem, cook, w, h, 42, seed, 9, 15)
    n = {"A": 2, "B": 4, "C": 8}[letter]
    src = chunks(base_surface(stem, cook), n, seed, spread=6 + n, face=crumbs_col(stem, "raw"))
    return fit(src, w, h, 0.96)


def freezer_ice(w, h, job):
    stem, n = job.groups
    out, c = D.surface(w, h)
    frost_block(c, w, h, D.hash_key((stem, n)) & 0xff, alpha=0.42)
    if n == "2":
        for x in (0.3, 0.7):
            c.new_path()
            c.move_to(w * x, h * 0.1)
            c.line_to(w * x + 8, h * 0.9)
            c.set_source_rgba(1, 1, 1, 0.55)
            c.set_line_width(3)
            c.stroke()
    return out


def gilingan_food(w, h, job):
    stem, n = job.groups
    n = int(n)
    if n <= 2:
        return gilingan_bit(stem, n, w, h)
    # the ingredient standing in the hopper (3 raw, 4 fried, 5 chopped then fried)
    cook = {3: "raw", 4: "fried", 5: "fried2"}[n]
    src = base_surface(stem, cook)
    return fit(src, w, h, 0.98, rot=-math.pi / 2 if stem in ("Ikan", "Udang", "Sosis", "Daging") else 0)


# The grinder's falling bit: a clump of crumbs at the bottom of a tall
# picture, under a faint band (alpha just over the scene's stencil threshold
# of 0.05) that makes the picture, used as the bit's window, tall enough for
# the bit to be seen falling from the grinder's plate into the bowl.
BIT_CLUMP_H = 34
BIT_BAND_TOP = 60
BIT_BAND_ALPHA = 15 / 255.0


def gilingan_bit(stem, n, w, h):
    out, c = D.surface(w, h)
    c.rectangle(0, BIT_BAND_TOP, w, h - BIT_BAND_TOP)
    c.set_source_rgba(1, 1, 1, BIT_BAND_ALPHA)
    c.fill()
    cook = "fried" if n == 2 else "raw"
    clump = crumbs(stem, cook, w, BIT_CLUMP_H, 3, D.hash_key((stem, n)) & 0xff, 10, 13, lw=2)
    c.set_source_surface(clump, 0, h - BIT_CLUMP_H)
    c.paint()
    return out


def parut_shred(w, h, job):
    stem, k = job.groups
    k = int(k)
    return shred(stem, "fried" if k >= 3 else "raw", w, h, k * 7 + len(stem))


S = r"(Ikan|Cumi|Udang|Tulang|Daging|Sosis|Roti|Susu|Biskuit)"
S_NO_MILK = r"(Ikan|Cumi|Udang|Tulang|Daging|Sosis|Roti|Biskuit)"


def rules():
    return [
        (r"^gfx/BahanMasak/%s(\d)\.png$" % S, bahan_masak, (250, 182)),
        (r"^gfx/SceneTuangFreezer/%s(\d)\.png$" % S, tuang_freezer, (140, 104)),
        (r"^gfx/BahanTuang/%s(\d)\.png$" % S, bahan_tuang, (170, 112)),
        (r"^gfx/SceneTuangWajan/%s(\d)\.png$" % S, tuang_wajan, (170, 124)),
        (r"^gfx/SceneTuangPanci/%s(\d)\.png$" % S, tuang_panci, (160, 116)),
        # (milk never drops into the blender as a food: SceneMasakBlender/Susu1.png is the jar's stencil)
        (r"^gfx/SceneMasakBlender/%s([12])\.png$" % S_NO_MILK, blender_food, (190, 138)),
        (r"^gfx/SceneMasakBlender/%s([34])\.png$" % S_NO_MILK, blender_food, (400, 300)),
        (r"^gfx/SceneMasakBlender/Efek(Biru|Merah|Coklat)([AB])(\d)\.png$", effect_bubble, (54, 54)),
        (r"^gfx/SceneMasakChopper/%s(\d)([ABCE])\.png$" % S, chopper_stage, (200, 146)),
        (r"^gfx/SceneMasakFreezer/%sEs(\d)\.png$" % S, freezer_ice, (236, 176)),
        (r"^gfx/SceneMasakGilingan/%s([12])\.png$" % S, gilingan_food, (44, 140)),
        (r"^gfx/SceneMasakGilingan/%s([345])\.png$" % S, gilingan_food, (150, 170)),
        (r"^gfx/SceneMasakParut/%sParut(\d)\.png$" % S, parut_shred, (52, 26)),
        (r"^gfx/SceneTuangBlender/%sHasilMasak(\d)([ABC])\.png$" % S, puree_slab, (44, 100)),
        (r"^gfx/SceneTuangBlender/%sHasilMasak(\d)\.png$" % S, puree_in_bowl, (170, 112)),
    ]


# ------------------------------------------------------------------ blender serving
# The serving glass (485, 311) holds ten pieces at x 400 + 20 i, y 290; its
# walls stand at about x 385 and 585 there and the base covers it up to y
# 246. Each piece is a slab of the purée the station blended, inked from 16
# units left of its centre to 6 right of it and from y 242 to its wavy top
# near 330: side by side the ten fill the glass's lower part, and tipped out
# one after the other they pour as dollops.
def puree_slab(w, h, job):
    stem, f, suf = job.groups
    col = crumbs_col(stem, "fried" if f == "2" else "raw")
    out, c = D.surface(w, h)
    x0, x1 = w / 2 - 16, w / 2 + 6
    top = h / 2 - {"A": 40, "B": 44, "C": 36}[suf]  # y 330, 334, 326 at the piece's 290
    bottom = h / 2 + 48
    c.move_to(x0, top + 3)
    c.curve_to(x0 + 6, top - 3, x1 - 6, top - 3, x1, top + 3)
    c.line_to(x1, bottom)
    c.line_to(x0, bottom)
    c.close_path()
    g = cairo.LinearGradient(0, top, 0, bottom)
    g.add_color_stop_rgb(0, *lighter(col, 0.25))
    g.add_color_stop_rgb(1, *darker(col, 0.15))
    c.set_source(g)
    c.fill()
    # the surface line, and a swirl of the blending
    c.move_to(x0, top + 3)
    c.curve_to(x0 + 6, top - 3, x1 - 6, top - 3, x1, top + 3)
    c.set_source_rgb(*darker(col, 0.35))
    c.set_line_width(3)
    c.stroke()
    c.new_path()
    c.arc((x0 + x1) / 2, top + 26 + {"A": 0, "B": 14, "C": 30}[suf], 5, 0.3, 4.4)
    c.set_source_rgba(*lighter(col, 0.45), 0.8)
    c.set_line_width(3)
    c.stroke()
    return out


def puree_in_bowl(w, h, job):
    """The poured purée in the pet's bowl (160, 200): a smooth mound filling
    the bowl's opening (about y 180 to 216, 180 wide)."""
    stem, f = job.groups
    col = crumbs_col(stem, "fried" if f == "2" else "raw")
    out, c = D.surface(w, h)
    cx, cy = w / 2, 58  # y 198
    D.sticker(c, D.ellipse(cx, cy, w / 2 - 6, 24), col, 4, gloss_amt=0.3, shade=0.15)

    def dome(cc):
        cc.save()
        cc.translate(cx, cy - 10)
        cc.scale(46, 18)
        cc.arc(0, 0, 1, math.pi, 2 * math.pi)
        cc.restore()
    D.fill(c, dome, lighter(col, 0.15))
    D.stroke(c, dome, darker(col, 0.3), 3)
    c.new_path()
    c.arc(cx + 20, cy - 4, 10, 0.3, 4.4)
    c.set_source_rgba(*lighter(col, 0.45), 0.85)
    c.set_line_width(3)
    c.stroke()
    return out
