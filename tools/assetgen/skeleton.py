"""Skeleton files for the pets and the menu cook.

Format note (what this module writes; the player reads exactly this):

spine/NAME.json  -- the common skeletal-animation JSON, 3.8 style:
  "skeleton": {"hash", "spine": "3.8.99", "x", "y", "width", "height",
               "images": "./", "audio": ""}; x, y, width, height = the
               setup-pose bounding box in skeleton units (y up).
  "bones": list, parents before children; every bone has name, parent
           (absent on "root"), x, y, rotation (degrees, counter-clockwise),
           scaleX, scaleY, shearX, shearY, length (all numbers written
           out, transform mode always the default "normal", not written).
  "slots": list in draw order (first is drawn first): name, bone,
           attachment (the setup attachment, or null for none), color
           ("rrggbbaa" hex, always "ffffffff" in setup).
  "skins": a list with one skin {"name": "default", "attachments":
           {slot: {attachment: {x, y, rotation, scaleX, scaleY, width,
           height}}}}; every attachment is a region attachment (no "type"
           key) whose atlas region has the attachment's name.  x, y are
           the image centre in the bone's space; width, height its size.
  "animations": {name: {"bones": {bone: {"rotate": [{time, angle}],
           "translate": [{time, x, y}], "scale": [{time, x, y}]}},
           "slots": {slot: {"attachment": [{time, name}],
                            "color": [{time, color}]}}}}.
           Rotate angles are added to the setup rotation, translate values
           to the setup position, scale values multiply the setup scale.
           A key may carry "curve": "stepped", or a bezier as
           "curve": c1, "c2": c2, "c3": c3, "c4": c4 (cx1, cy1, cx2, cy2
           of the easing from this key to the next); no "curve" = linear.
           Attachment keys name an attachment of the slot or null.  Every
           animation keys, at its time 0 and at its end, all bones and
           slots any animation of the skeleton moves, so each one starts
           from the same pose whatever played before.  No events, IK,
           paths, meshes or deform.
spine/NAME.atlas -- libgdx text atlas, one page, no blank first line:
  line 1 the page picture's file name (NAME.png, beside the atlas), then
  "size: W,H", "format: RGBA8888", "filter: Linear,Linear", "repeat: none",
  then per region: its name on a line, then indented "rotate: false",
  "xy: X, Y" (top-left corner in the page, y down), "size: W, H",
  "orig: W, H", "offset: 0, 0", "index: -1".  Pictures are straight
  (not premultiplied) alpha.
spine/NAME.png   -- the page picture.
"""
import json
import math
import os

import cairo

from . import draw as D

PAD = 2


def _rig(name):
    from . import rig
    return rig.build_rig(name)


def pack(sizes):
    """Shelf packing into the smallest power-of-two page that holds every
    picture; returns (page_w, page_h, {name: (x, y)})."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
    pages = sorted([(w, h) for w in (256, 512, 1024, 2048) for h in (256, 512, 1024, 2048)],
                   key=lambda p: (p[0] * p[1], max(p), p[1]))
    for pw, ph in pages:
        x = y = shelf = 0
        pos = {}
        ok = True
        for n in order:
            w, h = sizes[n][0] + PAD * 2, sizes[n][1] + PAD * 2
            if w > pw:
                ok = False
                break
            if x + w > pw:
                x, y = 0, y + shelf
                shelf = 0
            pos[n] = (x + PAD, y + PAD)
            x += w
            shelf = max(shelf, h)
        if ok and y + shelf <= ph:
            return pw, ph, pos
    raise ValueError("atlas does not fit")


def page_size(name):
    r = _rig(name)
    pw, ph, _ = pack({k: (v["w"], v["h"]) for k, v in r["images"].items()})
    return pw, ph


def build(out, job, name):
    r = _rig(name)
    images = {k: v["draw"]() for k, v in r["images"].items()}
    sizes = {k: (s.get_width(), s.get_height()) for k, s in images.items()}
    for k, v in r["images"].items():
        assert sizes[k] == (v["w"], v["h"]), (k, sizes[k], v["w"], v["h"])
    pw, ph, pos = pack(sizes)
    page, c = D.surface(pw, ph)
    for k, s in images.items():
        x, y = pos[k]
        c.set_source_surface(s, x, y)
        c.paint()
    from . import output
    output.save_picture(page, os.path.join(out, "spine", name + ".png"), pw, ph)
    lines = [name + ".png", "size: %d,%d" % (pw, ph), "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for k in sorted(images):
        x, y = pos[k]
        w, h = sizes[k]
        lines += [k, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    with open(os.path.join(out, "spine", name + ".atlas"), "w") as f:
        f.write("\n".join(lines) + "\n")
    data = to_json(r)
    with open(os.path.join(out, "spine", name + ".json"), "w") as f:
        json.dump(data, f, indent=1, sort_keys=False)


def _num(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def to_json(r):
    bones = []
    for b in r["bones"]:
        e = {"name": b["name"]}
        if b.get("parent"):
            e["parent"] = b["parent"]
        for k, d in (("x", 0), ("y", 0), ("rotation", 0), ("scaleX", 1), ("scaleY", 1), ("shearX", 0),
                     ("shearY", 0), ("length", 0)):
            e[k] = _num(b.get(k, d))
        bones.append(e)
    slots = [{"name": s["name"], "bone": s["bone"], "attachment": s.get("attachment"), "color": "ffffffff"}
             for s in r["slots"]]
    att = {}
    for s in r["slots"]:
        att[s["name"]] = {}
        for a in s["attachments"]:
            img = r["images"][a["name"]]
            att[s["name"]][a["name"]] = {"x": _num(a["x"]), "y": _num(a["y"]), "rotation": 0, "scaleX": 1,
                                         "scaleY": 1, "width": img["w"], "height": img["h"]}
    anims = {}
    for an, a in r["animations"].items():
        out = {"bones": {}, "slots": {}}
        for bn, tl in a["bones"].items():
            out["bones"][bn] = {}
            for kind, keys in tl.items():
                ks = []
                for k in keys:
                    e = {"time": _num(k[0])}
                    if kind == "rotate":
                        e["angle"] = _num(k[1])
                    else:
                        e["x"], e["y"] = _num(k[1]), _num(k[2])
                    curve = k[-1] if isinstance(k[-1], str) else None
                    if curve == "smooth":
                        e["curve"], e["c2"], e["c3"], e["c4"] = 0.25, 0, 0.75, 1
                    elif curve == "stepped":
                        e["curve"] = "stepped"
                    ks.append(e)
                out["bones"][bn][kind] = ks
        for sn, tl in a["slots"].items():
            out["slots"][sn] = {}
            if "attachment" in tl:
                out["slots"][sn]["attachment"] = [{"time": _num(t), "name": n} for t, n in tl["attachment"]]
            if "color" in tl:
                out["slots"][sn]["color"] = [{"time": _num(t), "color": col} for t, col in tl["color"]]
        anims[an] = out
    x0, y0, x1, y1 = setup_bounds(r)
    return {"skeleton": {"hash": r["hash"], "spine": "3.8.99", "x": _num(x0), "y": _num(y0),
                         "width": _num(x1 - x0), "height": _num(y1 - y0), "images": "./", "audio": ""},
            "bones": bones, "slots": slots, "skins": [{"name": "default", "attachments": att}],
            "animations": anims}


# ------------------------------------------------------------------ posing
def _world(bones, local):
    """local: name -> (x, y, rot, sx, sy); returns name -> (a, b, c, d, wx, wy)."""
    W = {}
    for b in bones:
        x, y, rot, sx, sy = local[b["name"]]
        r = math.radians(rot)
        la, lb, lc, ld = math.cos(r) * sx, math.cos(r + math.pi / 2) * sy, math.sin(r) * sx, math.sin(r + math.pi / 2) * sy
        p = b.get("parent")
        if not p:
            W[b["name"]] = (la, lb, lc, ld, x, y)
        else:
            pa, pb, pc, pd, px, py = W[p]
            W[b["name"]] = (pa * la + pb * lc, pa * lb + pb * ld, pc * la + pd * lc, pc * lb + pd * ld,
                            pa * x + pb * y + px, pc * x + pd * y + py)
    return W


def _sample(keys, t, n):
    if t <= keys[0][0]:
        return keys[0][1:1 + n]
    for k0, k1 in zip(keys, keys[1:]):
        if k0[0] <= t <= k1[0]:
            if isinstance(k0[-1], str) and k0[-1] == "stepped":
                return k0[1:1 + n]
            u = (t - k0[0]) / (k1[0] - k0[0]) if k1[0] > k0[0] else 0
            if isinstance(k0[-1], str) and k0[-1] == "smooth":
                u = u * u * (3 - 2 * u)
            return tuple(k0[1 + i] + (k1[1 + i] - k0[1 + i]) * u for i in range(n))
    return keys[-1][1:1 + n]


def pose(r, anim=None, t=0.0):
    local = {b["name"]: [b.get("x", 0), b.get("y", 0), b.get("rotation", 0), b.get("scaleX", 1), b.get("scaleY", 1)]
             for b in r["bones"]}
    attach = {s["name"]: s.get("attachment") for s in r["slots"]}
    color = {s["name"]: "ffffffff" for s in r["slots"]}
    if anim:
        a = r["animations"][anim]
        for bn, tl in a["bones"].items():
            if "rotate" in tl:
                local[bn][2] += _sample(tl["rotate"], t, 1)[0]
            if "translate" in tl:
                dx, dy = _sample(tl["translate"], t, 2)
                local[bn][0] += dx
                local[bn][1] += dy
            if "scale" in tl:
                sx, sy = _sample(tl["scale"], t, 2)
                local[bn][3] *= sx
                local[bn][4] *= sy
        for sn, tl in a["slots"].items():
            if "attachment" in tl:
                cur = tl["attachment"][0][1]
                for tt, n in tl["attachment"]:
                    if tt <= t + 1e-9:
                        cur = n
                attach[sn] = cur
            if "color" in tl:
                cur = tl["color"][0][1]
                for tt, col in tl["color"]:
                    if tt <= t + 1e-9:
                        cur = col
                color[sn] = cur
    return _world(r["bones"], {k: tuple(v) for k, v in local.items()}), attach, color


def setup_bounds(r):
    W, attach, _ = pose(r)
    xs, ys = [], []
    for s in r["slots"]:
        an = attach[s["name"]]
        if not an:
            continue
        a = next(x for x in s["attachments"] if x["name"] == an)
        img = r["images"][an]
        m = W[s["bone"]]
        for cx in (-0.5, 0.5):
            for cy in (-0.5, 0.5):
                lx, ly = a["x"] + cx * img["w"], a["y"] + cy * img["h"]
                xs.append(m[0] * lx + m[1] * ly + m[4])
                ys.append(m[2] * lx + m[3] * ly + m[5])
    return min(xs), min(ys), max(xs), max(ys)


def render(r, anim=None, t=0.0, size=(420, 520), origin=(210, 280), scale=1.0, images=None, bg=None):
    """Draws a pose; origin = canvas pixel of the skeleton's (0, 0)."""
    images = images or {k: v["draw"]() for k, v in r["images"].items()}
    W, attach, color = pose(r, anim, t)
    s, c = D.surface(*size)
    if bg:
        c.set_source_rgb(*bg)
        c.paint()
    for sl in r["slots"]:
        an = attach[sl["name"]]
        if not an:
            continue
        a = next(x for x in sl["attachments"] if x["name"] == an)
        img = images[an]
        m = W[sl["bone"]]
        c.save()
        c.translate(*origin)
        c.scale(scale, -scale)
        c.transform(cairo.Matrix(m[0], m[2], m[1], m[3], m[4], m[5]))
        c.translate(a["x"], a["y"])
        c.scale(1, -1)
        c.translate(-img.get_width() / 2, -img.get_height() / 2)
        c.set_source_surface(img, 0, 0)
        col = color[sl["name"]]
        alpha = int(col[6:8], 16) / 255.0
        if col[:6] != "ffffff":
            # tinted: draw, then multiply the colour on top of it
            tmp, tc = D.surface(img.get_width(), img.get_height())
            tc.set_source_surface(img, 0, 0)
            tc.paint()
            tc.set_operator(cairo.OPERATOR_MULTIPLY)
            tc.set_source_rgb(*(int(col[i:i + 2], 16) / 255.0 for i in (0, 2, 4)))
            tc.paint()
            tc.set_operator(cairo.OPERATOR_DEST_IN)
            tc.set_source_surface(img, 0, 0)
            tc.paint()
            c.set_source_surface(tmp, 0, 0)
        c.paint_with_alpha(alpha)
        c.restore()
    return s
