"""Drawing kit shared by every picture: the game's glossy sticker look.

Every shape is given as a path-building function so that it can be filled
with a soft gradient, glossed, clipped to and outlined with the same dark
rounded line.  Text is drawn from the game's own font file (glyph outlines
read with fontTools), so titles and prices use exactly the letters the
labels in the game use.
"""
import math
import os
import random

import cairo

OUTLINE = (0.23, 0.13, 0.08)        # the dark brown line around everything
WHITE = (1, 1, 1)


def hexc(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.3):
    return mix(c, (0, 0, 0), t)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    c = cairo.Context(s)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, c


def rng(*key):
    return random.Random(hash_key(key))


def hash_key(key):
    import hashlib
    return int(hashlib.sha1(repr(key).encode()).hexdigest()[:12], 16)


# ------------------------------------------------------------------ paths
def rrect(x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)

    def p(c):
        c.new_sub_path()
        c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
        c.close_path()
    return p


def ellipse(cx, cy, rx, ry, rot=0.0):
    def p(c):
        c.save()
        c.translate(cx, cy)
        c.rotate(rot)
        c.scale(max(rx, 0.01), max(ry, 0.01))
        c.new_sub_path()
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()
        c.close_path()
    return p


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def poly(points):
    def p(c):
        c.move_to(*points[0])
        for q in points[1:]:
            c.line_to(*q)
        c.close_path()
    return p


def blob(points, tension=1.0, closed=True):
    """Smooth closed curve through the points (Catmull-Rom as beziers)."""
    pts = list(points)
    n = len(pts)

    def p(c):
        c.move_to(*pts[0])
        rng_ = range(n) if closed else range(n - 1)
        for i in rng_:
            p0 = pts[(i - 1) % n] if closed or i > 0 else pts[i]
            p1 = pts[i]
            p2 = pts[(i + 1) % n]
            p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[(i + 1) % n]
            t = tension / 6.0
            c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
            c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
            c.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
        if closed:
            c.close_path()
    return p


def union(*paths):
    def p(c):
        for q in paths:
            q(c)
    return p


def star(cx, cy, r1, r2, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def soft_star(cx, cy, r1, r2, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return blob(pts, tension=0.6)


def heart(cx, cy, s):
    def p(c):
        c.move_to(cx, cy + s * 0.9)
        c.curve_to(cx - s * 1.4, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35)
        c.curve_to(cx + s * 0.9, cy - s * 1.0, cx + s * 1.4, cy + s * 0.1, cx, cy + s * 0.9)
        c.close_path()
    return p


# ------------------------------------------------------------------ paint
def bbox_of(c, path):
    c.new_path()
    path(c)
    x1, y1, x2, y2 = c.fill_extents()
    c.new_path()
    return x1, y1, x2, y2


def vgrad(y1, y2, top, bottom, x=0):
    g = cairo.LinearGradient(x, y1, x, y2)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    return g


def fill(c, path, color, alpha=1.0):
    c.new_path()
    path(c)
    if isinstance(color, cairo.Pattern):
        c.set_source(color)
    else:
        c.set_source_rgba(*color, alpha)
    c.fill()


def stroke(c, path, color=OUTLINE, lw=4.0, alpha=1.0):
    c.new_path()
    path(c)
    c.set_source_rgba(*color, alpha)
    c.set_line_width(lw)
    c.stroke()


def shaded(c, path, color, shade=0.28, light=0.25, direction="v"):
    """Fill with a soft top-lit gradient of the colour."""
    x1, y1, x2, y2 = bbox_of(c, path)
    if direction == "v":
        g = cairo.LinearGradient(0, y1, 0, y2)
    else:
        g = cairo.RadialGradient(x1 + (x2 - x1) * 0.35, y1 + (y2 - y1) * 0.3, 1,
                                 (x1 + x2) / 2, (y1 + y2) / 2, max(x2 - x1, y2 - y1) * 0.75)
    g.add_color_stop_rgb(0, *lighter(color, light))
    g.add_color_stop_rgb(0.55, *color)
    g.add_color_stop_rgb(1, *darker(color, shade))
    fill(c, path, g)


def gloss(c, path, strength=0.55, where=0.3, size=0.8):
    """White shine in the upper part of the shape."""
    x1, y1, x2, y2 = bbox_of(c, path)
    w, h = x2 - x1, y2 - y1
    c.save()
    c.new_path()
    path(c)
    c.clip()
    cx, cy = x1 + w * 0.42, y1 + h * where
    rx, ry = w * 0.42 * size, h * 0.22 * size
    g = cairo.LinearGradient(0, cy - ry, 0, cy + ry)
    g.add_color_stop_rgba(0, 1, 1, 1, strength)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    fill(c, ellipse(cx, cy, rx, ry), g)
    c.restore()


def spot(c, x, y, r, alpha=0.85):
    """A little round highlight dot."""
    fill(c, circle(x, y, r), WHITE, alpha)


def sticker(c, path, color, lw=4.0, outline=OUTLINE, gloss_amt=0.45, shade=0.28, light=0.28,
            direction="v", inner=None):
    """The house style: shaded fill, shine, dark rounded outline."""
    shaded(c, path, color, shade=shade, light=light, direction=direction)
    if inner:
        c.save()
        c.new_path()
        path(c)
        c.clip()
        inner(c)
        c.restore()
    if gloss_amt:
        gloss(c, path, gloss_amt)
    if lw:
        stroke(c, path, outline, lw)


def shadow_under(c, cx, cy, rx, ry, alpha=0.25):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, 1)
    c.save()
    c.translate(cx, cy)
    c.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0.1, 0.05, 0.02, alpha)
    g.add_color_stop_rgba(1, 0.1, 0.05, 0.02, 0)
    c.set_source(g)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.fill()
    c.restore()


def clipped(c, path, fn):
    c.save()
    c.new_path()
    path(c)
    c.clip()
    fn(c)
    c.restore()


def eye(c, x, y, r, look=(0.15, 0.1), lid=None, color=(0.12, 0.08, 0.06)):
    """Big shiny cartoon eye: dark ball, two white sparkles."""
    e = ellipse(x, y, r * 0.85, r)
    fill(c, e, WHITE)
    stroke(c, e, OUTLINE, max(1.5, r * 0.12))
    px, py = x + look[0] * r, y + look[1] * r
    iris = ellipse(px, py, r * 0.62, r * 0.72)
    g = cairo.RadialGradient(px, py + r * 0.3, 0, px, py, r * 0.8)
    g.add_color_stop_rgb(0, *lighter(color, 0.35))
    g.add_color_stop_rgb(1, *color)
    clipped(c, e, lambda cc: fill(cc, iris, g))
    spot(c, px - r * 0.22, py - r * 0.3, r * 0.24, 0.95)
    spot(c, px + r * 0.22, py + r * 0.25, r * 0.11, 0.85)


def happy_eye(c, x, y, r, lw=None):
    """Closed smiling eye (an upward arc)."""
    c.new_path()
    c.arc(x, y + r * 0.35, r * 0.7, math.pi * 1.15, math.pi * 1.85)
    c.set_source_rgb(*OUTLINE)
    c.set_line_width(lw or max(2, r * 0.28))
    c.stroke()


def smile(c, x, y, w, lw=3, open_mouth=False):
    if open_mouth:
        p = lambda cc: (cc.move_to(x - w, y), cc.curve_to(x - w * 0.6, y + w * 1.3, x + w * 0.6, y + w * 1.3, x + w, y),
                        cc.close_path())
        fill(c, p, (0.55, 0.12, 0.12))
        clipped(c, p, lambda cc: fill(cc, ellipse(x, y + w * 0.9, w * 0.55, w * 0.4), hexc("#ff7b8a")))
        stroke(c, p, OUTLINE, lw)
    else:
        c.new_path()
        c.move_to(x - w, y)
        c.curve_to(x - w * 0.5, y + w * 0.7, x + w * 0.5, y + w * 0.7, x + w, y)
        c.set_source_rgb(*OUTLINE)
        c.set_line_width(lw)
        c.stroke()


def blush(c, x, y, r, alpha=0.45):
    fill(c, ellipse(x, y, r, r * 0.6), hexc("#ff7f9a"), alpha)


def sparkle(c, x, y, r, color=WHITE, alpha=1.0):
    p = soft_star(x, y, r, r * 0.28, 4, 0)
    fill(c, p, color, alpha)


def speckles(c, path, color, n, rmin, rmax, seed, alpha=0.6):
    x1, y1, x2, y2 = bbox_of(c, path)
    r = random.Random(seed)

    def f(cc):
        for _ in range(n):
            x = r.uniform(x1, x2)
            y = r.uniform(y1, y2)
            rr = r.uniform(rmin, rmax)
            fill(cc, ellipse(x, y, rr, rr * r.uniform(0.6, 1.0), r.uniform(0, 3)), color, alpha)
    clipped(c, path, f)


def to_png(s, path):
    s.write_to_png(path)


# ------------------------------------------------------------------ text
_FONTS = {}
FONT_DIR = None          # set by the generator to the built fonts folder


def font(name="KGRedHands"):
    if name not in _FONTS:
        from fontTools.ttLib import TTFont
        path = os.path.join(FONT_DIR, name + ".ttf")
        f = TTFont(path)
        _FONTS[name] = (f, f.getGlyphSet(), f.getBestCmap(), f["head"].unitsPerEm, f["hhea"])
    return _FONTS[name]


class _ContourPen:
    """Collects a glyph's outline as closed contours in picture coordinates,
    each a list of cairo path steps."""

    def __init__(self, gs, x, y, s):
        self.gs, self.x, self.y, self.s = gs, x, y, s
        self.cur = None
        self.contours = []
        self._steps = []

    def _p(self, pt):
        return (self.x + pt[0] * self.s, self.y - pt[1] * self.s)

    def moveTo(self, pt):
        self._steps = [("move", [self._p(pt)])]
        self.cur = pt

    def lineTo(self, pt):
        self._steps.append(("line", [self._p(pt)]))
        self.cur = pt

    def curveTo(self, *pts):
        # cubic segments (possibly several in a row)
        while len(pts) >= 3:
            a, b, d = pts[:3]
            self._steps.append(("curve", [self._p(a), self._p(b), self._p(d)]))
            self.cur = d
            pts = pts[3:]

    def qCurveTo(self, *pts):
        from fontTools.pens.basePen import decomposeQuadraticSegment
        if pts[-1] is None:
            pts = pts[:-1]
        for a, b in decomposeQuadraticSegment(pts):
            p0 = self.cur
            c1 = (p0[0] + 2.0 / 3 * (a[0] - p0[0]), p0[1] + 2.0 / 3 * (a[1] - p0[1]))
            c2 = (b[0] + 2.0 / 3 * (a[0] - b[0]), b[1] + 2.0 / 3 * (a[1] - b[1]))
            self._steps.append(("curve", [self._p(c1), self._p(c2), self._p(b)]))
            self.cur = b

    def closePath(self):
        if self._steps:
            self.contours.append(self._steps)
        self._steps = []

    def endPath(self):
        self.closePath()

    def addComponent(self, name, t):
        from fontTools.pens.transformPen import TransformPen
        self.gs[name].draw(TransformPen(self, t))


def _signed_area(steps):
    pts = [q for _, qs in steps for q in qs]
    return sum(pts[i - 1][0] * pts[i][1] - pts[i][0] * pts[i - 1][1] for i in range(len(pts))) / 2.0


def _glyph_contours(gs, glyph, x, y, s):
    """The glyph's contours as (steps, is_hole): a hole (the counter of o, a,
    d, p ...) turns the other way round from the glyph's biggest contour."""
    pen = _ContourPen(gs, x, y, s)
    gs[glyph].draw(pen)
    pen.closePath()
    if not pen.contours:
        return []
    areas = [_signed_area(k) for k in pen.contours]
    outer_sign = math.copysign(1, max(areas, key=abs))
    return [(k, math.copysign(1, a) != outer_sign) for k, a in zip(pen.contours, areas)]


def _replay(c, contours):
    for steps in contours:
        for op, qs in steps:
            if op == "move":
                c.move_to(*qs[0])
            elif op == "line":
                c.line_to(*qs[0])
            else:
                c.curve_to(*qs[0], *qs[1], *qs[2])
        c.close_path()


def text_width(text, size, name="KGRedHands", spacing=0.0):
    f, gs, cmap, upm, hhea = font(name)
    s = size / upm
    w = 0
    for ch in text:
        g = cmap.get(ord(ch)) or cmap.get(ord("?"))
        w += gs[g].width * s + spacing
    return w - spacing if text else 0


def text_path(text, x, y, size, name="KGRedHands", align="center", spacing=0.0, valign="middle", part="all"):
    """Path of the text; (x, y) is the anchor (centre by default, middle of cap
    height).  part "holes" gives only the letters' counters."""
    f, gs, cmap, upm, hhea = font(name)
    s = size / upm
    w = text_width(text, size, name, spacing)
    if align == "center":
        x0 = x - w / 2
    elif align == "right":
        x0 = x - w
    else:
        x0 = x
    cap = getattr(f["OS/2"], "sCapHeight", 0) or upm * 0.7
    if valign == "middle":
        base = y + cap * s / 2
    else:
        base = y
    contours = []
    xx = x0
    for ch in text:
        g = cmap.get(ord(ch)) or cmap.get(ord("?"))
        contours += [k for k, hole in _glyph_contours(gs, g, xx, base, s) if part == "all" or hole]
        xx += gs[g].width * s + spacing

    def p(c):
        _replay(c, contours)
    return p


def fit_size(text, max_w, size, name="KGRedHands", spacing=0.0):
    w = text_width(text, size, name, spacing)
    if w > max_w:
        size = size * max_w / w
    return size


def title_text(c, text, x, y, size, color, outline=OUTLINE, lw=None, name="KGRedHands", max_w=None,
               white_rim=True, spacing=0.0, shadow=True):
    """Sticker lettering: white rim, dark outline, gradient fill, shine.  The
    letters' counters (o, a, d, p ...) stay open: the fat rim strokes would
    fill them, so they are cut out again, a little wider than the font draws
    them, with a thin outline round each."""
    if max_w:
        size = fit_size(text, max_w, size, name, spacing)
    lw = lw or max(3.0, size * 0.12)
    p = text_path(text, x, y, size, name, spacing=spacing)
    holes = text_path(text, x, y, size, name, spacing=spacing, part="holes")
    x1, y1, x2, y2 = bbox_of(c, p)
    widen = size * 0.025
    ring = max(1.2, lw * 0.4)
    c.push_group()
    if shadow:
        c.save()
        c.translate(0, size * 0.07)
        stroke(c, p, (0, 0, 0), lw * 2.2 + (lw * 1.4 if white_rim else 0), 0.25)
        c.restore()
    if white_rim:
        stroke(c, p, WHITE, lw * 2.2 + lw * 1.2)
    stroke(c, p, outline, lw * 2.2)
    g = cairo.LinearGradient(0, y1, 0, y2)
    g.add_color_stop_rgb(0, *lighter(color, 0.45))
    g.add_color_stop_rgb(0.5, *color)
    g.add_color_stop_rgb(1, *darker(color, 0.25))
    fill(c, p, g)
    # shine on the upper half of the letters
    c.save()
    c.new_path()
    p(c)
    c.clip()
    g2 = cairo.LinearGradient(0, y1, 0, (y1 + y2) / 2)
    g2.add_color_stop_rgba(0, 1, 1, 1, 0.55)
    g2.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    c.rectangle(x1 - 5, y1 - 5, x2 - x1 + 10, (y2 - y1) / 2 + 5)
    c.set_source(g2)
    c.fill()
    c.restore()
    # open the counters: outline ring, then cut the hole
    stroke(c, holes, outline, 2 * (widen + ring))
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    fill(c, holes, (0, 0, 0))
    stroke(c, holes, (0, 0, 0), 2 * widen)
    c.restore()
    c.pop_group_to_source()
    c.paint()
    return size


def plain_text(c, text, x, y, size, color, name="KGRedHands", align="center", max_w=None):
    if max_w:
        size = fit_size(text, max_w, size, name)
    fill(c, text_path(text, x, y, size, name, align=align), color)
    return size


def sticker_union(c, path, color, lw=4.0, outline=OUTLINE, gloss_amt=0.45, shade=0.28, light=0.28):
    """Like sticker(), for a path made of overlapping parts: the outline is a
    fat stroke laid under the fill, so inner seams do not show."""
    c.save()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    stroke(c, path, outline, lw * 2)
    shaded(c, path, color, shade=shade, light=light)
    if gloss_amt:
        gloss(c, path, gloss_amt)
    c.restore()


_RAMPS = {
    # luminance -> colour stops
    "fried": [(0.0, (0.23, 0.13, 0.08)), (0.22, (0.36, 0.18, 0.06)), (0.45, (0.76, 0.42, 0.10)),
              (0.7, (0.95, 0.68, 0.24)), (0.88, (1.0, 0.84, 0.45)), (1.0, (1.0, 0.95, 0.72))],
    "fried2": [(0.0, (0.23, 0.13, 0.08)), (0.22, (0.32, 0.15, 0.05)), (0.45, (0.66, 0.33, 0.08)),
               (0.7, (0.88, 0.56, 0.17)), (0.88, (0.98, 0.76, 0.36)), (1.0, (1.0, 0.9, 0.62))],
}


def recolor(surf, mode, amount=0.88):
    """Recolours a drawn picture in place: golden fried, pale boiled, icy."""
    import numpy as np
    surf.flush()
    w, h, st = surf.get_width(), surf.get_height(), surf.get_stride()
    buf = surf.get_data()
    a = np.ndarray((h, st // 4, 4), dtype=np.uint8, buffer=buf)[:, :w, :]
    f = a.astype(np.float32) / 255.0
    al = f[:, :, 3:4]
    safe = np.where(al > 0, al, 1.0)
    rgb = f[:, :, 2::-1] / safe            # r, g, b un-premultiplied
    L = (0.3 * rgb[:, :, 0] + 0.59 * rgb[:, :, 1] + 0.11 * rgb[:, :, 2])
    if mode in _RAMPS:
        stops = _RAMPS[mode]
        xs = [s[0] for s in stops]
        new = np.dstack([np.interp(L, xs, [s[1][i] for s in stops]) for i in range(3)])
        dark = (L < 0.2)[:, :, None]
        out = np.where(dark, rgb, rgb * (1 - amount) + new * amount)
    elif mode == "boiled":
        grey = L[:, :, None]
        out = rgb * 0.62 + grey * 0.18 + 0.2
        out = np.where((L < 0.2)[:, :, None], rgb, out)
    elif mode == "icy":
        out = rgb * 0.6 + np.array([0.62, 0.86, 1.0]) * 0.4
    else:
        return
    out = np.clip(out, 0, 1) * al
    res = np.concatenate([out[:, :, ::-1], al], axis=2)
    a[:, :, :] = np.rint(res * 255).astype(np.uint8)
    surf.mark_dirty()
