#!/usr/bin/python3
"""Levels of a raw capture of SDL's disk audio driver (stereo, 44.1 kHz):
samples at full scale, the peak in dBFS and when, the loudest 100 ms, and
the peak of every second.

    tools/audio_levels.py out.raw f32|s16 [RATE]

f32 is what the game writes (it mixes in float); s16 reads 16-bit captures.
A float sample counts as full scale from 0.999, a 16-bit one at 32767.
"""
import sys

import numpy as np

if len(sys.argv) < 3 or sys.argv[2] not in ("s16", "f32"):
    sys.exit(__doc__)
path, fmt = sys.argv[1], sys.argv[2]
rate = int(sys.argv[3]) if len(sys.argv) > 3 else 44100
if fmt == "s16":
    x = np.fromfile(path, dtype="<i2").astype(np.float64)
    full = np.abs(x) >= 32767
    x = x / 32768.0
else:
    x = np.fromfile(path, dtype="<f4").astype(np.float64)
    full = np.abs(x) >= 0.999
n = len(x) // 2
x = x[:2 * n].reshape(n, 2); full = full[:2 * n].reshape(n, 2)
a = np.abs(x).max(axis=1)
peak = a.max()
idx = np.nonzero(full.any(axis=1))[0]
print(f"length {n / rate:.2f} s")
print(f"samples at full scale: {int(full.sum())}", end="")
if len(idx): print(f" between {idx[0] / rate:.2f} and {idx[-1] / rate:.2f} s")
else: print()
print(f"peak {20 * np.log10(max(peak, 1e-12)):.2f} dBFS at {a.argmax() / rate:.2f} s")
# loudest 100 ms window by RMS
w = int(rate * 0.1)
e = (x ** 2).sum(axis=1)
if n > w:
    c = np.convolve(e, np.ones(w), "valid") / (2 * w)
    k = c.argmax()
    print(f"loudest 100 ms (rms {10 * np.log10(c[k] + 1e-20):.2f} dBFS) at {k / rate:.2f}-{(k + w) / rate:.2f} s")
# one line per second: peak dBFS
sec = [a[i * rate:(i + 1) * rate].max() for i in range(n // rate)]
print("peak per second:", " ".join(f"{20 * np.log10(s):.1f}" if s > 0 else "silent" for s in sec))
