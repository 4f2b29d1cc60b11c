#!/usr/bin/python3
"""Self-check of the asset catalogue and a generated asset folder.

    /usr/bin/python3 tools/test_catalogue.py [ASSET_DIR [WORK_DIR]]

Without ASSET_DIR the generator is run into a temporary folder first.
WORK_DIR is the generator's work folder with the originals of the packed
pictures (default ASSET_DIR-src).  Checks that
  - the committed catalogue is well formed and equals what the kitchen walk
    of assetgen/paths.py finds the scenes opening,
  - every catalogue path fits a file name the game builds, and every name
    the game builds from a fixed list (pets, buttons, frames, levels,
    prizes, sounds, ...) is expanded in full,
  - every file exists, pictures decode with the promised size, sounds
    decode, fonts load, skeletons parse, name the right animations and
    only atlas regions that exist,
  - the atlas map names every packed picture on a page that exists, and
    the asset folder ships no packed original (they are in WORK_DIR) and no
    generator cache,
  - the fixed sheet geometries hold and the whole asset folder stays under
    15 MB.
Prints "N passed, M failed" and exits non-zero when anything failed.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)

PASSED = []
FAILED = []


def check(name, ok, detail=""):
    (PASSED if ok else FAILED).append(name)
    if not ok:
        print("FAIL %s %s" % (name, detail))


def read_catalogue():
    rows = []
    with open(os.path.join(TOOLS, "catalogue.tsv")) as f:
        for n, line in enumerate(f, 1):
            parts = line.rstrip("\n").split("\t")
            check("catalogue line %d has 4 fields" % n, len(parts) == 4, line)
            if len(parts) == 4:
                rows.append((parts[0], parts[1], int(parts[2]), int(parts[3])))
    return rows


STEMS = ["Ikan", "Cumi", "Udang", "Tulang", "Daging", "Sosis", "Roti", "Susu", "Biskuit"]
PETS = ["Dipty", "Huget", "Yoyo", "Sansan", "Alfino", "Bimbim", "Harpy", "Pusst"]
S = "(%s)" % "|".join(STEMS)

# every file name pattern the scenes build (%s, %d written out as groups)
PATTERNS = [r"gfx/BahanMasak/%s[1-5]\.png" % S, r"gfx/SceneTuangFreezer/%s[1-5]\.png" % S,
            r"gfx/BahanTuang/%s[1-5]\.png" % S, r"gfx/SceneTuangWajan/%s[12]\.png" % S,
            r"gfx/SceneTuangPanci/%s[12]\.png" % S, r"gfx/SceneMasakBlender/%s[1-4]\.png" % S,
            r"gfx/SceneMasakBlender/Efek(Biru|Merah|Coklat)[AB][1-4]\.png",
            r"gfx/SceneMasakChopper/%s[12][ABCE]\.png" % S, r"gfx/SceneMasakFreezer/%sEs[12]\.png" % S,
            r"gfx/SceneMasakGilingan/%s[1-5]\.png" % S, r"gfx/SceneMasakParut/%sParut[1-4]\.png" % S,
            r"gfx/SceneTuangBlender/%sHasilMasak[12][ABC]?\.png" % S,
            r"gfx/ScenePilihKarakter/(%s)(Panel|NameText|Harga)\.png" % "|".join(PETS),
            r"sfx/hewan[1-8]_(idle|senang|marah)\.ogg", r"sfx/gameplay[1-3]?\.ogg",
            r"spine/(Pet[1-8]|CharaMenu)\.(json|atlas|png)", r"fonts/(KGRedHands|Dimbo)\.ttf"]


def fixed_expansions():
    """Names whose every expansion must be present."""
    e = set()
    for p in PETS:
        for s in ("Panel", "NameText", "Harga"):
            e.add("gfx/ScenePilihKarakter/%s%s.png" % (p, s))
    e |= {"gfx/SceneMakan/Name%d.png" % i for i in range(1, 9)}
    for i in range(1, 9):
        for m in ("idle", "senang", "marah"):
            e.add("sfx/hewan%d_%s.ogg" % (i, m))
        for x in ("json", "atlas", "png"):
            e.add("spine/Pet%d.%s" % (i, x))
    e |= {"spine/CharaMenu.%s" % x for x in ("json", "atlas", "png")}
    e |= {"sfx/gameplay%d.ogg" % i for i in (1, 2, 3)} | {"sfx/theme.ogg", "sfx/gameplay.ogg"}
    e |= {"gfx/SceneLoading/Tulang%d.png" % i for i in range(1, 7)}
    e |= {"gfx/SceneMasakBlender/SusuTuang%d.png" % i for i in range(1, 10)}
    e |= {"gfx/SceneTuangBlender/Susu%d.png" % i for i in range(1, 9)}
    e |= {"gfx/SceneMasakGilingan/Gilingan%d.png" % i for i in range(1, 10)}
    e |= {"gfx/SceneMasakBlender/Blender/SusuBlender%d.png" % i for i in range(1, 4)}
    e |= {"gfx/SceneMenu/Icon%d.png" % i for i in range(1, 4)}
    e |= {"gfx/ScenePilihAlat/Kristal%d.png" % i for i in range(1, 4)}
    for folder in ("SceneDailyBonus", "SceneKonfirmasiPembelian", "ScenePilihBahan"):
        e |= {"gfx/%s/Bahan%d.png" % (folder, i) for i in range(1, 10)}
    e |= {"gfx/SceneDailyBonus/Koin10.png", "gfx/SceneDailyBonus/Koin20.png"}
    buttons = ["gfx/ButtonClose", "gfx/ButtonBack", "gfx/ButtonHome", "gfx/ButtonNext", "gfx/ButtonAlat",
               "gfx/ButtonBahan", "gfx/ButtonPower", "gfx/SceneMakan/ButtonBack", "gfx/SceneMenu/ButtonMoreApp",
               "gfx/SceneMenu/ButtonMusic", "gfx/SceneMenu/ButtonPlay", "gfx/SceneMenu/ButtonSetting",
               "gfx/SceneMenu/ButtonStore", "gfx/SceneKonfirmasiPembelian/ButtonClaim",
               "gfx/SceneKonfirmasiPembelian/ButtonVideo", "gfx/SceneKonfirmasiPembelian/ButtonNo",
               "gfx/SceneKonfirmasiPembelian/ButtonYes", "gfx/SceneDailyBonus/CircelButtonA",
               "gfx/SceneDailyBonus/CircelButtonB", "gfx/SceneSetting/ButtonRate", "gfx/SceneSetting/ButtonMore",
               "gfx/SceneSetting/ButtonMail", "gfx/SceneSetting/ButtonFacebook", "gfx/SceneSetting/ButtonTwet",
               "gfx/SceneExit/ButtonReview", "gfx/SceneExit/ButtonExit", "gfx/ScenePurchaseCoin/ButtonGetFree"]
    for b in buttons:
        e |= {b + "1.png", b + "2.png"}
    e.add("gfx/SceneMenu/ButtonMusic3.png")
    for k in ("Anjing", "Kucing"):
        e |= {"gfx/BG%s.jpg" % k, "gfx/SceneMakan/Rumput%s.png" % k, "gfx/SceneMakan/Rumah%s.png" % k,
              "gfx/SceneMakan/TempatMakan%sBelakang.png" % k, "gfx/SceneMakan/TempatMakan%sDepan.png" % k}
    for n in (1, 2):
        e |= {"gfx/Wadah%d.png" % n, "gfx/Wadah%dBelakang.png" % n, "gfx/Wadah%dDepan.png" % n}
    e |= {"gfx/BG%s.jpg" % n for n in ["", "1", "2", "3", "4", "5", "6", "7", "8", "9"]}
    # the foods each station can be given straight from the fridge
    chop = ["Ikan", "Cumi", "Udang", "Daging", "Sosis"]
    for s in chop:
        for f in (1, 2):
            e |= {"gfx/SceneMasakChopper/%s%d%s.png" % (s, f, L) for L in "ABCE"}
        e |= {"gfx/SceneMasakGilingan/%s%d.png" % (s, n) for n in (1, 2, 3, 4)}
    for s in ["Ikan", "Udang", "Daging", "Sosis"]:
        e |= {"gfx/SceneMasakParut/%sParut%d.png" % (s, k) for k in (1, 2, 3, 4)}
    for s in STEMS:
        e.add("gfx/BahanMasak/%s1.png" % s)                      # raw, at the freezer
        e.add("gfx/SceneMasakFreezer/%sEs1.png" % s)
        if s != "Susu":
            e |= {"gfx/SceneTuangWajan/%s1.png" % s, "gfx/SceneTuangPanci/%s1.png" % s,
                  "gfx/SceneTuangFreezer/%s1.png" % s, "gfx/SceneTuangFreezer/%s2.png" % s}
    for s in ["Ikan", "Cumi", "Udang", "Daging", "Sosis", "Biskuit"]:
        e |= {"gfx/SceneMasakBlender/%s%d.png" % (s, n) for n in (1, 2, 3, 4)}
        e |= {"gfx/SceneTuangBlender/%sHasilMasak%d%s.png" % (s, f, x) for f in (1, 2) for x in ("A", "B", "C", "")}
        e |= {"gfx/BahanTuang/%s1.png" % s, "gfx/BahanTuang/%s2.png" % s}
    for c in ("Biru", "Merah", "Coklat"):
        for ab in "AB":
            e |= {"gfx/SceneMasakBlender/Efek%s%s%d.png" % (c, ab, k) for k in range(1, 5)}
    return e


def check_catalogue(rows):
    from assetgen import paths
    names = [r[0] for r in rows]
    check("catalogue has no duplicate paths", len(names) == len(set(names)))
    check("catalogue kinds are known", all(k in ("png", "jpg", "ogg", "ttf", "json", "atlas") for _, k, _, _ in rows))
    for p, k, w, h in rows:
        if k in ("png", "jpg"):
            if not (w > 0 and h > 0):
                check("picture size given for " + p, False)
        elif (w, h) != (0, 0):
            check("non-picture has size 0 0: " + p, False)
        if not p.endswith("." + k):
            check("kind matches extension: " + p, False)
    model = set(paths.all_paths())
    check("catalogue equals the kitchen walk", set(names) == model,
          "missing %s extra %s" % (sorted(model - set(names))[:10], sorted(set(names) - model)[:10]))
    need = fixed_expansions()
    missing = sorted(need - set(names))
    check("every fixed expansion is catalogued", not missing, str(missing[:20]))
    pat = [re.compile("^" + x + "$") for x in PATTERNS]
    # every templated name must be one of the patterns; every fixed name must appear in the game's sources
    # of names (fixed_paths/sound_names of paths.py): here checked through the pattern list for food names
    food_like = re.compile(r"^gfx/(BahanMasak|BahanTuang|SceneTuang(Freezer|Wajan|Panci)|SceneMasak(Blender|Chopper|"
                           r"Freezer|Gilingan|Parut)|SceneTuangBlender)/%s(\d|Es|Parut|HasilMasak)" % S)
    levels = re.compile(r"^gfx/SceneTuangBlender/Susu\d\.png$")      # milk level pictures, not food
    for p in names:
        if food_like.match(p) and not levels.match(p):
            check("food name fits a pattern: " + p, any(r.match(p) for r in pat))


def check_files(rows, d, work):
    from PIL import Image
    from assetgen import folders
    for p, k, w, h in rows:
        full = folders.path_of(d, work, p)
        if not os.path.exists(full):
            check("exists: " + p, False)
            continue
        if k in ("png", "jpg"):
            try:
                im = Image.open(full)
                im.load()
                ok = im.size == (w, h) and im.format == ("PNG" if k == "png" else "JPEG")
                check("picture %s decodes at %dx%d" % (p, w, h), ok, "got %s %s" % (im.size, im.format))
            except Exception as e:  # noqa: BLE001
                check("picture decodes: " + p, False, str(e))
        elif k == "ogg":
            r = subprocess.run(["oggdec", "-Q", "-o", "/dev/null", full], capture_output=True)
            check("sound decodes: " + p, r.returncode == 0, r.stderr.decode()[:200])
        elif k == "ttf":
            try:
                from fontTools.ttLib import TTFont
                from PIL import ImageFont
                f = TTFont(full)
                cmap = f.getBestCmap()
                ok = all(ord(ch) in cmap for ch in "0123456789 Sorry, your coins aren't enough !")
                ImageFont.truetype(full, 30).getbbox("9999")
                check("font loads: " + p, ok and "glyf" in f)
            except Exception as e:  # noqa: BLE001
                check("font loads: " + p, False, str(e))
    total = 0
    for top, _, files in os.walk(d):
        total += sum(os.path.getsize(os.path.join(top, f)) for f in files)
    check("all assets under 15 MB", total < 15 * 1000 * 1000, "%d bytes" % total)
    print("total size: %.2f MB" % (total / 1e6))
    return total


def check_shipped(rows, d, work):
    """The asset folder holds the pages and the map, not the packed originals."""
    from assetgen import atlas, folders
    regions = {}
    try:
        for line in open(os.path.join(d, atlas.MAP_NAME)):
            p, page = line.split("\t")[:2]
            regions[p] = page
    except OSError as e:
        check("atlas map reads", False, str(e))
    packed = [p for p, k, _, _ in rows if folders.is_packed(p)]
    check("some pictures are packed", len(packed) > 500, str(len(packed)))
    check("atlas map names every packed picture", set(regions) == set(packed),
          "missing %s extra %s" % (sorted(set(packed) - set(regions))[:10], sorted(set(regions) - set(packed))[:10]))
    for page in sorted(set(regions.values())):
        check("atlas page exists: " + page, os.path.isfile(os.path.join(d, page)))
    shipped = []
    for top, _, files in os.walk(d):
        shipped += [os.path.relpath(os.path.join(top, f), d).replace(os.sep, "/") for f in files]
    originals = sorted(p for p in shipped if folders.is_packed(p))
    check("no packed original ships", not originals, str(originals[:10]))
    hidden = sorted(p for p in shipped if os.path.basename(p).startswith("."))
    check("no generator cache or other hidden file ships", not hidden, str(hidden))
    missing = sorted(p for p in packed if not os.path.isfile(os.path.join(work, p)))
    check("packed originals are in the work folder", not missing, str(missing[:10]))


def check_skeletons(rows, d):
    sizes = {p: (w, h) for p, k, w, h in rows}
    names = ["Pet%d" % i for i in range(1, 9)] + ["CharaMenu"]
    for n in names:
        try:
            data = json.load(open(os.path.join(d, "spine", n + ".json")))
        except Exception as e:  # noqa: BLE001
            check("skeleton parses: " + n, False, str(e))
            continue
        want = (["Pet%s%s" % (n[3:], a) for a in ("Idle", "Makan", "Senang", "Marah")] if n.startswith("Pet")
                else ["CharaMenuIdle", "CharaMenuAuto", "CharaMenuKlik"])
        check("skeleton %s names its animations" % n, all(a in data.get("animations", {}) for a in want),
              str(list(data.get("animations", {}))))
        bones = {b["name"] for b in data["bones"]}
        check("skeleton %s bones have parents first" % n,
              all(b.get("parent") in bones for b in data["bones"][1:]) and "parent" not in data["bones"][0])
        check("skeleton %s bones write every field" % n,
              all(all(f in b for f in ("x", "y", "rotation", "scaleX", "scaleY", "shearX", "shearY", "length"))
                  for b in data["bones"]))
        skin = data["skins"][0]
        check("skeleton %s has the default skin first" % n, skin["name"] == "default")
        atlas = open(os.path.join(d, "spine", n + ".atlas")).read().splitlines()
        check("atlas %s page line" % n, atlas[0] == n + ".png")
        m = re.match(r"size: (\d+),(\d+)", atlas[1])
        check("atlas %s page size matches its picture" % n, m and (int(m.group(1)), int(m.group(2))) ==
              sizes.get("spine/%s.png" % n))
        regions = {l for l in atlas[5:] if l and not l.startswith(" ")}
        used = {a for s in skin["attachments"].values() for a in s}
        check("skeleton %s uses only atlas regions" % n, used <= regions, str(sorted(used - regions)))
        slots = {s["name"]: s for s in data["slots"]}
        for an in want:
            a = data["animations"].get(an, {})
            for sn, tl in a.get("slots", {}).items():
                for k in tl.get("attachment", []):
                    if k["name"] is not None and k["name"] not in skin["attachments"].get(sn, {}):
                        check("animation %s shows a known attachment" % an, False, k["name"])
            for bn in a.get("bones", {}):
                if bn not in bones:
                    check("animation %s moves a known bone" % an, False, bn)
        lengths = {an: max([k["time"] for b in data["animations"][an]["bones"].values() for t in b.values() for k in t]
                           + [0]) for an in want if an in data["animations"]}
        if n.startswith("Pet"):
            check("pet %s durations" % n, abs(lengths[want[0]] - 2.0) < 0.3 and abs(lengths[want[1]] - 1.0) < 0.2
                  and 1.4 <= lengths[want[2]] <= 2.1 and 1.4 <= lengths[want[3]] <= 2.1, str(lengths))
        else:
            check("cook durations", abs(lengths[want[0]] - 2.0) < 0.3 and all(1.3 <= lengths[x] <= 1.7 for x in want[1:]),
                  str(lengths))


def check_geometry(rows):
    sizes = {p: (w, h) for p, k, w, h in rows}
    check("splash sheet is 8 cells of 240 in two rows", sizes.get("gfx/SceneSplash/AnimasiTumbo.png") == (960, 480))
    check("milk stream is four 72 x 198 frames", sizes.get("gfx/SusuAnim.png") == (288, 198))
    check("wheel disc is square", sizes["gfx/SceneDailyBonus/Circel3.png"][0] == sizes["gfx/SceneDailyBonus/Circel3.png"][1])
    for bg in [p for p in sizes if p.endswith(".jpg")]:
        check("background %s covers tall screens" % bg, sizes[bg][0] == 640 and sizes[bg][1] >= 1387)
    # pressed buttons keep the normal button's touch box
    for p in sizes:
        m = re.match(r"^(.*Button\w*?)2\.png$", p)
        if m and m.group(1) + "1.png" in sizes and "PlayPanel" not in p:
            check("pressed picture same size: " + p, sizes[p] == sizes[m.group(1) + "1.png"])


def main():
    rows = read_catalogue()
    check_catalogue(rows)
    check_geometry(rows)
    from assetgen import folders
    if len(sys.argv) > 1:
        d = sys.argv[1]
    else:
        d = os.path.join(tempfile.gettempdir(), "tovrika-assets-selfcheck")
        r = subprocess.run(["/usr/bin/python3", os.path.join(TOOLS, "generate_assets.py"), "--out", d])
        check("generator runs", r.returncode == 0)
    work = sys.argv[2] if len(sys.argv) > 2 else folders.default_work(d)
    check_files(rows, d, work)
    check_shipped(rows, d, work)
    check_skeletons(rows, d)
    print("%d passed, %d failed" % (len(PASSED), len(FAILED)))
    return 1 if FAILED else 0


if __name__ == "__main__":
    sys.exit(main())
