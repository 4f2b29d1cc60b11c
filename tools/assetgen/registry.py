"""Maps every catalogue path to the recipe that makes it.

Each art module lists rules: (regex, function, size, extra).  A picture rule's
function is called as function(w, h, match, **extra) and returns a cairo
surface of exactly w x h.  Other jobs (sounds, fonts, skeletons) produce
their files themselves.
"""
import hashlib
import importlib
import os
import re

PICTURE_MODULES = ["ui", "food", "kitchen", "front", "feeding"]
HERE = os.path.dirname(os.path.abspath(__file__))
COMMON = ["draw.py", "palette.py"]


def _src_hash(names):
    h = hashlib.sha1()
    for n in names:
        p = os.path.join(HERE, n)
        if os.path.exists(p):
            with open(p, "rb") as f:
                h.update(f.read())
    return h.hexdigest()


class Job:
    def __init__(self, jid, kind, module, func, outputs, size=None, match=None, extra=None, deps=()):
        self.id = jid
        self.kind = kind            # picture | sound | music | font | skeleton
        self.module = module
        self.func = func
        self.outputs = outputs
        self.size = size
        self.groups = match.groups() if match is not None else ()
        self.gdict = match.groupdict() if match is not None else {}
        self.extra = extra or {}
        self.deps = deps            # extra source files the recipe reads

    def recipe(self):
        return repr((self.id, self.kind, self.module, self.func, self.outputs, self.size, self.groups,
                     sorted(self.gdict.items()), sorted(self.extra.items())))

    def key(self, src_cache):
        names = COMMON + [self.module + ".py"] + list(self.deps)
        k = tuple(names)
        if k not in src_cache:
            src_cache[k] = _src_hash(names)
        return hashlib.sha1((self.recipe() + src_cache[k]).encode()).hexdigest()


_RULES = None


def picture_rules():
    global _RULES
    if _RULES is None:
        _RULES = []
        for m in PICTURE_MODULES:
            mod = importlib.import_module("assetgen." + m)
            for r in mod.rules():
                rx, fn, size = r[0], r[1], r[2]
                extra = r[3] if len(r) > 3 else {}
                deps = tuple(r[4]) if len(r) > 4 else ()
                home = fn.__module__.rsplit(".", 1)[-1]
                if home != m:
                    deps = deps + (m + ".py",)
                _RULES.append((re.compile(rx), home, fn.__name__, size, extra, deps))
    return _RULES


def jobs_for(paths):
    """Groups the catalogue paths into jobs.  Raises on a path no recipe covers."""
    jobs = []
    pending = set(paths)
    # skeletons: json + atlas + page picture in one job
    for p in sorted(paths):
        m = re.match(r"^spine/(Pet\d|CharaMenu)\.json$", p)
        if m:
            name = m.group(1)
            outs = ["spine/%s.json" % name, "spine/%s.atlas" % name, "spine/%s.png" % name]
            jobs.append(Job(p, "skeleton", "skeleton", "build", outs, extra={"name": name},
                            deps=("pets.py", "cook.py", "rig.py")))
            pending -= set(outs)
    for p in sorted(pending):
        if p.startswith("fonts/"):
            name = os.path.basename(p)[:-4]
            jobs.append(Job(p, "font", "fonts", "build", [p], extra={"name": name}))
        elif p.startswith("sfx/"):
            name = os.path.basename(p)[:-4]
            from . import music
            if name in music.THEMES:
                jobs.append(Job(p, "music", "music", "build", [p], extra={"name": name}))
            else:
                jobs.append(Job(p, "sound", "sound", "build", [p], extra={"name": name}))
        elif p.endswith(".png") or p.endswith(".jpg"):
            for rx, mod, fn, size, extra, deps in picture_rules():
                mt = rx.match(p)
                if mt:
                    sz = size(mt) if callable(size) else size
                    jobs.append(Job(p, "picture", mod, fn, [p], size=tuple(sz), match=mt, extra=extra, deps=deps))
                    break
            else:
                raise KeyError("no recipe for " + p)
        else:
            raise KeyError("no recipe for " + p)
    return jobs
