#!/usr/bin/python3
"""Scene mock-ups for reviewing the art: places the generated pictures where
the scenes put them (640 x 1136 screen, frame raised by 142) and writes one
PNG per scene.

    /usr/bin/python3 tools/mockups.py ASSET_DIR OUT_DIR

The packed pictures are read from the generator's work folder, ASSET_DIR-src.
"""
import math
import os
import sys

from PIL import Image

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)

from assetgen import folders  # noqa: E402

H, J = 1136, 142


class Mock:
    def __init__(self, assets):
        self.a = assets
        self.im = Image.new("RGBA", (640, H), (0, 0, 0, 255))

    def put(self, path, x, y, anchor=(0.5, 0.5), scale=1.0, rot=0.0, raised=True, opacity=1.0, sx=None, sy=None):
        """x, y in layer units (y up); raised layers sit J higher on screen."""
        p = Image.open(folders.path_of(self.a, folders.default_work(self.a), path)).convert("RGBA")
        sx = scale if sx is None else sx
        sy = scale if sy is None else sy
        if sx != 1 or sy != 1:
            p = p.resize((max(1, int(p.width * sx)), max(1, int(p.height * sy))), Image.LANCZOS)
        ax, ay = anchor[0] * p.width, (1 - anchor[1]) * p.height
        if rot:
            # rotate about the anchor (clockwise positive like the engine)
            big = Image.new("RGBA", (p.width * 3, p.height * 3))
            big.paste(p, (p.width, p.height))
            big = big.rotate(-rot, center=(p.width + ax, p.height + ay), resample=Image.BICUBIC)
            p, ax, ay = big, p.width + ax, p.height + ay
        if opacity < 1:
            al = p.split()[3].point(lambda v: int(v * opacity))
            p.putalpha(al)
        sy_ = y + (J if raised else 0)
        px, py = int(round(x - ax)), int(round(H - sy_ - ay))
        self.im.alpha_composite(p, (0, 0), (max(0, -px), max(0, -py)) if False else (0, 0)) if False else None
        layer = Image.new("RGBA", self.im.size)
        layer.paste(p, (px, py), p)
        self.im = Image.alpha_composite(self.im, layer)

    def skel(self, name, x, y, anim=None, t=0.0, raised=True):
        from assetgen import draw, rig, skeleton, output
        draw.FONT_DIR = os.path.join(self.a, "fonts")
        r = rig.build_rig(name)
        s = skeleton.render(r, anim, t, size=(640, 700), origin=(320, 400))
        p = output.to_image(s)
        sy_ = y + (J if raised else 0)
        layer = Image.new("RGBA", self.im.size)
        layer.paste(p, (int(x - 320), int(H - sy_ - 400)), p)
        self.im = Image.alpha_composite(self.im, layer)

    def save(self, path):
        self.im.convert("RGB").save(path)


def menu(m):
    m.put("gfx/SceneMenu/BG.jpg", 320, 426)
    m.put("gfx/SceneMenu/ButtonPlayPanel2.png", 478, 358)
    m.put("gfx/SceneMenu/ButtonPlayPanel1.png", 548, 316, anchor=(0.8, 0.75))
    m.put("gfx/SceneMenu/Meja.png", 436, 120)
    for n, x, y in (("Blender", 475, 190), ("Ikan", 570, 252), ("Gilingan", 572, 207), ("Parutan", 340, 226),
                    ("Roti2", 316, 157), ("Roti1", 286, 160), ("Susu", 393, 188)):
        m.put("gfx/SceneMenu/%s.png" % n, x, y)
    m.put("gfx/SceneMenu/Title.png", 316, 657)
    m.put("gfx/SceneMenu/Tulang.png", 587, 157)
    m.skel("CharaMenu", 140, 240)
    m.put("gfx/SceneMenu/Foreground.png", 320, 57 - J)
    m.put("gfx/SceneMenu/Icon3.png", 572, 75 - J)
    m.put("gfx/SceneMenu/ButtonMoreApp1.png", 572, 75 - J)
    m.put("gfx/SceneMenu/ButtonMusic1.png", 133, 809 + J)
    m.put("gfx/SceneMenu/ButtonPlay1.png", 483, 394)
    m.put("gfx/SceneMenu/ButtonSetting1.png", 47, 809 + J)
    m.put("gfx/SceneMenu/ButtonStore1.png", 219, 809 + J)
    m.put("gfx/PanelCoin.png", 550, 809 + J)


def wheel(m):
    menu(m)
    m.put("gfx/BGTransparan.png", 320, 426)
    m.put("gfx/SceneDailyBonus/BackgroundCahaya.png", 320, 426)
    m.put("gfx/SceneDailyBonus/Circel2.png", 320, 361)
    m.put("gfx/SceneDailyBonus/Circel3.png", 320, 361, rot=30 * 4)
    m.put("gfx/SceneDailyBonus/PanahPenahan.png", 320, 672, anchor=(0.5, 1))
    m.put("gfx/SceneDailyBonus/Circel1.png", 320, 670)
    m.put("gfx/SceneDailyBonus/CircelButtonA1.png", 321, 363)
    m.put("gfx/ButtonBack1.png", 52, 801)


def prize(m):
    wheel(m)
    m.put("gfx/SceneDailyBonus/CircelForeground.png", 320, 390)
    m.put("gfx/SceneDailyBonus/Cahaya.png", 320, 365)
    m.put("gfx/SceneDailyBonus/Panel.png", 320, 365)
    m.put("gfx/SceneDailyBonus/Bahan8.png", 320, 365)


def pick(m):
    from assetgen.pets import PETS
    m.put("gfx/BG2.jpg", 320, 426)
    m.put("gfx/ScenePilihKarakter/Panel.png", 320, 350)
    m.put("gfx/ScenePilihKarakter/Title.png", 320, 700)
    cs = [(125, 525), (320, 525), (515, 525), (125, 337.5), (320, 337.5), (515, 337.5), (210, 150), (430, 150)]
    for i, (x, y) in enumerate(cs):
        n = PETS[i]["name"]
        m.put("gfx/ScenePilihKarakter/%sPanel.png" % n, x, y)
        pw, ph = 180, 178
        sub = "NameText" if i < 3 else "Harga"
        m.put("gfx/ScenePilihKarakter/%s%s.png" % (n, sub), x - pw / 2 + 0.625 * pw, y - ph / 2 + 30)
    m.put("gfx/ScenePilihKarakter/SelectedText.png", 125 + 70, 525 + 89 - 10)
    m.put("gfx/PanelCoin.png", 550, 809 + J)
    m.put("gfx/ButtonHome1.png", 52, 801 + J)


def feeding(m, pet=0, anim=None, t=0.0, food="gfx/SceneTuangWajan/Ikan1.png"):
    from assetgen.pets import PETS
    p = PETS[pet]
    k = "Anjing" if pet % 2 == 0 else "Kucing"
    m.put("gfx/BG%s.jpg" % k, 320, 426)
    m.put("gfx/SceneMakan/Pagar.png", 320, 561)
    m.put("gfx/SceneMakan/Rumput%s.png" % k, 320, 135)
    m.put("gfx/SceneMakan/Rumah%s.png" % k, 320, 495)
    m.put("gfx/SceneMakan/Name%d.png" % (pet + 1), 312, 700)
    m.put("gfx/SceneMakan/BayanganHewan.png", 320, 118)
    m.skel("Pet%d" % p["number"], 320, 360, anim and ("Pet%d%s" % (p["number"], anim)), t)
    m.put("gfx/SceneMakan/TempatMakan%sBelakang.png" % k, 320, 83)
    m.put(food, 320, 125)
    m.put("gfx/SceneMakan/TempatMakan%sDepan.png" % k, 320, 83)
    m.put("gfx/PanelCoin.png", 550, 811 + J)
    m.put("gfx/SceneMakan/Foreground.png", 320, -74)
    m.put("gfx/SceneMakan/ButtonBack1.png", 52, 801 + J)


def station_buttons(m, raised):
    if raised:
        m.put("gfx/ButtonHome1.png", 51, 802 + J)
        m.put("gfx/ButtonNext1.png", 589, 802 + J)
        m.put("gfx/ButtonAlat1.png", 51, 50 - J)
        m.put("gfx/ButtonBahan1.png", 589, 50 - J)
    else:
        m.put("gfx/ButtonHome1.png", 51, 802 + 2 * J, raised=False)
        m.put("gfx/ButtonNext1.png", 589, 802 + 2 * J, raised=False)
        m.put("gfx/ButtonAlat1.png", 51, 50, raised=False)
        m.put("gfx/ButtonBahan1.png", 589, 50, raised=False)


def wok(m):
    m.put("gfx/BG5.jpg", 320, 426 + J, raised=False)
    m.put("gfx/SceneMasakWajan/Wajan.png", 325, 290 + J, raised=False)
    for x, y in ((261, 156), (165, 195), (152, 218), (131, 236), (101, 317), (97, 402), (101, 426), (107, 376),
                 (243, 553), (299, 579), (276, 568), (311, 558), (536, 407), (517, 448)):
        m.put("gfx/SceneMasakWajan/Minyak.png", x, y + J, raised=False)
    m.put("gfx/BahanMasak/Daging2.png", 321, 355 + J, raised=False)
    station_buttons(m, False)


def pot(m):
    m.put("gfx/BG5.jpg", 320, 426 + J, raised=False)
    m.put("gfx/SceneMasakPanci/Panci.png", 319, 388 + J, raised=False)
    m.put("gfx/BahanMasak/Ikan1.png", 343, 358 + J, raised=False)
    m.put("gfx/SceneMasakPanci/Air.png", 320, 387 + J, raised=False)
    station_buttons(m, False)


def knife(m):
    m.put("gfx/BG6.jpg", 320, 426 + J, raised=False)
    m.put("gfx/BahanMasak/Sosis1.png", 320, 426 + J, raised=False)
    station_buttons(m, False)


def grater(m):
    m.put("gfx/BG1.jpg", 320, 426)
    m.put("gfx/SceneMasakParut/Meja.png", 320, 67)
    m.put("gfx/SceneMasakParut/Parutan.png", 311, 460)
    m.put("gfx/SceneMasakParut/MangkokBelakang.png", 334, 114)
    for i, x in enumerate(range(230, 440, 30)):
        m.put("gfx/SceneMasakParut/UdangParut%d.png" % (1 + i % 2), x, 100 + (i % 3) * 8)
    m.put("gfx/SceneMasakParut/MangkokDepan.png", 332, 87)
    m.put("gfx/BahanMasak/Udang1.png", 300 + 110, 388)
    station_buttons(m, True)


def blender(m):
    m.put("gfx/BG1.jpg", 320, 426 + J, raised=False)
    m.put("gfx/SceneMasakBlender/Meja.png", 320, 73 + J, raised=False)
    m.put("gfx/SceneMasakBlender/Sendok1.png", 320, 577 + J, raised=False)
    m.put("gfx/SceneMasakBlender/Ikan1.png", 320, 424 + J, raised=False)
    m.put("gfx/SceneMasakBlender/Ikan3.png", 320, 335 + J, raised=False)
    m.put("gfx/SceneMasakBlender/BlenderKaca.png", 320, 366 + J, raised=False)
    m.put("gfx/SceneMasakBlender/BlenderTutup.png", 320, 664 + J, raised=False)
    m.put("gfx/ButtonPower1.png", 320, 237 + J, raised=False)
    station_buttons(m, False)


def chopper(m):
    m.put("gfx/BG.jpg", 320, 426)
    m.put("gfx/SceneMasakChopper/Meja.png", 320, 31)
    m.put("gfx/SceneMasakChopper/ChopperBelakang.png", 314, 241)
    m.put("gfx/SceneMasakChopper/Daging1B.png", 324, 150)
    m.put("gfx/SceneMasakChopper/Daging1B.png", 324, 183)
    m.put("gfx/SceneMasakChopper/ChopperPemompa.png", 320, 562)
    m.put("gfx/SceneMasakChopper/ChopperDepan.png", 321, 337)
    station_buttons(m, True)


def freezer(m, shut=False):
    m.put("gfx/BG1.jpg", 320, 426 + J, raised=False)
    m.put("gfx/SceneMasakFreezer/Kulkas.png", 318, 267 + J, raised=False)
    m.put("gfx/BahanMasak/Daging1.png", 306, 330 + J, raised=False)
    m.put("gfx/SceneMasakFreezer/DagingEs1.png", 315, 320 + J, raised=False)
    if shut:
        m.put("gfx/SceneMasakFreezer/KulkasPintu.png", 320, 353 + J, raised=False)
        m.put("gfx/SceneMasakFreezer/ControlerSuhu.png", 443, 569 + J, raised=False)
    station_buttons(m, False)


def grinder(m):
    m.put("gfx/BG1.jpg", 320, 426)
    m.put("gfx/SceneMasakGilingan/Meja.png", 320, 79)
    m.put("gfx/SceneMasakGilingan/Ikan3.png", 325, 600 + 85)
    m.put("gfx/SceneMasakGilingan/Gilingan4.png", 469, 400 + 30)
    m.put("gfx/SceneMasakGilingan/Gilingan1.png", 325, 422)
    m.put("gfx/SceneMasakGilingan/MangkokBelakang.png", 323, 148)
    m.put("gfx/BahanMasak/Ikan3.png", 320, 160, scale=0.75)
    for x, y in ((305, 250), (343, 290)):
        m.put("gfx/SceneMasakGilingan/Ikan1.png", x, y)
    m.put("gfx/SceneMasakGilingan/MangkokDepan.png", 320, 121)
    station_buttons(m, True)


def tools(m):
    m.put("gfx/BG3.jpg", 320, 426)
    for n, x, y in (("BlenderTutup", 477, 242), ("Blender", 475, 186), ("ChopperAtasan", 592, 256),
                    ("Chopper", 591, 195), ("KulkasBelakang", 207, 87), ("Ice1", 207, 270), ("KulkasDepan", 207, 146),
                    ("Panci", 111, 365), ("PanciTutup", 113, 448), ("Parutan", 361, 633), ("PisauTelenan", 157, 618),
                    ("Pisau", 174, 587)):
        m.put("gfx/ScenePilihAlat/%s.png" % n, x, y)
    m.put("gfx/ScenePilihAlat/Wajan.png", 535, 735, anchor=(0.5, 1))
    for x, y in ((139, 724), (372, 725), (551, 727)):
        m.put("gfx/ScenePilihAlat/Cantolan.png", x, y)
    m.put("gfx/ScenePilihAlat/GilinganPegangan.png", 365, 373)
    m.put("gfx/ScenePilihAlat/Gilingan.png", 314, 372)
    for x, y in ((206, 521), (408, 532), (333, 307), (354, 30), (504, 111), (605, 110)):
        m.put("gfx/ScenePilihAlat/PanelHarga.png", x, y)
    m.put("gfx/PanelCoin.png", 551, 809 + J)
    m.put("gfx/ButtonBack1.png", 52, 801 + J)


def fridge(m):
    m.put("gfx/BG4.jpg", 320, 426)
    pos = [(462, 253), (206, 653), (331, 89), (163, 451), (131, 108), (460, 446), (169, 267), (522, 106), (484, 672)]
    for i, (x, y) in enumerate(pos):
        m.put("gfx/ScenePilihBahan/Bahan%d.png" % (i + 1), x, y)
    for x, y in ((222, 615), (548, 616), (222, 448), (547, 450), (222, 259), (547, 259), (150, 40), (344, 39), (548, 39)):
        m.put("gfx/ScenePilihBahan/PanelJumlahHarga.png", x, y)
    m.put("gfx/PanelCoin.png", 551, 809 + J)
    m.put("gfx/ButtonBack1.png", 52, 801 + J)


def serve_wok(m):
    m.put("gfx/BG7.jpg", 320, 426)
    m.put("gfx/SceneTuangWajan/Kompor.png", 375, 541)
    m.put("gfx/Wadah2.png", 165, 146)
    m.put("gfx/SceneTuangWajan/Wajan.png", 440, 450)
    m.put("gfx/SceneTuangWajan/Ikan1.png", 415, 556)
    m.put("gfx/ButtonBack1.png", 51, 801 + J)


def serve_blender(m):
    m.put("gfx/BG1.jpg", 320, 426)
    m.put("gfx/Meja.png", 320, 39)
    m.put("gfx/SceneTuangBlender/BlenderBayangan.png", 471, 123)
    m.put("gfx/SceneTuangBlender/BlenderSendok.png", 485, 407)
    m.put("gfx/Wadah1Belakang.png", 160, 175)
    m.put("gfx/Wadah1Depan.png", 162, 175)
    m.put("gfx/SceneTuangBlender/Susu1.png", 485 - 120 + 16, 311 - 160 + 60, anchor=(0, 0))
    for i in range(10):
        m.put("gfx/SceneTuangBlender/IkanHasilMasak1%s.png" % "ABC"[i % 3], 400 + 20 * i, 290)
    m.put("gfx/SceneTuangBlender/BlenderKaca.png", 485, 311)
    m.put("gfx/SceneTuangBlender/BlenderDudukan.png", 485, 191)
    m.put("gfx/SceneTuangBlender/BlenderTutup.png", 485, 459)
    m.put("gfx/ButtonBack1.png", 51, 801 + J)


def serve_freezer(m):
    m.put("gfx/BG.jpg", 320, 426)
    m.put("gfx/SceneTuangFreezer/Kulkas.png", 319, 230)
    m.put("gfx/Wadah2Belakang.png", 142, 198)
    m.put("gfx/Susu.png", 142, 170, scale=0.5)
    m.put("gfx/Wadah2Depan.png", 142, 198)
    m.put("gfx/SceneTuangFreezer/Daging1.png", 477, 239)
    m.put("gfx/ButtonBack1.png", 51, 801 + J)


def serve_chopper(m):
    m.put("gfx/BG1.jpg", 320, 426)
    m.put("gfx/Meja.png", 320, 67)
    m.put("gfx/Wadah1Belakang.png", 159, 177)
    m.put("gfx/Wadah1Depan.png", 161, 175)
    m.put("gfx/SceneTuangChopper/ChopperBayangan.png", 470, 134)
    m.put("gfx/SceneTuangChopper/ChopperBelakang.png", 481, 267)
    m.put("gfx/BahanTuang/Ikan1.png", 480, 210)
    m.put("gfx/SceneTuangChopper/ChopperDepan.png", 481, 250)
    m.put("gfx/SceneTuangChopper/ChopperAtas.png", 482, 530)
    m.put("gfx/ButtonBack1.png", 51, 801 + J)


def serve_grinder(m):
    m.put("gfx/BG1.jpg", 320, 426)
    m.put("gfx/Meja.png", 320, 39)
    m.put("gfx/Wadah2Belakang.png", 175, 191)
    m.put("gfx/BahanTuang/Daging2.png", 175, 215)
    m.put("gfx/Wadah2Depan.png", 175, 191)
    m.put("gfx/Wadah2Bayangan.png", 483, 147)
    m.put("gfx/SceneTuangGilingan/Wadah3Belakang.png", 485, 283)
    m.put("gfx/BahanTuang/Daging1.png", 487, 249)
    m.put("gfx/SceneTuangGilingan/Wadah3Depan.png", 485, 212)
    m.put("gfx/ButtonBack1.png", 51, 801 + J)


def serve_pot(m):
    m.put("gfx/BG9.jpg", 320, 426)
    m.put("gfx/SceneTuangPanci/Kompor.png", 374, 541)
    m.put("gfx/SceneTuangPanci/Panci.png", 410, 558)
    m.put("gfx/Wadah1.png", 165, 147)
    m.put("gfx/SceneTuangPanci/Udang1.png", 400, 550)
    for x, y in ((386, 579), (404, 555), (406, 574), (427, 558), (404, 595)):
        m.put("gfx/SceneTuangPanci/PanciAirMendidih.png", x, y)
    m.put("gfx/ButtonBack1.png", 51, 801 + J)


def settings(m):
    m.put("gfx/BG2.jpg", 320, 426)
    m.put("gfx/SceneSetting/Panel.png", 320, 426)
    m.put("gfx/ButtonClose1.png", 584, 631)
    for n, y in (("Rate", 499), ("More", 420), ("Mail", 344), ("Facebook", 264), ("Twet", 187)):
        m.put("gfx/SceneSetting/Button%s1.png" % n, 141, y)


def exitp(m):
    m.put("gfx/BG2.jpg", 320, 426)
    m.put("gfx/SceneExit/Panel.png", 320, 386)
    m.put("gfx/SceneExit/ButtonReview1.png", 319, 193)
    m.put("gfx/SceneExit/ButtonExit1.png", 102, 796 + J)
    m.put("gfx/ButtonClose1.png", 590, 635)


def shop(m):
    m.put("gfx/BG2.jpg", 320, 426)
    m.put("gfx/ScenePurchaseCoin/Panel1.png", 320, 418)
    m.put("gfx/ScenePurchaseCoin/ButtonGetFree1.png", 313, 100)
    m.put("gfx/SceneMakan/ButtonBack1.png", 52, 801 + J)
    m.put("gfx/PanelCoin.png", 550, 809 + J)


def buy(m):
    fridge(m)
    m.put("gfx/BGTransparan.png", 320, 426)
    m.put("gfx/SceneKonfirmasiPembelian/Panel.png", 320, 365)
    m.put("gfx/SceneKonfirmasiPembelian/Bahan5.png", 306, 411)
    m.put("gfx/SceneKonfirmasiPembelian/ButtonNo1.png", 239, 244)
    m.put("gfx/SceneKonfirmasiPembelian/ButtonYes1.png", 401, 243)


def video(m):
    menu(m)
    m.put("gfx/BGTransparan.png", 320, 426)
    m.put("gfx/SceneKonfirmasiPembelian/Panel.png", 320, 365)
    m.put("gfx/SceneKonfirmasiPembelian/TextVideo.png", 306, 411)
    m.put("gfx/ButtonClose1.png", 566, 523)
    m.put("gfx/SceneKonfirmasiPembelian/ButtonVideo1.png", 320, 246)


def loading(m):
    m.put("gfx/SceneLoading/BG.jpg", 320, 426)
    for i in (6, 5, 4, 3, 2, 1):
        m.put("gfx/SceneLoading/Tulang%d.png" % i, 320, 232)


def splash(m):
    global J
    old = J
    J = 88
    m.put("gfx/SceneSplash/BGSplash.jpg", 320, 480)
    m.put("gfx/SceneSplash/DropTumbo.png", 320, 480)
    sheet = Image.open(os.path.join(m.a, "gfx/SceneSplash/AnimasiTumbo.png")).convert("RGBA")
    cell = sheet.crop((240 * 3, 240, 240 * 4, 480))
    cell.save("/tmp/_cell.png")
    layer = Image.new("RGBA", m.im.size)
    layer.paste(cell, (200, H - (480 + J) - 120), cell)
    m.im = Image.alpha_composite(m.im, layer)
    m.put("gfx/SceneSplash/Title.png", 320, 320)
    m.put("gfx/SceneSplash/WebA.png", 320, 260)
    J = old


SCENES = dict(menu=menu, wheel=wheel, prize=prize, pick=pick, feeding=feeding, wok=wok, pot=pot, knife=knife,
              grater=grater, blender=blender, chopper=chopper, freezer=freezer, grinder=grinder, tools=tools,
              fridge=fridge, serve_wok=serve_wok, serve_blender=serve_blender, serve_freezer=serve_freezer,
              serve_chopper=serve_chopper, serve_grinder=serve_grinder, serve_pot=serve_pot, settings=settings,
              exit=exitp, shop=shop, buy=buy, video=video, loading=loading, splash=splash)


def main():
    assets, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    only = sys.argv[3:] or list(SCENES)
    for name in only:
        m = Mock(assets)
        SCENES[name](m)
        m.save(os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
