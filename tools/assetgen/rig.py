"""Bones, slots and animations of the pet skeletons (the cook's are in cook.py).

Animations (per pet number N):
  PetNIdle    2.0 s loop: breathing, head sway, tail wag, ear twitch, a blink
  PetNMakan   1.0 s loop: two bites (head dips, mouth opens and chews)
  PetNSenang  1.8 s once: two happy hops, closed smiling eyes, hearts
  PetNMarah   1.8 s once: head shake, frown, red anger mark, face flushes
"""
import hashlib

from . import pets as P

ANIM_BONES = ["hip", "body", "head", "face", "ear_l", "ear_r", "tail", "paw_l", "paw_r", "fx"]


def _tl():
    return {b: {"rotate": [], "translate": [], "scale": []} for b in ANIM_BONES}


class Anim:
    """Collects keys; fills neutral keys at 0 and at the end for every bone
    and slot the skeleton animates, so any animation starts from one pose."""

    def __init__(self, length, bones, slots_setup):
        self.length = length
        self.bones = {b: {"rotate": [], "translate": [], "scale": []} for b in bones}
        self.slots_setup = slots_setup
        self.att = {s: [] for s in slots_setup}
        self.col = {}

    def rot(self, bone, *keys):           # keys: (t, angle)
        self.bones[bone]["rotate"] += [(t, a, "smooth") for t, a in keys]

    def move(self, bone, *keys):          # (t, x, y)
        self.bones[bone]["translate"] += [(t, x, y, "smooth") for t, x, y in keys]

    def scale(self, bone, *keys):         # (t, sx, sy)
        self.bones[bone]["scale"] += [(t, x, y, "smooth") for t, x, y in keys]

    def show(self, slot, *keys):          # (t, name)
        self.att[slot] += list(keys)

    def color(self, slot, *keys):
        self.col.setdefault(slot, [])
        self.col[slot] += list(keys)

    def done(self):
        L = self.length
        out = {"bones": {}, "slots": {}}
        neutral = {"rotate": (0,), "translate": (0, 0), "scale": (1, 1)}
        for b, tl in self.bones.items():
            out["bones"][b] = {}
            for kind in ("rotate", "translate", "scale"):
                keys = sorted(tl[kind], key=lambda k: k[0])
                if not keys or keys[0][0] > 0:
                    keys.insert(0, (0,) + neutral[kind] + ("smooth",))
                if keys[-1][0] < L:
                    keys.append((L,) + keys[-1][1:-1] + ("smooth",))
                out["bones"][b][kind] = keys
        for s, setup in self.slots_setup.items():
            keys = sorted(self.att[s], key=lambda k: k[0])
            if not keys or keys[0][0] > 0:
                keys.insert(0, (0, setup))
            out["slots"].setdefault(s, {})["attachment"] = keys
        for s, keys in self.col.items():
            keys = sorted(keys)
            if keys[0][0] > 0:
                keys.insert(0, (0, "ffffffff"))
            out["slots"].setdefault(s, {})["color"] = keys
        return out


def pet_rig(number):
    p = P.BY_NUMBER[number]
    dy = p["dy"]
    parts, floppy = P.parts(p)

    def S(px, py):
        return (px, -py + dy)

    bw = {
        "root": (0, 0), "hip": S(0, 200), "body": S(0, 200), "chest": S(0, 40), "head": S(0, 25),
        "face": S(0, -40), "fx": S(110, -150),
        "ear_l": S(-100, -110) if floppy else S(-75, -115), "ear_r": S(100, -110) if floppy else S(75, -115),
        "paw_l": S(-40, 125), "paw_r": S(40, 125), "haunch_l": S(-92, 170), "haunch_r": S(92, 170),
        "tail": S(70, 205),
    }
    parent = {"hip": "root", "body": "hip", "chest": "body", "head": "chest", "face": "head", "fx": "head",
              "ear_l": "head", "ear_r": "head", "paw_l": "body", "paw_r": "body", "haunch_l": "hip",
              "haunch_r": "hip", "tail": "hip"}
    order = ["root", "hip", "body", "chest", "head", "face", "fx", "ear_l", "ear_r", "paw_l", "paw_r",
             "haunch_l", "haunch_r", "tail"]
    bones = []
    for n in order:
        b = {"name": n}
        if n in parent:
            b["parent"] = parent[n]
            px, py = bw[parent[n]]
            b["x"], b["y"] = bw[n][0] - px, bw[n][1] - py
        bones.append(b)

    images = {}

    def img(name):
        bbox, fn = parts[name]
        pad = 6
        w, h = int(bbox[2] - bbox[0] + 2 * pad), int(bbox[3] - bbox[1] + 2 * pad)
        images[name] = {"w": w, "h": h, "draw": (lambda bbox=bbox, fn=fn: P.render_part(bbox, fn, pad)[0])}
        return bbox

    def att(name, bone, fx=False):
        bbox = img(name)
        cx, cy = (bbox[0] + bbox[2]) / 2, (bbox[1] + bbox[3]) / 2
        if fx:
            return {"name": name, "x": cx, "y": -cy}
        sx, sy = S(cx, cy)
        return {"name": name, "x": sx - bw[bone][0], "y": sy - bw[bone][1]}

    slots = []

    def slot(name, bone, names, setup, fx=False):
        slots.append({"name": name, "bone": bone, "attachment": setup,
                      "attachments": [att(n, bone, fx) for n in names]})

    slot("tail", "tail", ["tail"], "tail")
    slot("haunch_l", "haunch_l", ["haunch_l"], "haunch_l")
    slot("haunch_r", "haunch_r", ["haunch_r"], "haunch_r")
    slot("body", "body", ["body"], "body")
    slot("paw_l", "paw_l", ["paw_l"], "paw_l")
    slot("paw_r", "paw_r", ["paw_r"], "paw_r")
    if not floppy:
        slot("ear_l", "ear_l", ["ear_l"], "ear_l")
        slot("ear_r", "ear_r", ["ear_r"], "ear_r")
    slot("head", "head", ["head"], "head")
    if floppy:
        slot("ear_l", "ear_l", ["ear_l"], "ear_l")
        slot("ear_r", "ear_r", ["ear_r"], "ear_r")
    slot("eyes", "face", ["eyes_open", "eyes_happy", "eyes_closed", "eyes_angry"], "eyes_open")
    slot("mouth", "face", ["mouth_smile", "mouth_open", "mouth_chew", "mouth_angry"], "mouth_smile")
    slot("blush", "face", ["blush"], None)
    slot("fx", "fx", ["fx_heart", "fx_anger"], None, fx=True)

    setup = {"eyes": "eyes_open", "mouth": "mouth_smile", "blush": None, "fx": None}
    N = "Pet%d" % number
    A = {}
    earsign = 1 if floppy else -1
    # idle
    a = Anim(2.0, ANIM_BONES, setup)
    a.move("body", (0, 0, 0), (1.0, 0, 4), (2.0, 0, 0))
    a.scale("body", (0, 1, 1), (1.0, 1.02, 0.985), (2.0, 1, 1))
    a.rot("head", (0, 0), (0.5, 3), (1.0, 0), (1.5, -3), (2.0, 0))
    a.rot("tail", (0, 0), (0.5, 14), (1.0, 0), (1.5, -8), (2.0, 0))
    a.rot("ear_l", (0, 0), (1.2, 0), (1.32, -8 * earsign), (1.45, 0), (2.0, 0))
    a.rot("ear_r", (0, 0), (0.3, 0), (0.42, 8 * earsign), (0.55, 0), (2.0, 0))
    a.show("eyes", (0, "eyes_open"), (1.35, "eyes_closed"), (1.5, "eyes_open"))
    a.show("mouth", (0, "mouth_smile"))
    A[N + "Idle"] = a.done()
    # eating
    a = Anim(1.0, ANIM_BONES, setup)
    for t0 in (0, 0.5):
        a.rot("head", (t0, 0), (t0 + 0.2, -4), (t0 + 0.5, 0))
        a.move("head", (t0, 0, 0), (t0 + 0.2, 0, -14), (t0 + 0.5, 0, 0))
    a.rot("tail", (0, 0), (0.25, 16), (0.5, 0), (0.75, -16), (1.0, 0))
    a.show("eyes", (0, "eyes_happy"))
    a.show("mouth", (0, "mouth_open"), (0.2, "mouth_chew"), (0.5, "mouth_open"), (0.7, "mouth_chew"))
    a.show("blush", (0, "blush"))
    A[N + "Makan"] = a.done()
    # happy
    a = Anim(1.8, ANIM_BONES, setup)
    a.move("hip", (0, 0, 0), (0.22, 0, 42), (0.45, 0, 0), (0.67, 0, 30), (0.9, 0, 0), (1.8, 0, 0))
    a.scale("body", (0, 1, 1), (0.45, 1.06, 0.94), (0.55, 1, 1), (0.9, 1.05, 0.95), (1.0, 1, 1), (1.8, 1, 1))
    a.rot("paw_l", (0, 0), (0.22, -28), (0.45, 0), (0.67, -22), (0.9, 0), (1.8, 0))
    a.rot("paw_r", (0, 0), (0.22, 28), (0.45, 0), (0.67, 22), (0.9, 0), (1.8, 0))
    a.rot("head", (0, 0), (0.3, 6), (0.7, -6), (1.1, 4), (1.5, 0), (1.8, 0))
    a.rot("tail", *[(i * 0.15, 18 if i % 2 else -12) for i in range(12)], (1.8, 0))
    a.rot("ear_l", (0, 0), (0.22, 10 * earsign), (0.45, 0), (0.67, 8 * earsign), (0.9, 0), (1.8, 0))
    a.rot("ear_r", (0, 0), (0.22, -10 * earsign), (0.45, 0), (0.67, -8 * earsign), (0.9, 0), (1.8, 0))
    a.scale("fx", (0, 0.2, 0.2), (0.3, 1.2, 1.2), (0.5, 1, 1), (1.4, 1.1, 1.1), (1.8, 0.3, 0.3))
    a.move("fx", (0, 0, -20), (0.5, 0, 0), (1.8, 0, 30))
    a.show("eyes", (0, "eyes_happy"), (1.8, "eyes_open"))
    a.show("mouth", (0, "mouth_open"), (1.8, "mouth_smile"))
    a.show("blush", (0, "blush"), (1.8, None))
    a.show("fx", (0, "fx_heart"), (1.8, None))
    A[N + "Senang"] = a.done()
    # angry
    a = Anim(1.8, ANIM_BONES, setup)
    a.rot("head", (0, 0), (0.15, 9), (0.3, -9), (0.45, 9), (0.6, -9), (0.75, 6), (0.9, 0), (1.8, 0))
    a.rot("body", (0, 0), (0.2, -3), (1.4, -3), (1.8, 0))
    a.move("hip", (0, 0, 0), (0.15, 0, -6), (1.5, 0, -6), (1.8, 0, 0))
    a.rot("ear_l", (0, 0), (0.2, 18 * -earsign), (1.5, 18 * -earsign), (1.8, 0))
    a.rot("ear_r", (0, 0), (0.2, -18 * -earsign), (1.5, -18 * -earsign), (1.8, 0))
    a.rot("tail", (0, 0), (0.2, -22), (1.5, -22), (1.8, 0))
    a.scale("fx", (0, 0.3, 0.3), (0.2, 1.2, 1.2), (0.4, 0.9, 0.9), (0.6, 1.2, 1.2), (0.8, 0.9, 0.9),
            (1.0, 1.2, 1.2), (1.6, 1, 1), (1.8, 0.3, 0.3))
    a.show("eyes", (0, "eyes_angry"), (1.8, "eyes_open"))
    a.show("mouth", (0, "mouth_angry"), (1.8, "mouth_smile"))
    a.show("fx", (0, "fx_anger"), (1.8, None))
    a.color("head", (0, "ffffffff"), (0.3, "ffc4bcff"), (1.4, "ffc4bcff"), (1.8, "ffffffff"))
    A[N + "Marah"] = a.done()

    h = hashlib.sha1(repr((number, sorted(images), A)).encode()).hexdigest()[:16]
    return {"bones": bones, "slots": slots, "images": images, "animations": A, "hash": h}


def build_rig(name):
    if name == "CharaMenu":
        from . import cook
        return cook.cook_rig()
    return pet_rig(int(name[3:]))
