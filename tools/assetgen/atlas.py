"""Texture atlases: every scene folder's pictures, and the shared ones at the
top of gfx/, packed into pages of at most 2048 x 2048.

Each picture sits in its own cell with its edge pixels repeated EXTRUDE
pixels outwards, so that a sprite drawn with linear filtering samples its
own edge (as it did as a texture of its own, clamped) and never its
neighbour.  atlas/atlas.tsv maps every packed picture to its page:

    picture path <TAB> page path <TAB> x <TAB> y <TAB> width <TAB> height [<TAB> RRGGBBAA|- [<TAB> parts]]

x and y are the picture's top-left corner in the page, in pixels.  A picture
whose pixels are all one colour (the dimmer behind pop-ups) has that colour
as an eight-digit hex last field, unpremultiplied: the game draws it without
reading its pixels, and a black one over the whole screen by darkening what
is under it.  A big picture with much fully transparent area has its parts
last: the rectangles (x,y,w,h in its pixels, joined by ';') outside which
every pixel, and every pixel next to one, is transparent; the game fills
only those, which draws the same (linear filtering reads no further than the
next pixel) with fewer pixels to fill.  The game
draws a packed picture from its page and takes its size from the map, so the
pictures are packed from the generator's work folder and only the pages and
the map ship (tools/assetgen/folders.py).  JPEG
backgrounds are not packed: each is one opaque full-screen picture drawn
first, so a page would save no draw call and only cost memory (a JPEG
decoded into an RGBA page keeps its size, and the page PNG would be many
times the JPEG's file).
"""
import hashlib
import os

from PIL import Image

MAX_SIDE = 2048
EXTRUDE = 2
MAP_NAME = "atlas/atlas.tsv"
WIDTHS = tuple(range(256, MAX_SIDE + 1, 64))
# Pictures of a folder that one screen never draws beside the rest, packed on
# pages of their own when the folder needs more than one page, so that every
# screen draws the rest from one page: the blender's milk (its bottle, pour
# and swirl) shows only when milk is blended, and then no food does.
APART = {"SceneMasakBlender": ("Susu",)}
# Pictures of those stems that stay with the rest: the jar's inside, the
# outline every blended food shows in, and the milk's level, which waits
# under the food's band in that outline.
NOT_APART = {"gfx/SceneMasakBlender/Susu1.png", "gfx/SceneMasakBlender/Blender/Susu1.png"}
with open(os.path.abspath(__file__), "rb") as _f:
    _SOURCE = hashlib.sha1(_f.read()).hexdigest()


# Pictures of a scene folder that go on the shared page: those scenes of
# other folders draw too (the pointing hands of the first-play hints, which
# every station, serving scene and the feeding scene borrow, and the sparkle
# of the stations, the selections and the feeding), so that a screen never
# opens another folder's page for one small picture and draws them beside
# its buttons; and the feeding scene's back button, drawn over its confetti
# and flying coins, which come from the shared page.
ON_SHARED_PAGE = {
    "gfx/SceneMasakBlender/PetunjukPerintah.png",
    "gfx/SceneMasakChopper/PetunjukPerintah.png",
    "gfx/SceneMasakGilingan/PetunjukPerintah.png",
    "gfx/ScenePilihAlat/Kristal1.png",
    "gfx/SceneMakan/ButtonBack1.png",
    "gfx/SceneMakan/ButtonBack2.png",
}

# Shared pictures that go on a scene folder's page instead: the close button
# is drawn on the coin panel's card (and by the exit scene), after the
# card's text, so from the card's page it joins the card's batch.
ON_FOLDER_PAGE = {
    "gfx/ButtonClose1.png": "SceneKonfirmasiPembelian",
    "gfx/ButtonClose2.png": "SceneKonfirmasiPembelian",
}


def group_of(path):
    """The page group of a catalogued picture, or None when it is not packed."""
    parts = path.split("/")
    if parts[0] != "gfx" or not path.endswith(".png"):
        return None
    if path in ON_SHARED_PAGE:
        return "Shared"
    if path in ON_FOLDER_PAGE:
        return ON_FOLDER_PAGE[path]
    if len(parts) > 2 and (parts[1].startswith("Scene") or parts[1].startswith("Bahan")):
        return parts[1]
    return "Shared"


def _shelves(items, width):
    """Shelf packing of (path, w, h) cells, tallest first; [(page_w, page_h, [(path, x, y)])]."""
    pages = []
    cur, x, y, shelf_h, used_w = [], 0, 0, 0, 0
    for p, w, h in items:
        cw, ch = w + 2 * EXTRUDE, h + 2 * EXTRUDE
        if x + cw > width:
            x, y, shelf_h = 0, y + shelf_h, 0
        if y + ch > MAX_SIDE:
            pages.append((used_w, y + shelf_h if x else y, cur))
            cur, x, y, shelf_h, used_w = [], 0, 0, 0, 0
        cur.append((p, x + EXTRUDE, y + EXTRUDE))
        x += cw
        used_w = max(used_w, x)
        shelf_h = max(shelf_h, ch)
    if cur:
        pages.append((used_w, y + shelf_h, cur))
    return pages


def pack(items):
    """Packs (path, w, h) pictures into as few and as small pages as it can."""
    fits = [it for it in items if it[1] + 2 * EXTRUDE <= MAX_SIDE and it[2] + 2 * EXTRUDE <= MAX_SIDE]
    fits.sort(key=lambda it: (-it[2], -it[1], it[0]))
    best = None
    widest = max((w for _, w, _ in fits), default=0) + 2 * EXTRUDE
    for width in WIDTHS:
        if width < widest:
            continue
        pages = _shelves(fits, width)
        score = (len(pages), sum(pw * ph for pw, ph, _ in pages))
        if best is None or score < best[0]:
            best = (score, pages)
    return best[1] if best else []


def _parts(group, items):
    """The pictures of a group in the sets packed apart (see APART)."""
    stems = APART.get(group, ())
    apart = [[it for it in items
              if os.path.basename(it[0]).startswith(stem) and it[0] not in NOT_APART]
             for stem in stems]
    taken = {it[0] for part in apart for it in part}
    rest = [it for it in items if it[0] not in taken]
    if len(pack(items)) <= 1:
        return [items]
    return [part for part in [rest] + apart if part]


def _extruded(im):
    w, h = im.size
    cell = Image.new("RGBA", (w + 2 * EXTRUDE, h + 2 * EXTRUDE))
    cell.paste(im, (EXTRUDE, EXTRUDE))
    e = EXTRUDE
    cell.paste(im.crop((0, 0, w, 1)).resize((w, e), Image.NEAREST), (e, 0))
    cell.paste(im.crop((0, h - 1, w, h)).resize((w, e), Image.NEAREST), (e, h + e))
    side = cell.crop((e, 0, e + 1, h + 2 * e)).resize((e, h + 2 * e), Image.NEAREST)
    cell.paste(side, (0, 0))
    side = cell.crop((w + e - 1, 0, w + e, h + 2 * e)).resize((e, h + 2 * e), Image.NEAREST)
    cell.paste(side, (w + e, 0))
    return cell


def _write_page(out, work, name, pw, ph, cells):
    page = Image.new("RGBA", (pw, ph), (0, 0, 0, 0))
    for p, x, y in cells:
        im = Image.open(os.path.join(work, p)).convert("RGBA")
        page.paste(_extruded(im), (x - EXTRUDE, y - EXTRUDE))
    full = os.path.join(out, name)
    page.save(full + ".tmp", "PNG", compress_level=6)
    os.replace(full + ".tmp", full)


def flat_colour(path):
    """RRGGBBAA of a picture all of one colour, or None."""
    im = Image.open(path).convert("RGBA")
    extrema = im.getextrema()
    if any(lo != hi for lo, hi in extrema):
        return None
    return "%02X%02X%02X%02X" % tuple(lo for lo, _ in extrema)


PART_CELL = 32          # pixels of a cell of the parts grid
PART_MIN_SIDE = 128     # pictures smaller than this are drawn whole
PART_MAX_SHARE = 0.85   # parts worth it only when they leave this much or less
PART_MAX_COUNT = 48


def shown_parts(path):
    """The rectangles of a picture to fill, as 'x,y,w,h;...', or None when
    the whole picture is as good.  A cell of the grid is filled when it or
    the pixels around it have any alpha; cells of a row join into spans."""
    import numpy as np
    im = Image.open(path).convert("RGBA")
    w, h = im.size
    if w < PART_MIN_SIDE or h < PART_MIN_SIDE:
        return None
    a = np.asarray(im)[:, :, 3] > 0
    # Grown by a pixel: linear filtering at a pixel next to a shown one reads it.
    g = a.copy()
    g[1:, :] |= a[:-1, :]
    g[:-1, :] |= a[1:, :]
    g2 = g.copy()
    g2[:, 1:] |= g[:, :-1]
    g2[:, :-1] |= g[:, 1:]
    c = PART_CELL
    rects = []
    for y0 in range(0, h, c):
        row = g2[y0:y0 + c, :]
        cols = [row[:, x0:x0 + c].any() for x0 in range(0, w, c)]
        i = 0
        while i < len(cols):
            if not cols[i]:
                i += 1
                continue
            j = i
            while j < len(cols) and cols[j]:
                j += 1
            x0, x1 = i * c, min(w, j * c)
            rects.append([x0, y0, x1 - x0, min(h, y0 + c) - y0])
            i = j
    # Rows with the same spans one under another join.
    joined = []
    for r in rects:
        for q in joined:
            if q[0] == r[0] and q[2] == r[2] and q[1] + q[3] == r[1] and q[4]:
                q[3] += r[3]
                break
        else:
            joined.append(r + [True])
        # Only the spans of the row just above may take the next row.
        for q in joined:
            if q[1] + q[3] < r[1]:
                q[4] = False
    area = sum(q[2] * q[3] for q in joined)
    if not joined or area > PART_MAX_SHARE * w * h or len(joined) > PART_MAX_COUNT:
        return None
    return ";".join("%d,%d,%d,%d" % tuple(q[:4]) for q in joined)


def _cached(kind, fn, work, p, key, cache):
    """fn of a picture's file, kept in the cache under its recipe key."""
    entry = cache.get(kind + ":" + p)
    if isinstance(entry, list) and len(entry) == 2 and entry[0] == key and entry[0] is not None:
        return entry[1]
    value = fn(os.path.join(work, p))
    cache[kind + ":" + p] = [key, value]
    return value


def build(out, work, rows, keys, cache):
    """Packs the pictures of `rows` (path, kind, w, h), read from under
    `work`; writes the pages and the map under `out` and deletes pages an
    older run left there.  `keys` are the recipe keys of the pictures, `cache`
    the generator's cache (updated); pages of unchanged groups are kept."""
    groups = {}
    for p, kind, w, h in rows:
        g = group_of(p) if kind == "png" else None
        if g:
            groups.setdefault(g, []).append((p, w, h))
    os.makedirs(os.path.join(out, "atlas"), exist_ok=True)
    lines = []
    sizes = {p: (w, h) for p, _, w, h in rows}
    rebuilt = 0
    written = set()
    for g in sorted(groups):
        items = groups[g]
        key = hashlib.sha1(repr((_SOURCE, sorted((p, w, h, keys.get(p)) for p, w, h in items)))
                           .encode()).hexdigest()
        pages = []
        for part in _parts(g, items):
            pages += pack(part)
        names = ["atlas/%s-%d.png" % (g, i + 1) for i in range(len(pages))]
        written.update(names)
        fresh = cache.get("atlas:" + g) == key and all(os.path.exists(os.path.join(out, n)) for n in names)
        for name, (pw, ph, cells) in zip(names, pages):
            if not fresh:
                _write_page(out, work, name, pw, ph, cells)
            for p, x, y in cells:
                w, h = sizes[p]
                colour = _cached("flat", flat_colour, work, p, keys.get(p), cache)
                parts = None if colour else _cached("parts", shown_parts, work, p, keys.get(p), cache)
                extra = "\t" + colour if colour else ("\t-\t" + parts if parts else "")
                lines.append("%s\t%s\t%d\t%d\t%d\t%d%s\n" % (p, name, x, y, w, h, extra))
        if not fresh:
            rebuilt += 1
        cache["atlas:" + g] = key
    for name in os.listdir(os.path.join(out, "atlas")):
        if name.endswith(".png") and "atlas/" + name not in written:
            os.remove(os.path.join(out, "atlas", name))
    text = "".join(sorted(lines))
    path = os.path.join(out, MAP_NAME)
    try:
        old = open(path).read()
    except OSError:
        old = None
    if old != text:
        with open(path + ".tmp", "w") as f:
            f.write(text)
        os.replace(path + ".tmp", path)
    return rebuilt
