"""Front-end pictures: splash, loading, menu, daily wheel, settings and exit
panels, pet selection, coin shop."""
import math
import random

import cairo

from . import draw as D
from .draw import hexc, mix, lighter, darker, OUTLINE
from . import palette as C
from . import ui, kitchen as K, food, pets as P

GAME = "Tovrika"


# ------------------------------------------------------------------ splash
def drop_mascot(c, x, y, s, squash=1.0, eyes="open", mouth="smile", arm=0, sparkle=False):
    """The little water-drop mascot of the splash logo."""
    c.save()
    c.translate(x, y)
    c.scale(s / squash ** 0.5, s * squash)
    body = D.blob([(0, -100), (38, -40), (62, 14), (50, 60), (0, 82), (-50, 60), (-62, 14), (-38, -40)], 1.0)
    D.sticker(c, body, hexc("#3fb6f0"), 5, gloss_amt=0.6)
    if arm:
        for sd in (-1, 1):
            a = D.ellipse(sd * 66, 10 - arm * sd * 10, 14, 24, sd * 0.6)
            D.sticker(c, a, hexc("#3fb6f0"), 4, gloss_amt=0.3)
    for sd in (-1, 1):
        if eyes == "open" or (eyes == "wink" and sd < 0):
            D.eye(c, sd * 22, 8, 14)
        else:
            D.happy_eye(c, sd * 22, 10, 14, lw=5)
    D.blush(c, -38, 34, 10)
    D.blush(c, 38, 34, 10)
    D.smile(c, 0, 34, 12, lw=4, open_mouth=(mouth == "open"))
    c.restore()
    if sparkle:
        D.sparkle(c, x + s * 70, y - s * 80, s * 22, hexc("#ffe24a"))
        D.sparkle(c, x - s * 74, y - s * 50, s * 14, hexc("#ffffff"))


def r_splash_sheet(w, h, job):
    """Eight 240 x 240 cells in two rows of four (cell n at column (n-1) mod 4,
    row (n-1) div 4): 1 rest, 2 squash, 3 jump, 4 land, 5 look up, 6 wink,
    7 laugh, 8 bow with a sparkle."""
    s, c = D.surface(w, h)
    cells = {
        1: dict(squash=1.0, dy=0), 2: dict(squash=0.82, dy=14), 3: dict(squash=1.12, dy=-30, arm=1),
        4: dict(squash=0.88, dy=10), 5: dict(squash=1.0, dy=0, mouth="open"), 6: dict(squash=1.0, dy=0, eyes="wink"),
        7: dict(squash=1.04, dy=-6, eyes="happy", mouth="open", arm=1), 8: dict(squash=1.0, dy=0, eyes="happy",
                                                                             mouth="open", sparkle=True, arm=-1),
    }
    for n in range(1, 9):
        cx = 240 * ((n - 1) % 4) + 120
        cy = 240 * ((n - 1) // 4) + 120
        cc = cells[n]
        c.save()
        c.rectangle(cx - 120, cy - 120, 240, 240)
        c.clip()
        D.shadow_under(c, cx, cy + 96, 64 / max(0.8, cc["squash"]), 12, 0.3)
        drop_mascot(c, cx, cy + 6 + cc["dy"], 0.98, cc["squash"], cc.get("eyes", "open"), cc.get("mouth", "smile"),
                    cc.get("arm", 0), cc.get("sparkle", False))
        c.restore()
    return s


def r_splash_bg(w, h, job):
    s, c = K.bg_surface()
    g = cairo.RadialGradient(320, 620, 20, 320, 620, 800)
    g.add_color_stop_rgb(0, *hexc("#fffbe6"))
    g.add_color_stop_rgb(1, *hexc("#ffd27a"))
    c.set_source(g)
    c.paint()
    for k in range(24):
        a = k * math.pi / 12
        p = D.poly([(320, 620), (320 + 1200 * math.cos(a), 620 + 1200 * math.sin(a)),
                    (320 + 1200 * math.cos(a + 0.13), 620 + 1200 * math.sin(a + 0.13))])
        D.fill(c, p, (1, 1, 1), 0.25)
    return s


def r_drop_halo(w, h, job):
    s, c = D.surface(w, h)
    g = cairo.RadialGradient(w / 2, h / 2, 10, w / 2, h / 2, w / 2)
    g.add_color_stop_rgba(0, 0.6, 0.9, 1, 0.9)
    g.add_color_stop_rgba(0.6, 0.6, 0.9, 1, 0.45)
    g.add_color_stop_rgba(1, 0.6, 0.9, 1, 0)
    c.set_source(g)
    c.paint()
    D.stroke(c, D.circle(w / 2, h / 2, w * 0.36), (1, 1, 1), 6, 0.8)
    return s


def r_splash_title(w, h, job):
    s, c = D.surface(w, h)
    D.title_text(c, "Drop Games", w / 2, h / 2, 64, hexc("#3fb6f0"), max_w=w - 30)
    return s


def r_splash_web(w, h, job):
    s, c = D.surface(w, h)
    D.title_text(c, "presents", w / 2, h / 2, 30, hexc("#ff8a2c"), max_w=w - 20, lw=3)
    return s


def r_logo_particle(w, h, job):
    s, c = D.surface(w, h)
    drop_mascot(c, w / 2, h / 2 + 2, w / 240.0, 1.0, "happy", "smile")
    return s


# ------------------------------------------------------------------ loading
def r_loading_bg(w, h, job):
    s, c = K.bg_surface()
    g = cairo.LinearGradient(0, 0, 0, K.BG_H)
    g.add_color_stop_rgb(0, *hexc("#ffe0a0"))
    g.add_color_stop_rgb(1, *hexc("#ffb36b"))
    c.set_source(g)
    c.paint()
    r = random.Random(4)
    for k in range(40):
        K.paw(c, r.uniform(0, 640), r.uniform(0, 1400), r.uniform(16, 26), r.uniform(-0.7, 0.7), (1, 1, 1), 0.35)
    # the cook's logo in the middle of the frame
    lg = D.circle(320, K.row(520), 170)
    D.sticker(c, lg, hexc("#fff4d6"), 8, gloss_amt=0.3)
    sk, o = P.compose(P.pet(0), eyes="happy", mouth="open", blush=True, scale=0.55)
    c.set_source_surface(sk, 320 - o[0] - 45, K.row(520) - o[1] + 10)
    c.paint()
    sk, o = P.compose(P.pet(1), eyes="happy", mouth="open", blush=True, scale=0.55)
    c.set_source_surface(sk, 320 - o[0] + 45, K.row(520) - o[1] + 10)
    c.paint()
    D.title_text(c, GAME, 320, K.row(760), 90, hexc("#ff6b5b"), max_w=560)
    return s


def r_loading_bone(w, h, job):
    """Bone i of the loading row; 1-5 fade one after another, 6 stays with
    the word Loading."""
    i = int(job.groups[0])
    s, c = D.surface(w, h)
    xs = [70, 170, 270, 370, 470, 570]
    # all six pictures are the same size; each carries its own bone
    x = xs[6 - i]
    col = [hexc("#ffd23f"), hexc("#ff9ec4"), hexc("#8fd3ff"), hexc("#a8e07a"), hexc("#ffb36b"), hexc("#ffffff")][i - 1]
    D.sticker_union(c, food.bone_shape(x, 46, 44, 20, 0), col, 4)
    if i == 6:
        D.title_text(c, "Loading...", w / 2, 112, 40, hexc("#ff6b5b"), max_w=400)
    return s


# ------------------------------------------------------------------ menu
def r_menu_bg(w, h, job):
    s, c = K.bg_surface()
    K.wall_and_counter(c, hexc("#ffe7b8"), hexc("#ffd99a"), counter_y=-400, window=False, tile_top=K.row(560), seed=21)
    # floor: big checker tiles from layer y 60 down
    fy = K.row(70)
    K.tiles(c, 0, fy, 640, 1400 - fy, 80, hexc("#ffe6c4"), hexc("#ffc98f"))
    D.fill(c, D.rrect(-10, fy - 16, 660, 22, 8), hexc("#c97a3a"))
    D.stroke(c, D.rrect(-10, fy - 16, 660, 22, 8), OUTLINE, 4)
    # windows and a shelf on the wall
    for wx in (40, 360):
        ww, wh = 240, 230
        wy = K.row(520 + wh)
        D.sticker(c, D.rrect(wx - 12, wy - 12, ww + 24, wh + 24, 26), (1, 1, 1), 5, gloss_amt=0.2)
        g = cairo.LinearGradient(0, wy, 0, wy + wh)
        g.add_color_stop_rgb(0, *hexc("#7fd3ff"))
        g.add_color_stop_rgb(1, *hexc("#d8f4ff"))
        p = D.rrect(wx, wy, ww, wh, 18)
        D.fill(c, p, g)
        D.clipped(c, p, lambda cc, wx=wx, wy=wy: (D.fill(cc, D.ellipse(wx + 80, wy + 230, 150, 70), hexc("#7ad35a")),
                                                  D.fill(cc, D.ellipse(wx + 70, wy + 70, 44, 18), (1, 1, 1), 0.9),
                                                  D.fill(cc, D.ellipse(wx + 170, wy + 110, 30, 14), (1, 1, 1), 0.9)))
        D.stroke(c, p, OUTLINE, 5)
        D.stroke(c, D.poly([(wx + ww / 2, wy), (wx + ww / 2, wy + wh)]), (1, 1, 1), 10)
    # a rug where the cook stands
    D.sticker(c, D.ellipse(150, K.row(10), 150, 36), hexc("#ff8fb6"), 5, gloss_amt=0.2)
    return s


def r_menu_board(w, h, job):
    """The board behind the play button.  The button covers the middle of the
    board (from 44 below its top edge down to 50 above its bottom edge), so
    the words sit on a plate along the top edge, above the button."""
    s, c = D.surface(w, h)
    K.wood(c, D.rrect(10, 30, w - 20, h - 40, 30), hexc("#c97a3a"), lw=6, seed=3)
    D.stroke(c, D.rrect(24, 44, w - 48, h - 68, 22), darker(hexc("#c97a3a"), 0.3), 4)
    for x, y in ((34, h - 34), (w - 34, h - 34)):
        D.sticker(c, D.circle(x, y, 7), hexc("#ffd23f"), 3)
    plate = D.rrect(w / 2 - 104, 4, 208, 46, 20)
    D.sticker(c, plate, hexc("#ffd23f"), 4, gloss_amt=0.5)
    for x in (w / 2 - 88, w / 2 + 88):
        D.sticker(c, D.circle(x, 27, 5), hexc("#ff9a3c"), 2.5, gloss_amt=0)
    D.title_text(c, "Let's cook!", w / 2, 25, 30, hexc("#ff6b5b"), lw=3, max_w=156, shadow=False)
    return s


def r_menu_sign(w, h, job):
    """A little plank pinned to the board by one nail near its top right
    (the anchor, 0.8 across and 0.25 down), so it swings round the nail.  The
    props on the table hide the plank's lower edge and its right end, so the
    word sits high on its left part."""
    s, c = D.surface(w, h)
    nx, ny = w * 0.8, h * 0.25
    plank = D.rrect(6, 10, w - 12, 70, 18)
    D.fill(c, D.rrect(6, 15, w - 12, 70, 18), (0, 0, 0), 0.22)
    K.wood(c, plank, hexc("#ff9a3c"), seed=4)
    D.stroke(c, D.rrect(14, 18, w - 28, 54, 12), darker(hexc("#ff9a3c"), 0.25), 3)
    D.title_text(c, "Yummy!", 60, 45, 32, hexc("#ffffff"), outline=hexc("#8a4f24"), white_rim=False,
                 max_w=96, lw=3.2, shadow=False)
    D.sticker(c, D.circle(nx, ny, 7), hexc("#8d9aab"), 3)
    D.spot(c, nx - 2, ny - 2, 2.5)
    return s


def r_menu_title(w, h, job):
    s, c = D.surface(w, h)
    # a little chef hat on the first letter
    D.title_text(c, GAME, w / 2, h * 0.44, 128, hexc("#ff6b5b"), max_w=w - 40, lw=8)
    D.title_text(c, "Pet Kitchen", w / 2, h * 0.84, 44, hexc("#ffb02e"), max_w=w - 160, lw=4)
    hat = D.union(D.circle(80, 30, 22), D.circle(104, 20, 26), D.circle(128, 30, 22), D.rrect(78, 28, 52, 30, 6))
    c.save()
    c.translate(-26, 14)
    c.rotate(-0.2)
    D.sticker_union(c, hat, (1, 1, 1), 4, shade=0.14)
    c.restore()
    K.paw(c, w - 48, 36, 18, 0.4, hexc("#ff9ec4"), 1.0)
    return s


def r_menu_foreground(w, h, job):
    """A low rail along the bottom edge with a potted plant at each corner,
    the leaves kept inside the picture."""
    s, c = D.surface(w, h)
    D.sticker(c, D.rrect(-10, h - 60, w + 20, 70, 20), hexc("#c97a3a"), 5, gloss_amt=0.2)
    for x in (40, 600):
        top = h - 84
        pot = D.blob([(x - 40, top), (x + 40, top), (x + 31, h - 8), (x - 31, h - 8)], 0.3)
        for k in range(5):
            a = -math.pi / 2 + (k - 2) * 0.45
            leaf = D.ellipse(x + 30 * math.cos(a), top - 2 + 26 * math.sin(a), 14, 26, a + math.pi / 2)
            D.sticker(c, leaf, hexc("#5cc04a"), 4, gloss_amt=0.3)
        D.sticker(c, pot, hexc("#ff7f5b"), 5)
    return s


def r_menu_prop(w, h, job, kind):
    s, c = D.surface(w, h)
    if kind == "Blender":
        return K.r_shelf_blender(w, h, job, "body")
    if kind == "Gilingan":
        return K.r_shelf_grinder(w, h, job, "body")
    if kind == "Parutan":
        return K.r_grater(w, h, job, small=True)
    stem = {"Ikan": "Ikan", "Roti1": "Roti", "Roti2": "Roti", "Susu": "Susu", "Tulang": "Tulang"}[kind]
    src = food.base_surface(stem, "fried" if kind == "Roti2" else "raw", lw=7)
    return food.fit(src, w, h, 0.98, rot=0.0)


def r_menu_icon(w, h, job):
    """The changing badge round the more-apps button, which sits on its
    centre and covers a disc of radius 42: a starburst ring peeking out
    round the button and the word on a little tag at its left, clear of the
    button (above it stand the table's props on short screens)."""
    k = int(job.groups[0])
    s, c = D.surface(w, h)
    col = [hexc("#ffd23f"), hexc("#ff8fb6"), hexc("#8fd3ff")][k - 1]
    cx, cy = w / 2, h / 2
    pts = []
    for i in range(24):
        r = 60 if i % 2 == 0 else 50
        a = i * math.pi / 12 + k * 0.2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    D.sticker(c, D.blob(pts, 0.4), col, 4, gloss_amt=0.4)
    tag_col = [hexc("#ff5a5a"), hexc("#9b6cf0"), hexc("#4fc95a")][k - 1]
    tx, ty = cx - 96, cy - 24
    tag = D.union(D.rrect(tx - 50, ty - 18, 100, 36, 17),
                  D.blob([(tx + 44, ty - 9), (tx + 58, ty + 4), (tx + 40, ty + 10)], 0.3))
    D.sticker_union(c, tag, tag_col, 4, gloss_amt=0.5)
    D.title_text(c, ["NEW!", "FUN!", "WOW!"][k - 1], tx, ty, 24, (1, 1, 1), outline=darker(tag_col, 0.55),
                 white_rim=False, lw=2.8, max_w=84, shadow=False)
    return s


# ------------------------------------------------------------------ daily wheel
PRIZES = [("coin", 20), ("Roti", 5), ("Cumi", 5), ("Biskuit", 5), ("Susu", 5), ("coin", 10), ("Sosis", 5),
          ("Daging", 5), ("Tulang", 10), ("Udang", 5), ("Susu", 5), ("Ikan", 5)]


def r_wheel_disc(w, h, job):
    """The turning disc.  Prize a's segment is drawn 30*a degrees
    COUNTER-clockwise from the top: the wheel turns clockwise by 30*a (plus
    whole turns), which carries that segment round to the pointer at the top.
    (Clockwise on screen moves the left side up, so a segment left of the top
    arrives at the top after a clockwise turn of its counter-clockwise
    distance.)"""
    s, c = D.surface(w, h)
    cx, cy, R = w / 2, h / 2, w / 2 - 4
    cols = [hexc("#ff6b5b"), hexc("#ffd23f"), hexc("#4fc95a"), hexc("#3fb6f0"), hexc("#ff8fb6"), hexc("#9b6cf0")]
    for a in range(12):
        # direction of the segment centre, measured from "up" counter-clockwise
        ang = math.radians(30 * a)
        mid = -math.pi / 2 - ang            # cairo angle (y down): up is -90 deg, ccw is decreasing
        p = lambda cc, mid=mid: (cc.move_to(cx, cy), cc.arc(cx, cy, R, mid - math.radians(15), mid + math.radians(15)),
                                 cc.close_path())
        D.fill(c, p, cols[a % 6])
        D.fill(c, lambda cc, mid=mid: (cc.move_to(cx, cy), cc.arc(cx, cy, R * 0.98, mid - math.radians(15),
                                                                      mid - math.radians(4)), cc.close_path()),
               (1, 1, 1), 0.15)
        D.stroke(c, p, OUTLINE, 4)
        # the prize, upright when its segment is at the top
        kind, n = PRIZES[a]
        c.save()
        c.translate(cx, cy)
        c.rotate(mid + math.pi / 2)
        if kind == "coin":
            ui.coin(c, 0, -R * 0.7, 26)
        else:
            src = food.base_surface(kind, "raw", lw=8)
            food.paste(c, src, 0, -R * 0.7, 66.0 / src.get_width())
        # sized to its own segment, so neighbouring numbers never run together
        D.title_text(c, "+%d" % n, 0, -R * 0.47, 28, (1, 1, 1), outline=OUTLINE, white_rim=False, lw=3.2,
                     max_w=R * 0.2, shadow=False)
        c.restore()
    D.stroke(c, D.circle(cx, cy, R), OUTLINE, 6)
    D.sticker(c, D.circle(cx, cy, R * 0.2), hexc("#fff4d6"), 5)
    return s


def r_wheel_rim(w, h, job):
    s, c = D.surface(w, h)
    cx, cy = w / 2, h / 2
    ring = lambda cc: (cc.arc(cx, cy, w / 2 - 4, 0, 2 * math.pi), cc.new_sub_path(),
                       cc.arc_negative(cx, cy, w / 2 - 34, 2 * math.pi, 0))
    c.save()
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    D.sticker(c, ring, hexc("#ff9a3c"), 6, gloss_amt=0.3)
    c.restore()
    for k in range(16):
        a = k * math.pi / 8
        bx, by = cx + (w / 2 - 19) * math.cos(a), cy + (w / 2 - 19) * math.sin(a)
        D.sticker(c, D.circle(bx, by, 9), hexc("#fff27a") if k % 2 else (1, 1, 1), 3, gloss_amt=0.6)
    return s


def r_wheel_pointer(w, h, job):
    s, c = D.surface(w, h)
    p = D.blob([(w * 0.18, 10), (w * 0.82, 10), (w * 0.5, h - 6)], 0.35)
    D.sticker(c, p, hexc("#ff5a5a"), 5, gloss_amt=0.5)
    D.spot(c, w * 0.5, h * 0.28, 8, 0.9)
    return s


def r_wheel_top(w, h, job):
    s, c = D.surface(w, h)
    D.sticker(c, D.rrect(10, h * 0.2, w - 20, h * 0.6, h * 0.3), hexc("#ffd23f"), 5)
    D.sticker(c, D.soft_star(w / 2, h * 0.5, h * 0.42, h * 0.2), hexc("#ff9a3c"), 4)
    return s


def r_spin_button(w, h, job):
    ab, st = job.groups
    st = int(st)
    s, c = D.surface(w, h)
    col = hexc("#ff5a5a") if ab == "A" else hexc("#4fc95a")
    k = 1.0
    if st == 2:
        col, k = darker(col, 0.22), 0.92
    c.translate(w / 2, h / 2)
    c.scale(k, k)
    c.translate(-w / 2, -h / 2)
    D.fill(c, D.circle(w / 2, h / 2 + 4, w / 2 - 8), darker(col, 0.45))
    D.sticker(c, D.circle(w / 2, h / 2, w / 2 - 8), col, 6, gloss_amt=0.55)
    if ab == "A":
        D.title_text(c, "SPIN", w / 2, h / 2, 40, (1, 1, 1), outline=darker(col, 0.55), white_rim=False, shadow=False)
    else:
        D.title_text(c, "SPIN", w / 2, h * 0.36, 30, (1, 1, 1), outline=darker(col, 0.55), white_rim=False, shadow=False)
        D.title_text(c, "10", w / 2 - 14, h * 0.66, 32, hexc("#ffd23f"), outline=darker(col, 0.55), white_rim=False,
                     shadow=False)
        ui.coin(c, w / 2 + 26, h * 0.66, 14)
    return s


def r_wheel_overlay(w, h, job):
    """Shown after the first spin: a golden glow round the centre button and
    a banner below it (the button sits 27 units above this picture's centre)."""
    s, c = D.surface(w, h)
    cy = h / 2 - 27
    g = cairo.RadialGradient(w / 2, cy, 50, w / 2, cy, w / 2)
    g.add_color_stop_rgba(0, 1, 0.95, 0.5, 0.0)
    g.add_color_stop_rgba(0.55, 1, 0.9, 0.3, 0.55)
    g.add_color_stop_rgba(1, 1, 0.9, 0.3, 0)
    c.set_source(g)
    c.paint()
    ui.ribbon(c, w / 2, h - 40, w * 0.9, 64, "Spin again!", hexc("#4fc95a"), 30)
    return s


def r_light(w, h, job, rays=16, col=(1, 0.95, 0.6)):
    s, c = D.surface(w, h)
    cx, cy = w / 2, h / 2
    for k in range(rays):
        a = k * 2 * math.pi / rays
        g = cairo.RadialGradient(cx, cy, 0, cx, cy, w / 2)
        g.add_color_stop_rgba(0, *col, 0.85)
        g.add_color_stop_rgba(1, *col, 0)
        p = D.poly([(cx, cy), (cx + w * math.cos(a - 0.09), cy + w * math.sin(a - 0.09)),
                    (cx + w * math.cos(a + 0.09), cy + w * math.sin(a + 0.09))])
        D.fill(c, p, g)
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, w * 0.3)
    g.add_color_stop_rgba(0, 1, 1, 0.9, 0.9)
    g.add_color_stop_rgba(1, 1, 1, 0.9, 0)
    c.set_source(g)
    c.paint()
    return s


def r_prize_frame(w, h, job):
    """The frame under both the prize and the not-enough message, so it says
    nothing itself; its inside holds the message's 475 x 200 box."""
    s, c = D.surface(w, h)
    ui.panel_body(c, 0, 0, w, h, C.CREAM, hexc("#ffb02e"), r=44, frame=14)
    for sx, sy, r in ((26, 24, 13), (w - 26, 24, 13), (26, h - 30, 10), (w - 26, h - 30, 10)):
        D.sticker(c, D.soft_star(sx, sy, r, r * 0.5), hexc("#fff27a"), 2.5, gloss_amt=0.4)
    return s


def r_prize(w, h, job):
    """The prize under a "You win!" ribbon: the frame under it also carries
    the not-enough message, so the cheer belongs to the prize."""
    kind, n = job.groups
    n = int(n)
    s, c = D.surface(w, h)
    if kind == "Koin":
        for i, (x, y) in enumerate(((-32, 8), (32, 8), (0, -12), (-16, 26), (16, 26))):
            ui.coin(c, w / 2 + x, h * 0.5 + y, 26)
        D.title_text(c, "+%d" % n, w / 2, h * 0.87, 42, hexc("#ffc21a"))
    else:
        stem = food.STEMS[n - 1]
        src = food.base_surface(stem, "raw", lw=6)
        food.paste(c, src, w / 2, h * 0.52, min(150 / src.get_width(), 100 / src.get_height()))
        D.title_text(c, "+%d" % (10 if stem == "Tulang" else 5), w / 2, h * 0.87, 42, hexc("#4fc95a"))
    ui.ribbon(c, w / 2, 30, w - 40, 50, "You win!", hexc("#ff5a5a"), 26)
    return s


# ------------------------------------------------------------------ settings, exit, shop
def r_setting_panel(w, h, job):
    """640 x 640 at layer (320, 426): the layer box (0..640, 106..746).  The
    panel itself spans layer x 10..604 and y 114..660, so that the five link
    buttons (204 x 74 at x 141, y 187 ... 499) stand inside its frame and the
    close button (584, 631) sits on its top right corner; the title ribbon
    rides on its top edge."""
    s, c = D.surface(w, h)
    top = 746 - 660
    ui.panel_body(c, 10, top, 594, 660 - 114, C.CREAM, hexc("#3fb6f0"), r=64, frame=18)
    ui.ribbon(c, 10 + 594 / 2, top + 4, 360, 70, "Settings", hexc("#ff9a3c"), 36)
    # the dog waves from the free right half (layer x 250..582)
    sk, o = P.compose(P.pet(2), eyes="happy", mouth="open", blush=True, scale=0.62)
    c.set_source_surface(sk, 420 - o[0], 746 - 395 - o[1])
    c.paint()
    return s


def r_exit_panel(w, h, job):
    """580 x 560 at layer (320, 386): the layer box (30..610, 106..666).  The
    panel spans layer x 34..604 and y 112..662, so the close button (590, 635)
    sits on its top right corner and the review button (319, 193) stands
    inside its bottom; the title, the two pets and the words keep out of each
    other's way above the review button."""
    s, c = D.surface(w, h)
    ui.panel_body(c, 4, 4, 570, 550, C.CREAM, hexc("#ff9a3c"), r=64, frame=22)
    D.title_text(c, "Leaving already?", w / 2, 666 - 602, 42, hexc("#ff6b5b"), max_w=440)
    for i, dx in ((1, -90), (0, 90)):
        sk, o = P.compose(P.pet(i), eyes="open", mouth="smile", scale=0.46)
        c.set_source_surface(sk, w / 2 + dx - o[0], 666 - 458 - o[1])
        c.paint()
    D.title_text(c, "We will miss you!", w / 2, 666 - 300, 32, hexc("#ffb02e"), max_w=440, lw=3)
    return s


def r_shop_panel(w, h, job):
    s, c = ui.panel(w, h, C.CREAM, hexc("#4fc95a"))
    ui.ribbon(c, w / 2, 46, w * 0.66, 76, "Coin Shop", hexc("#ff9a3c"), 38)
    # a treasure chest of coins in the middle
    cx, cy = w / 2, h * 0.47
    chest = D.rrect(cx - 130, cy - 10, 260, 150, 26)
    for i in range(14):
        r = random.Random(i)
        ui.coin(c, cx + r.uniform(-110, 110), cy - 10 - r.uniform(0, 60), 26)
    K.wood(c, chest, hexc("#c97a3a"), seed=8)
    D.sticker(c, D.rrect(cx - 26, cy + 20, 52, 50, 12), hexc("#ffd23f"), 5)
    D.sparkle(c, cx + 150, cy - 80, 22, hexc("#ffe24a"))
    D.sparkle(c, cx - 160, cy - 40, 16, (1, 1, 1))
    D.title_text(c, "Watch a video", w / 2, h * 0.8, 38, hexc("#3fb6f0"), max_w=w - 80)
    D.title_text(c, "and get 10 coins!", w / 2, h * 0.89, 34, hexc("#ffb02e"), max_w=w - 80, lw=3.5)
    return s


# ------------------------------------------------------------------ pet selection
def r_pick_panel(w, h, job):
    s, c = ui.panel(w, h, hexc("#fff4d6"), hexc("#c97a3a"))
    return s


def r_pick_title(w, h, job):
    s, c = D.surface(w, h)
    ui.ribbon(c, w / 2, h / 2 + 6, w - 10, h - 10, "Choose your pet", hexc("#ff6b5b"), 44)
    return s


def pet_index(name):
    return [p["name"] for p in P.PETS].index(name)


def r_pet_panel(w, h, job):
    """A hanging picture frame with the pet; its lower right is kept for the
    name or price picture that the scene puts at (0.625 w, 30)."""
    p = P.pet(pet_index(job.groups[0]))
    s, c = D.surface(w, h)
    # string to the hook
    D.stroke(c, D.poly([(w / 2, 4), (w * 0.28, 26)]), OUTLINE, 4)
    D.stroke(c, D.poly([(w / 2, 4), (w * 0.72, 26)]), OUTLINE, 4)
    frame = D.rrect(6, 20, w - 12, h - 26, 24)
    D.sticker(c, frame, hexc("#c97a3a"), 5, gloss_amt=0.25)
    inner = D.rrect(16, 30, w - 32, h - 46, 18)
    g = cairo.RadialGradient(w / 2, h * 0.45, 10, w / 2, h * 0.45, w * 0.7)
    g.add_color_stop_rgb(0, *lighter(p["bg"], 0.5))
    g.add_color_stop_rgb(1, *p["bg"])
    D.fill(c, inner, g)

    def pet_in(cc):
        sk, o = P.compose(p, eyes="open", mouth="smile", scale=0.46)
        cc.set_source_surface(sk, w / 2 - o[0], h * 0.56 - o[1])
        cc.paint()
    D.clipped(c, inner, pet_in)
    D.stroke(c, inner, OUTLINE, 4)
    D.sticker(c, D.circle(w / 2, 6, 6), hexc("#ffd23f"), 3)
    # name plate strip at the bottom
    D.sticker(c, D.rrect(w * 0.25, h - 56, w * 0.72, 44, 18), hexc("#fff4d6"), 4, gloss_amt=0.2)
    return s


def r_pet_name_small(w, h, job):
    p = P.pet(pet_index(job.groups[0]))
    s, c = D.surface(w, h)
    D.title_text(c, p["name"], w / 2, h / 2, 30, darker(p["collar"], 0.05), lw=3, max_w=w - 8, white_rim=False,
                 shadow=False)
    return s


def r_pet_price(w, h, job):
    i = pet_index(job.groups[0])
    price = [0, 0, 80, 80, 175, 175, 250, 250][i]
    s, c = D.surface(w, h)
    if price == 0:
        D.title_text(c, "FREE", w / 2, h / 2, 30, hexc("#4fc95a"), lw=3, white_rim=False, shadow=False)
        return s
    t = "%d" % price
    tw = D.text_width(t, 30)
    ui.coin(c, w / 2 - tw / 2 - 6, h / 2, 15)
    D.title_text(c, t, w / 2 + 12, h / 2, 30, hexc("#ffb01a"), lw=3, white_rim=False, shadow=False)
    return s


def r_selected(w, h, job):
    s, c = D.surface(w, h)
    D.sticker(c, D.circle(w / 2, h / 2, w / 2 - 5), hexc("#4fc95a"), 5, gloss_amt=0.5)
    ui.icon(c, "check", w / 2, h / 2, w * 0.55)
    return s


def rules():
    return [
        (r"^gfx/SceneSplash/AnimasiTumbo\.png$", r_splash_sheet, (960, 480)),
        # placed at y 480: 70 more rows each way reach a long phone's bottom
        (r"^gfx/SceneSplash/BGSplash\.jpg$", K.r_padded, (640, 1540),
         {"inner_module": "front", "inner": "r_splash_bg", "pad": 70}, ["front.py"]),
        (r"^gfx/SceneSplash/DropTumbo\.png$", r_drop_halo, (320, 320)),
        (r"^gfx/SceneSplash/Title\.png$", r_splash_title, (420, 100)),
        (r"^gfx/SceneSplash/WebA\.png$", r_splash_web, (240, 50)),
        (r"^gfx/SceneSplash/LogoTumboGames\.png$", r_logo_particle, (40, 40)),
        (r"^gfx/SceneLoading/BG\.jpg$", K.r_padded, (640, 1440), {"inner_module": "front", "inner": "r_loading_bg",
                                                                    "pad": 20}, ["front.py", "pets.py", "food.py"]),
        (r"^gfx/SceneLoading/Tulang(\d)\.png$", r_loading_bone, (640, 140), {}, ["food.py"]),
        (r"^gfx/SceneMenu/BG\.jpg$", K.r_padded, (640, 1440), {"inner_module": "front", "inner": "r_menu_bg",
                                                                 "pad": 20}, ["front.py"]),
        (r"^gfx/SceneMenu/ButtonPlayPanel2\.png$", r_menu_board, (270, 280), {}, ["kitchen.py"]),
        (r"^gfx/SceneMenu/ButtonPlayPanel1\.png$", r_menu_sign, (170, 110), {}, ["kitchen.py"]),
        (r"^gfx/SceneMenu/Meja\.png$", K.r_table, (420, 170), {}, ["kitchen.py"]),
        (r"^gfx/SceneMenu/Title\.png$", r_menu_title, (540, 220)),
        (r"^gfx/SceneMenu/Foreground\.png$", r_menu_foreground, (640, 140)),
        (r"^gfx/SceneMenu/Icon(\d)\.png$", r_menu_icon, (300, 136)),
        (r"^gfx/SceneMenu/Blender\.png$", r_menu_prop, (84, 130), {"kind": "Blender"}, ["kitchen.py"]),
        (r"^gfx/SceneMenu/Gilingan\.png$", r_menu_prop, (100, 120), {"kind": "Gilingan"}, ["kitchen.py"]),
        (r"^gfx/SceneMenu/Parutan\.png$", r_menu_prop, (64, 100), {"kind": "Parutan"}, ["kitchen.py"]),
        (r"^gfx/SceneMenu/Ikan\.png$", r_menu_prop, (84, 56), {"kind": "Ikan"}, ["food.py"]),
        (r"^gfx/SceneMenu/Roti1\.png$", r_menu_prop, (62, 58), {"kind": "Roti1"}, ["food.py"]),
        (r"^gfx/SceneMenu/Roti2\.png$", r_menu_prop, (62, 58), {"kind": "Roti2"}, ["food.py"]),
        (r"^gfx/SceneMenu/Susu\.png$", r_menu_prop, (48, 90), {"kind": "Susu"}, ["food.py"]),
        (r"^gfx/SceneMenu/Tulang\.png$", r_menu_prop, (84, 44), {"kind": "Tulang"}, ["food.py"]),
        (r"^gfx/SceneDailyBonus/Circel3\.png$", r_wheel_disc, (460, 460), {}, ["food.py", "ui.py"]),
        (r"^gfx/SceneDailyBonus/Circel2\.png$", r_wheel_rim, (520, 520)),
        (r"^gfx/SceneDailyBonus/Circel1\.png$", r_wheel_top, (150, 80)),
        (r"^gfx/SceneDailyBonus/PanahPenahan\.png$", r_wheel_pointer, (70, 92)),
        (r"^gfx/SceneDailyBonus/CircelButton([AB])([12])\.png$", r_spin_button, (150, 150), {}, ["ui.py"]),
        (r"^gfx/SceneDailyBonus/CircelForeground\.png$", r_wheel_overlay, (340, 300), {}, ["ui.py"]),
        (r"^gfx/SceneDailyBonus/BackgroundCahaya\.png$", r_light, (640, 640)),
        (r"^gfx/SceneDailyBonus/Cahaya\.png$", r_light, (440, 440), {"rays": 12, "col": (1, 1, 0.8)}),
        (r"^gfx/SceneDailyBonus/Panel\.png$", r_prize_frame, (520, 260), {}, ["ui.py"]),
        (r"^gfx/SceneDailyBonus/(Koin|Bahan)(\d+)\.png$", r_prize, (220, 220), {}, ["food.py", "ui.py"]),
        (r"^gfx/SceneSetting/Panel\.png$", r_setting_panel, (640, 640), {}, ["ui.py", "pets.py"]),
        (r"^gfx/SceneExit/Panel\.png$", r_exit_panel, (580, 560), {}, ["ui.py", "pets.py"]),
        (r"^gfx/ScenePurchaseCoin/Panel1\.png$", r_shop_panel, (560, 560), {}, ["ui.py", "kitchen.py"]),
        (r"^gfx/ScenePilihKarakter/Panel\.png$", r_pick_panel, (610, 610), {}, ["ui.py"]),
        (r"^gfx/ScenePilihKarakter/Title\.png$", r_pick_title, (460, 104), {}, ["ui.py"]),
        (r"^gfx/ScenePilihKarakter/SelectedText\.png$", r_selected, (70, 70), {}, ["ui.py"]),
        (r"^gfx/ScenePilihKarakter/(\w+?)Panel\.png$", r_pet_panel, (180, 178), {}, ["pets.py", "ui.py"]),
        (r"^gfx/ScenePilihKarakter/(\w+?)NameText\.png$", r_pet_name_small, (112, 40), {}, ["pets.py"]),
        (r"^gfx/ScenePilihKarakter/(\w+?)Harga\.png$", r_pet_price, (112, 40), {}, ["pets.py", "ui.py"]),
    ]
