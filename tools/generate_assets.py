#!/usr/bin/python3
"""Builds every picture, sound, font and skeleton the game opens.

    /usr/bin/python3 tools/generate_assets.py --out DIR [--work WORK] [--jobs N] [--contact DIR]

The committed tools/catalogue.tsv lists every file (path, kind, width,
height).  Each file is made from its recipe in tools/assetgen; a file whose
recipe and generator source are unchanged since the last run is kept, so a
rebuild with nothing changed takes about a second.  DIR is the folder the
game ships: DIR/catalogue.tsv gets the catalogue with the sizes actually
written, and DIR/atlas/ the texture atlas pages with their map
(tools/assetgen/atlas.py).  The originals of the packed pictures are made in
WORK (default DIR-src, see tools/assetgen/folders.py) and packed from there;
DIR never holds them.  With --contact, one or more contact-sheet pages per
picture folder are written there.

    --write-catalogue   rewrite tools/catalogue.tsv from the recipes
"""
import os

# one thread per worker process: the picture quantizer would otherwise start
# a thread per core in every worker
os.environ.setdefault("OMP_NUM_THREADS", "1")

import argparse
import hashlib
import json
import multiprocessing
import struct
import sys
import time

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)

from assetgen import folders, registry  # noqa: E402

CATALOGUE = os.path.join(TOOLS, "catalogue.tsv")
CACHE_NAME = ".asset-cache.json"


def read_catalogue(path=CATALOGUE):
    rows = []
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            p, kind, w, h = line.split("\t")
            rows.append((p, kind, int(w), int(h)))
    return rows


def picture_size(path):
    with open(path, "rb") as f:
        head = f.read(32)
        if head[:8] == b"\x89PNG\r\n\x1a\n":
            return struct.unpack(">II", head[16:24])
        f.seek(0)
        data = f.read()
    # JPEG: walk the markers to the frame header
    i = 2
    while i < len(data):
        if data[i] != 0xFF:
            i += 1
            continue
        marker = data[i + 1]
        if marker in (0xC0, 0xC1, 0xC2):
            h, w = struct.unpack(">HH", data[i + 5:i + 9])
            return w, h
        seglen = struct.unpack(">H", data[i + 2:i + 4])[0]
        i += 2 + seglen
    raise ValueError("cannot read size of " + path)


# ---------------------------------------------------------------- workers
_OUT = None
_WORK = None


def _init(out, work):
    global _OUT, _WORK
    _OUT, _WORK = out, work
    from assetgen import draw
    draw.FONT_DIR = os.path.join(out, "fonts")


def run_job(job):
    import importlib
    t0 = time.time()
    mod = importlib.import_module("assetgen." + job.module)
    fn = getattr(mod, job.func)
    for o in job.outputs:
        os.makedirs(os.path.dirname(folders.path_of(_OUT, _WORK, o)), exist_ok=True)
    if job.kind == "picture":
        w, h = job.size
        surf = fn(w, h, job, **job.extra)
        from assetgen import output
        output.save_picture(surf, folders.path_of(_OUT, _WORK, job.outputs[0]), w, h)
    elif job.kind == "font":
        fn(_OUT, **job.extra)
    else:
        fn(_OUT, job, **job.extra)
    return job.id, time.time() - t0


def read_cache(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def _remove_empty_dirs(top):
    for d, _, _ in os.walk(top, topdown=False):
        if d != top and not os.listdir(d):
            os.rmdir(d)


def clear_shipped_originals(out, work, catalogued, adopt):
    """Takes out of the shipped folder every packed picture an older
    generator wrote there, so that a rebuilt folder equals a fresh one.  With
    `adopt` (the work folder is new and the old cache was taken over), a
    catalogued one the work folder lacks is moved there, so it need not be
    made again; any other is deleted."""
    gfx = os.path.join(out, "gfx")
    if not os.path.isdir(gfx):
        return 0
    cleared = 0
    for d, _, files in os.walk(gfx):
        for name in files:
            full = os.path.join(d, name)
            rel = os.path.relpath(full, out).replace(os.sep, "/")
            if not folders.is_packed(rel):
                continue
            dest = os.path.join(work, rel)
            if adopt and rel in catalogued and not os.path.exists(dest):
                os.makedirs(os.path.dirname(dest), exist_ok=True)
                os.replace(full, dest)
            else:
                os.remove(full)
            cleared += 1
    if cleared:
        _remove_empty_dirs(gfx)
    return cleared


def build(out, work, jobs_n, contact):
    t0 = time.time()
    rows = read_catalogue()
    paths = [r[0] for r in rows]
    jobs = registry.jobs_for(paths)
    os.makedirs(out, exist_ok=True)
    os.makedirs(work, exist_ok=True)
    cache_path = os.path.join(work, CACHE_NAME)
    # An older generator kept its cache in the shipped folder.
    shipped_cache = os.path.join(out, CACHE_NAME)
    cache = read_cache(cache_path)
    adopt = cache is None
    if adopt:
        cache = read_cache(shipped_cache) or {}
    clear_shipped_originals(out, work, set(paths), adopt)
    if os.path.exists(shipped_cache):
        os.remove(shipped_cache)
    src_cache = {}
    todo = []
    keys = {}
    for j in jobs:
        k = j.key(src_cache)
        keys[j.id] = k
        if cache.get(j.id) != k or not all(os.path.exists(folders.path_of(out, work, o)) for o in j.outputs):
            todo.append(j)
    fonts_first = [j for j in todo if j.kind == "font"]
    rest = [j for j in todo if j.kind != "font"]
    # long jobs first so the pool stays busy
    order = {"music": 0, "skeleton": 1, "sound": 2, "picture": 3}
    rest.sort(key=lambda j: order.get(j.kind, 9))
    _init(out, work)
    for j in fonts_first:
        run_job(j)
        cache[j.id] = keys[j.id]
    if rest:
        n = max(1, jobs_n)
        if n == 1:
            results = map(run_job, rest)
            for jid, dt in results:
                cache[jid] = keys[jid]
        else:
            with multiprocessing.get_context("fork").Pool(n, initializer=_init, initargs=(out, work)) as pool:
                for jid, dt in pool.imap_unordered(run_job, rest, chunksize=1):
                    cache[jid] = keys[jid]
    from assetgen import atlas
    packed = atlas.build(out, work, rows, keys, cache)
    with open(cache_path + ".tmp", "w") as f:
        json.dump(cache, f, indent=0, sort_keys=True)
    os.replace(cache_path + ".tmp", cache_path)
    # catalogue with the sizes written
    bad = []
    lines = []
    for p, kind, w, h in rows:
        full = folders.path_of(out, work, p)
        if kind in ("png", "jpg"):
            aw, ah = picture_size(full)
            if (aw, ah) != (w, h):
                bad.append("%s: %dx%d, catalogue says %dx%d" % (p, aw, ah, w, h))
        else:
            aw = ah = 0
        lines.append("%s\t%s\t%d\t%d\n" % (p, kind, aw, ah))
    text = "".join(lines)
    cat_out = os.path.join(out, "catalogue.tsv")
    try:
        old = open(cat_out).read()
    except OSError:
        old = None
    if old != text:
        with open(cat_out, "w") as f:
            f.write(text)
    if contact:
        from assetgen import contact as cs
        cs.build_all(out, work, contact, rows, keys, jobs_n)
    dt = time.time() - t0
    print("assets: %d files, %d rebuilt, %d atlas groups packed, %.1f s" % (len(rows), len(todo), packed, dt))
    if bad:
        for b in bad:
            print("size mismatch:", b, file=sys.stderr)
        return 1
    return 0


def write_catalogue():
    from assetgen import paths
    allp = paths.all_paths()
    jobs = registry.jobs_for(allp)
    size = {}
    for j in jobs:
        if j.kind == "picture":
            size[j.outputs[0]] = j.size
        elif j.kind == "skeleton":
            from assetgen import skeleton
            size[j.outputs[2]] = skeleton.page_size(j.extra["name"])
    with open(CATALOGUE, "w") as f:
        for p in allp:
            kind = paths.kind_of(p)
            w, h = size.get(p, (0, 0))
            f.write("%s\t%s\t%d\t%d\n" % (p, kind, w, h))
    print("catalogue: %d entries" % len(allp))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out")
    ap.add_argument("--work", help="folder for the originals of the packed pictures (default: OUT-src)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--contact")
    ap.add_argument("--write-catalogue", action="store_true")
    a = ap.parse_args()
    if a.write_catalogue:
        write_catalogue()
        return 0
    if not a.out:
        ap.error("--out is required")
    out = os.path.abspath(a.out)
    work = os.path.abspath(a.work) if a.work else folders.default_work(out)
    if work == out or work.startswith(out + os.sep):
        ap.error("--work must lie outside the asset folder --out")
    return build(out, work, a.jobs, os.path.abspath(a.contact) if a.contact else None)


if __name__ == "__main__":
    sys.exit(main())
