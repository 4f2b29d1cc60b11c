"""The game's two fonts, taken from Debian's open-licence font packages.

fonts/KGRedHands.ttf (coin counters, messages, all lettering in pictures):
Cherry Bomb, a bubbly rounded display face (fonts-cherrybomb, SIL OFL).
Debian ships it with PostScript outlines; it is rewritten here with
TrueType (quadratic) outlines so that any TrueType loader reads it.

fonts/Dimbo.ttf (stock and price numbers): Quicksand Bold, a rounded sans
(fonts-quicksand, SIL OFL), copied as it is.

Each font gets its licence text beside it.
"""
import os
import shutil

CHERRY = "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf"
QUICKSAND = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
LICENCES = {"KGRedHands": "/usr/share/doc/fonts-cherrybomb/copyright",
            "Dimbo": "/usr/share/doc/fonts-quicksand/copyright"}


def otf_to_ttf(src, dst):
    from fontTools.ttLib import TTFont, newTable
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    f = TTFont(src, recalcTimestamp=False)
    order = f.getGlyphOrder()
    gs = f.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(gs)
        gs[name].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        glyf.glyphs[name] = pen.glyph()
    f["glyf"] = glyf
    f["loca"] = newTable("loca")
    del f["CFF "]
    if "VORG" in f:
        del f["VORG"]
    f.sfntVersion = "\000\001\000\000"
    maxp = f["maxp"]
    maxp.tableVersion = 0x00010000
    for attr in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                 "maxStackElements", "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, attr, 0)
    maxp.maxZones = 1
    maxp.maxComponentDepth = 0
    post = f["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    f["head"].glyphDataFormat = 0
    f.save(dst)


def build(out_dir, name):
    """Writes fonts/<name>.ttf and its licence into out_dir."""
    d = os.path.join(out_dir, "fonts")
    os.makedirs(d, exist_ok=True)
    dst = os.path.join(d, name + ".ttf")
    tmp = dst + ".tmp"
    if name == "KGRedHands":
        otf_to_ttf(CHERRY, tmp)
    else:
        shutil.copyfile(QUICKSAND, tmp)
    os.replace(tmp, dst)
    shutil.copyfile(LICENCES[name], os.path.join(d, name + "-LICENSE.txt"))
    return [dst]
