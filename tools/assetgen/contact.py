"""Contact sheets: pages that lay out every picture of a folder with its path."""
import hashlib
import json
import os

from PIL import Image, ImageDraw, ImageFont

from .folders import path_of

PAGE_W, CELL_W, CELL_H, LABEL_H, COLS, ROWS = 1500, 250, 250, 34, 6, 5


def _checker(w, h, s=12):
    im = Image.new("RGB", (w, h), (236, 236, 236))
    d = ImageDraw.Draw(im)
    for y in range(0, h, s):
        for x in range((y // s) % 2 * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=(214, 214, 214))
    return im


def folder_of(p):
    parts = p.split("/")
    if parts[0] == "gfx" and len(parts) > 2:
        return "gfx-" + parts[1]
    return parts[0] + "-root" if parts[0] == "gfx" else parts[0]


def sheet(out, work, items, title, dest, font, small):
    per = COLS * ROWS
    pages = []
    for start in range(0, len(items), per):
        chunk = items[start:start + per]
        rows = (len(chunk) + COLS - 1) // COLS
        H = 60 + rows * (CELL_H + LABEL_H)
        page = Image.new("RGB", (PAGE_W, H), (255, 255, 255))
        d = ImageDraw.Draw(page)
        d.text((16, 14), "%s  (%d-%d of %d)" % (title, start + 1, start + len(chunk), len(items)),
               fill=(40, 30, 20), font=font)
        chk = _checker(CELL_W - 10, CELL_H - 10)
        for i, (p, w, h) in enumerate(chunk):
            cx = (i % COLS) * CELL_W
            cy = 60 + (i // COLS) * (CELL_H + LABEL_H)
            page.paste(chk, (cx + 5, cy + 5))
            im = Image.open(path_of(out, work, p)).convert("RGBA")
            s = min((CELL_W - 14) / im.width, (CELL_H - 14) / im.height, 1.0)
            tw, th = max(1, int(im.width * s)), max(1, int(im.height * s))
            t = im.resize((tw, th), Image.LANCZOS)
            page.paste(t, (cx + (CELL_W - tw) // 2, cy + (CELL_H - th) // 2), t)
            label = p.split("/", 1)[1] if p.startswith("gfx/") else p
            d.text((cx + 6, cy + CELL_H), label, fill=(20, 20, 20), font=small)
            d.text((cx + 6, cy + CELL_H + 15), "%d x %d" % (w, h), fill=(110, 110, 110), font=small)
        name = "%s-%d.png" % (title, start // per + 1)
        page.save(os.path.join(dest, name), optimize=False)
        pages.append(name)
    return pages


def build_all(out, work, dest, rows, keys, jobs_n):
    os.makedirs(dest, exist_ok=True)
    groups = {}
    for p, kind, w, h in rows:
        if kind in ("png", "jpg"):
            groups.setdefault(folder_of(p), []).append((p, w, h))
    state_path = os.path.join(dest, ".contact-cache.json")
    try:
        state = json.load(open(state_path))
    except (OSError, ValueError):
        state = {}
    font = ImageFont.truetype(os.path.join(out, "fonts", "Dimbo.ttf"), 26)
    small = ImageFont.truetype(os.path.join(out, "fonts", "Dimbo.ttf"), 13)
    for g, items in sorted(groups.items()):
        h = hashlib.sha1(repr([(p, keys.get(p) or keys.get(p.replace(".png", ".json")), w, h)
                               for p, w, h in items]).encode()).hexdigest()
        if state.get(g) == h and os.path.exists(os.path.join(dest, g + "-1.png")):
            continue
        sheet(out, work, items, g, dest, font, small)
        state[g] = h
    atlas_sheets(out, dest, state, small)
    json.dump(state, open(state_path, "w"), indent=0, sort_keys=True)


def atlas_sheets(out, dest, state, small):
    """One sheet per texture atlas page: the page on a checkerboard, each
    picture's rectangle outlined and named."""
    map_path = os.path.join(out, "atlas", "atlas.tsv")
    if not os.path.exists(map_path):
        return
    pages = {}
    for line in open(map_path):
        p, page, x, y, w, h = line.rstrip("\n").split("\t")[:6]
        pages.setdefault(page, []).append((p, int(x), int(y), int(w), int(h)))
    for page, cells in sorted(pages.items()):
        full = os.path.join(out, page)
        name = "atlas-" + os.path.basename(page)
        h = hashlib.sha1(repr((cells, os.path.getsize(full), os.path.getmtime(full))).encode()).hexdigest()
        if state.get(name) == h and os.path.exists(os.path.join(dest, name)):
            continue
        im = Image.open(full).convert("RGBA")
        sheet_im = _checker(im.width, im.height + 40)
        sheet_im.paste(im, (0, 40), im)
        d = ImageDraw.Draw(sheet_im)
        d.text((8, 8), "%s  %d x %d, %d pictures" % (page, im.width, im.height, len(cells)), fill=(20, 20, 20),
               font=small)
        for p, x, y, w, hh in cells:
            d.rectangle([x, y + 40, x + w - 1, y + 40 + hh - 1], outline=(230, 40, 40))
            d.text((x + 3, y + 42), p.rsplit("/", 1)[-1], fill=(200, 20, 20), font=small)
        sheet_im.save(os.path.join(dest, name), optimize=False)
        state[name] = h
