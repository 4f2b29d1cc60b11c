"""Buttons, panels, coins and the pictures with words.

Every image button has a normal picture (name ending in 1) and a pressed
one (ending in 2): the same drawing, darker and 92 % of the size, centred in
the same canvas so the touch box does not change.  The menu's music button
also has 3, the switched-off look.
"""
import math

import cairo

from . import draw as D
from .draw import hexc, mix, lighter, darker, OUTLINE
from . import palette as C

ICON_W = (1, 1, 1)


# ------------------------------------------------------------------ icons
def icon(c, kind, x, y, s, col=ICON_W):
    """Draws a white icon of size ~s centred at x, y (with a dark rim)."""
    lw = max(2.5, s * 0.07)

    def rimmed(path, color=col, union=False):
        if union:
            D.sticker_union(c, path, color, lw, gloss_amt=0.0, shade=0.1, light=0.1)
        else:
            D.sticker(c, path, color, lw, gloss_amt=0.0, shade=0.1, light=0.1)

    if kind == "close":
        t = s * 0.17
        for a in (math.pi / 4, -math.pi / 4):
            pass
        p = D.union(_bar(x, y, s * 0.9, t, math.pi / 4), _bar(x, y, s * 0.9, t, -math.pi / 4))
        rimmed(p, union=True)
    elif kind in ("back", "next"):
        sg = -1 if kind == "back" else 1
        pts = [(x + sg * s * 0.45, y), (x - sg * s * 0.05, y - s * 0.42), (x - sg * s * 0.05, y - s * 0.16),
               (x - sg * s * 0.42, y - s * 0.16), (x - sg * s * 0.42, y + s * 0.16), (x - sg * s * 0.05, y + s * 0.16),
               (x - sg * s * 0.05, y + s * 0.42)]
        rimmed(D.blob(pts, 0.25))
    elif kind == "home":
        roof = D.blob([(x, y - s * 0.46), (x + s * 0.5, y), (x + s * 0.34, y), (x + s * 0.34, y + s * 0.4),
                       (x - s * 0.34, y + s * 0.4), (x - s * 0.34, y), (x - s * 0.5, y)], 0.2)
        rimmed(roof)
        D.sticker(c, D.rrect(x - s * 0.1, y + s * 0.1, s * 0.2, s * 0.3, s * 0.05), hexc("#c97a3a"), lw * 0.7, gloss_amt=0)
    elif kind == "play":
        rimmed(D.blob([(x - s * 0.3, y - s * 0.42), (x + s * 0.45, y), (x - s * 0.3, y + s * 0.42)], 0.35))
    elif kind == "tool":
        # spatula and whisk crossed
        c.save()
        c.translate(x, y)
        c.rotate(-0.6)
        rimmed(D.union(D.rrect(-s * 0.06, -s * 0.05, s * 0.12, s * 0.55, s * 0.05),
                       D.rrect(-s * 0.18, -s * 0.5, s * 0.36, s * 0.42, s * 0.08)), hexc("#ffd23f"), union=True)
        c.restore()
        c.save()
        c.translate(x, y)
        c.rotate(0.6)
        rimmed(D.rrect(-s * 0.06, -s * 0.05, s * 0.12, s * 0.55, s * 0.05), col)
        rimmed(D.ellipse(0, -s * 0.25, s * 0.16, s * 0.28), hexc("#dfe8f0"))
        c.restore()
    elif kind == "ingredient":
        # a basket holding a fish and a bone
        from . import food
        c.save()
        c.translate(x - s * 0.05, y - s * 0.22)
        c.scale(s / 300, s / 300)
        c.translate(-110, -80)
        food.fish(c, "raw", 12)
        c.restore()
        b = D.blob([(x - s * 0.48, y - s * 0.02), (x + s * 0.48, y - s * 0.02), (x + s * 0.36, y + s * 0.44),
                    (x - s * 0.36, y + s * 0.44)], 0.3)
        D.sticker(c, b, hexc("#d99a4a"), lw, gloss_amt=0.2,
                  inner=lambda cc: [D.stroke(cc, D.poly([(x - s, y + k * s * 0.12), (x + s, y + k * s * 0.12)]),
                                             darker(hexc("#d99a4a"), 0.3), lw * 0.6) for k in range(1, 4)])
    elif kind == "power":
        c.new_path()
        c.arc(x, y + s * 0.04, s * 0.36, -math.pi * 0.32, math.pi * 1.32)
        c.set_source_rgb(*OUTLINE)
        c.set_line_width(s * 0.2 + lw * 2)
        c.stroke()
        c.new_path()
        c.arc(x, y + s * 0.04, s * 0.36, -math.pi * 0.32, math.pi * 1.32)
        c.set_source_rgb(*col)
        c.set_line_width(s * 0.2)
        c.stroke()
        rimmed(D.rrect(x - s * 0.09, y - s * 0.5, s * 0.18, s * 0.5, s * 0.09))
    elif kind == "music":
        p = D.union(D.ellipse(x - s * 0.22, y + s * 0.28, s * 0.17, s * 0.13, -0.4),
                    D.ellipse(x + s * 0.26, y + s * 0.18, s * 0.17, s * 0.13, -0.4),
                    D.poly([(x - s * 0.1, y + s * 0.28), (x - s * 0.1, y - s * 0.3), (x + s * 0.4, y - s * 0.42),
                            (x + s * 0.4, y + s * 0.18), (x + s * 0.32, y + s * 0.18), (x + s * 0.32, y - s * 0.22),
                            (x - s * 0.02, y - s * 0.12), (x - s * 0.02, y + s * 0.28)]))
        rimmed(p, union=True)
    elif kind == "gear":
        pts = []
        for i in range(16):
            r = s * (0.48 if i % 2 == 0 else 0.36)
            a = i * math.pi / 8
            pts.append((x + r * math.cos(a), y + r * math.sin(a)))
        p = D.blob(pts, 0.35)
        rimmed(p)
        D.sticker(c, D.circle(x, y, s * 0.15), hexc("#8d9aab"), lw, gloss_amt=0)
    elif kind == "store":
        # a little stack of coins with a plus: the coin shop
        for k in range(3):
            D.sticker(c, D.ellipse(x - s * 0.08, y + s * (0.32 - k * 0.16), s * 0.32, s * 0.11), hexc("#ffc21a"), lw * 0.8,
                      gloss_amt=0.3)
        coin(c, x + s * 0.18, y - s * 0.12, s * 0.3)
        plus = D.union(D.rrect(x + s * 0.28, y - s * 0.5, s * 0.1, s * 0.3, s * 0.04),
                       D.rrect(x + s * 0.18, y - s * 0.4, s * 0.3, s * 0.1, s * 0.04))
        D.sticker_union(c, plus, (1, 1, 1), lw * 0.7, gloss_amt=0)
    elif kind == "more":
        for i in range(4):
            rimmed(D.rrect(x - s * 0.42 + (i % 2) * s * 0.46, y - s * 0.42 + (i // 2) * s * 0.46, s * 0.38, s * 0.38,
                           s * 0.1), [hexc("#ff6b5b"), hexc("#ffd23f"), hexc("#6cc644"), hexc("#3fa7f0")][i])
    elif kind == "star":
        rimmed(D.soft_star(x, y + s * 0.03, s * 0.5, s * 0.24), hexc("#ffd23f"))
    elif kind == "mail":
        env = D.rrect(x - s * 0.45, y - s * 0.3, s * 0.9, s * 0.6, s * 0.08)
        rimmed(env)
        c.new_path()
        c.move_to(x - s * 0.42, y - s * 0.26)
        c.line_to(x, y + s * 0.06)
        c.line_to(x + s * 0.42, y - s * 0.26)
        c.set_source_rgb(*OUTLINE)
        c.set_line_width(lw)
        c.stroke()
    elif kind == "f":
        D.title_text(c, "f", x + s * 0.04, y + s * 0.02, s * 1.0, col, white_rim=False, shadow=False)
    elif kind == "bird":
        p = D.blob([(x - s * 0.42, y - s * 0.05), (x - s * 0.1, y + s * 0.05), (x + s * 0.05, y - s * 0.3),
                    (x + s * 0.3, y - s * 0.36), (x + s * 0.48, y - s * 0.3), (x + s * 0.34, y - s * 0.18),
                    (x + s * 0.3, y + s * 0.05), (x + s * 0.02, y + s * 0.36), (x - s * 0.36, y + s * 0.3),
                    (x - s * 0.16, y + s * 0.18), (x - s * 0.4, y + s * 0.12)], 0.7)
        rimmed(p)
        D.fill(c, D.circle(x + s * 0.28, y - s * 0.24, s * 0.05), OUTLINE)
    elif kind == "exit":
        rimmed(D.rrect(x - s * 0.4, y - s * 0.42, s * 0.46, s * 0.84, s * 0.08), hexc("#c97a3a"))
        p = D.blob([(x + s * 0.48, y), (x + s * 0.18, y - s * 0.28), (x + s * 0.18, y - s * 0.1), (x - s * 0.1, y - s * 0.1),
                    (x - s * 0.1, y + s * 0.1), (x + s * 0.18, y + s * 0.1), (x + s * 0.18, y + s * 0.28)], 0.2)
        rimmed(p)
    elif kind == "video":
        rimmed(D.rrect(x - s * 0.48, y - s * 0.32, s * 0.7, s * 0.64, s * 0.12))
        rimmed(D.blob([(x + s * 0.2, y - s * 0.05), (x + s * 0.5, y - s * 0.3), (x + s * 0.5, y + s * 0.3),
                       (x + s * 0.2, y + s * 0.05)], 0.3))
    elif kind == "check":
        pts = [(x - s * 0.44, y), (x - s * 0.28, y - s * 0.16), (x - s * 0.1, y + s * 0.04), (x + s * 0.3, y - s * 0.38),
               (x + s * 0.46, y - s * 0.22), (x - s * 0.1, y + s * 0.38)]
        rimmed(D.poly(pts))


def _bar(x, y, L, t, ang):
    def p(c):
        c.save()
        c.translate(x, y)
        c.rotate(ang)
        D.rrect(-L / 2, -t / 2, L, t, t / 2)(c)
        c.restore()
    return p


def coin(c, x, y, r, lw=None):
    lw = lw or max(2, r * 0.13)
    D.sticker(c, D.circle(x, y, r), hexc("#ffc21a"), lw, gloss_amt=0.0, shade=0.35)
    D.sticker(c, D.circle(x, y, r * 0.74), hexc("#ffd84a"), lw * 0.6, gloss_amt=0.5, shade=0.2)
    D.title_text(c, "$" if False else "", x, y, r, hexc("#ff9a00"), white_rim=False, shadow=False) if False else None
    st = D.soft_star(x, y + r * 0.03, r * 0.42, r * 0.2)
    D.fill(c, st, hexc("#ff9a1a"))
    D.spot(c, x - r * 0.35, y - r * 0.4, r * 0.16, 0.9)


# ------------------------------------------------------------------ buttons
BUTTON_COL = {
    "close": hexc("#ff5a5a"), "back": hexc("#ffb02e"), "home": hexc("#3fb6f0"), "next": hexc("#4fc95a"),
    "tool": hexc("#9b6cf0"), "ingredient": hexc("#ff8a3c"), "power": hexc("#ff4f5e"), "music": hexc("#ff6fb0"),
    "gear": hexc("#8d9aab"), "store": hexc("#4fc95a"), "more": hexc("#ffffff"), "star": hexc("#3fb6f0"),
    "mail": hexc("#ffb02e"), "f": hexc("#4a6fd8"), "bird": hexc("#3fc0f0"), "exit": hexc("#ff5a5a"),
}


def round_button(w, h, kind, state, color=None, shape="circle"):
    s, c = D.surface(w, h)
    col = color or BUTTON_COL.get(kind, C.BLUE)
    k = 1.0
    if state == 2:
        col = darker(col, 0.22)
        k = 0.92
    c.translate(w / 2, h / 2)
    c.scale(k, k)
    c.translate(-w / 2, -h / 2)
    lw = max(3.5, min(w, h) * 0.055)
    if shape == "circle":
        r = min(w, h) / 2 - lw - 3
        body = D.circle(w / 2, h / 2 - 2, r)
        D.fill(c, D.circle(w / 2, h / 2 + 3, r), darker(col, 0.45))
        D.stroke(c, D.circle(w / 2, h / 2 + 3, r), OUTLINE, lw)
    else:
        r = min(w, h) * 0.28
        body = D.rrect(lw + 2, lw + 2, w - 2 * lw - 4, h - 2 * lw - 8, r)
        bot = D.rrect(lw + 2, lw + 6, w - 2 * lw - 4, h - 2 * lw - 8, r)
        D.fill(c, bot, darker(col, 0.45))
        D.stroke(c, bot, OUTLINE, lw)
    D.sticker(c, body, col, lw, gloss_amt=0.55)
    sz = min(w, h) * 0.5
    if kind in ("more",):
        icon(c, kind, w / 2, h / 2 - 2, sz)
    else:
        icon(c, kind, w / 2, h / 2 - 3, sz)
    if state == 3:
        # switched off: a red slash over the icon
        p = _bar(w / 2, h / 2 - 2, min(w, h) * 0.62, min(w, h) * 0.1, -math.pi / 4)
        D.sticker(c, p, hexc("#ff3b3b"), lw * 0.8, gloss_amt=0.3)
    return s


def text_button(w, h, text, state, color, icon_kind=None, size=None):
    s, c = D.surface(w, h)
    col = color
    k = 1.0
    if state == 2:
        col = darker(col, 0.22)
        k = 0.92
    c.translate(w / 2, h / 2)
    c.scale(k, k)
    c.translate(-w / 2, -h / 2)
    lw = max(4, h * 0.06)
    r = h * 0.42
    bot = D.rrect(lw + 2, lw + 6, w - 2 * lw - 4, h - 2 * lw - 8, r)
    D.fill(c, bot, darker(col, 0.45))
    D.stroke(c, bot, OUTLINE, lw)
    body = D.rrect(lw + 2, lw + 1, w - 2 * lw - 4, h - 2 * lw - 8, r)
    D.sticker(c, body, col, lw, gloss_amt=0.55)
    # the words fill the room right of the icon, with a gap so they never touch it
    left, right = lw + h * 0.25, w - lw - h * 0.18
    if icon_kind:
        isz = h * 0.42
        ix = lw + 6 + isz * 0.6
        icon(c, icon_kind, ix, h / 2 - 3, isz)
        left = ix + isz * 0.5 + 4
    D.title_text(c, text, (left + right) / 2, h / 2 - 4, size or h * 0.42, (1, 1, 1), outline=darker(col, 0.55),
                 white_rim=False, max_w=right - left, shadow=False)
    return s


# ------------------------------------------------------------------ panels
def panel(w, h, color=C.CREAM, rim=hexc("#ff9a3c"), r=None, lw=5, ribbon=None):
    """A framed panel filling the whole picture."""
    s, c = D.surface(w, h)
    panel_body(c, 0, 0, w, h, color, rim, r, lw)
    return s, c


def panel_body(c, x, y, w, h, color=C.CREAM, rim=hexc("#ff9a3c"), r=None, lw=5, frame=None):
    """A framed panel in the box (x, y, w, h) of a picture: a coloured rim of
    width `frame` round a cream inside, with a darker edge below.  Returns
    the inside box (x, y, w, h)."""
    r = r or min(w, h) * 0.12
    outer = D.rrect(x + lw, y + lw, w - 2 * lw, h - 2 * lw - 6, r)
    D.fill(c, D.rrect(x + lw, y + lw + 6, w - 2 * lw, h - 2 * lw - 6, r), darker(rim, 0.45))
    D.stroke(c, D.rrect(x + lw, y + lw + 6, w - 2 * lw, h - 2 * lw - 6, r), OUTLINE, lw)
    D.sticker(c, outer, rim, lw, gloss_amt=0.35)
    m = frame or max(14, min(w, h) * 0.05)
    box = (x + m, y + m, w - 2 * m, h - 2 * m - 6)
    inner = D.rrect(*box, r * 0.75)
    D.sticker(c, inner, color, lw * 0.7, gloss_amt=0.2, shade=0.08, light=0.2)
    # a few soft dots as texture
    rr = D.rng("panel", w, h)
    D.clipped(c, inner, lambda cc: [D.fill(cc, D.circle(x + rr.uniform(0, w), y + rr.uniform(0, h), rr.uniform(6, 14)),
                                           (1, 1, 1), 0.25) for _ in range(int(w * h / 6000))])
    return box


def ribbon(c, x, y, w, h, text, color=hexc("#ff5a5a"), size=None):
    lw = 5
    for s in (-1, 1):
        tail = D.poly([(x + s * w * 0.42, y - h * 0.28), (x + s * w * 0.58, y - h * 0.28), (x + s * w * 0.52, y + h * 0.05),
                       (x + s * w * 0.58, y + h * 0.38), (x + s * w * 0.42, y + h * 0.38)])
        D.sticker(c, tail, darker(color, 0.2), lw, gloss_amt=0)
    band = D.rrect(x - w * 0.46, y - h * 0.45, w * 0.92, h * 0.8, h * 0.25)
    D.sticker(c, band, color, lw, gloss_amt=0.45)
    D.title_text(c, text, x, y - h * 0.06, size or h * 0.48, (1, 1, 1), outline=darker(color, 0.55),
                 white_rim=False, max_w=w * 0.8, shadow=False)


# ------------------------------------------------------------------ recipes
def r_round(w, h, job, kind, color=None):
    return round_button(w, h, kind, int(job.groups[-1]), color)


def r_music(w, h, job):
    st = int(job.groups[0])
    return round_button(w, h, "music", st if st != 3 else 3, None) if st != 3 else _music_off(w, h)


def _music_off(w, h):
    return round_button(w, h, "music", 3, darker(BUTTON_COL["music"], 0.1))


def r_text_button(w, h, job, text, color, icon_kind=None):
    return text_button(w, h, text, int(job.groups[-1]), color, icon_kind)


def r_coin(w, h, job):
    s, c = D.surface(w, h)
    coin(c, w / 2, h / 2, min(w, h) / 2 - 3)
    return s


def r_panel_coin(w, h, job):
    s, c = D.surface(w, h)
    lw = 4
    body = D.rrect(30, 10, w - 36, h - 20, (h - 20) / 2)
    D.fill(c, D.rrect(30, 14, w - 36, h - 20, (h - 20) / 2), darker(hexc("#7a3f1a"), 0.2))
    D.sticker(c, body, hexc("#7a3f1a"), lw, gloss_amt=0.25)
    D.fill(c, D.rrect(62, 18, w - 78, h - 36, (h - 36) / 2), darker(hexc("#7a3f1a"), 0.35))
    coin(c, 34, h / 2, h / 2 - 6)
    return s


def r_dimmer(w, h, job):
    s, c = D.surface(w, h)
    c.set_source_rgba(0, 0, 0, 0.6)
    c.paint()
    return s


def r_partikel(w, h, job):
    s, c = D.surface(w, h)
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w / 2)
    g.add_color_stop_rgba(0, 1, 1, 0.85, 1)
    g.add_color_stop_rgba(0.35, 1, 0.85, 0.3, 0.7)
    g.add_color_stop_rgba(1, 1, 0.7, 0.1, 0)
    c.set_source(g)
    c.paint()
    D.sparkle(c, w / 2, h / 2, w * 0.48, (1, 1, 0.92))
    return s


def r_confetti(w, h, job):
    s, c = D.surface(w, h)
    D.sticker(c, D.soft_star(w / 2, h / 2, w * 0.46, w * 0.22), hexc("#ff5aa0"), 2, gloss_amt=0.5)
    return s


def r_kristal(w, h, job):
    k = int(job.groups[0])
    s, c = D.surface(w, h)
    col = [hexc("#9fe6ff"), hexc("#c9f4ff"), hexc("#7fd0ff")][k - 1]
    if k == 1:
        p = D.soft_star(w / 2, h / 2, w * 0.46, w * 0.16, 4, 0)
    elif k == 2:
        p = D.poly([(w / 2, 3), (w - 5, h / 2), (w / 2, h - 3), (5, h / 2)])
    else:
        p = D.soft_star(w / 2, h / 2, w * 0.46, w * 0.26, 6)
    D.sticker(c, p, col, 2.5, outline=hexc("#2a6f9e"), gloss_amt=0.6)
    return s


def hint_hand(w, h, job, flip=False):
    """The hint: a cartoon glove pointing with its index finger (tilted, to
    the left of the fist, thumb folded across it, the three other fingers
    curled on the right) over a soft tap ring at the finger tip."""
    s, c = D.surface(w, h)
    if flip:
        c.translate(0, h)
        c.scale(1, -1)
    sc = min(w / 100.0, h / 120.0)
    c.translate(w / 2, h / 2)
    c.scale(sc, sc)
    lw = 4.0
    glove = hexc("#ffffff")
    # tap ring at the finger tip
    D.stroke(c, D.circle(-22, -50, 16), hexc("#ffd23f"), 5, 0.9)
    D.stroke(c, D.circle(-22, -50, 24), hexc("#ffd23f"), 3, 0.5)
    c.save()
    c.rotate(-0.35)
    index = D.rrect(-26, -58, 20, 56, 10)
    fist = D.rrect(-30, -12, 62, 54, 18)
    curl = [D.ellipse(30, -4 + k * 14, 11, 8) for k in range(3)]
    D.sticker_union(c, D.union(index, fist, *curl), glove, lw, shade=0.12, light=0.1, gloss_amt=0.3)
    # knuckle lines of the curled fingers and the thumb across the fist
    for k in range(2):
        D.stroke(c, D.poly([(8, 3 + k * 14), (34, 3 + k * 14)]), OUTLINE, 3)
    thumb = D.rrect(-34, 14, 46, 17, 8.5)
    D.sticker(c, thumb, glove, lw * 0.8, shade=0.12, light=0.1, gloss_amt=0)
    # cuff
    D.sticker(c, D.rrect(-26, 40, 54, 16, 7), hexc("#3fa7f0"), lw, gloss_amt=0.4)
    c.restore()
    return s


def r_hint(w, h, job, flip=False):
    return hint_hand(w, h, job, flip)


def r_streak(w, h, job):
    s, c = D.surface(w, h)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, 1, 1, 1, 0)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    c.set_source(g)
    c.paint()
    return s


def r_ribbon_text(w, h, job, text, color):
    s, c = D.surface(w, h)
    D.title_text(c, text, w / 2, h / 2, h * 0.62, color, max_w=w - 20)
    return s


def r_konf_panel(w, h, job):
    s, c = panel(w, h, C.CREAM, hexc("#ff9a3c"))
    return s


def r_konf_text(w, h, job, kind):
    s, c = D.surface(w, h)
    if kind == "video":
        icon(c, "video", 70, h / 2, 90, hexc("#ffffff"))
        D.sticker(c, D.circle(70, h / 2, 0.1), (1, 1, 1), 0)
        D.title_text(c, "Watch a video", w / 2 + 55, h * 0.3, 40, hexc("#ff8a2c"), max_w=w - 150)
        D.title_text(c, "for free coins!", w / 2 + 55, h * 0.64, 38, hexc("#ffc21a"), max_w=w - 150)
        coin(c, w - 40, h * 0.82, 20)
    else:
        for i, (x, y) in enumerate(((60, h * 0.42), (90, h * 0.6), (45, h * 0.72))):
            coin(c, x, y, 26)
        D.title_text(c, "Well done!", w / 2 + 50, h * 0.3, 44, hexc("#4fc95a"), max_w=w - 140)
        D.title_text(c, "+10 coins", w / 2 + 50, h * 0.66, 40, hexc("#ffb01a"), max_w=w - 140)
    return s


NAMES_EN = ["Fish", "Squid", "Shrimp", "Bone", "Meat", "Sausage", "Bread", "Milk", "Biscuit"]
PRICES = [25, 50, 50, 10, 60, 30, 20, 10, 25]


def r_konf_bahan(w, h, job):
    from . import food
    i = int(job.groups[0]) - 1
    stem = food.STEMS[i]
    s, c = D.surface(w, h)
    src = food.base_surface(stem, "raw", lw=5)
    food.paste(c, src, 85, h / 2, min(150 / src.get_width(), 130 / src.get_height()))
    D.title_text(c, "Buy 5 %s?" % NAMES_EN[i], w / 2 + 70, h * 0.3, 38, hexc("#ff8a2c"), max_w=w - 175)
    pr = "%d" % PRICES[i]
    D.title_text(c, pr, w / 2 + 50, h * 0.7, 44, hexc("#ffc21a"))
    coin(c, w / 2 + 50 + D.text_width(pr, 44) / 2 + 34, h * 0.7, 22)
    return s


def r_price_tag(w, h, job):
    """A price tag with a coin at its pointed end; the price label stands on
    its right part.  The body ends a few pixels inside the picture, so a tag
    placed at the screen's right edge keeps its rim on the screen."""
    s, c = D.surface(w, h)
    body = D.blob([(2, h / 2), (16, 5), (w - 10, 5), (w - 10, h - 5), (16, h - 5)], 0.25)
    D.sticker(c, body, hexc("#ff5a5a"), 3.5, gloss_amt=0.45)
    coin(c, 17, h / 2, 10)
    return s


def r_plate(w, h, job):
    s, c = D.surface(w, h)
    p = D.rrect(4, 6, w - 8, h - 12, h * 0.35)
    D.sticker(c, p, hexc("#7a3f1a"), 3.5, gloss_amt=0.3)
    # a little coin mark between the stock and the price numbers
    coin(c, w * 0.52, h / 2, h * 0.2)
    return s


# ------------------------------------------------------------------ what a buy question sells
TOOL_PRICES = {3: 150, 4: 170, 5: 220, 6: 150, 7: 200, 8: 120}
PET_PRICES = [0, 0, 80, 80, 175, 175, 250, 250]


def _tool_drawing(tool):
    """The tool as the tool selection draws it, as one surface."""
    from . import kitchen as K
    if tool == 3:
        s, c = D.surface(170, 220)
        c.set_source_surface(K.r_board_knife(170, 220, None), 0, 0)
        c.paint()
        c.set_source_surface(K.r_knife(60, 160, None), 170 / 2 + 17 - 30, 110 + 31 - 80)
        c.paint()
        return s
    return {4: lambda: K.r_grater(120, 180, None, small=True),
            5: lambda: K.r_shelf_grinder(150, 190, None, "body"),
            6: lambda: K.r_chest(300, 380, None, "back"),
            7: lambda: K.r_shelf_blender(120, 170, None, "body"),
            8: lambda: K.r_shelf_chopper(100, 130, None, "body")}[tool]()


def _pet_drawing(i):
    from . import pets as P
    return P.compose(P.pet(i), scale=0.5)[0]


def price_strip(w, h, src, price):
    """The thing for sale on the left, its price with the coin on the right:
    what a buy question shows under its words."""
    from . import food
    s, c = D.surface(w, h)
    x0, y0, x1, y1 = food.content_box(src)
    box = h - 8
    sc = min(box / (x1 - x0), box / (y1 - y0))
    c.save()
    c.translate(16 + box / 2, h / 2)
    c.scale(sc, sc)
    c.translate(-(x0 + x1) / 2.0, -(y0 + y1) / 2.0)
    c.set_source_surface(src, 0, 0)
    c.paint()
    c.restore()
    pr = "%d" % price
    size = h * 0.55
    tw = D.text_width(pr, size)
    cx = 16 + box + (w - 16 - box) / 2 - size * 0.45
    D.title_text(c, pr, cx, h / 2, size, hexc("#ffc21a"))
    coin(c, cx + tw / 2 + size * 0.55, h / 2, size * 0.42)
    return s


def r_konf_tool(w, h, job):
    tool = int(job.groups[0])
    return price_strip(w, h, _tool_drawing(tool), TOOL_PRICES[tool])


def r_konf_pet(w, h, job):
    i = int(job.groups[0])
    return price_strip(w, h, _pet_drawing(i), PET_PRICES[i])


def r_empty_purse(w, h, job):
    """An open purse with nothing in it but a lonely dotted coin outline."""
    s, c = D.surface(w, h)
    bag = D.blob([(w * 0.14, h * 0.38), (w * 0.86, h * 0.38), (w * 0.94, h * 0.9), (w * 0.06, h * 0.9)], 0.45)
    D.sticker(c, bag, hexc("#c97a3a"), 4, gloss_amt=0.3)
    D.sticker(c, D.rrect(w * 0.1, h * 0.3, w * 0.8, h * 0.14, h * 0.06), hexc("#ffb02e"), 3.5)
    # the empty coin place: a dashed ring
    c.save()
    c.set_dash([5, 5])
    D.stroke(c, D.circle(w * 0.5, h * 0.13 + 4, h * 0.12), OUTLINE, 3)
    c.restore()
    D.title_text(c, "0", w * 0.5, h * 0.66, h * 0.34, hexc("#ffe7b8"))
    return s


def r_out_of_stock_tag(w, h, job):
    """The small tag on an empty ingredient: a coin with a plus, "buy more"."""
    s, c = D.surface(w, h)
    coin(c, w * 0.42, h * 0.55, min(w, h) * 0.4)
    r = min(w, h) * 0.2
    D.sticker(c, D.circle(w - r - 2, r + 2, r), hexc("#4fc95a"), 3, gloss_amt=0.2)
    D.fill(c, D.rrect(w - 2 * r + 1 - 2, r + 2 - r * 0.18, 2 * r * 0.7, r * 0.36, 2), (1, 1, 1))
    D.fill(c, D.rrect(w - r - 2 - r * 0.18, 3 + r * 0.3, r * 0.36, 2 * r * 0.7, 2), (1, 1, 1))
    return s


def r_gate_card(w, h, job):
    """The grown-ups' gate's card: the panels' cream card with its orange rim."""
    s, c = D.surface(w, h)
    panel_body(c, 8, 8, w - 16, h - 16, r=46)
    return s


def r_gate_key(w, h, job, kind):
    s, c = D.surface(w, h)
    col = hexc("#ff5a5a") if kind == "close" else hexc("#3fb6f0")
    D.sticker(c, D.rrect(5, 5, w - 10, h - 10, min(w, h) * 0.32), col, 4, gloss_amt=0.45)
    return s


def rules():
    R = []
    for name, kind, size in (("ButtonClose", "close", 84), ("ButtonBack", "back", 96), ("ButtonHome", "home", 96),
                             ("ButtonNext", "next", 96), ("ButtonAlat", "tool", 96), ("ButtonBahan", "ingredient", 96),
                             ("ButtonPower", "power", 108)):
        R.append((r"^gfx/%s([12])\.png$" % name, r_round, (size, size), {"kind": kind}))
    R += [
        (r"^gfx/SceneMakan/ButtonBack([12])\.png$", r_round, (96, 96), {"kind": "back", "color": hexc("#ff8fb6")}),
        (r"^gfx/SceneMenu/ButtonMusic([123])\.png$", r_music, (80, 80)),
        (r"^gfx/SceneMenu/ButtonSetting([12])\.png$", r_round, (80, 80), {"kind": "gear", "color": hexc("#3fb6f0")}),
        (r"^gfx/SceneMenu/ButtonStore([12])\.png$", r_round, (80, 80), {"kind": "store", "color": hexc("#4fc95a")}),
        (r"^gfx/SceneMenu/ButtonMoreApp([12])\.png$", r_round, (88, 88), {"kind": "more", "color": hexc("#ffffff")}),
        (r"^gfx/SceneMenu/ButtonPlay([12])\.png$", r_text_button, (210, 104),
         {"text": "PLAY", "color": hexc("#4fc95a"), "icon_kind": "play"}),
        (r"^gfx/SceneKonfirmasiPembelian/ButtonClaim([12])\.png$", r_text_button, (230, 92),
         {"text": "Claim", "color": hexc("#4fc95a"), "icon_kind": "check"}),
        (r"^gfx/SceneKonfirmasiPembelian/ButtonVideo([12])\.png$", r_text_button, (230, 92),
         {"text": "Watch", "color": hexc("#3fb6f0"), "icon_kind": "video"}),
        (r"^gfx/SceneKonfirmasiPembelian/ButtonYes([12])\.png$", r_text_button, (150, 88),
         {"text": "Yes", "color": hexc("#4fc95a")}),
        (r"^gfx/SceneKonfirmasiPembelian/ButtonNo([12])\.png$", r_text_button, (150, 88),
         {"text": "No", "color": hexc("#ff5a5a")}),
        (r"^gfx/SceneSetting/ButtonRate([12])\.png$", r_text_button, (204, 74),
         {"text": "Rate us", "color": hexc("#ffb02e"), "icon_kind": "star"}),
        (r"^gfx/SceneSetting/ButtonMore([12])\.png$", r_text_button, (204, 74),
         {"text": "More games", "color": hexc("#9b6cf0"), "icon_kind": "more"}),
        (r"^gfx/SceneSetting/ButtonMail([12])\.png$", r_text_button, (204, 74),
         {"text": "Mail us", "color": hexc("#ff8a3c"), "icon_kind": "mail"}),
        (r"^gfx/SceneSetting/ButtonFacebook([12])\.png$", r_text_button, (204, 74),
         {"text": "Like us", "color": hexc("#4a6fd8"), "icon_kind": "f"}),
        (r"^gfx/SceneSetting/ButtonTwet([12])\.png$", r_text_button, (204, 74),
         {"text": "Follow us", "color": hexc("#3fc0f0"), "icon_kind": "bird"}),
        (r"^gfx/SceneExit/ButtonReview([12])\.png$", r_text_button, (250, 96),
         {"text": "Rate us", "color": hexc("#ffb02e"), "icon_kind": "star"}),
        (r"^gfx/SceneExit/ButtonExit([12])\.png$", r_text_button, (170, 84),
         {"text": "Exit", "color": hexc("#ff5a5a"), "icon_kind": "exit"}),
        (r"^gfx/ScenePurchaseCoin/ButtonGetFree([12])\.png$", r_text_button, (300, 104),
         {"text": "Free coins", "color": hexc("#4fc95a"), "icon_kind": "video"}),
        (r"^gfx/Coin\.png$", r_coin, (56, 56)),
        (r"^gfx/PanelCoin\.png$", r_panel_coin, (176, 72)),
        (r"^gfx/BGTransparan\.png$", r_dimmer, (640, 1440)),
        (r"^gfx/Partikel\.png$", r_partikel, (32, 32)),
        (r"^gfx/Finish/2\.png$", r_confetti, (18, 18)),
        (r"^gfx/ScenePilihAlat/Kristal([123])\.png$", r_kristal, (36, 36)),
        (r"^gfx/Scene(MasakBlender|MasakChopper|MasakFreezer|MasakParut)/PetunjukPerintah\.png$", r_hint, (100, 120)),
        (r"^gfx/SceneMasakGilingan/PetunjukPerintah\.png$", r_hint, (100, 120), {"flip": False}),
        (r"^gfx/SceneMasakPisau/PetunjukPerintah2\.png$", r_streak, (16, 32)),
        (r"^gfx/SceneKonfirmasiPembelian/Panel\.png$", r_konf_panel, (500, 350)),
        (r"^gfx/SceneKonfirmasiPembelian/TextVideo\.png$", r_konf_text, (440, 170), {"kind": "video"}),
        (r"^gfx/SceneKonfirmasiPembelian/TextReward\.png$", r_konf_text, (440, 170), {"kind": "reward"}),
        (r"^gfx/SceneKonfirmasiPembelian/Bahan(\d)\.png$", r_konf_bahan, (440, 170), {}, ["food.py"]),
        (r"^gfx/ScenePilihAlat/PanelHarga\.png$", r_price_tag, (78, 50)),
        (r"^gfx/ScenePilihBahan/PanelJumlahHarga\.png$", r_plate, (120, 46)),
        (r"^gfx/ScenePilihBahan/TandaHabis\.png$", r_out_of_stock_tag, (46, 40)),
        (r"^gfx/SceneKonfirmasiPembelian/HargaAlat([3-8])\.png$", r_konf_tool, (300, 84), {}, ["kitchen.py"]),
        (r"^gfx/SceneKonfirmasiPembelian/HargaPet([0-7])\.png$", r_konf_pet, (300, 84), {}, ["pets.py"]),
        (r"^gfx/Scene(KonfirmasiPembelian|DailyBonus)/DompetKosong\.png$", r_empty_purse, (110, 100)),
        (r"^gfx/ParentalGate/Kartu\.png$", r_gate_card, (560, 800)),
        (r"^gfx/ParentalGate/Tombol\.png$", r_gate_key, (130, 96), {"kind": "key"}),
        (r"^gfx/ParentalGate/TombolTutup\.png$", r_gate_key, (76, 76), {"kind": "close"}),
    ]
    return R
