"""Every file the game opens, worked out from the scenes' rules.

Most names are fixed.  The food pictures are not: a station builds the name
from the ingredient word and a number taken from the cook flags that earlier
stations left behind.  Rather than guess, this module walks every way a child
can move an ingredient through the kitchen (ingredient fridge, stations, the
tool shelf, serving, feeding) and records the exact pictures each scene asks
for on the way.  The result is the fixed list the catalogue is built from.
"""

STEMS = ["Ikan", "Cumi", "Udang", "Tulang", "Daging", "Sosis", "Roti", "Susu", "Biskuit"]
IKAN, CUMI, UDANG, TULANG, DAGING, SOSIS, ROTI, SUSU, BISKUIT = range(9)
PET_NAMES = ["Dipty", "Huget", "Yoyo", "Sansan", "Alfino", "Bimbim", "Harpy", "Pusst"]
PET_NUMBER = [3, 5, 8, 7, 1, 2, 4, 6]          # skeleton number of each pet index

WOK, POT, KNIFE, GRATER, GRINDER, FREEZER, BLENDER, CHOPPER = range(1, 9)

# ingredients the fridge offers at each station (the rest are greyed)
FRIDGE_GREY = {
    WOK: {SUSU}, POT: {SUSU},
    KNIFE: {TULANG, ROTI, SUSU, BISKUIT},
    GRATER: {CUMI, TULANG, ROTI, SUSU, BISKUIT},
    GRINDER: {BISKUIT, TULANG, ROTI, SUSU}, CHOPPER: {BISKUIT, TULANG, ROTI, SUSU},
    BLENDER: {TULANG, ROTI}, FREEZER: set(),
}
# stations the tool shelf greys for a food
SHELF_GREY_FOOD = {
    CUMI: {GRATER},
    TULANG: {GRINDER, GRATER, KNIFE, CHOPPER, BLENDER},
    ROTI: {GRINDER, BLENDER, GRATER, CHOPPER, KNIFE},
    SUSU: {GRINDER, GRATER, KNIFE, POT, WOK, CHOPPER},
    BISKUIT: {GRINDER, GRATER, KNIFE, CHOPPER},
}

# cook flags: a frozen tuple (fried, chop, chopfried, freeze, sliced)
def F(fried=False, chop=False, chopfried=False, freeze=False, sliced=False):
    return (fried, chop, chopfried, freeze, sliced)

def upd(f, **kw):
    names = ["fried", "chop", "chopfried", "freeze", "sliced"]
    d = dict(zip(names, f))
    d.update(kw)
    return tuple(d[n] for n in names)

def fl(f):
    return dict(zip(["fried", "chop", "chopfried", "freeze", "sliced"], f))


def shelf_allows(station, b, f):
    g = set(SHELF_GREY_FOOD.get(b, set()))
    x = fl(f)
    if x["chop"] or x["chopfried"]:
        g.add(CHOPPER)
    if x["freeze"]:
        g.add(KNIFE)
    if x["sliced"]:
        g |= {CHOPPER, GRINDER, GRATER, KNIFE, FREEZER}
    return station not in g


def food(folder, b, n):
    return "gfx/%s/%s%d.png" % (folder, STEMS[b], n)


# ---------------------------------------------------------------- stations
# Each station: pictures(b, f) -> set of paths opened, and
# leave(b, f) -> list of flag sets it can be left with (after the child did
# or did not do the station's work, and after the closing wrote its flags),
# plus whether the next button can be reached with that outcome.

def wok_pics(b, f):
    x = fl(f)
    n = 2 if not x["chop"] else (5 if x["fried"] else 4)
    o = (x["fried"] + 1) if not x["chop"] else (x["fried"] + 3)
    folder = "SceneTuangFreezer" if x["freeze"] else "BahanMasak"
    return {food("BahanMasak", b, n), food(folder, b, o)}

def wok_leave(b, f):
    f2 = upd(f, freeze=False, fried=True, chopfried=fl(f)["chop"] or fl(f)["chopfried"])
    return [(f2, True)]

def pot_pics(b, f):
    x = fl(f)
    n = 3 if x["chop"] else 1
    if x["chopfried"]:
        o = 5
    elif x["chop"] and x["fried"]:
        o = 4
    elif x["chop"]:
        o = 3
    elif x["fried"]:
        o = 2
    else:
        o = 1
    folder = "SceneTuangFreezer" if x["freeze"] else "BahanMasak"
    return {food("BahanMasak", b, n), food(folder, b, o)}

def pot_leave(b, f):
    return [(upd(f, fried=False, freeze=False, chopfried=False), True)]

def grater_pics(b, f):
    x = fl(f)
    folder = "SceneTuangFreezer" if x["freeze"] else "BahanMasak"
    if x["chopfried"]:
        n = 5
    elif x["chop"] and x["fried"]:
        n = 4
    elif x["chop"]:
        n = 3
    elif x["fried"]:
        n = 2
    else:
        n = 1
    k = 2 if x["fried"] else 0
    return {food(folder, b, n),
            "gfx/SceneMasakParut/%sParut1.png" % STEMS[b],
            "gfx/SceneMasakParut/%sParut%d.png" % (STEMS[b], 1 + k),
            "gfx/SceneMasakParut/%sParut%d.png" % (STEMS[b], 2 + k)}

def grater_leave(b, f):
    out = []
    for rubbed in (False, True):
        f2 = upd(f, chop=fl(f)["chop"] or rubbed)
        f2 = upd(f2, freeze=False, chopfried=False)
        out.append((f2, rubbed))      # next only after a touch on the food
    return out

def grinder_pics(b, f):
    x = fl(f)
    k = 2 if x["chopfried"] else int(x["fried"])
    if x["freeze"]:
        timer = food("SceneTuangFreezer", b, k + 1)
    elif x["chop"]:
        timer = food("BahanMasak", b, k + 3)
    else:
        timer = food("SceneMasakGilingan", b, k + 3)
    return {timer, food("SceneMasakGilingan", b, int(x["fried"]) + 1), food("BahanMasak", b, k + 3)}

def grinder_leave(b, f):
    turned = upd(f, chop=True, freeze=False, chopfried=False)
    return [(f, False), (turned, True)]

def freezer_pics(b, f):
    x = fl(f)
    n = 1 + int(x["fried"]) + 2 * int(x["chop"])
    return {food("BahanMasak", b, n),
            "gfx/SceneMasakFreezer/%sEs%d.png" % (STEMS[b], 2 if x["chop"] else 1)}

def freezer_leave(b, f):
    return [(upd(f, freeze=True), True)]

def blender_food_pics(b, f):
    x = fl(f)
    if x["chopfried"]:
        fp = food("SceneTuangFreezer", b, 5) if x["freeze"] else food("BahanMasak", b, 4)
        content = 4
    else:
        fr, ch, fz = x["fried"], x["chop"], x["freeze"]
        if not ch:
            fp = food("SceneTuangFreezer" if fz else "SceneMasakBlender", b, 1 + fr)
        elif not fz:
            fp = food("BahanTuang", b, 1 + fr)
        else:
            fp = food("SceneTuangFreezer", b, 3 + fr)
        content = 4 if fr else 3
    return fp, content

EFFECT = {IKAN: ("EfekBiruA", "EfekBiruB"), CUMI: ("EfekBiruA", "EfekBiruB"),
          UDANG: ("EfekMerahA", "EfekMerahB"), SOSIS: ("EfekMerahA", "EfekMerahB"),
          DAGING: ("EfekMerahA", "EfekCoklatB"), BISKUIT: ("EfekCoklatA", "EfekCoklatB")}

def effect_pics(b, fried):
    if b not in EFFECT:
        return set()
    e = EFFECT[b][1 if fried else 0]
    return {"gfx/SceneMasakBlender/%s%d.png" % (e, i) for i in range(1, 5)}

def blender_pics(b, f):
    if b == SUSU:
        return set()          # the milk opening uses only fixed pictures
    fp, content = blender_food_pics(b, f)
    return {fp, "gfx/SceneMasakBlender/%s%d.png" % (STEMS[b], content)} | effect_pics(b, fl(f)["fried"])

def blender_leave(b, f):
    f2 = f if b == SUSU else upd(f, chop=True)
    f2 = upd(f2, freeze=False, chopfried=False)
    return [(upd(f, freeze=False, chopfried=False), False), (f2, True)]

def chopper_pics(b, f):
    x = fl(f)
    k = int(x["fried"]) + 1
    folder = "SceneTuangFreezer" if x["freeze"] else "BahanMasak"
    s = {food(folder, b, k), "gfx/SceneMasakChopper/%s%dB.png" % (STEMS[b], k)}
    for letter in "ABCE":
        s.add("gfx/SceneMasakChopper/%s%d%s.png" % (STEMS[b], k, letter))
    return s

def chopper_leave(b, f):
    return [(f, False), (upd(f, chop=True), True)]

STATION = {
    WOK: (wok_pics, wok_leave), POT: (pot_pics, pot_leave),
    GRATER: (grater_pics, grater_leave), GRINDER: (grinder_pics, grinder_leave),
    FREEZER: (freezer_pics, freezer_leave), BLENDER: (blender_pics, blender_leave),
    CHOPPER: (chopper_pics, chopper_leave),
}

# ---------------------------------------------------------------- serving
def serving_pics(station, b, f):
    x = fl(f)
    s = set()
    if station == WOK:
        s.add(food("SceneTuangWajan", b, int(x["chop"]) + 1))
    elif station == POT:
        s.add(food("SceneTuangPanci", b, 2 if x["chop"] else 1))
    elif station == BLENDER:
        if b != SUSU:
            # the bowl gets the purée the pieces are made of
            s.add("gfx/SceneTuangBlender/%sHasilMasak%d.png" % (STEMS[b], int(x["fried"]) + 1))
            for suf in "ABC":
                s.add("gfx/SceneTuangBlender/%sHasilMasak%d%s.png" % (STEMS[b], int(x["fried"]) + 1, suf))
    elif station == FREEZER:
        if b != SUSU:
            s.add(food("SceneTuangFreezer", b, 1 + int(x["fried"]) + 2 * int(x["chop"])))
    elif station in (CHOPPER, GRINDER, GRATER):
        s.add(food("BahanTuang", b, int(x["fried"]) + 1))
    return s


def feeding_pics(alat, b, f, nested_freeze_rule=True):
    """Food picture of the feeding scene.  The freezer rule reads as a
    nested step (the chopped numbers apply to frozen food); the flat reading
    is included as well so that either reading finds its picture."""
    if b == SUSU:
        return set()
    x = fl(f)
    folder = {WOK: "SceneTuangWajan", POT: "SceneTuangPanci", FREEZER: "SceneTuangFreezer"}.get(alat, "BahanTuang")
    out = set()
    for nested in (True, False):
        n = 2 if x["fried"] else 1
        if x["freeze"] or not nested:
            if x["chop"]:
                n = 4 if x["fried"] else 3
            if x["chopfried"]:
                n = 5
        if alat in (WOK, POT):
            n = 2 if x["chop"] else 1
        out.add(food(folder, b, n))
    return out

# ---------------------------------------------------------------- knife
def knife_food(b, f):
    x = fl(f)
    if x["chopfried"]:
        return food("SceneTuangFreezer", b, 5) if x["freeze"] else food("BahanMasak", b, 4)
    ch, fz, fr = x["chop"], x["freeze"], x["fried"]
    table = {(False, False, False): ("BahanMasak", 1), (False, True, False): ("SceneTuangFreezer", 1),
             (False, False, True): ("BahanMasak", 2), (False, True, True): ("SceneTuangFreezer", 2),
             (True, False, False): ("BahanMasak", 3), (True, False, True): ("BahanMasak", 2),
             (True, True, False): ("SceneTuangFreezer", 3), (True, True, True): ("SceneTuangFreezer", 4)}
    folder, n = table[(ch, fz, fr)]
    return food(folder, b, n)


def knife_walk(b, f, opened, feed, shelf):
    """The knife scene: slicing, the in-scene wok / pot / blender stages,
    serving on the board.  Adds opened pictures, feeding tickets and
    tool-shelf exits."""
    opened.add(knife_food(b, f))
    shelf.append(f)                                   # tool button before a cut
    # after a cut: any sequence of in-scene stages (wok / pot / blender)
    seen = set()
    todo = [(f, False)]                               # (flags, wokDone)
    fried_at_open = fl(f)["fried"]
    while todo:
        st = todo.pop()
        if st in seen:
            continue
        seen.add(st)
        g, wok_done = st
        x = fl(g)
        # serving on the board straight after cutting happens from the first state only
        if st == (f, False):
            feed.append((KNIFE, b, upd(g, sliced=False, chop=True)))
        # pot stage
        n = 3 if x["chop"] else 1
        if fried_at_open or not wok_done:
            opened.add(food("BahanMasak", b, n))
        g_pot = upd(g, fried=False)
        todo.append((g_pot, False))
        feed.append((POT, b, upd(g_pot, chopfried=False, fried=False, sliced=False, chop=True)))
        # wok stage
        n = 2 if not x["chop"] else (5 if x["fried"] else 4)
        if fried_at_open == wok_done or (fried_at_open and not wok_done):
            opened.add(food("BahanMasak", b, n))
        g_wok = upd(g, fried=True)
        todo.append((g_wok, True))
        feed.append((WOK, b, upd(g_wok, fried=True, chopfried=True, sliced=False, chop=True)))
        # blender stage: contents, effects, then the blender serving scene
        opened.add("gfx/SceneMasakBlender/%s%d.png" % (STEMS[b], 3 + int(wok_done)))
        opened |= effect_pics(b, x["fried"])
        g_bl = upd(g, chop=True, sliced=False)
        opened |= serving_pics(BLENDER, b, g_bl)
        feed.append((BLENDER, b, g_bl))


def walk():
    """Returns the set of food-dependent paths opened anywhere."""
    opened = set()
    seen = set()
    todo = []
    for st in range(1, 9):
        for b in range(9):
            if b not in FRIDGE_GREY[st]:
                todo.append((st, b, F()))
    while todo:
        state = todo.pop()
        if state in seen:
            continue
        seen.add(state)
        st, b, f = state
        feed = []
        shelf_exits = []
        if st == KNIFE:
            knife_walk(b, f, opened, feed, shelf_exits)
        else:
            pics, leave = STATION[st]
            opened |= pics(b, f)
            for f2, can_next in leave(b, f):
                shelf_exits.append(f2)
                if can_next:
                    opened |= serving_pics(st, b, f2)
                    feed.append((st, b, f2))
        for alat, bb, f3 in feed:
            opened |= feeding_pics(alat, bb, f3)
        for f2 in shelf_exits:
            for t in range(1, 9):
                if t != st and shelf_allows(t, b, f2):
                    todo.append((t, b, upd(f2, sliced=False) if t != KNIFE else f2))
    return opened


def fixed_paths():
    """Names that do not depend on the food: (path, kind)."""
    p = []
    add = p.append
    # shared
    for name in ["ButtonClose", "ButtonBack", "ButtonHome", "ButtonNext", "ButtonAlat", "ButtonBahan", "ButtonPower"]:
        add("gfx/%s1.png" % name); add("gfx/%s2.png" % name)
    for name in ["PanelCoin", "Coin", "BGTransparan", "Meja", "Susu", "SusuAnim", "Partikel", "Finish/2",
                 "Wadah1", "Wadah2", "Wadah1Belakang", "Wadah2Belakang", "Wadah1Depan", "Wadah2Depan",
                 "Wadah2Bayangan"]:
        add("gfx/%s.png" % name)
    for bg in ["BG", "BG1", "BG2", "BG3", "BG4", "BG5", "BG6", "BG7", "BG8", "BG9", "BGAnjing", "BGKucing"]:
        add("gfx/%s.jpg" % bg)
    # splash and loading
    add("gfx/SceneSplash/BGSplash.jpg")
    for n in ["DropTumbo", "AnimasiTumbo", "Title", "WebA", "LogoTumboGames"]:
        add("gfx/SceneSplash/%s.png" % n)
    add("gfx/SceneLoading/BG.jpg")
    for i in range(1, 7):
        add("gfx/SceneLoading/Tulang%d.png" % i)
    # menu
    add("gfx/SceneMenu/BG.jpg")
    for n in ["ButtonPlayPanel1", "ButtonPlayPanel2", "Meja", "Blender", "Ikan", "Gilingan", "Parutan",
              "Roti2", "Roti1", "Susu", "Tulang", "Title", "Foreground", "Icon1", "Icon2", "Icon3",
              "ButtonMoreApp1", "ButtonMoreApp2", "ButtonMusic1", "ButtonMusic2", "ButtonMusic3",
              "ButtonPlay1", "ButtonPlay2", "ButtonSetting1", "ButtonSetting2", "ButtonStore1", "ButtonStore2"]:
        add("gfx/SceneMenu/%s.png" % n)
    # confirmation panel
    for n in ["Panel", "TextVideo", "TextReward", "ButtonClaim1", "ButtonClaim2", "ButtonVideo1", "ButtonVideo2",
              "ButtonNo1", "ButtonNo2", "ButtonYes1", "ButtonYes2"] + ["Bahan%d" % i for i in range(1, 10)]:
        add("gfx/SceneKonfirmasiPembelian/%s.png" % n)
    # daily wheel
    for n in ["BackgroundCahaya", "PanahPenahan", "Circel1", "Circel2", "Circel3", "CircelForeground",
              "Cahaya", "Panel", "CircelButtonA1", "CircelButtonA2", "CircelButtonB1", "CircelButtonB2",
              "Koin10", "Koin20"] + ["Bahan%d" % i for i in range(1, 10)]:
        add("gfx/SceneDailyBonus/%s.png" % n)
    # settings, exit
    for n in ["Panel", "ButtonRate1", "ButtonRate2", "ButtonMore1", "ButtonMore2", "ButtonMail1", "ButtonMail2",
              "ButtonFacebook1", "ButtonFacebook2", "ButtonTwet1", "ButtonTwet2"]:
        add("gfx/SceneSetting/%s.png" % n)
    for n in ["Panel", "ButtonReview1", "ButtonReview2", "ButtonExit1", "ButtonExit2"]:
        add("gfx/SceneExit/%s.png" % n)
    # pet selection
    for n in ["Panel", "Title", "SelectedText"]:
        add("gfx/ScenePilihKarakter/%s.png" % n)
    for pet in PET_NAMES:
        for suf in ["Panel", "NameText", "Harga"]:
            add("gfx/ScenePilihKarakter/%s%s.png" % (pet, suf))
    # tool selection
    for n in ["BlenderTutup", "Blender", "ChopperAtasan", "Chopper", "KulkasBelakang", "Ice1", "KulkasDepan",
              "Panci", "PanciTutup", "Parutan", "PisauTelenan", "Pisau", "Wajan", "Cantolan",
              "GilinganPegangan", "Gilingan", "Kristal1", "Kristal2", "Kristal3", "PanelHarga"]:
        add("gfx/ScenePilihAlat/%s.png" % n)
    # ingredient selection
    for i in range(1, 10):
        add("gfx/ScenePilihBahan/Bahan%d.png" % i)
    add("gfx/ScenePilihBahan/PanelJumlahHarga.png")
    add("gfx/ScenePilihBahan/KulkasPintu.png")
    add("gfx/ScenePilihBahan/TandaHabis.png")
    # what a buy question sells, the empty purse of the not-enough notice
    for t in range(3, 9):
        add("gfx/SceneKonfirmasiPembelian/HargaAlat%d.png" % t)
    for i in range(8):
        add("gfx/SceneKonfirmasiPembelian/HargaPet%d.png" % i)
    add("gfx/SceneKonfirmasiPembelian/DompetKosong.png")
    add("gfx/SceneDailyBonus/DompetKosong.png")
    # the grown-ups' gate
    for n in ["Kartu", "Tombol", "TombolTutup"]:
        add("gfx/ParentalGate/%s.png" % n)
    # coin shop
    for n in ["Panel1", "ButtonGetFree1", "ButtonGetFree2"]:
        add("gfx/ScenePurchaseCoin/%s.png" % n)
    # knife
    add("gfx/SceneMasakPisau/PetunjukPerintah2.png")
    add("gfx/SceneTuangPisau/Telenan.png")
    # pot, wok
    for n in ["Panci", "Air", "GelembungAirMendidih"]:
        add("gfx/SceneMasakPanci/%s.png" % n)
    for n in ["Wajan", "Minyak"]:
        add("gfx/SceneMasakWajan/%s.png" % n)
    # grater
    for n in ["Meja", "Parutan", "MangkokBelakang", "MangkokDepan", "PetunjukPerintah"]:
        add("gfx/SceneMasakParut/%s.png" % n)
    # blender
    for n in ["Meja", "PetunjukPerintah", "Sendok1", "Susu1", "BlenderKaca", "BlenderTutup", "SusuBotolBelakang",
              "SusuBotolDepan", "Udang1", "Udang3"] + ["SusuTuang%d" % i for i in range(1, 10)]:
        add("gfx/SceneMasakBlender/%s.png" % n)
    add("gfx/SceneMasakBlender/Blender/Susu1.png")
    for i in range(1, 4):
        add("gfx/SceneMasakBlender/Blender/SusuBlender%d.png" % i)
    # chopper
    for n in ["Meja", "ChopperBelakang", "Daging1B", "ChopperPemompa", "ChopperDepan", "PetunjukPerintah"]:
        add("gfx/SceneMasakChopper/%s.png" % n)
    # freezer
    for n in ["Kulkas", "DagingEs1", "KulkasPintu", "PetunjukPerintah", "ControlerSuhu", "SusuEs1"]:
        add("gfx/SceneMasakFreezer/%s.png" % n)
    # grinder
    for n in ["Meja", "PetunjukPerintah", "Ikan3", "Ikan1", "MangkokBelakang", "MangkokDepan"] + \
            ["Gilingan%d" % i for i in range(1, 10)]:
        add("gfx/SceneMasakGilingan/%s.png" % n)
    # serving scenes
    for n in ["Kompor", "Wajan"]:
        add("gfx/SceneTuangWajan/%s.png" % n)
    for n in ["Kompor", "Panci", "PanciAirMendidih"]:
        add("gfx/SceneTuangPanci/%s.png" % n)
    for n in ["BlenderBayangan", "BlenderSendok", "BlenderKaca", "BlenderDudukan", "BlenderTutup"] + \
            ["Susu%d" % i for i in range(1, 9)]:
        add("gfx/SceneTuangBlender/%s.png" % n)
    add("gfx/SceneTuangFreezer/Kulkas.png")
    for n in ["ChopperBayangan", "ChopperBelakang", "ChopperDepan", "ChopperAtas"]:
        add("gfx/SceneTuangChopper/%s.png" % n)
    for n in ["Wadah3Belakang", "Wadah3Depan"]:
        add("gfx/SceneTuangGilingan/%s.png" % n)
        add("gfx/SceneTuangParutan/%s.png" % n)
    # feeding
    for n in ["Pagar", "BayanganHewan", "Foreground", "ButtonBack1", "ButtonBack2"] + \
            ["Name%d" % i for i in range(1, 9)]:
        add("gfx/SceneMakan/%s.png" % n)
    for k in ["Anjing", "Kucing"]:
        for n in ["Rumput%s", "Rumah%s", "TempatMakan%sBelakang", "TempatMakan%sDepan"]:
            add("gfx/SceneMakan/%s.png" % (n % k))
    return p


def sound_names():
    s = ["touch", "moveDown", "cring", "cring2", "pet1", "pet3", "pet7", "tuing", "putar", "gesek", "botol",
         "koin_banyak2", "gear", "tepuk_tangan1", "tumbo_tagline", "wajan", "panci", "pisau", "alat_parutan",
         "gilingan", "blink", "alat_blender", "klek", "jatuh", "minyak", "mendidih", "parut1", "tuang_air",
         "tuang_adonan", "mixer", "chop", "waktuOven", "bel_oven", "gergaji2", "makan", "jatuh_pendek",
         "jatuh_panjang", "theme", "gameplay", "gameplay1", "gameplay2", "gameplay3"]
    for i in range(1, 9):
        s += ["hewan%d_idle" % i, "hewan%d_senang" % i, "hewan%d_marah" % i]
    return ["sfx/%s.ogg" % n for n in s]


def kind_of(path):
    ext = path.rsplit(".", 1)[1]
    return {"png": "png", "jpg": "jpg", "ogg": "ogg", "ttf": "ttf", "json": "json", "atlas": "atlas"}[ext]


def all_paths():
    """Sorted list of every asset path (relative to the asset root)."""
    p = set(fixed_paths())
    p |= walk()
    p |= set(sound_names())
    p |= {"fonts/KGRedHands.ttf", "fonts/Dimbo.ttf"}
    for n in range(1, 9):
        p |= {"spine/Pet%d.json" % n, "spine/Pet%d.atlas" % n, "spine/Pet%d.png" % n}
    p |= {"spine/CharaMenu.json", "spine/CharaMenu.atlas", "spine/CharaMenu.png"}
    return sorted(p)


if __name__ == "__main__":
    import collections
    ps = all_paths()
    c = collections.Counter(x.split("/")[1] if x.startswith("gfx/") and x.count("/") > 1 else x.split("/")[0] for x in ps)
    for k, v in sorted(c.items()):
        print(v, k)
    print(len(ps))
