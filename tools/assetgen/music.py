"""Music themes: short cheerful loops written as MIDI and played through
fluidsynth with the MuseScore General soundfont.

Each theme is a few bars of melody, chords, bass and light percussion.  To
loop without a seam, the MIDI plays the loop three times and the middle pass
is cut out: its start carries the ringing of the pass before, exactly as the
start of the next repeat will.
"""
import os
import random
import struct
import subprocess
import tempfile
import wave

import numpy as np

THEMES = ["theme", "gameplay", "gameplay1", "gameplay2", "gameplay3"]
SOUNDFONT = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"
SR = 44100
TPQ = 480


# ------------------------------------------------------------------ MIDI file
def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


def track(events):
    """events: list of (tick, bytes); returns an MTrk chunk."""
    events = sorted(events, key=lambda e: (e[0], e[2] if len(e) > 2 else 0))
    data = b""
    last = 0
    for e in events:
        tick, msg = e[0], e[1]
        data += vlq(tick - last) + msg
        last = tick
    data += vlq(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def midi_file(tracks):
    head = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TPQ)
    return head + b"".join(track(t) for t in tracks)


def note_events(ch, notes):
    """notes: (start beat, length beats, pitch, velocity)."""
    ev = []
    for st, ln, p, v in notes:
        a = int(round(st * TPQ))
        b = int(round((st + ln) * TPQ)) - 5
        ev.append((a, bytes([0x90 | ch, p, v]), 1))
        ev.append((b, bytes([0x80 | ch, p, 0]), 0))
    return ev


# ------------------------------------------------------------------ composing
SCALE = [0, 2, 4, 5, 7, 9, 11]
CHORDS = {"I": [0, 4, 7], "ii": [2, 5, 9], "IV": [5, 9, 12], "V": [7, 11, 14], "vi": [9, 12, 16], "iii": [4, 7, 11]}

SONGS = {
    # name: key root, tempo, progression (one chord per bar), instruments, seed
    "theme": dict(root=60, bpm=112, prog=["I", "vi", "IV", "V", "I", "vi", "ii", "V"], lead=11, pad=0, bass=32,
                  counter=12, seed=3, swing=False),
    "gameplay": dict(root=62, bpm=120, prog=["I", "IV", "V", "I", "vi", "IV", "ii", "V"], lead=13, pad=24, bass=33,
                     counter=9, seed=5, swing=False),
    "gameplay1": dict(root=65, bpm=124, prog=["I", "V", "vi", "IV", "I", "V", "IV", "V"], lead=12, pad=46, bass=32,
                      counter=73, seed=7, swing=True),
    "gameplay2": dict(root=67, bpm=116, prog=["I", "iii", "IV", "V", "vi", "ii", "IV", "V"], lead=73, pad=24, bass=33,
                      counter=13, seed=11, swing=True),
    "gameplay3": dict(root=64, bpm=100, prog=["I", "IV", "I", "V", "vi", "IV", "V", "I"], lead=10, pad=0, bass=32,
                      counter=11, seed=13, swing=False),
}


def compose(name):
    s = SONGS[name]
    rng = random.Random(s["seed"])
    root = s["root"]
    prog = s["prog"]
    bars = len(prog)
    mel, cnt, pad, bass, drums = [], [], [], [], []
    # a motif of rhythms reused with variations
    rhythms = [[1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1], [1.5, 0.5, 1, 1], [1, 1, 2]]
    motif = [rng.choice(rhythms) for _ in range(2)]
    prev = 7
    for b, ch in enumerate(prog):
        tones = CHORDS[ch]
        rh = motif[b % 2] if b % 4 != 3 else rhythms[3]
        beat = b * 4
        for i, ln in enumerate(rh):
            if i == 0 or rng.random() < 0.55:
                cands = [t for t in tones] + [t + 12 for t in tones]
            else:
                cands = [d for d in range(0, 17) if (d % 12) in SCALE]
            cands.sort(key=lambda x: abs(x - prev) + rng.random() * 2)
            deg = cands[0] if rng.random() < 0.7 else cands[min(1, len(cands) - 1)]
            prev = deg
            vel = 96 if i == 0 else 80
            mel.append((beat, ln * 0.92, root + 12 + deg, vel))
            beat += ln
        # counter melody: soft chord-tone sparkles on off-beats
        for k in range(4):
            if rng.random() < 0.6:
                t = rng.choice(tones)
                cnt.append((b * 4 + k + 0.5, 0.4, root + 24 + t, 50))
        # pad / strum
        for k in range(4 if s["pad"] == 24 else 1):
            ln = 1 if s["pad"] == 24 else 4
            for t in tones:
                pad.append((b * 4 + k * ln, ln * 0.95, root + t, 48 if s["pad"] != 24 else 56))
        # bass: root and fifth
        r = root - 24 + tones[0]
        bass += [(b * 4, 0.9, r, 90), (b * 4 + 1, 0.45, r + 7, 70), (b * 4 + 2, 0.9, r, 85), (b * 4 + 3, 0.45, r + 12, 70)]
        # light percussion (kick, clap, shaker)
        for k in range(8):
            t = b * 4 + k * 0.5
            if s["swing"] and k % 2:
                t += 0.08
            drums.append((t, 0.2, 70, 48 if k % 2 else 60))       # maracas
        drums += [(b * 4, 0.3, 36, 82), (b * 4 + 2, 0.3, 36, 70), (b * 4 + 1, 0.3, 39, 60), (b * 4 + 3, 0.3, 39, 60)]
    return s, bars * 4, [(0, s["lead"], mel), (1, s["counter"], cnt), (2, s["pad"], pad), (3, s["bass"], bass),
                         (9, 0, drums)]


def build_midi(name, repeats=3):
    s, loop_beats, parts = compose(name)
    tempo = int(60_000_000 / s["bpm"])
    meta = [(0, b"\xff\x51\x03" + tempo.to_bytes(3, "big"), 0)]
    tracks = [meta]
    for ch, prog, notes in parts:
        ev = [(0, bytes([0xC0 | ch, prog]), 0), (0, bytes([0xB0 | ch, 7, 100 if ch != 2 else 70]), 0),
              (0, bytes([0xB0 | ch, 91, 40]), 0)]
        all_notes = []
        for r in range(repeats):
            all_notes += [(st + r * loop_beats, ln, p, v) for st, ln, p, v in notes]
        ev += note_events(ch, all_notes)
        tracks.append(ev)
    loop_seconds = loop_beats * 60.0 / s["bpm"]
    return midi_file(tracks), loop_seconds


def render(name, path):
    data, loop_s = build_midi(name)
    tmp = tempfile.mkdtemp()
    mid = os.path.join(tmp, name + ".mid")
    wav = os.path.join(tmp, name + ".wav")
    with open(mid, "wb") as f:
        f.write(data)
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(SR), "-F", wav, SOUNDFONT, mid],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with wave.open(wav) as w:
        ch = w.getnchannels()
        a = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").reshape(-1, ch).astype(np.float64)
    n = int(round(loop_s * SR))
    seg = a[n:2 * n]
    peak = np.abs(seg).max()
    seg = seg / peak * 0.8 * 32767
    out = os.path.join(tmp, "loop.wav")
    with wave.open(out, "wb") as w:
        w.setnchannels(ch)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(seg.astype("<i2").tobytes())
    from .sound import serial_of
    subprocess.run(["oggenc", "-Q", "-q", "1", "-s", str(serial_of(name)), "-o", path + ".tmp", out], check=True)
    os.replace(path + ".tmp", path)
    for f in os.listdir(tmp):
        os.remove(os.path.join(tmp, f))
    os.rmdir(tmp)


def build(out, job, name):
    render(name, os.path.join(out, "sfx", name + ".ogg"))
