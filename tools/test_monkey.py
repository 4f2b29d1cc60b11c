#!/usr/bin/python3
"""Self-check of the monkey's screens.

    /usr/bin/python3 tools/test_monkey.py GAME ASSETS

Checks that
  - the visible screen the monkey reckons for each of its sizes is the game's
    (the dump's jarakY, which the game works out from its visible height),
  - random points reach every edge of that screen, the extra height of the
    long phone included, and go no further than 10 units off it; the named
    nodes found anywhere on it are taken,
  - a life line names its screen and reads back, and one of a case kept
    before the screens varied names none (so it replays on 640x1136).
Prints "N passed, M failed" and exits non-zero when anything failed.
"""
import json
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import monkey  # noqa: E402

passed, failed = 0, 0
# The visible height in design units of each screen (the canvas is 640 wide).
VISIBLE_HEIGHT = {(720, 1280): 1138, (480, 800): 1067, (768, 1024): 854, (1080, 2400): 1423,
                  (1200, 1920): 1024, (640, 1136): 1136}


def expect(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAILED: " + what)


def game_jarak_y(game, assets, frame):
    with tempfile.TemporaryDirectory() as data:
        cmd = monkey.game_command(game) + [
            "--headless", "--quiet", "--assets", assets, "--data", data, "--seed", "7",
            "--frame", monkey.frame_name(frame), "--start", "SceneMenu", "--script", "-"]
        out = subprocess.run(cmd, input=b"dump\nquit\n", stdout=subprocess.PIPE,
                             check=True).stdout
    return json.loads(out.splitlines()[0])["jarakY"]


class Seen:
    """The scenes a checker has seen, all Monkey.look tells it."""

    def __init__(self):
        self.scenes = set()


class Screen:
    """What Monkey.look reads of a game: its screen, and a node at each corner."""

    def __init__(self, frame):
        self.frame = frame
        self.width, self.height = 640, VISIBLE_HEIGHT[frame]

    def ask(self, lines):
        if lines == ["dump"]:
            return [{"scene": "SceneMenu"}]
        corners = [(5, 5), (self.width - 5, 5), (5, self.height - 5),
                   (self.width - 5, self.height - 5)]
        return [{"name": n, "found": i < 4, "visible": True, "type": "MenuItemSprite",
                 "box": list(corners[i % 4]) + [10, 10]} for i, n in enumerate(lines)]


def main():
    game, assets = sys.argv[1], sys.argv[2]
    expect(sorted(monkey.SIZES) == sorted(set(VISIBLE_HEIGHT) - {monkey.REPLAY_SIZE}),
           "the screens are %s" % monkey.SIZES)
    for frame in monkey.SIZES + [monkey.REPLAY_SIZE]:
        name = monkey.frame_name(frame)
        width, height = 640, VISIBLE_HEIGHT[frame]
        expect(monkey.visible_size(frame) == (width, height),
               "%s: the monkey reckons %s, not %s" % (name, monkey.visible_size(frame),
                                                      (width, height)))
        expected = int(54 + (height - 960) / 2)
        got = game_jarak_y(game, assets, frame)
        expect(got == expected, "%s: the game's jarakY is %s, a screen %d units high makes %d"
               % (name, got, height, expected))

        m = monkey.Monkey(random.Random(5), ["a", "b", "c", "d"])
        screen = Screen(frame)
        m.look(screen, Seen())
        expect(len(m.targets) == 4, "%s: %d of the 4 nodes in the corners taken" %
               (name, len(m.targets)))
        m.targets = []
        points = [m.point() for _ in range(4000)]
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        expect(min(xs) < 5 and max(xs) > width - 5 and min(ys) < 5 and max(ys) > height - 5,
               "%s: random points span %.0f..%.0f x %.0f..%.0f, not the screen's 0..%d x 0..%d"
               % (name, min(xs), max(xs), min(ys), max(ys), width, height))
        expect(max(ys) <= height + 10, "%s: random points up to %.0f, above the screen's %d"
               % (name, max(ys), height))

    line = monkey.life_line("SceneMenu", '{"FirstLoad":false}', (1080, 2400))
    expect(monkey.parse_life(line) == ("SceneMenu", {"FirstLoad": False}, (1080, 2400)),
           "the life line %r reads back as %r" % (line, monkey.parse_life(line)))
    expect(monkey.parse_life("#! life - -") == (None, None, None),
           "a life line of a case kept before the screens varied names no screen")
    expect(monkey.parse_life('#! life - {"_jumlahKoin": 5}') == (None, {"_jumlahKoin": 5}, None),
           "a store with a space in it is still the store")
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
