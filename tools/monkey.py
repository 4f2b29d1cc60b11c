#!/usr/bin/python3
"""A seeded monkey for Tovrika: random touches, drags, back keys, trips to the
background and host events over every scene, sent to the headless game over a
pipe (`tovrika --headless --script -`), with the game's invariants checked
after every burst.

    tools/monkey.py --game build/tovrika --assets build/assets --seed 1 --events 30000
    tools/monkey.py --game build/tovrika --replay tests/monkey_cases

A run prints a summary (events, scenes visited, faults) and exits with 1 when
it found a fault; for each fault it writes a shortened script that still
shows it (the event log cut down by delta debugging) into --out.

Script files are plain driver scripts; lines starting with "#!" are the
monkey's own, comments to the game:
    #! life SCENE|- STORE|- [WxH]
                              (re)start the game, on SCENE (--start) or the splash,
                              on a new store holding STORE (JSON) or the one it had,
                              on a screen of WxH pixels (--frame) or the replay's own
    #! check    the invariants that hold at any moment
    #! settle   let counts finish, then the coin label must show the saved balance
    #! escape   up to six back presses must leave the screen
    #! finish   the station on top, holding food, is played its own way to the end:
                its next button must come within FINISH_SECONDS of game time
The game runs with --seed 7 --date 2026-12-23, so a script replays the same
way every time. A run starts each life on one of SIZES, picked by the seed, and
its lives name their size; a script replays lives that name none at 640x1136
(the size every run had before the sizes varied), or at --frame WxH.
Standard library only.
"""

import argparse
import json
import math
import os
import random
import re
import shlex
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATE = "2026-12-23"
# Screens in pixels a run's lives are played on: a small and a long phone, two
# tablets and the game's own default. The design canvas is always 640 units
# wide; the visible height follows the screen (shorter on the tablets, longer
# on the long phone), and the driver's points are in those design units.
SIZES = [(720, 1280), (480, 800), (768, 1024), (1080, 2400), (1200, 1920)]
# The screen of a life that names none: the kept cases found before the
# sizes varied were played on it.
REPLAY_SIZE = (640, 1136)
# The design screen: a node covering much of it is a background, on any screen.
DESIGN_WIDTH, DESIGN_HEIGHT = 640, 1136

# Scenes whose coin counter shows the saved balance once its count is over.
BALANCE_SCENES = {"SceneMenu", "ScenePilihKarakter", "ScenePilihAlat", "ScenePilihBahan",
                  "ScenePurchaseCoin", "SceneMakan"}
# Log lines that are faults wherever they appear.
FAULT_LINE = re.compile(r"Missing asset|Cannot decode|[Ee]rror|AddressSanitizer|"
                        r"LeakSanitizer|runtime error|Segmentation|Aborted|terminate called")
# Names made at run time, which no literal in the sources spells out whole.
EXTRA_NAMES = ["coinLabel", "gateClose"] + ["gateKey%d" % d for d in range(10)] + \
              ["coin%d" % i for i in range(10)]
# How much more (or less) often the monkey picks a node than another: leaving
# the game or going home on every other tap would keep it in the menu.
WEIGHTS = {"buttonExit": 0.03, "buttonHome": 0.3, "buttonBack": 0.5, "buttonClose": 0.5,
           "buttonNext": 4, "buttonPlay": 4, "buttonYes": 2, "buttonAlat": 2, "buttonBahan": 2,
           "buttonSpin": 2, "buttonPaidSpin": 2, "buttonClaim": 2, "buttonVideo": 2}
# The ingredients, so that stations hold food (and are played to their end) more often.
WEIGHTS.update({"bahan%d" % i: 3 for i in range(9)})
JUNK_TOKENS = ["1-1", "1-1", "0-0", "2-1", "1-2", "-1--1", "1-", "-", "x", "99999-99999",
               "1-1-1", "KIND-ID", "1 1", "\u00e9-1"]


def visible_size(frame):
    """The screen in design units, as the director sets it: 640 wide, the height following."""
    width, height = frame
    return DESIGN_WIDTH, math.ceil(height / (width / DESIGN_WIDTH))


def frame_name(frame):
    return "%dx%d" % frame


def parse_frame(text):
    m = re.fullmatch(r"(\d+)x(\d+)", text)
    if not m:
        raise argparse.ArgumentTypeError("expected WxH in pixels, e.g. 1080x2400")
    return int(m.group(1)), int(m.group(2))


def scene_sources(ending):
    """Paths of the scene sources ending so, in every room under scenes/, tests left out."""
    found = []
    for folder, _, files in os.walk(os.path.join(ROOT, "scenes")):
        found += [os.path.join(folder, f) for f in files
                  if f.endswith(ending) and not f.endswith("_test.cpp")]
    return sorted(found, key=os.path.basename)


def scene_names():
    """Names of the nodes the scenes build (buttons, sprites, labels), from the sources."""
    names = set(EXTRA_NAMES)
    call = re.compile(r"(?:makeButton|makeSprite|makeLabel|setName)\((.{0,240}?);", re.S)
    host = os.path.join(ROOT, "host")
    sources = scene_sources(".cpp") + sorted(
        os.path.join(host, f) for f in os.listdir(host)
        if f.endswith(".cpp") and not f.endswith("_test.cpp"))
    for path in sources:
        with open(path, encoding="utf-8") as src:
            text = src.read()
        for m in call.finditer(text):
            names.update(re.findall(r'"([a-z][A-Za-z0-9]+)"', m.group(1)))
            # "petPanel" + std::to_string(i): the numbered ones
            for stem in re.findall(r'"([a-z][A-Za-z0-9]+)"\s*\+', m.group(1)):
                names.update(stem + str(i) for i in range(12))
    return sorted(names)


def registered_scenes():
    found = set()
    for path in scene_sources(".cpp"):
        with open(path, encoding="utf-8") as src:
            found.update(re.findall(r"SCENE_REGISTER\((\w+)\)", src.read()))
    return sorted(found)


def write_store(data, values):
    """A store holding these values, as the game keeps it (bools as 0/1 with is_bool)."""
    os.makedirs(data, exist_ok=True)
    db = sqlite3.connect(os.path.join(data, "settings.db"))
    db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL,"
               " is_bool INTEGER NOT NULL, value INTEGER NOT NULL)")
    for key, value in values.items():
        db.execute("INSERT OR REPLACE INTO settings VALUES (?, ?, ?)",
                   (key, int(isinstance(value, bool)), int(value)))
    db.commit()
    db.close()


def random_store(rng):
    """A child further on: coins, some stations and pets bought, some stock."""
    values = {"FirstLoad": False, "_jumlahKoin": rng.choice([0, 5, 60, 300, 2000, 99999])}
    for i in range(8):
        values["Alat-%d" % i] = rng.random() < 0.5
        values["Pet-%d" % i] = i < 2 or rng.random() < 0.4
    for i in range(9):
        values["_jumlahBahan-%d" % i] = rng.choice([0, 0, 1, 5, 30])
    values["_selectedPet"] = rng.choice([i for i in range(8) if values["Pet-%d" % i]])
    return values


# Looping sounds named at run time, by pattern: the pet's reactions while it eats.
RUNTIME_LOOPS = [(re.compile(r"sfx/hewan\d+_\w+"), "SceneMakan")]
# Files whose loops are another scene's: the wheel's are the menu's, the
# knife's follow-ups (mixing, boiling, frying what it cut) the knife station's.
# Keys are stems of file names: every file whose name starts with one belongs.
LOOP_FILES = {"DailyWheel": "SceneMenu", "KnifeFollowUp": "SceneMasakPisau"}


def scene_of_file(stem):
    """The scene whose loops a source file's are (its own name unless LOOP_FILES says)."""
    for prefix, scene in LOOP_FILES.items():
        if stem.startswith(prefix):
            return scene
    return stem


def loop_owners():
    """Which scenes play which looping sound, from the sources: a literal (or a constant
    of the file) handed to playEffectLoop or the knife's startLoop. Also the loops a
    station starts in its afterOpening, which it plays for as long as it shows."""
    owners, ambient = {}, {}
    for path in scene_sources(".cpp"):
        f = os.path.basename(path)
        with open(path, encoding="utf-8") as src:
            text = src.read()
        scene = scene_of_file(f[:-4])
        opening = re.search(r"::afterOpening\(\)\s*\{(.*?)\n\}", text, re.S)
        for m in re.finditer(r"(?:playEffectLoop|startLoop)\(\s*([^)]*?)\s*\)", text):
            arg = m.group(1)
            literal = re.fullmatch(r'"([^"]+)"', arg)
            constant = re.search(r"\b%s\b\s*(?:\[\])?\s*=\s*\"([^\"]+)\"" % re.escape(arg), text) \
                if re.fullmatch(r"\w+", arg) else None
            if literal or constant:
                name = (literal or constant).group(1)
                owners.setdefault(name, set()).add(scene)
                if opening and opening.start(1) <= m.start() < opening.end(1):
                    ambient.setdefault(scene, set()).add(name)
    return owners, ambient


def owners_of(loop):
    """The scenes a looping sound may belong to; empty when nothing names it."""
    if loop in LOOP_OWNERS:
        return LOOP_OWNERS[loop]
    return {scene for pattern, scene in RUNTIME_LOOPS if pattern.fullmatch(loop)}


def claim_panels():
    """The screens with a coin panel, and the activePanel its reward claim shows as
    (2 unless the screen numbers its panels itself); and the coins a claim pays.
    A screen holds the panel itself or through the scene class it derives from
    (the shops' ShopScene); only registered screens count."""
    sources = {}
    for path in scene_sources(".h"):
        with open(path, encoding="utf-8") as src:
            header = src.read()
        body = ""
        cpp = path[:-2] + ".cpp"
        if os.path.exists(cpp):
            with open(cpp, encoding="utf-8") as src:
                body = src.read()
        sources[os.path.basename(path)[:-2]] = (header, body)

    def lineage(name):
        """The class and the scene classes it derives from, nearest first."""
        chain = []
        while name in sources and name not in chain:
            chain.append(name)
            m = re.search(r"\bclass\s+%s\s*(?:final\s*)?:\s*public\s+(\w+)" % name,
                          sources[name][0])
            name = m.group(1) if m else None
        return chain

    panels = {}
    for name, (_, body) in sources.items():
        if not re.search(r"\bSCENE_REGISTER\(\s*%s\s*\)" % name, body):
            continue
        chain = lineage(name)
        if not any(re.search(r"\bBuyPanel\s+panel\b", sources[c][0]) for c in chain):
            continue
        number = 2
        for c in chain:
            m = re.search(r"\.rewardClaim\s*=\s*(\w+)", sources[c][1])
            if not m:
                continue
            if m.group(1).isdigit():
                number = int(m.group(1))
            else:
                for k in chain:
                    value = re.search(r"\b%s\s*=\s*(\d+)" % m.group(1), sources[k][0])
                    if value:
                        number = int(value.group(1))
                        break
            break
        panels[name] = number
    coins = 10
    widget = os.path.join(ROOT, "scenes", "widgets", "BuyPanel.cpp")
    if os.path.exists(widget):
        with open(widget, encoding="utf-8") as src:
            m = re.search(r"kRewardCoins\s*=\s*(\d+)", src.read())
        coins = int(m.group(1)) if m else coins
    return panels, coins


# Each station's own way to its next button, tried again every second of the
# finish probe: (gesture, node, ...). "drag" goes by (dx, dy) from the node's
# middle, "hold" presses it for that many seconds, "tap" taps it, "serve" drags
# the first of the items (the next one in the next round) onto the first of the
# targets found. The wok and the pot show theirs on their own once they hold food.
FINISH_STEPS = {
    "SceneMasakWajan": [],
    "SceneMasakPanci": [],
    "SceneMasakFreezer": [("drag", "doorSprite", 150, 0)],
    "SceneMasakBlender": [("tap", "powerSprite")],
    "SceneMasakChopper": [("drag", "pumpSprite", 0, -150)],
    "SceneMasakGilingan": [("hold", "handleSprite", 1.5)],
    "SceneMasakParut": [("drag", "foodBar", 0, -150)],
    "SceneTuangBlender": [("serve", ["glass"], ["bowlBack"])],
    "SceneTuangFreezer": [("serve", ["frozenPiece", "bottle"], ["bowlBack"])],
    "SceneTuangPanci": [("serve", ["food"], ["bowl"])],
    "SceneTuangWajan": [("serve", ["wok"], ["bowl"])],
    "SceneTuangChopper": [("serve", ["carrier", "vesselBack"], ["bowlFront", "bowlBack"])],
    "SceneTuangGilingan": [("serve", ["carrier", "vesselBack"], ["bowlFront", "bowlBack"])],
    "SceneTuangParutan": [("serve", ["carrier", "vesselBack"], ["bowlFront", "bowlBack"])],
}
# Game seconds a station with food may take to bring its next button in.
FINISH_SECONDS = 30


class Crashed(Exception):
    pass


def game_command(game):
    """The game program, behind TOVRIKA_RUN_PREFIX (a cross build's emulator) when it is set."""
    return shlex.split(os.environ.get("TOVRIKA_RUN_PREFIX", "")) + [game]


class Game:
    """One headless game process over a pipe; its log goes to a file."""

    def __init__(self, args, data, scene=None, frame=REPLAY_SIZE):
        self.log_path = data + ".log"
        self.log = open(self.log_path, "w+b")
        self.frame = frame
        self.width, self.height = visible_size(frame)  # design units
        cmd = game_command(args.game) + ["--headless", "--assets", args.assets, "--data", data,
               "--seed", str(args.game_seed), "--date", DATE, "--frame", frame_name(frame),
               "--script", "-"] + (["--start", scene] if scene else [])
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.log, bufsize=0)
        self.log_read = 0

    def send(self, lines):
        try:
            self.proc.stdin.write(("\n".join(lines) + "\n").encode())
        except (BrokenPipeError, OSError):
            raise Crashed()

    def ask(self, lines):
        """Sends query lines (each answered by one JSON line) and reads the answers."""
        self.send(lines)
        answers = []
        for _ in lines:
            raw = self.proc.stdout.readline()
            if not raw:
                raise Crashed()
            answers.append(json.loads(raw))
        return answers

    def new_log_lines(self):
        with open(self.log_path, "rb") as f:
            f.seek(self.log_read)
            data = f.read()
        cut = data.rfind(b"\n") + 1
        self.log_read += cut
        return data[:cut].decode("utf-8", "replace").splitlines()

    def end(self):
        try:
            self.proc.stdin.write(b"quit\n")
            self.proc.stdin.close()
        except (BrokenPipeError, OSError):
            pass
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()
        return self.proc.returncode


LOOP_OWNERS, AMBIENT_LOOPS = loop_owners()
CLAIM_PANELS, REWARD_COINS = claim_panels()


class Checker:
    """The invariants, over the answers of one run."""

    def __init__(self, game, allowed=()):
        self.game = game
        self.scenes = set()
        self.faults = []  # (kind, message)
        self.allowed = [re.compile(a) for a in allowed]
        self.passed_over = {}  # "kind: message" of an allowed fault -> times seen
        self.finishes = self.claims_seen = 0
        self.loop_owner = {}  # looping sound -> [its scenes, heard while one was on the stack]
        self.notes = {}
        self.requested = None  # the reward token of the last video the game asked for
        self.new_life(game)

    def new_life(self, game):
        """The game starts again: nothing is owed, covered or playing any more."""
        self.game = game
        self.loop_owner = {}
        self.claim = None  # (scene, stack, balance) of a reward claim seen showing, unpaid
        self.alone = None  # (station, its own loops playing) when last seen alone on top
        self.covered = None  # the same, of a station a selection now covers
        self.confirming = False

    def fault(self, kind, message):
        seen = "%s: %s" % (kind, message)
        if any(a.search(seen) for a in self.allowed):
            self.passed_over[seen] = self.passed_over.get(seen, 0) + 1
        elif (kind, message) not in self.faults:
            self.faults.append((kind, message))

    def read_log(self):
        for line in self.game.new_log_lines():
            if FAULT_LINE.search(line):
                self.fault("log", line.strip())
            else:
                key = re.sub(r"-?\d+(\.\d+)?", "N", line.strip())
                self.notes[key] = self.notes.get(key, 0) + 1

    def dump(self):
        d = self.game.ask(["dump"])[0]
        self.scenes.add(d.get("scene", ""))
        return d

    def check(self):
        """What must hold at any moment. Returns the dump."""
        d = self.dump()
        store = d.get("store", {})
        for key, value in store.items():
            if (key == "_jumlahKoin" or key.startswith("_jumlahBahan-")) and value < 0:
                self.fault("negative", "%s = %d in the store" % (key, value))
        koin = d.get("ticket", {}).get("Koin", 0)
        if koin < 0:
            self.fault("negative", "the coin label's value is %d" % koin)
        stack = d.get("stack", [])
        if len(stack) > 2:
            self.fault("stack", "scene stack of %d: %s" % (len(stack), stack))
        # A looping sound must stop when its scene leaves. A station's loop
        # goes on under a selection pushed over it, and may begin while the
        # selection that chose the station still fades out; so the fault is
        # a loop heard with its scene on the stack, then without it. Loops
        # named at run time belong to the scenes on the stack when first heard.
        loops = d.get("playing", {}).get("loops", [])
        for name in list(self.loop_owner):
            if name not in loops:
                del self.loop_owner[name]
        for name in loops:
            owners = owners_of(name) or set(stack)
            state = self.loop_owner.setdefault(name, [owners, False])
            if state[0] & set(stack):
                state[1] = True  # heard in its scene
            elif state[1] and not d.get("transition"):
                self.fault("loop", "looping %s of %s still plays in %s" %
                           (name, " or ".join(sorted(state[0])), stack))
                state[1] = False
        self.check_claim(d)
        self.check_loops_on_top(d)
        self.read_requests(d)
        self.read_log()
        return d

    def read_requests(self, d):
        for call in d.get("host", []):
            if call.get("call") == "playVideo" and call.get("arg"):
                self.requested = call["arg"]

    def watch_claim(self):
        """While a claim is due, a look after every event: a claim paid and then spent
        before the next check would otherwise look unpaid."""
        if self.claim:
            d = self.dump()
            self.check_claim(d)
            self.read_requests(d)

    def check_loops_on_top(self, d):
        """Every looping sound belongs to the scene on top (a fade's outgoing scene may
        play on until the fade ends); a station covered by a selection and on top again
        has the loops it plays for as long as it shows back."""
        if d.get("transition"):
            return
        scene, stack = d.get("scene"), d.get("stack", [])
        loops = set(d.get("playing", {}).get("loops", []))
        wrong = [n for n in loops if owners_of(n) and scene not in owners_of(n)]
        if self.covered and self.covered[0] == scene and len(stack) == 1:
            wrong += sorted(self.covered[1] - loops)
        if wrong and not self.confirming:
            # A scene change takes a frame or two to hand over (a popped selection
            # leaves the station under it on top for one frame before the fade to
            # the chosen one): what still holds two frames on is the fault.
            self.confirming = True
            self.game.send(["frames 2"])
            try:
                self.check()
            finally:
                self.confirming = False
            return
        handover = None
        for name in sorted(loops):
            owners = owners_of(name)
            if owners and scene not in owners:
                # A selection that leads to a station darkens itself as a fade's first
                # half would (its "curtain") while the station is made: as in a fade,
                # the scene coming in may be heard.
                if handover is None:
                    curtain = self.game.ask(["node curtain"])[0]
                    handover = bool(curtain.get("found") and curtain.get("visible"))
                if handover:
                    continue
                self.fault("loop", "looping %s of %s plays while %s shows (stack %s)" %
                           (name, " or ".join(sorted(owners)), scene, stack))
        if len(stack) == 1:
            if self.covered and self.covered[0] == scene:
                missing = self.covered[1] - loops
                if missing:
                    self.fault("loop", "%s is on top again without its looping %s" %
                               (scene, " ".join(sorted(missing))))
            self.covered = None
            self.alone = (scene, AMBIENT_LOOPS.get(scene, set()) & loops)
        elif len(stack) == 2:
            if self.covered is None and self.alone and self.alone[0] == stack[0] and \
                    self.alone[1]:
                self.covered = self.alone
            elif self.covered and self.covered[0] != stack[0]:
                self.covered = None
            self.alone = None

    def check_claim(self, d):
        """A reward claim that showed is paid whichever way its screen is left: once the
        screen is gone (not merely covered), the saved balance has grown by the claim."""
        scene, stack = d.get("scene"), d.get("stack", [])
        balance = d.get("store", {}).get("_jumlahKoin", 150)
        number = CLAIM_PANELS.get(scene)
        showing = number is not None and d.get("panel") == number and not d.get("transition")
        if self.claim:
            at, under, before = self.claim
            if balance >= before + REWARD_COINS:
                self.claim = None  # paid
            elif (scene, stack) == (at, under):
                if not showing and not d.get("transition") and any(
                        s.get("name") == "sfx/koin_banyak2" for s in d.get("sounds", [])):
                    self.claim = None  # claimed here (and maybe spent since)
            elif stack[:len(under)] == under and len(stack) > len(under):
                pass  # covered; the claim waits under the scene on top
            else:
                self.fault("claim", "%s was left with its claim of %d coins due: the balance "
                           "is %d, not %d" % (at, REWARD_COINS, balance, before + REWARD_COINS))
                self.claim = None
        if showing and self.claim is None:
            self.claim = (scene, stack, balance)
            self.claims_seen += 1

    def next_in_reach(self):
        n = self.game.ask(["node buttonNext"])[0]
        if not n.get("found") or not n.get("visible") or n.get("opacity", 255) == 0 or \
                not n.get("enabled", True):
            return False
        x, y, w, h = n["box"]
        return 0 <= x + w / 2 <= self.game.width and 0 <= y + h / 2 <= self.game.height

    def middle(self, name):
        """The middle of a node found and visible, or None."""
        node = self.game.ask(["node " + name])[0]
        if not node.get("found") or not node.get("visible"):
            return None
        x, y, w, h = node["box"]
        return x + w / 2, y + h / 2

    def play_step(self, step, round_number):
        """One gesture of a station's finish; returns the game seconds it took."""
        if step[0] == "serve":
            items = [p for p in map(self.middle, step[1]) if p]
            targets = [p for p in map(self.middle, step[2]) if p]
            if not items or not targets:
                return 0
            (x1, y1), (x2, y2) = items[round_number % len(items)], targets[0]
            self.game.send(["drag %.1f %.1f %.1f %.1f 0.6" % (x1, y1, x2, y2)])
            return 0.6
        at = self.middle(step[1])
        if at is None:
            return 0
        cx, cy = at
        if step[0] == "tap":
            self.game.send(["tap %.1f %.1f" % (cx, cy)])
            return 0
        if step[0] == "drag":
            self.game.send(["drag %.1f %.1f %.1f %.1f 0.3" % (cx, cy, cx + step[2], cy + step[3])])
            return 0.3
        self.game.send(["down %.1f %.1f" % (cx, cy), "wait %.1f" % step[2],
                        "up %.1f %.1f" % (cx, cy)])
        return step[2]

    def finish_station(self):
        """The station on top, holding food, is played its own happy path (FINISH_STEPS,
        again every second); its next button must come within FINISH_SECONDS."""
        d = self.check()
        scene, stack = d.get("scene"), d.get("stack", [])
        food = d.get("ticket", {}).get("selectedBahan", -1)
        if scene not in FINISH_STEPS or len(stack) != 1 or d.get("transition") or \
                not 0 <= food < 9:
            return
        self.finishes += 1
        waited, rounds = 0.0, 0
        while waited <= FINISH_SECONDS:
            if self.next_in_reach():
                return
            for step in FINISH_STEPS[scene]:
                waited += self.play_step(step, rounds)
            rounds += 1
            self.game.send(["wait 1"])
            waited += 1
            d = self.check()
            if (d.get("scene"), d.get("stack")) != (scene, stack) or d.get("transition"):
                return  # left (a crash, the back key...): no dead end here
        self.fault("dead end", "%s holding food shows no next button %d s into its finish" %
                   (scene, FINISH_SECONDS))

    def settle(self):
        """After counts have had time to finish, the coin label shows the saved balance.
        The longest wait for a count is the wheel's: it shows a prize once the disc stops,
        10 s after the spin, and counts it up over 1 s."""
        self.game.send(["wait 12"])
        d = self.check()
        label = self.game.ask(["node coinLabel"])[0]
        self.game.send(["wait 1"])
        again = self.game.ask(["dump", "node coinLabel"])
        if not label.get("found") or not label.get("visible") or d.get("transition"):
            return
        if d.get("scene") not in BALANCE_SCENES or again[0].get("scene") != d.get("scene"):
            return
        if again[1].get("text") != label.get("text"):
            return  # still counting
        saved = d.get("store", {}).get("_jumlahKoin", 150)
        if again[0].get("store", {}).get("_jumlahKoin", 150) != saved:
            return
        if label.get("text") != str(saved):
            self.fault("label", "%s shows %s coins, the store holds %d" %
                       (d.get("scene"), label.get("text"), saved))

    def escape(self):
        """Six back presses, a second apart, leave the screen (the exit panel may stay)."""
        d = self.check()
        if d.get("scene") == "SceneExit":
            return
        start = (d.get("scene"), d.get("panel"), d.get("gate") is not None)
        for _ in range(6):
            self.game.send(["key back", "wait 1.2"])
            d = self.check()
            if (d.get("scene"), d.get("panel"), d.get("gate") is not None) != start:
                return
        self.fault("stuck", "six back presses did not leave %s (panel %s)" % (start[0], start[1]))


class Monkey:
    """Makes random events; tapping and dragging favour the named nodes on screen."""

    def __init__(self, rng, names):
        self.rng = rng
        self.names = names
        self.targets = []  # (name, x, y, width, height, is_button)
        self.width, self.height = visible_size(REPLAY_SIZE)  # the screen's, in design units
        self.scene = ""
        self.seen = {}  # scene -> names found in it
        self.looks = 0
        self.gate = False
        self.requested = None  # the token of the video the game asked for last
        self.food = False  # the scene holds an ingredient

    def look(self, game, checker):
        """Where the named nodes are now. A scene is searched for every name now and then;
        in between, only for the names it was seen to have."""
        d = game.ask(["dump"])[0]
        self.width, self.height = game.width, game.height
        scene = d.get("scene", "")
        self.food = 0 <= d.get("ticket", {}).get("selectedBahan", -1) < 9
        self.looks += 1
        known = self.seen.get(scene)
        names = self.names if known is None or self.looks % 8 == 0 else sorted(known)
        answers = game.ask(["node " + n for n in names]) if names else []
        self.scene = scene
        checker.scenes.add(scene)
        self.seen.setdefault(scene, set()).update(a["name"] for a in answers if a.get("found"))
        self.targets = []
        for n in answers:
            if not n.get("found") or not n.get("visible") or n.get("opacity", 255) == 0:
                continue
            x, y, w, h = n["box"]
            cx, cy = x + w / 2, y + h / 2
            if not (-20 <= cx <= game.width + 20 and -20 <= cy <= game.height + 20):
                continue
            if w * h > 0.3 * DESIGN_WIDTH * DESIGN_HEIGHT:
                continue  # backgrounds: as good as a random tap
            button = n.get("type", "").startswith("MenuItem")
            self.targets.append((n["name"], cx, cy, w, h, button))

    def point(self):
        r = self.rng
        if self.targets and r.random() < 0.75:
            buttons = [t for t in self.targets if t[5]]
            pool = buttons if buttons and r.random() < 0.6 else self.targets
            weights = [WEIGHTS.get(t[0], 1) for t in pool]
            _, cx, cy, w, h, _ = r.choices(pool, weights)[0]
            return (cx + r.uniform(-0.3, 0.3) * w, cy + r.uniform(-0.3, 0.3) * h)
        while True:
            x, y = r.uniform(-10, self.width + 10), r.uniform(-10, self.height + 10)
            if not any(t[0] == "buttonExit" and abs(x - t[1]) < t[3] / 2 + 5 and
                       abs(y - t[2]) < t[4] / 2 + 5 for t in self.targets) or r.random() < 0.05:
                return (x, y)

    def event(self):
        """One event: a list of script lines, ending with time passing."""
        r = self.rng
        p = r.random()
        f = lambda v: "%.1f" % v
        close = [t for t in self.targets if t[0] == "buttonClose"]
        if self.scene == "SceneExit" and close and r.random() < 0.8:
            p = 1  # the exit panel ends the game: mostly close it
            lines = ["tap %s %s" % (f(close[0][1]), f(close[0][2]))]
        elif p < 0.45:
            x, y = self.point()
            lines = ["tap %s %s" % (f(x), f(y))]
        elif p < 0.65:
            x1, y1 = self.point()
            x2, y2 = self.point() if r.random() < 0.7 else (x1 + r.uniform(-200, 200),
                                                             y1 + r.uniform(-200, 200))
            lines = ["drag %s %s %s %s %.2f" % (f(x1), f(y1), f(x2), f(y2), r.uniform(0.05, 1.5))]
        elif p < 0.70:
            x, y = self.point()
            lines = ["down %s %s" % (f(x), f(y))]
            for _ in range(r.randint(1, 6)):
                x, y = x + r.uniform(-60, 60), y + r.uniform(-60, 60)
                lines += ["frames %d" % r.randint(1, 8), "move %s %s" % (f(x), f(y))]
            lines.append("up %s %s" % (f(x), f(y)))
        elif p < 0.73:
            lines = ["key back"]
        elif p < 0.80:
            lines = ["background", "frames %d" % r.randint(0, 120), "foreground"]
        elif p < 0.84:
            lines = ["video-available " + r.choice(["yes", "yes", "no"])]
        elif p < 0.88:
            good = self.requested and r.random() < 0.5
            lines = ["video-finished " + (self.requested if good else r.choice(JUNK_TOKENS))]
        elif p < 0.90:
            lines = ["banner " + r.choice(["loaded", "failed"])]
        elif p < 0.93:
            lines = ["wait %.1f" % r.uniform(2, 12)]
        else:
            lines = []
        lines.append("frames %d" % r.choice([0, 1, 2, 5, 10, 20, 30, 60, 90]))
        return lines


def life_line(scene, store, frame):
    return "#! life %s %s %s" % (scene, store, frame_name(frame))


def parse_life(life):
    """(scene or None, store or None, frame or None) of "#! life SCENE|- STORE|- [WxH]"."""
    _, _, scene, rest = life.split(" ", 3)
    frame = None
    store, _, last = rest.rpartition(" ")
    if store and re.fullmatch(r"\d+x\d+", last):
        frame = parse_frame(last)
    else:
        store = rest
    return (None if scene == "-" else scene, None if store == "-" else json.loads(store), frame)


def start_game(args, work, tag, life=None):
    """A game on the data folder `tag`; a life directive ("#! life SCENE|- STORE|- [WxH]") may
    open a scene, replace the store first and name the screen. Without one the folder starts
    empty; a life naming no screen has --frame's, or REPLAY_SIZE."""
    data = os.path.join(work, tag)
    scene, store, frame = parse_life(life) if life else (None, None, None)
    if life is None or store is not None:
        shutil.rmtree(data, ignore_errors=True)
    if store:
        write_store(data, store)
    return Game(args, data, scene, frame or args.frame or REPLAY_SIZE)


def finish(game, checker):
    """Ends the run; a crash or sanitizer report is a fault."""
    code = game.end()
    try:
        checker.read_log()
    except (OSError, ValueError):
        pass
    if code != 0:
        checker.fault("crash", "the game ended with %s" %
                      ("signal %d" % -code if code < 0 else "code %d" % code))


def replay(args, work, items, tag="replay"):
    """Runs a list of items (script lines or '#! ...' checks); returns the faults. The first
    game starts on a fresh data folder, whatever an earlier replay left in it."""
    shutil.rmtree(os.path.join(work, tag), ignore_errors=True)
    game = start_game(args, work, tag, items[0] if items[0].startswith("#! life") else None)
    checker = Checker(game, args.allow)
    ended = False
    items = items[1:] if items[0].startswith("#! life") else items
    for item in items:
        try:
            if item.startswith("#! life"):
                finish(game, checker)
                game = start_game(args, work, tag, item)
                checker.new_life(game)
                ended = False
            elif ended or (item.startswith("#") and not item.startswith("#!")):
                continue
            elif item == "#! check":
                checker.check()
            elif item == "#! settle":
                checker.settle()
            elif item == "#! escape":
                checker.escape()
            elif item == "#! finish":
                checker.finish_station()
            else:
                game.send([item])
                checker.watch_claim()
        except Crashed:
            ended = True
    if not ended:
        try:
            checker.check()
        except Crashed:
            pass
    finish(game, checker)
    return checker.faults


def shrink(args, work, events, kind, budget):
    """Delta debugging over whole events: the fewest that still show a fault of `kind`.
    The first life stays, so that every life of the script names its screen."""
    head, events = events[:1], events[1:]
    deadline = time.monotonic() + budget
    tries = [0]

    def fails(candidate):
        if time.monotonic() > deadline:
            return False
        tries[0] += 1
        flat = [line for e in head + candidate for line in e]
        return any(k == kind for k, _ in replay(args, work, flat, "shrink"))

    n = 2
    while len(events) >= 2 and time.monotonic() < deadline:
        chunk = max(1, len(events) // n)
        reduced = False
        for i in range(0, len(events), chunk):
            rest = events[:i] + events[i + chunk:]
            if rest and fails(rest):
                events, n, reduced = rest, max(n - 1, 2), True
                break
        if not reduced:
            if chunk == 1:
                break
            n = min(len(events), n * 2)
    return head + events, tries[0]


def write_case(path, seed, frame, kind, message, events):
    with open(path, "w", encoding="utf-8") as out:
        out.write("# monkey seed %d, %s: %s: %s\n" % (seed, frame_name(frame), kind, message))
        for e in events:
            for line in e:
                out.write(line + "\n")


def run(args):
    work = tempfile.mkdtemp(prefix="tovrika-monkey-")
    names = scene_names()
    rng = random.Random(args.seed)
    monkey = Monkey(rng, names)
    # Scenes this build has (a scene in the sources may not be built in yet).
    scenes = [s for s in registered_scenes()
              if subprocess.run(game_command(args.game) + [
                  "--headless", "--quiet", "--assets", args.assets,
                  "--data", os.path.join(work, "probe"), "--start", s, "--script", os.devnull],
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 2]

    def new_life(store_too):
        """A start from the splash or on any scene, on the next screen; now and then a
        store further on."""
        scene = rng.choice(scenes) if rng.random() < 0.5 else "-"
        store = json.dumps(random_store(rng), separators=(",", ":")) if store_too else "-"
        return life_line(scene, store, args.frame or rng.choice(SIZES))

    life = life_line("-", "-", args.frame or rng.choice(SIZES))
    game = start_game(args, work, "run", life)
    lives = {frame_name(game.frame): 1}  # lives begun on each screen
    checker = Checker(game, args.allow)
    events = [[life]]  # each a list of lines; checks and lives are events of their own
    sent = restarts = 0
    next_life = rng.randint(300, 3000)
    started = time.monotonic()
    while sent < args.events:
        try:
            if sent >= next_life:
                next_life = sent + rng.randint(300, 3000)
                raise Crashed()
            monkey.look(game, checker)
            # Now and then a station or serving scene holding food is played to its
            # end before the next burst (food does not stay long: the next button
            # draws the monkey's taps).
            if monkey.food and monkey.scene in FINISH_STEPS and rng.random() < 0.3:
                events.append(["#! finish"])
                checker.finish_station()
            else:
                # The whole burst and its check are drawn before any is sent: the game
                # may end in it (the exit panel), and when the pipe tells so is up to
                # the machine, not the seed; the draws must not depend on it.
                burst = [monkey.event() for _ in range(rng.randint(3, 15))]
                roll = rng.random()
                kind = "#! escape" if roll < 0.04 else "#! settle" if roll < 0.12 else "#! check"
                events += burst + [[kind]]
                sent += len(burst)
                for e in burst:
                    game.send(e)
                    checker.watch_claim()
                {"#! check": checker.check, "#! settle": checker.settle,
                 "#! escape": checker.escape}[kind]()
            monkey.requested = checker.requested
        except Crashed:
            # The exit panel ends the game; the child starts it again.
            finish(game, checker)
            if checker.faults:
                break
            life = new_life(rng.random() < 0.4)
            events.append([life])
            restarts += 1
            game = start_game(args, work, "run", life)
            checker.new_life(game)
            if args.progress:
                print("  %d events: %s on %s" % (sent, life[:60], frame_name(game.frame)),
                      file=sys.stderr, flush=True)
            lives[frame_name(game.frame)] = lives.get(frame_name(game.frame), 0) + 1
        if checker.faults:
            break
        if args.progress and len(events) % 500 == 0:
            print("  %d events, %d scenes, %.0f s" % (sent, len(checker.scenes),
                                                       time.monotonic() - started),
                  file=sys.stderr, flush=True)
    if game.proc.returncode is None:
        finish(game, checker)
    elapsed = time.monotonic() - started
    print("monkey seed %d: %d events in %.0f s, %d restarts, %d scenes visited: %s" %
          (args.seed, sent, elapsed, restarts, len(checker.scenes),
           " ".join(sorted(checker.scenes))))
    print("  lives by screen: %s" % ", ".join(
        "%s %d" % (name, lives[name]) for name in sorted(lives, key=lambda n: parse_frame(n))))
    if args.notes:
        print("  %d station finishes played, %d reward claims seen" %
              (checker.finishes, checker.claims_seen))
        for note, count in sorted(checker.notes.items()):
            print("  log x%d: %s" % (count, note))
    for seen, count in sorted(checker.passed_over.items()):
        print("  allowed x%d: %s" % (count, seen))
    faults = checker.faults[:1]
    print("faults: %d" % len(faults))
    if faults:
        kind, message = faults[0]
        print("  %s: %s (on %s)" % (kind, message, frame_name(game.frame)))
        os.makedirs(args.out, exist_ok=True)
        case = os.path.join(args.out, "monkey-seed%d-%s.txt" %
                            (args.seed, kind.replace(" ", "-")))
        short, tries = shrink(args, work, events, kind, args.shrink_seconds)
        write_case(case, args.seed, game.frame, kind, message, short)
        print("  shortened from %d to %d events in %d replays: %s" %
              (len(events), len(short), tries, case))
    shutil.rmtree(work, ignore_errors=True)
    return 1 if faults else 0


def replay_files(args):
    paths = []
    for given in args.replay:  # files, or folders of *.txt
        if os.path.isdir(given):
            paths += sorted(os.path.join(given, f) for f in os.listdir(given) if f.endswith(".txt"))
        else:
            paths.append(given)
    if not paths:
        print("no scripts to replay in %s" % " ".join(args.replay))
        return 1
    work = tempfile.mkdtemp(prefix="tovrika-monkey-")
    bad = 0
    for path in paths:
        with open(path, encoding="utf-8") as f:
            items = [l.rstrip("\n") for l in f if l.strip()]
        faults = replay(args, work, items)
        print("%s: %s" % (os.path.basename(path),
                          "ok" if not faults else "; ".join("%s: %s" % f for f in faults)))
        bad += bool(faults)
    shutil.rmtree(work, ignore_errors=True)
    print("cases: %d, failing: %d" % (len(paths), bad))
    return 1 if bad else 0


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--game", default=os.path.join(ROOT, "build", "tovrika"))
    p.add_argument("--assets", default=os.path.join(ROOT, "build", "assets"))
    p.add_argument("--seed", type=int, default=1, help="the monkey's seed")
    p.add_argument("--game-seed", type=int, default=7, help="the game's --seed")
    p.add_argument("--events", type=int, default=30000)
    p.add_argument("--out", default=".", help="folder for the scripts of faults")
    p.add_argument("--shrink-seconds", type=float, default=600)
    p.add_argument("--progress", action="store_true")
    p.add_argument("--notes", action="store_true", help="list the other log lines seen")
    p.add_argument("--replay", nargs="+", metavar="SCRIPT")
    p.add_argument("--frame", type=parse_frame, metavar="WxH",
                   help="the screen in pixels: every life of a run on it instead of one of "
                        "SIZES; in a replay, lives that name none (else 640x1136)")
    p.add_argument("--allow", action="append", default=[], metavar="REGEX",
                   help="a fault whose 'kind: message' matches is counted, not reported "
                        "(a known fault being mended); may be given again")
    args = p.parse_args()
    return replay_files(args) if args.replay else run(args)


if __name__ == "__main__":
    sys.exit(main())
