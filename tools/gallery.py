#!/usr/bin/python3
"""A gallery of the game's looks: every registered scene at its key moments,
played for real through the headless game's script driver, at three screens
(720 × 1280, 1536 × 2048, 1080 × 2400), put on one labelled contact sheet per
screen in docs/gallery/.

    tools/gallery.py --game build/tovrika --assets build/assets [--out DIR]
                     [--only SCENE[,SCENE...]] [--sizes 720x1280,...] [--keep DIR]

MOMENTS is the table: (scene, moment, store, script). A row with a store starts
a new game on its scene (--start) with a store holding those values; a row
whose store is None goes on in the game of the row before it. After each row's
script the screen is shot. Scripts are driver lines, and lines the gallery
plays itself by finding a node (`node NAME` of the driver) on the screen:
    tapnode NAME                  a tap on the middle of the node
    dragto NAME TARGET SECONDS    a drag from the middle of one node to another's
    dragby NAME DX DY SECONDS     a drag from the middle of the node, by DX, DY
    swipe NAME DX DY SECONDS [OX OY]
                                  a drag by DX, DY across the node, through its middle
                                  (moved by OX, OY)
    holdnode NAME SECONDS         a finger held on the middle of the node
    downnode NAME, upnode NAME    a finger put down on (lifted from) the node's middle
    until NAME SECONDS [LINE]     waits (a quarter second at a time) until the node
                                  shows on the screen and answers, at most SECONDS, playing LINE
                                  (a gesture) once a second meanwhile
Every registered scene must have a row, and every row its screenshot: the tool
exits with 1 naming the scene otherwise. The game's pictures are its assets:
when the assets folder or the game itself changes while the gallery plays (a
build beside it that generates the assets anew, or links the game), the tool
writes no sheet and exits with 1 saying so, since its screens would mix two
sets of pictures. Needs ImageMagick's montage.
"""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from monkey import registered_scenes, write_store  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZES = ["720x1280", "1536x2048", "1080x2400"]
DATE = "2026-12-23"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
TILE_HEIGHT = 560  # pixels of a tile on the sheet, so that a sheet stays under 3 MB

# A child a little way in: coins, every station and the first two pets, five
# of each food in the fridge, and today's wheel already spun.
PLAYING = {"FirstLoad": False, "_jumlahKoin": 150, "_selectedPet": 1, "Y": 2026, "M": 12,
           "D": 23}
PLAYING.update({"Alat-%d" % i: True for i in range(8)})
PLAYING.update({"Pet-%d" % i: i < 2 for i in range(8)})
PLAYING.update({"_jumlahBahan-%d" % i: 5 for i in range(9)})
# The same child with an empty fridge and purse.
BROKE = dict(PLAYING, _jumlahKoin=0)
BROKE.update({"_jumlahBahan-%d" % i: 0 for i in range(9)})
# The same, with coins but an empty fridge (a food is to be bought).
EMPTY_FRIDGE = dict(BROKE, _jumlahKoin=150)
# Broke, with only the wok bought.
ALAT_UNBOUGHT = dict(BROKE, **{"Alat-%d" % i: i == 0 for i in range(8)})
# A fresh install opening the menu on a new day: the daily wheel shows.
NEW_DAY = {k: v for k, v in PLAYING.items() if k not in ("Y", "M", "D")}

# The stations' own way to their next button, after the fish (bahan0) or the
# carrot (bahan4) was taken from the fridge: (script of the cooking halfway, to the end).
FRIDGE = "tapnode buttonBahan\nwait 1.5\n"


def pick(food):
    return FRIDGE + "tapnode bahan%d\nwait 2.5\n" % food


# The knife's cuts through the food, which lies at the middle of the background,
# across and down by turns, each off the ones before.
CUTS = "".join("swipe background 500 8 0.1 0 %d\nwait 0.3\nswipe background 10 -400 0.1 %d 0\nwait 0.3\n"
               % (across, down) for across, down in [(-50, -60), (45, 60), (-25, -100), (25, 100)])
STATIONS = {
    "SceneMasakWajan": (0, "wait 2", "until buttonNext 30\nwait 1"),
    "SceneMasakPanci": (4, "wait 2", "until buttonNext 30\nwait 1"),
    "SceneMasakPisau": (0, "swipe background 500 8 0.1\nwait 0.3\nswipe background 10 -400 0.1\nwait 0.5",
                        CUTS + "until buttonNext 30\nwait 1"),
    "SceneMasakParut": (4, "dragby foodBar 0 -150 0.3\nwait 0.3\ndragby foodBar 0 -150 0.3",
                        "dragby foodBar 0 -150 0.3\n" * 8 + "until buttonNext 30\nwait 1"),
    "SceneMasakGilingan": (4, "holdnode handleSprite 2", "holdnode handleSprite 6\n"
                           "until buttonNext 30\nwait 1"),
    "SceneMasakFreezer": (0, "wait 2", "until buttonNext 30 dragby doorSprite 150 0 0.3\nwait 1"),
    "SceneMasakBlender": (4, "downnode powerSprite\nwait 2",
                          "wait 2\nupnode powerSprite\nuntil buttonNext 30 holdnode powerSprite 0.5\n"
                          "wait 1"),
    "SceneMasakChopper": (4, "dragby pumpSprite 0 -150 0.3\nwait 0.6",
                          ("dragby pumpSprite 0 -150 0.3\nwait 0.6\n" * 4) +
                          "until buttonNext 30\nwait 1"),
}
# Each station's serving scene: what is dragged onto what.
SERVING = {
    "SceneMasakWajan": ("SceneTuangWajan", "wok", "bowl"),
    "SceneMasakPanci": ("SceneTuangPanci", "food", "bowl"),
    "SceneMasakPisau": (None, None, None),
    "SceneMasakParut": ("SceneTuangParutan", "vesselFront", "bowlFront"),
    "SceneMasakGilingan": ("SceneTuangGilingan", "vesselFront", "bowlFront"),
    "SceneMasakFreezer": ("SceneTuangFreezer", "frozenPiece|bottle", "bowlBack"),
    "SceneMasakBlender": ("SceneTuangBlender", "glassPicture", "bowlBack"),
    "SceneMasakChopper": ("SceneTuangChopper", "vesselFront", "bowlFront"),
}


def station_rows():
    rows = []
    for station, (food, halfway, done) in STATIONS.items():
        rows += [(station, "opening", PLAYING, "wait 1.5"),
                 (station, "fridge open", None, FRIDGE),
                 (station, "with food", None, "tapnode bahan%d\nwait 2.5" % food),
                 (station, "mid-cooking", None, halfway),
                 (station, "done, next button", None, done)]
        serving, item, bowl = SERVING[station]
        if serving:
            rows += [(serving, "serving, before the drop", None, "tapnode buttonNext\nwait 2.5"),
                     (serving, "serving, after the drop", None,
                      "until %s 5\ndragto %s %s 0.6\nwait 2.5" % (item, item, bowl)),
                     (serving, "served, next button", None,
                      "until buttonNext 20 dragto %s %s 0.6\nwait 1" % (item, bowl))]
    return rows


MOMENTS = [
    ("SceneSplash", "opening", PLAYING, "wait 1"),
    ("SceneLoading", "loading", PLAYING, "wait 1"),
    ("SceneMenu", "opening", PLAYING, "wait 2"),
    ("SceneMenu", "daily wheel", NEW_DAY, "wait 2"),
    ("SceneMenu", "daily wheel, spun", None, "tapnode buttonSpin\nwait 12"),
    ("SceneMenu", "grown-ups' gate", PLAYING, "wait 2\ntapnode buttonMoreApp\nwait 1"),
    ("SceneSetting", "opening", PLAYING, "wait 2"),
    ("SceneExit", "opening", PLAYING, "wait 2"),
    ("ScenePilihKarakter", "opening", PLAYING, "wait 2"),
    ("ScenePilihKarakter", "buy question", None, "tapnode petPanel3\nwait 1"),
    ("ScenePilihKarakter", "not enough coins", BROKE, "wait 2\ntapnode petPanel3\nwait 1"),
    ("ScenePurchaseCoin", "opening", PLAYING, "wait 2"),
    ("ScenePilihAlat", "opening", PLAYING, "wait 2"),
    ("ScenePilihAlat", "not enough coins", ALAT_UNBOUGHT, "wait 2\ntapnode blender\nwait 1"),
    ("ScenePilihBahan", "opening", PLAYING, "wait 2"),
    ("ScenePilihBahan", "out of stock, buy question", EMPTY_FRIDGE,
     "wait 2\ntapnode bahan0\nwait 1"),
    ("ScenePilihBahan", "not enough coins", BROKE, "wait 2\ntapnode bahan0\nwait 1"),
    ("ScenePilihBahan", "free-coin claim", BROKE, "wait 2\ntapnode coinPanel\nwait 1"),
] + station_rows() + [
    ("SceneMakan", "opening, empty bowl", PLAYING, "wait 2"),
]
# Feeding, at the end of the wok's round: it goes on in the wok's game.
_wok_end = max(i for i, r in enumerate(MOMENTS) if r[0] == "SceneTuangWajan")
MOMENTS[_wok_end + 1:_wok_end + 1] = [
    ("SceneMakan", "feeding, before", None, "tapnode buttonNext\nwait 2.5"),
    ("SceneMakan", "feeding, eating", None, "dragby foodSprite 0 215 0.5\nwait 2"),
    ("SceneMakan", "feeding, reacting", None, "wait 3.5"),
    ("SceneMakan", "feeding, paid", None, "wait 4"),
]


class Failed(Exception):
    pass


def fingerprint(game, assets):
    """A digest of the game and of every file under the assets folder (names and contents)."""
    h = hashlib.sha256()
    files = [game] + sorted(os.path.join(d, f) for d, _, fs in os.walk(assets) for f in fs)
    for path in files:
        h.update(os.path.relpath(path, assets).encode() + b"\0")
        try:
            with open(path, "rb") as f:
                h.update(hashlib.sha256(f.read()).digest())
        except OSError:
            h.update(b"gone")
    return h.hexdigest()


class Game:
    """One headless game over a pipe, for the rows of one run."""

    def __init__(self, args, size, scene, store, work):
        data = tempfile.mkdtemp(dir=work)
        write_store(data, store)
        self.log = open(data + ".log", "w+b")
        self.proc = subprocess.Popen(
            [args.game, "--headless", "--assets", args.assets, "--data", data, "--seed", "7",
             "--date", DATE, "--frame", size, "--start", scene, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, bufsize=0)

    def send(self, line):
        try:
            self.proc.stdin.write((line + "\n").encode())
        except (BrokenPipeError, OSError):
            raise Failed("the game ended early")

    def ask(self, line):
        self.send(line)
        raw = self.proc.stdout.readline()
        if not raw:
            raise Failed("the game ended early")
        return json.loads(raw)

    def node(self, names):
        """The first of these nodes (NAME|NAME...) that shows and answers, or None."""
        for name in names.split("|"):
            n = self.ask("node " + name)
            if n.get("found") and n.get("visible") and n.get("opacity", 255) > 0 and \
                    n.get("enabled", True):
                return n
        return None

    def middle(self, names):
        n = self.node(names)
        if n is None:
            raise Failed("no %s on the screen" % names)
        x, y, w, h = n["box"]
        return x + w / 2, y + h / 2

    def play(self, script):
        for line in script.splitlines():
            words = line.split()
            if not words:
                continue
            if words[0] == "tapnode":
                self.send("tap %.1f %.1f" % self.middle(words[1]))
            elif words[0] == "dragto":
                (x1, y1), (x2, y2) = self.middle(words[1]), self.middle(words[2])
                self.send("drag %.1f %.1f %.1f %.1f %s" % (x1, y1, x2, y2, words[3]))
            elif words[0] == "dragby":
                x, y = self.middle(words[1])
                self.send("drag %.1f %.1f %.1f %.1f %s" %
                          (x, y, x + float(words[2]), y + float(words[3]), words[4]))
            elif words[0] == "swipe":
                x, y = self.middle(words[1])
                if len(words) > 5:
                    x, y = x + float(words[5]), y + float(words[6])
                dx, dy = float(words[2]) / 2, float(words[3]) / 2
                self.send("drag %.1f %.1f %.1f %.1f %s" % (x - dx, y - dy, x + dx, y + dy, words[4]))
            elif words[0] == "holdnode":
                x, y = self.middle(words[1])
                self.send("down %.1f %.1f\nwait %s\nup %.1f %.1f" % (x, y, words[2], x, y))
            elif words[0] == "until":
                waited, again = 0.0, " ".join(words[3:])
                while True:
                    n = self.node(words[1])
                    if n and 0 <= n["box"][0] + n["box"][2] / 2 <= 640:
                        break  # on the screen, which is 640 units wide
                    if waited >= float(words[2]):
                        raise Failed("no %s within %s s" % (words[1], words[2]))
                    if again and waited % 1 == 0:
                        self.play(again)
                    self.send("wait 0.25")
                    waited += 0.25
            elif words[0] == "downnode":
                self.send("down %.1f %.1f" % self.middle(words[1]))
            elif words[0] == "upnode":
                self.send("up %.1f %.1f" % self.middle(words[1]))
            else:
                self.send(line)

    def end(self):
        try:
            self.proc.stdin.write(b"quit\n")
            self.proc.stdin.close()
        except (BrokenPipeError, OSError):
            pass
        self.proc.wait()
        self.log.close()


def shoot(args, size, rows, work):
    """Plays the rows at one screen size; returns [(row, png or None, note)]."""
    shots = []
    game = None
    broken = False
    for i, (scene, moment, store, script) in enumerate(rows):
        if store is not None:
            if game:
                game.end()
            game, broken = Game(args, size, scene, store, work), False
        png = os.path.join(work, "%s-%03d.png" % (size, i))
        note = ""
        if not broken:
            try:
                game.play(script)
                d = game.ask("dump")  # every line before it is done
                if scene not in d.get("stack", []):
                    raise Failed("the game shows %s" % d.get("stack"))
                game.send("screenshot " + png)
                game.ask("dump")
            except Failed as e:
                note, broken = str(e), True
        shots.append(((scene, moment), png if os.path.exists(png) else None, note))
    if game:
        game.end()
    return shots


def sheet(size, shots, out, work):
    """One contact sheet of labelled tiles, scaled down."""
    w, h = (int(v) for v in size.split("x"))
    tile = "%dx%d" % (round(TILE_HEIGHT * w / h), TILE_HEIGHT)
    labelled = []
    for i, ((scene, moment), png, _) in enumerate(shots):
        small = os.path.join(work, "tile-%s-%03d.png" % (size, i))
        subprocess.run(["convert", png, "-resize", tile, small], check=True)
        labelled += ["-label", "%s\n%s" % (scene, moment), small]
    target = os.path.join(out, "gallery-%s.png" % size)
    subprocess.run(["montage"] + labelled +
                   ["-tile", "10x", "-geometry", "+6+6", "-pointsize", "13", "-font", FONT,
                    "-background", "#dddddd", "-title", "Tovrika at %s" % size.replace("x", " × "),
                    "+dither", "-colors", "255", "PNG8:" + target], check=True)
    return target


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--game", default=os.path.join(ROOT, "build", "tovrika"))
    p.add_argument("--assets", default=os.path.join(ROOT, "build", "assets"))
    p.add_argument("--out", default="",
                   help="folder of the sheets (default docs/gallery; with --only, no sheet "
                        "unless given)")
    p.add_argument("--sizes", default=",".join(SIZES))
    p.add_argument("--only", default="", help="only the runs of these scenes (comma separated)")
    p.add_argument("--keep", default="", help="keep the full-size screenshots in this folder")
    args = p.parse_args()

    covered = {r[0] for r in MOMENTS}
    missing = [s for s in registered_scenes() if s not in covered]
    if missing:
        for s in missing:
            print("%s is registered but the gallery has no moment for it" % s, file=sys.stderr)
        return 1
    rows = MOMENTS
    if args.only:
        # Whole runs (a row with a store and the rows that go on in its game).
        wanted = set(args.only.split(","))
        runs = []
        for r in MOMENTS:
            if r[2] is not None:
                runs.append([])
            runs[-1].append(r)
        rows = [r for run in runs if any(x[0] in wanted for x in run) for r in run]

    if not args.out and not args.only:
        args.out = os.path.join(ROOT, "docs", "gallery")
    if args.out:
        os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tovrika-gallery-")
    failed = False
    before = fingerprint(args.game, args.assets)
    try:
        for size in args.sizes.split(","):
            shots = shoot(args, size, rows, work)
            if fingerprint(args.game, args.assets) != before:
                print("%s or %s changed while the gallery played (a build beside it?): "
                      "no sheet from this run" % (args.game, args.assets), file=sys.stderr)
                return 1
            lost = [(key, note) for key, png, note in shots if png is None]
            for (scene, moment), note in lost:
                print("%s at %s: no screenshot of '%s'%s" %
                      (scene, size, moment, " (%s)" % note if note else ""), file=sys.stderr)
            if lost:
                failed = True
                continue
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                for (scene, moment), png, _ in shots:
                    name = "%s-%s-%s.png" % (size, scene, moment.replace(" ", "_").replace(
                        ",", "").replace("'", ""))
                    shutil.copy(png, os.path.join(args.keep, name))
            if args.out:
                target = sheet(size, shots, args.out, work)
                print("%s: %d moments, %d KB" %
                      (target, len(shots), os.path.getsize(target) // 1024))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
