"""Sound effects, synthesised with numpy and encoded as Ogg Vorbis.

Every effect is made from a few building blocks (tones with pitch glides,
bell partials, filtered noise, voiced "animal" sounds with formants).  A
fixed random seed per sound and a fixed stream serial for the encoder keep
the files identical from build to build.  Loops (sizzling oil, boiling
water, the blender, ticking, grinding, grating, the wheel's ratchet) are
built from whole periods so that they repeat without a click.
"""
import hashlib
import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100


class Snd(np.ndarray):
    """A mono signal; adding two of different lengths pads the shorter one."""

    def __add__(self, other):
        if isinstance(other, np.ndarray) and other.shape != self.shape:
            n = max(len(self), len(other))
            a = np.zeros(n)
            a[:len(self)] += np.asarray(self)
            a[:len(other)] += np.asarray(other)
            return a.view(Snd)
        return np.ndarray.__add__(self, other)

    __radd__ = __add__


def S(y):
    return np.asarray(y, dtype=np.float64).view(Snd)


def serial_of(name):
    return int(hashlib.sha1(name.encode()).hexdigest()[:7], 16)


def t_(d):
    return np.arange(int(SR * d)) / SR


def env(n, a=0.005, r=None, curve=4.0):
    """Attack then exponential-ish decay over n samples."""
    x = np.linspace(0, 1, n)
    e = np.minimum(1.0, x * (n / SR) / max(a, 1e-4))
    if r is None:
        return e * np.exp(-curve * x)
    return e


def tail(y, ms=6.0):
    """Fades the last few milliseconds to silence (no click at the end)."""
    n = min(len(y), int(SR * ms / 1000.0))
    if n > 1:
        y = np.array(y, dtype=np.float64)
        y[-n:] *= np.linspace(1, 0, n)
    return S(y)


def tone(f0, f1, d, wave_="sine", decay=4.0, a=0.005, vib=0.0, vib_rate=6.0):
    t = t_(d)
    f = f0 * (f1 / f0) ** (t / d) if f0 > 0 and f1 > 0 else np.full_like(t, f0)
    if vib:
        f = f * (1 + vib * np.sin(2 * np.pi * vib_rate * t))
    ph = 2 * np.pi * np.cumsum(f) / SR
    if wave_ == "sine":
        y = np.sin(ph)
    elif wave_ == "tri":
        y = 2 / np.pi * np.arcsin(np.sin(ph))
    elif wave_ == "square":
        y = np.tanh(3 * np.sin(ph))
    else:
        y = sum(np.sin(k * ph) / k for k in range(1, 12))
    return tail(y * env(len(t), a, curve=decay))


def bell(f, d, decay=3.0, partials=((1, 1.0), (2.76, 0.4), (5.4, 0.2), (8.9, 0.1))):
    t = t_(d)
    y = np.zeros_like(t)
    for k, amp in partials:
        y += amp * np.sin(2 * np.pi * f * k * t) * np.exp(-decay * k ** 0.5 * t)
    return tail(y * np.minimum(1, t / 0.002))


def noise(d, seed):
    return S(np.random.RandomState(seed).uniform(-1, 1, int(SR * d)))


def lowpass(x, fc):
    a = np.exp(-2 * np.pi * fc / SR)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc = (1 - a) * x[i] + a * acc
        y[i] = acc
    return y


def onepole_lp(x, fc):
    # vectorised by blocks: cheap enough approximation using FFT filtering
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    return S(np.fft.irfft(X / np.sqrt(1 + (f / fc) ** 4), len(x)))


def bandpass(x, lo, hi):
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    g = 1 / np.sqrt(1 + (lo / np.maximum(f, 1)) ** 4) / np.sqrt(1 + (f / hi) ** 4)
    return S(np.fft.irfft(X * g, len(x)))


def place(total, parts):
    out = np.zeros(int(SR * total))
    for start, y in parts:
        i = int(start * SR)
        n = min(len(y), len(out) - i)
        if n > 0:
            out[i:i + n] += np.asarray(y[:n])
    return S(out)


def voice(f0s, d, formants, seed=0, rough=0.0, breath=0.0, decay=1.5):
    """A voiced sound: harmonics of a gliding pitch shaped by formants.
    f0s: list of (time fraction, pitch) points."""
    t = t_(d)
    xs = [p[0] * d for p in f0s]
    f0 = np.interp(t, xs, [p[1] for p in f0s])
    if rough:
        f0 = f0 * (1 + rough * np.sin(2 * np.pi * 32 * t) * np.random.RandomState(seed).uniform(0.6, 1, len(t)))
    ph = 2 * np.pi * np.cumsum(f0) / SR
    y = np.zeros_like(t)
    for k in range(1, 40):
        fk = k * f0
        amp = np.zeros_like(t)
        for fc, bw, g in formants:
            amp += g / (1 + ((fk - fc) / bw) ** 2)
        amp *= (fk < 7000) / (1 + (fk / 2500.0) ** 2)      # soft, round voices: roll the highs off
        y += amp * np.sin(k * ph) / k ** 0.3
    if breath:
        y += breath * bandpass(noise(d, seed + 1), 1500, 6000)
    n = len(t)
    e = np.minimum(1, t / 0.02) * np.minimum(1, (d - t) / 0.06) * np.exp(-decay * t / d)
    return S(y * e)


A_VOWEL = [(800, 120, 1.0), (1200, 140, 0.6), (2600, 250, 0.25)]
O_VOWEL = [(500, 100, 1.0), (900, 120, 0.5), (2500, 250, 0.15)]
E_VOWEL = [(450, 90, 0.8), (2000, 200, 0.6), (2800, 250, 0.3)]
U_VOWEL = [(320, 80, 1.0), (800, 120, 0.3), (2400, 250, 0.1)]


def woof(f, d=0.22, seed=0, happy=False):
    pts = [(0, f * 0.9), (0.25, f * 1.25 if happy else f * 1.1), (1, f * 0.7)]
    return voice(pts, d, [(600, 160, 1.0), (1100, 200, 0.6), (2400, 300, 0.2)], seed, rough=0.02,
                 breath=0.15, decay=2.5)


def meow(f, d=0.55, seed=0, happy=False):
    pts = [(0, f * 0.85), (0.35, f * (1.45 if happy else 1.25)), (0.7, f * 1.15), (1, f * 0.8)]
    y1 = voice(pts[:3] + [(1, f)], d, E_VOWEL, seed, breath=0.05, decay=0.6)
    y2 = voice(pts, d, A_VOWEL, seed + 2, breath=0.05, decay=0.6)
    mix = np.linspace(0, 1, len(y1))
    return S(y1 * (1 - mix) + y2 * mix)


def growl(f, d, seed):
    return voice([(0, f), (0.5, f * 1.1), (1, f * 0.9)], d, U_VOWEL, seed, rough=0.35, breath=0.3, decay=0.5)


def hiss(d, seed):
    n = bandpass(noise(d, seed), 3000, 9000)
    t = t_(d)
    return S(n * np.minimum(1, t / 0.05) * np.minimum(1, (d - t) / 0.1) * 0.6)


PET_PITCH = {1: 420, 2: 640, 3: 330, 4: 560, 5: 520, 6: 720, 7: 380, 8: 600}   # by sound number (pet index + 1)
IS_DOG = {n: (n - 1) % 2 == 0 for n in range(1, 9)}


def pet_sound(n, mood):
    f = PET_PITCH[n]
    s = n * 10
    if IS_DOG[n]:
        if mood == "idle":
            return place(1.3, [(0.05, woof(f, 0.24, s)), (0.42, woof(f * 1.05, 0.2, s + 1))])
        if mood == "senang":
            return place(1.4, [(0.02, woof(f * 1.2, 0.16, s, True)), (0.24, woof(f * 1.3, 0.16, s + 1, True)),
                               (0.46, woof(f * 1.4, 0.2, s + 2, True)), (0.8, 0.25 * tone(1200, 1800, 0.3, "sine", 3))])
        return place(1.3, [(0.0, growl(f * 0.35, 0.8, s)), (0.82, woof(f * 0.9, 0.26, s + 3))])
    else:
        if mood == "idle":
            return place(1.3, [(0.05, meow(f, 0.6, s))])
        if mood == "senang":
            purr = 0.35 * voice([(0, 70), (1, 72)], 0.5, U_VOWEL, s, rough=0.5, decay=0.2)
            return place(1.4, [(0.0, purr), (0.45, meow(f * 1.15, 0.5, s + 1, True)),
                               (0.95, 0.3 * tone(f * 2, f * 3, 0.25))])
        return place(1.3, [(0.0, hiss(0.45, s)), (0.45, 0.8 * meow(f * 0.7, 0.7, s + 2))])


def cook_voice(kind):
    if kind == "pet1":          # tapped: a jolly "ho-ho!"
        return place(0.8, [(0.0, voice([(0, 260), (1, 300)], 0.22, O_VOWEL, 1, breath=0.1, decay=1.2)),
                           (0.28, voice([(0, 300), (1, 360)], 0.3, O_VOWEL, 2, breath=0.1, decay=1.2))])
    if kind == "pet3":          # idle hum: "la-la-laa"
        notes = [392, 440, 523]
        return place(1.2, [(i * 0.28, voice([(0, f), (1, f)], 0.3 if i < 2 else 0.5, A_VOWEL, i, decay=0.8))
                           for i, f in enumerate(notes)])
    # pet7: the title's cheer "yay!"
    return place(0.9, [(0.0, voice([(0, 500), (0.4, 700), (1, 640)], 0.6, E_VOWEL[:1] + A_VOWEL[1:], 3,
                                   breath=0.08, decay=0.7))]) + place(0.9, [(0.35, 0.3 * bell(1568, 0.5))])


def clicks(period, d, freq=2200, seed=0, strength=1.0):
    out = np.zeros(int(SR * d))
    n = int(period * SR)
    c = bandpass(noise(0.012, seed), freq * 0.6, freq * 1.6) * np.exp(-np.linspace(0, 8, int(0.012 * SR)))
    for i in range(int(0.005 * SR), len(out), n):
        k = min(len(c), len(out) - i)
        out[i:i + k] += np.asarray(c[:k]) * strength
    return S(out)


def loop_noise(d, seed, lo, hi):
    """Band-limited noise that wraps around seamlessly (made in the frequency domain)."""
    n = int(SR * d)
    rs = np.random.RandomState(seed)
    X = rs.normal(size=n // 2 + 1) + 1j * rs.normal(size=n // 2 + 1)
    f = np.fft.rfftfreq(n, 1 / SR)
    X *= ((f > lo) & (f < hi))
    y = np.fft.irfft(X, n)
    return S(y / (np.abs(y).max() + 1e-9))


def periodic(d, seed, events, make):
    """Events placed on a circle of length d (wrapping), for seamless loops."""
    n = int(SR * d)
    out = np.zeros(n)
    rs = np.random.RandomState(seed)
    for i in range(events):
        y = make(rs)
        start = rs.randint(0, n)
        idx = (start + np.arange(len(y))) % n
        np.add.at(out, idx, np.asarray(y))
    return S(out)


def effect(name):
    r = np.random.RandomState(serial_of(name) % 100000)
    if name == "touch":
        return 0.7 * tone(1100, 700, 0.07, "sine", 6) + 0.2 * tone(2200, 1400, 0.05, "sine", 8)
    if name == "moveDown":
        return 0.4 * bandpass(noise(0.45, 1), 400, 3000) * np.linspace(1, 0, int(0.45 * SR)) ** 2 + \
            0.4 * tone(900, 300, 0.45, "tri", 3)
    if name == "cring":
        return 0.5 * bell(1760, 0.8) + 0.3 * bell(2637, 0.8)
    if name == "cring2":
        return place(0.8, [(0, 0.4 * bell(1047, 0.6)), (0.08, 0.4 * bell(1319, 0.6)), (0.16, 0.45 * bell(1568, 0.6))])
    if name in ("pet1", "pet3", "pet7"):
        return cook_voice(name)
    if name == "tuing":
        return 0.6 * tone(300, 900, 0.35, "sine", 3, vib=0.12, vib_rate=18)
    if name == "putar":
        return 0.5 * tone(400, 1400, 0.45, "tri", 2, vib=0.2, vib_rate=12)
    if name == "gesek":
        return place(0.5, [(i * 0.12, 0.5 * bandpass(noise(0.09, i), 1500, 6000) * np.hanning(int(0.09 * SR)))
                           for i in range(4)])
    if name == "botol":
        return place(0.6, [(i * 0.12, 0.5 * tone(500 + 120 * i, 900 + 150 * i, 0.1, "sine", 5)) for i in range(4)]) + \
            place(0.6, [(0, 0.3 * bell(2400, 0.4, 5))])
    if name == "koin_banyak2":
        return place(1.2, [(r.uniform(0, 0.8), 0.22 * bell(r.choice([2093, 2349, 2637, 3136]), 0.4, 6))
                           for _ in range(14)])
    if name == "gear":
        return clicks(0.1, 1.0, 2500, 1, 0.9) + 0.3 * clicks(0.1, 1.0, 900, 2, 0.6)
    if name == "tepuk_tangan1":
        d = 2.2
        clap = lambda rs: bandpass(rs.uniform(-1, 1, 700), 800, 5000) * np.exp(-np.linspace(0, 9, 700)) * rs.uniform(0.3, 0.8)
        y = np.zeros(int(SR * d))
        for i in range(160):
            st = int(r.uniform(0, d - 0.1) * SR)
            c = clap(r)
            y[st:st + len(c)] += c
        y *= np.minimum(1, np.linspace(0, d, len(y)) / 0.1) * np.minimum(1, (d - np.linspace(0, d, len(y))) / 0.6)
        y += place(d, [(0.0, 0.2 * bell(1319, 0.6)), (0.12, 0.2 * bell(1568, 0.6)), (0.24, 0.25 * bell(2093, 0.9))])
        return y
    if name == "tumbo_tagline":
        notes = [(0.0, 784), (0.15, 988), (0.3, 1175), (0.5, 1568)]
        y = place(2.0, [(t, 0.35 * bell(f, 1.2, 2)) for t, f in notes])
        y += place(2.0, [(0.5, 0.25 * tone(392, 392, 1.2, "tri", 2)), (0.5, 0.2 * tone(494, 494, 1.2, "tri", 2))])
        y += place(2.0, [(0.0, 0.4 * voice([(0, 300), (0.5, 420), (1, 380)], 0.5, O_VOWEL, 4, decay=1))])
        return y
    if name == "wajan":
        return 0.5 * bell(420, 0.6, 4, ((1, 1), (2.3, 0.6), (3.9, 0.4), (5.1, 0.3))) + 0.3 * bandpass(noise(0.05, 3), 1000, 5000) * np.exp(-np.linspace(0, 6, int(0.05 * SR)))
    if name == "panci":
        return 0.5 * bell(300, 0.7, 3, ((1, 1), (2.1, 0.6), (3.3, 0.5), (4.7, 0.3))) + place(0.7, [(0.12, 0.3 * bell(330, 0.5, 5))])
    if name == "pisau":
        sw = bandpass(noise(0.22, 5), 2500, 9000) * np.hanning(int(0.22 * SR))
        return 0.6 * sw + place(0.22, [(0.16, 0.4 * tone(180, 90, 0.06, "sine", 6))])
    if name == "alat_parutan":
        return place(0.6, [(i * 0.14, 0.4 * bandpass(noise(0.11, i + 9), 1200, 7000) * np.hanning(int(0.11 * SR)))
                           for i in range(4)])
    if name == "gilingan":
        return clicks(0.06, 0.6, 1800, 4) * np.linspace(1, 0.4, int(0.6 * SR))
    if name == "blink":
        return place(0.8, [(i * 0.05, 0.18 * bell(1568 * 2 ** (i / 12 * 2), 0.4, 6)) for i in range(8)])
    if name == "alat_blender":
        t = t_(0.6)
        return 0.35 * np.tanh(3 * np.sin(2 * np.pi * (120 + 80 * t) * t)) * np.minimum(1, t / 0.05) * np.minimum(1, (0.6 - t) / 0.1)
    if name == "klek":
        return place(0.2, [(0, 0.6 * bandpass(noise(0.02, 7), 1500, 6000) * np.exp(-np.linspace(0, 8, 882))),
                           (0.08, 0.5 * bandpass(noise(0.02, 8), 1000, 4000) * np.exp(-np.linspace(0, 8, 882)))])
    if name == "jatuh":
        return 0.7 * tone(300, 110, 0.22, "sine", 5) + 0.2 * bandpass(noise(0.05, 9), 200, 2000) * np.exp(-np.linspace(0, 6, int(0.05 * SR)))
    if name == "jatuh_pendek":
        return place(0.45, [(0, 0.3 * tone(1400, 700, 0.2, "sine", 1)), (0.22, 0.7 * tone(300, 110, 0.2, "sine", 5))])
    if name == "jatuh_panjang":
        return place(0.9, [(0, 0.3 * tone(1600, 500, 0.6, "sine", 0.5)), (0.62, 0.7 * tone(320, 100, 0.25, "sine", 5))])
    if name == "minyak":
        d = 2.0
        hissy = 0.15 * loop_noise(d, 11, 3000, 11000)
        pops = periodic(d, 12, 140, lambda rs: rs.uniform(0.2, 0.7) * bandpass(rs.uniform(-1, 1, 300), 1500, 9000) * np.exp(-np.linspace(0, 7, 300)))
        return hissy + 0.6 * pops
    if name == "mendidih":
        d = 2.0
        rumble = 0.12 * loop_noise(d, 13, 60, 400)
        def blub(rs):
            dd = rs.uniform(0.04, 0.09)
            f = rs.uniform(250, 600)
            return rs.uniform(0.2, 0.5) * tone(f, f * 2.2, dd, "sine", 3)
        return rumble + periodic(d, 14, 36, blub)
    if name == "parut1":
        d = 1.0
        base = loop_noise(d, 15, 1200, 7000)
        return 0.4 * base * (0.6 + 0.4 * np.sin(2 * np.pi * 6 * t_(d)))
    if name == "tuang_air":
        d = 2.0
        y = 0.3 * bandpass(noise(d, 16), 400, 4000)
        y += place(d, [(r.uniform(0, d - 0.1), 0.15 * tone(r.uniform(300, 800), r.uniform(900, 1500), 0.06, "sine", 4)) for _ in range(30)])
        t = t_(d)
        return y * np.minimum(1, t / 0.1) * np.minimum(1, (d - t) / 0.3)
    if name == "tuang_adonan":
        d = 1.5
        t = t_(d)
        y = 0.3 * bandpass(noise(d, 17), 150, 1200)
        y += place(d, [(r.uniform(0, d - 0.2), 0.25 * tone(r.uniform(120, 260), r.uniform(280, 420), 0.12, "sine", 3)) for _ in range(14)])
        return y * np.minimum(1, t / 0.1) * np.minimum(1, (d - t) / 0.3)
    if name == "mixer":
        d = 1.5
        t = t_(d)
        f = 150.0        # whole periods in 1.5 s
        motor = np.tanh(2.5 * np.sin(2 * np.pi * f * t)) * (0.8 + 0.2 * np.sin(2 * np.pi * 4 * t))
        return 0.3 * motor + 0.12 * loop_noise(d, 18, 500, 5000)
    if name == "chop":
        return 0.7 * tone(160, 60, 0.18, "sine", 6) + 0.35 * bandpass(noise(0.04, 19), 1500, 7000) * np.exp(-np.linspace(0, 7, int(0.04 * SR)))
    if name == "waktuOven":
        d = 1.0
        y = np.zeros(int(SR * d))
        tick = 0.5 * bandpass(noise(0.015, 20), 2500, 8000) * np.exp(-np.linspace(0, 7, int(0.015 * SR)))
        tock = 0.5 * bandpass(noise(0.015, 21), 1200, 4000) * np.exp(-np.linspace(0, 7, int(0.015 * SR)))
        a, b = int(0.01 * SR), int(0.51 * SR)
        y[a:a + len(tick)] += tick
        y[b:b + len(tock)] += tock
        return y
    if name == "bel_oven":
        return 0.45 * bell(1318, 1.4, 1.5) + 0.3 * bell(1760, 1.4, 1.8)
    if name == "gergaji2":
        d = 1.0
        t = t_(d)
        buzz = np.sign(np.sin(2 * np.pi * 90 * t)) * 0.2
        return (0.25 * loop_noise(d, 22, 800, 6000) * (0.6 + 0.4 * np.abs(np.sin(2 * np.pi * 4 * t))) +
                0.5 * onepole_lp(buzz, 1200))
    if name == "makan":
        crunch = lambda k: bandpass(noise(0.1, 30 + k), 600, 5000) * np.exp(-np.linspace(0, 5, int(0.1 * SR)))
        nom = lambda k: voice([(0, 220), (1, 200)], 0.16, U_VOWEL, 40 + k, decay=1)
        return place(1.2, [(i * 0.33, 0.4 * crunch(i) + 0.5 * nom(i)) for i in range(3)])
    if name.startswith("hewan"):
        n = int(name[5])
        mood = name.split("_")[1]
        return pet_sound(n, mood)
    raise KeyError(name)


def write_ogg(y, path, name, quality=3):
    y = np.asarray(y, dtype=np.float64)
    peak = np.abs(y).max()
    rms = np.sqrt(np.mean(y ** 2))
    if peak > 0:
        # peaks at 0.85, but buzzy sounds are held to a gentle loudness
        y = y * min(0.85 / peak, 0.2 / max(rms, 1e-9))
    pcm = (y * 32767).astype("<i2")
    fd, wav = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial_of(name)), "-o", path + ".tmp", wav],
                       check=True)
        os.replace(path + ".tmp", path)
    finally:
        os.remove(wav)


def build(out, job, name):
    write_ogg(effect(name), os.path.join(out, "sfx", name + ".ogg"), name)
