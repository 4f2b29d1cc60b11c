"""The feeding scene: the pet's yard (dog or cat scenery), its house, the
bowl, the pet's name, and the ingredient pictures of the fridge."""
import math
import random

import cairo

from . import draw as D
from .draw import hexc, mix, lighter, darker, OUTLINE
from . import kitchen as K, food, pets as P


def r_yard(w, h, job):
    dog = job.groups[0] == "Anjing"
    s, c = K.bg_surface()
    g = cairo.LinearGradient(0, 0, 0, K.row(200))
    if dog:
        g.add_color_stop_rgb(0, *hexc("#5cc3ff"))
        g.add_color_stop_rgb(1, *hexc("#c9efff"))
    else:
        g.add_color_stop_rgb(0, *hexc("#b98cff"))
        g.add_color_stop_rgb(1, *hexc("#ffd0e6"))
    c.set_source(g)
    c.paint()
    sun = (520, K.row(780))
    D.fill(c, D.circle(*sun, 70), hexc("#fff27a") if dog else hexc("#ffe9a8"), 0.9)
    D.fill(c, D.circle(*sun, 100), hexc("#fff27a"), 0.25)
    r = random.Random(3 if dog else 4)
    for k in range(6):
        x, y = r.uniform(0, 640), r.uniform(K.row(1100), K.row(620))
        for dx, dy, rr in ((0, 0, 36), (38, 6, 28), (-36, 8, 26), (14, -18, 28)):
            D.fill(c, D.circle(x + dx, y + dy, rr), (1, 1, 1), 0.85)
    # hills and trees behind the fence
    D.fill(c, D.ellipse(120, K.row(560), 300, 140), hexc("#7ad35a") if dog else hexc("#8fd07a"))
    D.fill(c, D.ellipse(520, K.row(540), 320, 150), hexc("#5cc04a") if dog else hexc("#76c26a"))
    for x, y in ((80, 650), (560, 640)):
        D.sticker(c, D.rrect(x - 12, K.row(y), 24, 90, 8), hexc("#a0622e"), 4, gloss_amt=0.1)
        for dx, dy, rr in ((0, -20, 56), (-34, 10, 40), (34, 10, 40)):
            D.sticker(c, D.circle(x + dx, K.row(y) + dy, rr), hexc("#4fb043"), 4, gloss_amt=0.25)
    # ground
    D.fill(c, D.rrect(-10, K.row(480), 660, 1400, 0), hexc("#8fdc5a") if dog else hexc("#a3d96a"))
    return s


def r_fence(w, h, job):
    s, c = D.surface(w, h)
    for y in (60, 120):
        K.wood(c, D.rrect(-10, y, w + 20, 24, 8), hexc("#fff4e0"), grain=False)
    for i in range(11):
        x = 10 + i * 62
        plank = D.blob([(x, 20), (x + 22, 4), (x + 44, 20), (x + 44, h - 6), (x, h - 6)], 0.2)
        K.wood(c, plank, hexc("#fffaf0"), grain=False)
    return s


def r_grass(w, h, job):
    dog = job.groups[0] == "Anjing"
    s, c = D.surface(w, h)
    col = hexc("#6cc644") if dog else hexc("#86cf5a")
    p = lambda cc: (cc.move_to(0, 40), [cc.line_to(x, 40 - 22 * (x // 20 % 2)) for x in range(0, w + 1, 20)],
                    cc.line_to(w, h), cc.line_to(0, h), cc.close_path())
    D.sticker(c, p, col, 5, gloss_amt=0.15, shade=0.15)
    r = random.Random(5)
    for k in range(26):
        x, y = r.uniform(10, w - 10), r.uniform(70, h - 20)
        fc = [hexc("#ffffff"), hexc("#ffd23f"), hexc("#ff8fb6")][k % 3]
        for a in range(5):
            D.fill(c, D.circle(x + 7 * math.cos(a * 1.256), y + 7 * math.sin(a * 1.256), 5), fc)
        D.fill(c, D.circle(x, y, 4), hexc("#ff9a3c"))
    return s


def r_house(w, h, job):
    dog = job.groups[0] == "Anjing"
    s, c = D.surface(w, h)
    col = hexc("#ff8a5c") if dog else hexc("#b58cff")
    roof = hexc("#c94a3a") if dog else hexc("#ff6fb0")
    body = D.rrect(40, 150, w - 80, h - 160, 20)
    K.wood(c, body, col, seed=6)
    door = D.blob([(w / 2 - 90, h - 10), (w / 2 - 90, 230), (w / 2, 170), (w / 2 + 90, 230), (w / 2 + 90, h - 10)], 0.7)
    D.fill(c, door, hexc("#3a2418"))
    D.stroke(c, door, OUTLINE, 5)
    rp = D.blob([(4, 180), (w / 2, 10), (w - 4, 180), (w - 30, 200), (w / 2, 50), (30, 200)], 0.3)
    D.sticker(c, rp, roof, 6, gloss_amt=0.35)
    sign = D.rrect(w / 2 - 60, 96, 120, 46, 14)
    D.sticker(c, sign, hexc("#fff4d6"), 4, gloss_amt=0.2)
    if dog:
        from .food import bone_shape
        D.sticker_union(c, bone_shape(w / 2, 119, 44, 16), hexc("#ffffff"), 3)
    else:
        food.paste(c, food.base_surface("Ikan", lw=9), w / 2, 119, 0.34)
    return s


def r_feed_bowl(w, h, job):
    dog = job.groups[0] == "Anjing"
    part = "back" if job.groups[1] == "Belakang" else "front"
    return K.bowl_parts(w, h, hexc("#3fb6f0") if dog else hexc("#ff8fb6"), part, "bone" if dog else "fish")


def r_feed_foreground(w, h, job):
    # The hedge's bushes reach the picture's top edge: placed low (centre at
    # y = -74), it still shows along the bottom of a tablet's shorter screen.
    s, c = D.surface(w, h)
    r = random.Random(9)
    top = 52  # centre of the tallest bushes
    for k in range(9):
        x = k * 80 + r.uniform(-10, 10)
        for dx, dy, rr in ((0, 0, 50), (-36, 20, 38), (36, 20, 38)):
            D.sticker(c, D.circle(x + dx, top + dy, rr), hexc("#4fb043"), 4, gloss_amt=0.25)
        if k % 2:
            fc = [hexc("#ff6b5b"), hexc("#ffd23f"), hexc("#ff8fb6")][k % 3]
            for a in range(5):
                D.fill(c, D.circle(x + 9 * math.cos(a * 1.256), top - 30 + 9 * math.sin(a * 1.256), 7), fc)
            D.fill(c, D.circle(x, top - 30, 5), hexc("#fff4d6"))
    D.fill(c, D.rrect(-10, top + 30, w + 20, h, 0), hexc("#3f9a38"))
    return s


def r_pet_name(w, h, job):
    i = int(job.groups[0]) - 1
    p = P.pet(i)
    s, c = D.surface(w, h)
    D.title_text(c, p["name"], w / 2 + 30, h / 2, 70, p["collar"], max_w=w - 110)
    tw = D.text_width(p["name"], D.fit_size(p["name"], w - 110, 70))
    sk, o = P.compose(p, eyes="happy", mouth="smile", scale=0.2)
    # a small face of the pet beside its name
    c.save()
    c.rectangle(0, 0, w, h)
    c.clip()
    c.set_source_surface(sk, w / 2 + 30 - tw / 2 - 52 - o[0], h / 2 + 18 - o[1])
    c.paint()
    c.restore()
    return s


# Where the fridge shows each ingredient and the plate of its numbers
# (layer coordinates of the ingredient selection), so that the food is
# drawn in the part of its picture the plate leaves free.
FRIDGE_PICTURES = [(462, 253), (206, 653), (331, 89), (163, 451), (131, 108), (460, 446), (169, 267), (522, 106),
                   (484, 672)]
FRIDGE_PLATES = [(548, 259), (222, 615), (344, 39), (222, 448), (150, 40), (547, 450), (222, 259), (548, 39),
                 (548, 616)]
PLATE_HALF = (58, 19)  # the plate's painted half size, and a little room


def fridge_free_box(i, w, h, cw, ch):
    """The box (x, y, w, h; picture pixels, y down) of an ingredient's picture
    beside, above or below its plate in which a cw x ch drawing shows largest."""
    (px, py), (qx, qy) = FRIDGE_PICTURES[i], FRIDGE_PLATES[i]
    left = qx - PLATE_HALF[0] - (px - w / 2)
    right = qx + PLATE_HALF[0] - (px - w / 2)
    top = (py + h / 2) - (qy + PLATE_HALF[1])
    bottom = (py + h / 2) - (qy - PLATE_HALF[1])
    boxes = [(0, 0, w, top), (0, bottom, w, h - bottom), (0, 0, left, h), (right, 0, w - right, h)]
    boxes = [b for b in boxes if b[2] > 8 and b[3] > 8]
    if left >= w or right <= 0 or top >= h or bottom <= 0:
        return (0, 0, w, h)
    return max(boxes, key=lambda b: min(b[2] / cw, b[3] / ch))


def r_fridge_item(w, h, job):
    i = int(job.groups[0]) - 1
    src = food.base_surface(food.STEMS[i], "raw", lw=6)
    x0, y0, x1, y1 = food.content_box(src)
    bx, by, bw, bh = fridge_free_box(i, w, h, x1 - x0, y1 - y0)
    sc = min(bw * 0.96 / (x1 - x0), bh * 0.96 / (y1 - y0))
    s, c = D.surface(w, h)
    c.save()
    c.translate(bx + bw / 2, by + bh / 2)
    c.scale(sc, sc)
    c.translate(-(x0 + x1) / 2.0, -(y0 + y1) / 2.0)
    c.set_source_surface(src, 0, 0)
    c.paint()
    c.restore()
    return s


def r_menu_susu_bowl(w, h, job):
    """Milk in a bowl: a white pool with a shine (sits between bowl halves)."""
    s, c = D.surface(w, h)
    p = D.ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 6)
    D.sticker(c, p, hexc("#fffdf6"), 4, gloss_amt=0.5, shade=0.12)
    D.fill(c, D.ellipse(w * 0.35, h * 0.4, w * 0.16, h * 0.12), (1, 1, 1), 0.9)
    return s


# tall enough for a long phone
r_yard_tall = K.taller(r_yard)


def rules():
    return [
        (r"^gfx/BG(Anjing|Kucing)\.jpg$", r_yard_tall, (640, 1440), {}, ["kitchen.py"]),
        (r"^gfx/SceneMakan/Pagar\.png$", r_fence, (640, 180), {}, ["kitchen.py"]),
        (r"^gfx/SceneMakan/Rumput(Anjing|Kucing)\.png$", r_grass, (640, 300)),
        (r"^gfx/SceneMakan/Rumah(Anjing|Kucing)\.png$", r_house, (400, 360), {}, ["kitchen.py", "food.py"]),
        (r"^gfx/SceneMakan/TempatMakan(Anjing|Kucing)(Belakang|Depan)\.png$", r_feed_bowl, (300, 140),
         {}, ["kitchen.py", "food.py"]),
        (r"^gfx/SceneMakan/Foreground\.png$", r_feed_foreground, (640, 200)),
        (r"^gfx/SceneMakan/Name(\d)\.png$", r_pet_name, (380, 110), {}, ["pets.py"]),
        (r"^gfx/ScenePilihBahan/Bahan(\d)\.png$", r_fridge_item, (130, 120), {}, ["food.py"]),
        (r"^gfx/Susu\.png$", r_menu_susu_bowl, (200, 70)),
    ]
