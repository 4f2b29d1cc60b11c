#!/usr/bin/python3
"""Builds every picture, sound, font and skeleton the game opens.

    /usr/bin/python3 tools/generate_assets.py --out DIR [--jobs N] [--contact DIR]

The committed tools/catalogue.tsv lists every file (path, kind, width,
height).  Each file is made from its recipe in tools/assetgen; a file whose
recipe and generator source are unchanged since the last run is kept, so a
rebuild with nothing changed takes about a second.  DIR/catalogue.tsv gets
the catalogue with the sizes actually written, and DIR/atlas/ the texture
atlas pages with their map (tools/assetgen/atlas.py).  With --contact, one or more
contact-sheet pages per picture folder are written there.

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

from assetgen import registry  # noqa: E402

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


def _init(out):
    global _OUT
    _OUT = out
    from assetgen import draw
    draw.FONT_DIR = os.path.join(out, "fonts")


def run_job(job):
    import importlib
    t0 = time.time()
    mod = importlib.import_module("assetgen." + job.module)
    fn = getattr(mod, job.func)
    for o in job.outputs:
        os.makedirs(os.path.dirname(os.path.join(_OUT, o)), exist_ok=True)
    if job.kind == "picture":
        w, h = job.size
        surf = fn(w, h, job, **job.extra)
        from assetgen import output
        output.save_picture(surf, os.path.join(_OUT, job.outputs[0]), w, h)
    elif job.kind == "font":
        fn(_OUT, **job.extra)
    else:
        fn(_OUT, job, **job.extra)
    return job.id, time.time() - t0


def build(out, jobs_n, contact):
    t0 = time.time()
    rows = read_catalogue()
    paths = [r[0] for r in rows]
    jobs = registry.jobs_for(paths)
    os.makedirs(out, exist_ok=True)
    cache_path = os.path.join(out, CACHE_NAME)
    try:
        with open(cache_path) as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}
    src_cache = {}
    todo = []
    keys = {}
    for j in jobs:
        k = j.key(src_cache)
        keys[j.id] = k
        if cache.get(j.id) != k or not all(os.path.exists(os.path.join(out, o)) for o in j.outputs):
            todo.append(j)
    fonts_first = [j for j in todo if j.kind == "font"]
    rest = [j for j in todo if j.kind != "font"]
    # long jobs first so the pool stays busy
    order = {"music": 0, "skeleton": 1, "sound": 2, "picture": 3}
    rest.sort(key=lambda j: order.get(j.kind, 9))
    _init(out)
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
            with multiprocessing.get_context("fork").Pool(n, initializer=_init, initargs=(out,)) as pool:
                for jid, dt in pool.imap_unordered(run_job, rest, chunksize=1):
                    cache[jid] = keys[jid]
    from assetgen import atlas
    packed = atlas.build(out, rows, keys, cache)
    with open(cache_path + ".tmp", "w") as f:
        json.dump(cache, f, indent=0, sort_keys=True)
    os.replace(cache_path + ".tmp", cache_path)
    # catalogue with the sizes written
    bad = []
    lines = []
    for p, kind, w, h in rows:
        full = os.path.join(out, p)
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
        cs.build_all(out, contact, rows, keys, jobs_n)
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
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--contact")
    ap.add_argument("--write-catalogue", action="store_true")
    a = ap.parse_args()
    if a.write_catalogue:
        write_catalogue()
        return 0
    if not a.out:
        ap.error("--out is required")
    return build(os.path.abspath(a.out), a.jobs, os.path.abspath(a.contact) if a.contact else None)


if __name__ == "__main__":
    sys.exit(main())
