"""The eight pets: one drawing of each, cut into parts for its skeleton.

The same parts make the pet's selection panel, so a pet looks the same in
the pet selection, on its name picture and in the feeding scene.

Geometry is in "pet pixels": x to the right, y DOWN, the pet's mouth at
(0, 0).  The skeleton (y up) takes its part positions from here.  Feet end
near y = 240, so a pet node placed at the feeding scene's pet point stands
on its shadow behind the bowl with its mouth where the food flies.
"""
import math

import cairo

from . import draw as D
from .draw import hexc, mix, lighter, darker, OUTLINE

# pet index order; "number" is the skeleton number, "dy" the mouth offset
PETS = [
    dict(name="Dipty", kind="dog", number=3, dy=0, fur=hexc("#e9a25a"), light=hexc("#fff3e0"),
         ear="floppy", ear_col=hexc("#8a4a22"), pattern="beagle", eye=hexc("#3a2110"), collar=hexc("#ff4f5e"),
         bg=hexc("#ffd9a0")),
    dict(name="Huget", kind="cat", number=5, dy=0, fur=hexc("#ff9a3c"), light=hexc("#fff0dc"),
         ear="pointy", ear_col=hexc("#ff9a3c"), pattern="tabby", eye=hexc("#3f8a2a"), collar=hexc("#3fa7f0"),
         bg=hexc("#ffe9a8")),
    dict(name="Yoyo", kind="dog", number=8, dy=0, fur=hexc("#fbfbfb"), light=hexc("#ffffff"),
         ear="floppy", ear_col=hexc("#2e2e38"), pattern="spots", eye=hexc("#2a1a10"), collar=hexc("#ff8fd0"),
         bg=hexc("#c9ecff")),
    dict(name="Sansan", kind="cat", number=7, dy=0, fur=hexc("#3a3a48"), light=hexc("#ffffff"),
         ear="pointy", ear_col=hexc("#3a3a48"), pattern="tuxedo", eye=hexc("#e8b820"), collar=hexc("#ff4f5e"),
         bg=hexc("#d8ccff")),
    dict(name="Alfino", kind="dog", number=1, dy=-20, fur=hexc("#f08a2c"), light=hexc("#fff1de"),
         ear="pointy", ear_col=hexc("#f08a2c"), pattern="shiba", eye=hexc("#3a2110"), collar=hexc("#43c46a"),
         bg=hexc("#c8f0b8")),
    dict(name="Bimbim", kind="cat", number=2, dy=20, fur=hexc("#ffffff"), light=hexc("#ffffff"),
         ear="pointy", ear_col=hexc("#ffffff"), pattern="calico", eye=hexc("#3f7ee0"), collar=hexc("#ffcc33"),
         bg=hexc("#ffd0e4")),
    dict(name="Harpy", kind="dog", number=4, dy=0, fur=hexc("#8d9aab"), light=hexc("#ffffff"),
         ear="pointy", ear_col=hexc("#6f7d90"), pattern="husky", eye=hexc("#3fa7f0"), collar=hexc("#9b6cf0"),
         bg=hexc("#d6e6f6")),
    dict(name="Pusst", kind="cat", number=6, dy=-50, fur=hexc("#f6e7cc"), light=hexc("#fffaf0"),
         ear="pointy", ear_col=hexc("#5a3a28"), pattern="siamese", eye=hexc("#3fa7f0"), collar=hexc("#ff4f5e"),
         bg=hexc("#ffe2c4")),
]
BY_NUMBER = {p["number"]: p for p in PETS}
LW = 5.0


def pet(i):
    return PETS[i]


# ------------------------------------------------------------------ geometry
# (all in pet pixels, mouth at 0,0, y down)
HEAD_C = (0, -45)
HEAD_R = (118, 100)


def head_path(p):
    cx, cy = HEAD_C
    rx, ry = HEAD_R
    if p["kind"] == "cat":
        pts = [(cx + rx * 1.02 * math.cos(a), cy + ry * 0.95 * math.sin(a)) for a in
               [i * math.pi / 8 for i in range(16)]]
        # cheeks a little wider at the bottom
        pts = [(x * (1.08 if y > cy + 20 else 1.0), y) for x, y in pts]
        return D.blob(pts, 1.0)
    return D.ellipse(cx, cy, rx, ry)


def body_path(p):
    return D.blob([(0, -40), (78, -20), (112, 90), (100, 200), (0, 235), (-100, 200), (-112, 90), (-78, -20)], 1.0)


def fur_col(p, part=""):
    if p["pattern"] == "siamese" and part in ("ear", "paw", "tail"):
        return hexc("#5a3a28")
    if p["pattern"] == "tuxedo" and part == "paw":
        return hexc("#ffffff")
    return p["fur"]


# ------------------------------------------------------------------ parts
def draw_tail(c, p):
    col = fur_col(p, "tail")
    if p["kind"] == "cat":
        path = D.blob([(60, 200), (120, 170), (150, 110), (140, 40), (160, 30), (175, 110), (150, 190), (80, 230)], 0.9)
    else:
        path = D.blob([(60, 190), (115, 160), (150, 110), (165, 70), (180, 80), (170, 140), (130, 195), (75, 222)], 0.9)

    def inner(cc):
        if p["pattern"] in ("tabby",):
            for k in range(3):
                D.fill(cc, D.ellipse(140 + k * 4, 60 + k * 40, 22, 7, -0.5), darker(col, 0.22))
        if p["pattern"] in ("beagle", "husky", "shiba"):
            D.fill(cc, D.ellipse(170, 78, 16, 20), p["light"])
        if p["pattern"] == "calico":
            D.fill(cc, D.ellipse(150, 80, 24, 30), hexc("#ff9a3c"))
            D.fill(cc, D.ellipse(140, 170, 28, 20), hexc("#3a3a48"))
        if p["pattern"] == "spots":
            D.fill(cc, D.circle(150, 120, 10), hexc("#2e2e38"))
    D.sticker(c, path, col, LW, inner=inner)


def draw_haunch(c, p, side):
    x = 92 * side
    path = D.ellipse(x, 170, 55, 65, 0.25 * side)

    def inner(cc):
        if p["pattern"] == "spots":
            D.fill(cc, D.circle(x + 10 * side, 150, 12), hexc("#2e2e38"))
        if p["pattern"] == "calico" and side > 0:
            D.fill(cc, D.ellipse(x + 10, 150, 36, 30), hexc("#ff9a3c"))
        if p["pattern"] == "calico" and side < 0:
            D.fill(cc, D.ellipse(x - 10, 160, 30, 28), hexc("#3a3a48"))
    D.sticker(c, path, p["fur"], LW, inner=inner)
    foot = D.ellipse(x + 8 * side, 226, 40, 18)
    D.sticker(c, foot, fur_col(p, "paw") if p["pattern"] in ("siamese",) else (p["light"] if p["pattern"] != "calico" else p["fur"]), LW, gloss_amt=0.3)


def draw_body(c, p):
    path = body_path(p)

    def inner(cc):
        D.fill(cc, D.ellipse(0, 120, 62, 95), p["light"])
        pat = p["pattern"]
        if pat == "tabby":
            for y in (40, 80, 120):
                for s in (-1, 1):
                    D.fill(cc, D.ellipse(s * 92, y, 24, 8, 0.3 * s), darker(p["fur"], 0.22))
        if pat == "spots":
            for (x, y, r) in ((-80, 40, 12), (75, 70, 15), (-60, 130, 10), (85, 160, 9), (50, 20, 8)):
                D.fill(cc, D.circle(x, y, r), hexc("#2e2e38"))
        if pat == "calico":
            D.fill(cc, D.ellipse(-70, 60, 44, 50, 0.3), hexc("#ff9a3c"))
            D.fill(cc, D.ellipse(75, 100, 40, 46, -0.2), hexc("#3a3a48"))
        if pat == "beagle":
            D.fill(cc, D.ellipse(0, 40, 120, 60), hexc("#3a2a22"))
            D.fill(cc, D.ellipse(0, 120, 62, 95), p["light"])
        if pat == "husky":
            D.fill(cc, D.ellipse(0, 130, 60, 100), p["light"])
    D.sticker(c, path, p["fur"], LW, inner=inner, gloss_amt=0.3)
    # collar with a tag
    col = p["collar"]
    band = D.blob([(-80, -8), (0, 12), (80, -8), (84, 10), (0, 32), (-84, 10)], 0.6)
    D.sticker(c, band, col, LW * 0.8, gloss_amt=0.5)
    tag = D.circle(0, 36, 15)
    D.sticker(c, tag, hexc("#ffd23f"), LW * 0.7)
    D.fill(c, D.heart(0, 35, 6), hexc("#ff8a2c") if p["collar"] != hexc("#ff8a2c") else hexc("#ff4f5e"))


def draw_paw(c, p, side):
    x = 40 * side
    col = fur_col(p, "paw")
    if p["pattern"] in ("husky", "beagle", "shiba", "spots"):
        col = p["light"]
    if p["pattern"] == "calico":
        col = p["fur"]
    leg = D.rrect(x - 26, 120, 52, 118, 26)
    D.sticker(c, leg, col, LW, gloss_amt=0.3)
    for k in (-1, 1):
        c.new_path()
        c.move_to(x + k * 9, 226)
        c.line_to(x + k * 9, 236)
        c.set_source_rgb(*OUTLINE)
        c.set_line_width(3)
        c.stroke()


def draw_ear(c, p, side):
    col = fur_col(p, "ear")
    if p["ear"] == "floppy":
        path = D.blob([(78 * side, -120), (128 * side, -110), (150 * side, -40), (138 * side, 10),
                       (112 * side, 14), (96 * side, -40)], 0.9)
        D.sticker(c, path, p["ear_col"], LW, gloss_amt=0.35)
    else:
        tip = (96 * side, -205)
        path = D.blob([(40 * side, -118), (tip[0] - 8 * side, tip[1] + 4), (tip[0] + 4 * side, tip[1]),
                       (118 * side, -86)], 0.55)
        inner_col = hexc("#ffb3c6") if p["kind"] == "cat" or p["pattern"] != "husky" else hexc("#ffffff")
        if p["pattern"] == "husky":
            inner_col = hexc("#f4f4f4")
        D.sticker(c, path, col, LW)
        inner = D.blob([(58 * side, -118), (tip[0] - 4 * side, tip[1] + 30), (102 * side, -96)], 0.6)
        D.fill(c, inner, inner_col)


def draw_head(c, p):
    path = head_path(p)
    pat = p["pattern"]

    def inner(cc):
        if pat == "beagle":
            D.fill(cc, D.ellipse(0, -40, 30, 120), p["light"])
            D.fill(cc, D.ellipse(0, 10, 80, 52), p["light"])
        elif pat == "shiba":
            D.fill(cc, D.ellipse(-48, -8, 52, 40), p["light"])
            D.fill(cc, D.ellipse(48, -8, 52, 40), p["light"])
            D.fill(cc, D.ellipse(0, 24, 70, 40), p["light"])
            D.fill(cc, D.ellipse(-40, -88, 14, 8), p["light"])
            D.fill(cc, D.ellipse(40, -88, 14, 8), p["light"])
        elif pat == "husky":
            D.fill(cc, D.blob([(0, -110), (26, -60), (90, -40), (110, 10), (70, 60), (0, 70), (-70, 60),
                               (-110, 10), (-90, -40), (-26, -60)], 0.9), p["light"])
        elif pat == "tabby":
            for k, x in enumerate((-26, 0, 26)):
                D.fill(cc, D.ellipse(x, -130, 8, 26), darker(p["fur"], 0.22))
            for s in (-1, 1):
                for k in range(2):
                    D.fill(cc, D.ellipse(s * 108, -40 + k * 24, 20, 6), darker(p["fur"], 0.22))
            D.fill(cc, D.ellipse(0, 14, 66, 42), p["light"])
        elif pat == "tuxedo":
            D.fill(cc, D.blob([(0, -60), (40, -20), (72, 30), (0, 62), (-72, 30), (-40, -20)], 0.9), p["light"])
        elif pat == "calico":
            D.fill(cc, D.ellipse(-78, -88, 60, 50, 0.4), hexc("#ff9a3c"))
            D.fill(cc, D.ellipse(84, -92, 52, 44, -0.4), hexc("#3a3a48"))
        elif pat == "siamese":
            D.fill(cc, D.ellipse(0, 0, 82, 70), hexc("#8a6248"))
            D.fill(cc, D.ellipse(0, 6, 60, 44), hexc("#6b4a36"))
        elif pat == "spots":
            D.fill(cc, D.circle(-80, -100, 16), hexc("#2e2e38"))
            D.fill(cc, D.circle(70, -120, 10), hexc("#2e2e38"))
            D.fill(cc, D.circle(98, -40, 9), hexc("#2e2e38"))
            D.fill(cc, D.ellipse(48, -52, 34, 30), hexc("#2e2e38"))
    D.sticker(c, path, p["fur"], LW, inner=inner, gloss_amt=0.38)
    # muzzle and nose
    if p["kind"] == "dog":
        muz = D.ellipse(0, 4, 52, 34)
        D.sticker(c, muz, lighter(p["light"], 0.2), LW * 0.7, gloss_amt=0.2, shade=0.12)
        nose = D.blob([(-18, -22), (18, -22), (12, -6), (0, 0), (-12, -6)], 0.9)
        D.sticker(c, nose, hexc("#2a1a14"), LW * 0.6, gloss_amt=0.6)
    else:
        nose = D.blob([(-11, -14), (11, -14), (0, -3)], 0.8)
        D.sticker(c, nose, hexc("#ff7a9a"), LW * 0.5, gloss_amt=0.5)
        for s in (-1, 1):
            for k in range(3):
                c.new_path()
                c.move_to(s * 46, -8 + k * 10)
                c.line_to(s * 100, -16 + k * 14)
                c.set_source_rgba(*OUTLINE, 0.7)
                c.set_line_width(2.2)
                c.stroke()


EYE_X, EYE_Y, EYE_R = 46, -62, 27


def draw_eyes(c, p, mode):
    for s in (-1, 1):
        x = s * EYE_X
        if mode == "open":
            D.eye(c, x, EYE_Y, EYE_R, look=(0.08 * s, 0.12), color=p["eye"])
        elif mode == "happy":
            D.happy_eye(c, x, EYE_Y + 4, EYE_R * 1.1, lw=6)
        elif mode == "closed":
            c.new_path()
            c.move_to(x - EYE_R * 0.8, EYE_Y + 4)
            c.curve_to(x - 8, EYE_Y + 14, x + 8, EYE_Y + 14, x + EYE_R * 0.8, EYE_Y + 4)
            c.set_source_rgb(*OUTLINE)
            c.set_line_width(6)
            c.stroke()
        elif mode == "angry":
            D.eye(c, x, EYE_Y + 4, EYE_R * 0.85, look=(0, 0.1), color=p["eye"])
            # a lid coming down, then a frowning brow
            lid = D.poly([(x - 32, EYE_Y - 30), (x + 32, EYE_Y - 30), (x + 32 * -s * -1, EYE_Y - 30),
                          (x + 30 * s, EYE_Y - 14 + 10 * s * s), (x - 30 * s, EYE_Y - 2)])
            D.fill(c, lid, p["fur"] if p["pattern"] not in ("beagle", "husky", "shiba", "tuxedo", "siamese") else
                   (hexc("#6b4a36") if p["pattern"] == "siamese" else p["light"] if p["pattern"] != "tuxedo" else p["light"]))
            c.new_path()
            c.move_to(x - 30 * s, EYE_Y - 2)
            c.line_to(x + 30 * s, EYE_Y - 20)
            c.set_source_rgb(*OUTLINE)
            c.set_line_width(7)
            c.stroke()


def draw_mouth(c, p, mode):
    if mode == "smile":
        c.new_path()
        c.move_to(-26, 2)
        c.curve_to(-20, 16, -4, 16, 0, 4)
        c.curve_to(4, 16, 20, 16, 26, 2)
        c.set_source_rgb(*OUTLINE)
        c.set_line_width(4.5)
        c.stroke()
    elif mode == "open":
        m = D.blob([(-24, 0), (0, 6), (24, 0), (18, 30), (0, 40), (-18, 30)], 0.9)
        D.fill(c, m, hexc("#7a1f24"))
        D.clipped(c, m, lambda cc: D.fill(cc, D.ellipse(0, 36, 18, 12), hexc("#ff7b8a")))
        D.stroke(c, m, OUTLINE, 4)
    elif mode == "chew":
        c.new_path()
        c.move_to(-22, 8)
        c.curve_to(-10, 22, 10, 22, 22, 8)
        c.set_source_rgb(*OUTLINE)
        c.set_line_width(5)
        c.stroke()
        D.fill(c, D.ellipse(-34, 10, 12, 9), hexc("#ff8fa8"), 0.7)
        D.fill(c, D.ellipse(34, 10, 12, 9), hexc("#ff8fa8"), 0.7)
    elif mode == "angry":
        c.new_path()
        c.move_to(-24, 20)
        c.curve_to(-10, 6, 10, 6, 24, 20)
        c.set_source_rgb(*OUTLINE)
        c.set_line_width(5)
        c.stroke()


def draw_blush(c, p):
    for s in (-1, 1):
        D.blush(c, s * 78, -18, 20, 0.55)


def draw_fx(c, p, mode):
    if mode == "heart":
        for (x, y, s) in ((0, 0, 22), (40, 30, 13)):
            h = D.heart(x, y, s)
            D.sticker(c, h, hexc("#ff4f7a"), 4)
    elif mode == "anger":
        # the cartoon "cross" anger mark
        for a in range(4):
            c.save()
            c.rotate(a * math.pi / 2 + math.pi / 4)
            arc = D.blob([(6, 6), (26, 10), (28, 24), (12, 26)], 0.8)
            D.sticker(c, arc, hexc("#ff3b3b"), 3.5, gloss_amt=0.3)
            c.restore()
    elif mode == "note":
        c.new_path()
        D.sticker(c, D.ellipse(0, 18, 12, 9, -0.4), hexc("#ffd23f"), 3)


# part name -> (bbox in pet pixels, drawing function)
def parts(p):
    floppy = p["ear"] == "floppy"
    ears_front = floppy
    out = {
        "tail": ((40, 20, 196, 240), lambda c: draw_tail(c, p)),
        "haunch_l": ((-160, 95, -30, 252), lambda c: draw_haunch(c, p, -1)),
        "haunch_r": ((30, 95, 160, 252), lambda c: draw_haunch(c, p, 1)),
        "body": ((-120, -48, 120, 242), lambda c: draw_body(c, p)),
        "paw_l": ((-72, 112, -8, 246), lambda c: draw_paw(c, p, -1)),
        "paw_r": ((8, 112, 72, 246), lambda c: draw_paw(c, p, 1)),
        "head": ((-136, -152, 136, 62), lambda c: draw_head(c, p)),
        "eyes_open": ((-82, -98, 82, -26), lambda c: draw_eyes(c, p, "open")),
        "eyes_happy": ((-82, -98, 82, -26), lambda c: draw_eyes(c, p, "happy")),
        "eyes_closed": ((-82, -98, 82, -26), lambda c: draw_eyes(c, p, "closed")),
        "eyes_angry": ((-82, -98, 82, -26), lambda c: draw_eyes(c, p, "angry")),
        "mouth_smile": ((-32, -4, 32, 24), lambda c: draw_mouth(c, p, "smile")),
        "mouth_open": ((-32, -4, 32, 46), lambda c: draw_mouth(c, p, "open")),
        "mouth_chew": ((-50, -4, 50, 26), lambda c: draw_mouth(c, p, "chew")),
        "mouth_angry": ((-32, 0, 32, 26), lambda c: draw_mouth(c, p, "angry")),
        "blush": ((-102, -34, 102, -2), lambda c: draw_blush(c, p)),
        "fx_heart": ((-28, -26, 58, 48), lambda c: draw_fx(c, p, "heart")),
        "fx_anger": ((-34, -34, 34, 34), lambda c: draw_fx(c, p, "anger")),
    }
    if floppy:
        out["ear_l"] = ((-158, -128, -70, 22), lambda c: draw_ear(c, p, -1))
        out["ear_r"] = ((70, -128, 158, 22), lambda c: draw_ear(c, p, 1))
    else:
        out["ear_l"] = ((-130, -214, -30, -72), lambda c: draw_ear(c, p, -1))
        out["ear_r"] = ((30, -214, 130, -72), lambda c: draw_ear(c, p, 1))
    return out, ears_front


def render_part(bbox, fn, pad=6):
    x0, y0, x1, y1 = bbox
    w, h = int(x1 - x0 + 2 * pad), int(y1 - y0 + 2 * pad)
    s, c = D.surface(w, h)
    c.translate(pad - x0, pad - y0)
    fn(c)
    return s, (x0 - pad, y0 - pad)


def compose(p, eyes="open", mouth="smile", blush=False, scale=1.0, fx=None):
    """The pet in its sitting pose as one picture; returns (surface, origin)
    where origin is the pixel of the mouth point."""
    ps, ears_front = parts(p)
    order = ["tail", "haunch_l", "haunch_r", "body", "paw_l", "paw_r"]
    if not ears_front:
        order += ["ear_l", "ear_r"]
    order += ["head"]
    if ears_front:
        order += ["ear_l", "ear_r"]
    order += ["eyes_" + eyes, "mouth_" + mouth] + (["blush"] if blush else [])
    if fx:
        order.append(fx)
    X0, Y0, X1, Y1 = -170, -225, 205, 260
    W, H = int((X1 - X0) * scale), int((Y1 - Y0) * scale)
    s, c = D.surface(W, H)
    c.scale(scale, scale)
    c.translate(-X0, -Y0)
    for name in order:
        bbox, fn = ps[name]
        if name.startswith("fx"):
            c.save()
            c.translate(110, -150)
            fn(c)
            c.restore()
            continue
        fn(c)
    return s, (-X0 * scale, -Y0 * scale)
