"""Writes a drawn cairo surface as the PNG or JPEG file the game loads."""
import os

import numpy as np
from PIL import Image


def to_image(surf):
    surf.flush()
    w, h = surf.get_width(), surf.get_height()
    stride = surf.get_stride()
    a = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride // 4, 4)[:, :w, :]
    b, g, r, al = [a[:, :, i].astype(np.float32) for i in range(4)]
    alpha = al / 255.0
    safe = np.where(alpha > 0, alpha, 1.0)
    rgb = [np.clip(np.rint(ch / safe), 0, 255).astype(np.uint8) for ch in (r, g, b)]
    out = np.dstack(rgb + [al.astype(np.uint8)])
    return Image.fromarray(out, "RGBA")


def save_picture(surf, path, w, h, quantize=True):
    if isinstance(surf, Image.Image):
        img = surf
    else:
        img = to_image(surf)
    assert img.size == (w, h), (path, img.size, (w, h))
    if path.endswith(".jpg"):
        bg = Image.new("RGB", img.size, (255, 255, 255))
        bg.paste(img, mask=img.split()[3])
        bg.save(path + ".tmp", "JPEG", quality=84, optimize=True)
        os.replace(path + ".tmp", path)
        return
    if quantize and w * h > 64 * 64:
        # 256 colours with libimagequant and dithering: looks the same as the
        # full picture (soft shadows included) at about a third of the size
        q = img.quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)
        q.save(path + ".tmp", "PNG", optimize=True)
    else:
        img.save(path + ".tmp", "PNG", compress_level=9)
    os.replace(path + ".tmp", path)
