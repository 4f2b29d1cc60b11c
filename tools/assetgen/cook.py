"""The menu's cook: a round, smiling chef with a tall hat and a ladle.

Pixel geometry (y down) with the skeleton origin at (0, 0): feet end at
y = 222, the hat's top at y = -168, about 390 tall; drawn from the same
kit as the pets.  Animations:
  CharaMenuIdle  2.0 s loop: breathing, hat wobble, a blink
  CharaMenuAuto  1.5 s once: waves and stirs the ladle, hums
  CharaMenuKlik  1.5 s once: a happy hop with both arms up, laughs
"""
import hashlib
import math

from . import draw as D
from .draw import hexc, lighter, darker, OUTLINE
from .rig import Anim

LW = 5.0
SKIN = hexc("#ffd2b0")
COAT = hexc("#ffffff")
APRON = hexc("#ff6b5b")
PANTS = hexc("#4a5a8a")
HAT = hexc("#ffffff")


def leg(c, side):
    x = 30 * side
    D.sticker(c, D.rrect(x - 22, 130, 44, 80, 18), PANTS, LW)
    D.sticker(c, D.ellipse(x + 10 * side, 210, 36, 17), hexc("#4a2a1a"), LW, gloss_amt=0.5)


def body(c):
    p = D.blob([(-60, 10), (0, -4), (60, 10), (88, 80), (84, 150), (0, 166), (-84, 150), (-88, 80)], 1.0)

    def inner(cc):
        ap = D.blob([(-52, 60), (52, 60), (62, 150), (0, 168), (-62, 150)], 0.6)
        D.sticker(cc, ap, APRON, LW * 0.8, gloss_amt=0.3)
        D.sticker(cc, D.rrect(-28, 96, 56, 34, 10), darker(APRON, 0.1), LW * 0.6, gloss_amt=0)
        D.fill(cc, D.heart(0, 112, 9), hexc("#ffd23f"))
        for y in (22, 42):
            for s in (-1, 1):
                D.sticker(cc, D.circle(s * 20, y, 6), hexc("#ffd23f"), 2.5, gloss_amt=0.5)
    D.sticker(c, p, COAT, LW, inner=inner, shade=0.16)
    # scarf
    D.sticker(c, D.blob([(-46, 0), (0, 14), (46, 0), (40, 18), (0, 30), (-40, 18)], 0.6), hexc("#ff4f5e"), LW * 0.8)
    D.sticker(c, D.blob([(18, 18), (38, 26), (34, 58), (20, 54)], 0.6), hexc("#ff4f5e"), LW * 0.7, gloss_amt=0.2)


def arm(c, side, holding):
    x = 82 * side
    p = D.blob([(x - 18 * side, 24), (x + 14 * side, 30), (x + 22 * side, 96), (x + 2 * side, 104), (x - 14 * side, 60)], 0.8)
    D.sticker(c, p, COAT, LW, shade=0.18)
    D.sticker(c, D.circle(x + 12 * side, 108, 17), SKIN, LW)
    if holding:
        # ladle
        c.save()
        c.translate(x + 12 * side, 108)
        D.sticker(c, D.rrect(-6, -110, 12, 118, 6), hexc("#c98a4a"), LW * 0.8, gloss_amt=0.4)
        D.sticker(c, D.ellipse(0, -118, 30, 20), hexc("#c9d3dd"), LW, gloss_amt=0.6)
        D.fill(c, D.ellipse(0, -122, 20, 10), hexc("#8d9aab"))
        c.restore()


def head(c):
    p = D.ellipse(0, -36, 74, 68)
    D.sticker(c, p, SKIN, LW, shade=0.18)
    for s in (-1, 1):
        D.sticker(c, D.ellipse(s * 74, -30, 14, 18), SKIN, LW * 0.8, gloss_amt=0)
    D.blush(c, -44, -12, 15, 0.55)
    D.blush(c, 44, -12, 15, 0.55)
    D.sticker(c, D.ellipse(0, -20, 13, 11), hexc("#ffb08a"), LW * 0.6, gloss_amt=0.6)
    # moustache
    for s in (-1, 1):
        m = D.blob([(0, -6), (s * 18, -12), (s * 36, -8), (s * 40, 0), (s * 22, 2)], 0.8)
        D.sticker(c, m, hexc("#6b3a1e"), LW * 0.6, gloss_amt=0.3)
    # hair tufts at the sides
    for s in (-1, 1):
        D.sticker(c, D.ellipse(s * 60, -62, 18, 14, 0.5 * s), hexc("#6b3a1e"), LW * 0.7, gloss_amt=0.3)


def hat(c):
    band = D.rrect(-62, -110, 124, 34, 12)
    puff = D.union(D.circle(-40, -140, 34), D.circle(0, -160, 40), D.circle(40, -140, 34),
                   D.rrect(-56, -150, 112, 50, 10))
    D.sticker_union(c, puff, HAT, LW, shade=0.14)
    D.sticker(c, band, hexc("#f4f4f4"), LW, shade=0.12, gloss_amt=0.2)


def eyes(c, mode):
    for s in (-1, 1):
        x, y = s * 28, -48
        if mode == "open":
            D.eye(c, x, y, 15, look=(0.05 * s, 0.1))
        elif mode == "closed":
            c.new_path()
            c.move_to(x - 12, y + 2)
            c.curve_to(x - 4, y + 8, x + 4, y + 8, x + 12, y + 2)
            c.set_source_rgb(*OUTLINE)
            c.set_line_width(4.5)
            c.stroke()
        else:
            D.happy_eye(c, x, y + 2, 16, lw=5)


def mouth(c, mode):
    if mode == "smile":
        D.smile(c, 0, 10, 14, lw=4.5)
    else:
        D.smile(c, 0, 8, 15, lw=4, open_mouth=True)


def note(c):
    c.save()
    D.sticker(c, D.ellipse(-8, 14, 11, 8, -0.4), hexc("#3f8ff0"), 3, gloss_amt=0.5)
    D.sticker(c, D.rrect(0, -22, 5, 36, 2), hexc("#3f8ff0"), 2.5, gloss_amt=0)
    D.sticker(c, D.blob([(3, -22), (20, -12), (18, -4), (3, -12)], 0.6), hexc("#3f8ff0"), 2.5, gloss_amt=0)
    c.restore()


PARTS = {
    "leg_l": ((-58, 124, 20, 232), lambda c: leg(c, -1)),
    "leg_r": ((-20, 124, 58, 232), lambda c: leg(c, 1)),
    "body": ((-96, -10, 96, 176), body),
    "arm_l": ((-124, 14, -52, 132), lambda c: arm(c, -1, False)),
    "arm_r": ((44, -46, 128, 132), lambda c: arm(c, 1, True)),
    "head": ((-96, -112, 96, 40), head),
    "hat": ((-80, -206, 80, -70), hat),
    "eyes_open": ((-50, -70, 50, -28), lambda c: eyes(c, "open")),
    "eyes_closed": ((-50, -70, 50, -28), lambda c: eyes(c, "closed")),
    "eyes_happy": ((-50, -70, 50, -28), lambda c: eyes(c, "happy")),
    "mouth_smile": ((-22, 4, 22, 26), lambda c: mouth(c, "smile")),
    "mouth_open": ((-22, 2, 22, 30), lambda c: mouth(c, "open")),
    "note": ((-22, -26, 24, 26), note),
}
DY = -12       # whole figure shift: feet end near y = -215 in skeleton units


def cook_rig():
    from .pets import render_part

    def S(px, py):
        return (px, -py - DY)

    bw = {"root": (0, 0), "hip": S(0, 130), "body": S(0, 130), "head": S(0, 8), "hat": S(0, -100),
          "arm_l": S(-70, 30), "arm_r": S(70, 30), "leg_l": S(-30, 130), "leg_r": S(30, 130), "fx": S(110, -120)}
    parent = {"hip": "root", "body": "hip", "head": "body", "hat": "head", "arm_l": "body", "arm_r": "body",
              "leg_l": "root", "leg_r": "root", "fx": "head"}
    order = ["root", "hip", "leg_l", "leg_r", "body", "head", "hat", "arm_l", "arm_r", "fx"]
    bones = []
    for n in order:
        b = {"name": n}
        if n in parent:
            b["parent"] = parent[n]
            b["x"] = bw[n][0] - bw[parent[n]][0]
            b["y"] = bw[n][1] - bw[parent[n]][1]
        bones.append(b)
    images = {}
    slots = []

    def att(name, bone, free=False):
        bbox, fn = PARTS[name]
        pad = 6
        w, h = int(bbox[2] - bbox[0] + 2 * pad), int(bbox[3] - bbox[1] + 2 * pad)
        images[name] = {"w": w, "h": h, "draw": (lambda bbox=bbox, fn=fn: render_part(bbox, fn, pad)[0])}
        cx, cy = (bbox[0] + bbox[2]) / 2, (bbox[1] + bbox[3]) / 2
        if free:
            return {"name": name, "x": cx, "y": -cy}
        sx, sy = S(cx, cy)
        return {"name": name, "x": sx - bw[bone][0], "y": sy - bw[bone][1]}

    def slot(name, bone, names, setup, free=False):
        slots.append({"name": name, "bone": bone, "attachment": setup,
                      "attachments": [att(n, bone, free) for n in names]})

    slot("leg_l", "leg_l", ["leg_l"], "leg_l")
    slot("leg_r", "leg_r", ["leg_r"], "leg_r")
    slot("arm_l", "arm_l", ["arm_l"], "arm_l")
    slot("body", "body", ["body"], "body")
    slot("head", "head", ["head"], "head")
    slot("eyes", "head", ["eyes_open", "eyes_closed", "eyes_happy"], "eyes_open")
    slot("mouth", "head", ["mouth_smile", "mouth_open"], "mouth_smile")
    slot("hat", "hat", ["hat"], "hat")
    slot("arm_r", "arm_r", ["arm_r"], "arm_r")
    slot("fx", "fx", ["note"], None, free=True)
    setup = {"eyes": "eyes_open", "mouth": "mouth_smile", "fx": None}
    B = ["hip", "body", "head", "hat", "arm_l", "arm_r", "fx"]
    A = {}
    a = Anim(2.0, B, setup)
    a.scale("body", (0, 1, 1), (1.0, 1.02, 0.98), (2.0, 1, 1))
    a.rot("head", (0, 0), (0.5, 3), (1.0, 0), (1.5, -3), (2.0, 0))
    a.rot("hat", (0, 0), (0.6, -4), (1.2, 3), (2.0, 0))
    a.rot("arm_r", (0, 0), (1.0, 5), (2.0, 0))
    a.rot("arm_l", (0, 0), (1.0, -4), (2.0, 0))
    a.show("eyes", (0, "eyes_open"), (1.5, "eyes_closed"), (1.65, "eyes_open"))
    A["CharaMenuIdle"] = a.done()
    a = Anim(1.5, B, setup)
    a.rot("arm_r", (0, 0), (0.25, 30), (0.5, -10), (0.75, 30), (1.0, -10), (1.25, 20), (1.5, 0))
    a.rot("arm_l", (0, 0), (0.3, -35), (0.6, -10), (0.9, -35), (1.2, -10), (1.5, 0))
    a.rot("head", (0, 0), (0.375, 6), (0.75, -6), (1.125, 6), (1.5, 0))
    a.rot("hat", (0, 0), (0.375, -6), (0.75, 6), (1.125, -6), (1.5, 0))
    a.scale("fx", (0, 0.2, 0.2), (0.3, 1.1, 1.1), (1.2, 1, 1), (1.5, 0.2, 0.2))
    a.move("fx", (0, 0, -10), (1.5, 20, 40))
    a.show("eyes", (0, "eyes_happy"), (1.5, "eyes_open"))
    a.show("mouth", (0, "mouth_open"), (0.4, "mouth_smile"), (0.7, "mouth_open"), (1.1, "mouth_smile"))
    a.show("fx", (0, "note"), (1.5, None))
    A["CharaMenuAuto"] = a.done()
    a = Anim(1.5, B, setup)
    a.move("hip", (0, 0, 0), (0.15, 0, -8), (0.45, 0, 46), (0.75, 0, 0), (0.85, 0, -6), (1.0, 0, 0), (1.5, 0, 0))
    a.scale("body", (0, 1, 1), (0.15, 1.06, 0.92), (0.45, 0.96, 1.05), (0.8, 1.05, 0.94), (1.0, 1, 1), (1.5, 1, 1))
    a.rot("arm_l", (0, 0), (0.3, -110), (0.9, -100), (1.2, 0), (1.5, 0))
    a.rot("arm_r", (0, 0), (0.3, 100), (0.9, 95), (1.2, 0), (1.5, 0))
    a.rot("hat", (0, 0), (0.45, 8), (0.8, -6), (1.1, 3), (1.5, 0))
    a.move("hat", (0, 0, 0), (0.45, 0, 14), (0.8, 0, 0), (1.5, 0, 0))
    a.show("eyes", (0, "eyes_happy"), (1.5, "eyes_open"))
    a.show("mouth", (0, "mouth_open"), (1.5, "mouth_smile"))
    A["CharaMenuKlik"] = a.done()
    h = hashlib.sha1(repr((sorted(images), A)).encode()).hexdigest()[:16]
    return {"bones": bones, "slots": slots, "images": images, "animations": A, "hash": h}
