/*
 * Shows the ingredient shelves, turns a tap into a choice or a purchase, and hands over to the
 * next scene. build() makes the nodes, playOpening() keeps touches out for half a second, and
 * afterOpening() greys what the station refuses. onTouchBegan() stores the tapped index in
 * bahanIndex, which the purchase and back callbacks read later. A choice travels through hop(),
 * playClosing() and afterClosing(), which looks nextScene up in kDestinations. Stock lives in
 * CustomVar, so each change is followed by showStock() to bring label, opacity and tag in line.
 */
#include "scenes/select/ScenePilihBahan.h"

#include <string>
#include <vector>

#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "core/StationFood.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Label.h"
#include "engine/node/Menu.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(ScenePilihBahan);

namespace {

constexpr const char* kDir = "gfx/ScenePilihBahan/";

float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// Each ingredient's picture, stock number and price number.
struct Shelf {
    Vec2 picture, stock, price;
};
// The row number is the ingredient index used for stock, price and bahan[], so the order of rows
// must match CustomVar's arrays. Row 0 goes with picture Bahan1.png, since the file names count
// from 1.
const Shelf kShelves[CustomVar::kBahanCount] = {
    {{462, 253}, {517, 260}, {581, 259}},  // Ikan
    {{206, 653}, {191, 614}, {255, 614}},  // Cumi
    {{331, 89}, {312, 39}, {377, 38}},     // Udang
    {{163, 451}, {191, 448}, {255, 447}},  // Tulang
    {{131, 108}, {120, 39}, {185, 38}},    // Daging
    {{460, 446}, {516, 447}, {580, 448}},  // Sosis
    {{169, 267}, {190, 260}, {255, 260}},  // Roti
    {{522, 106}, {515, 37}, {577, 38}},    // Susu
    {{484, 672}, {517, 614}, {581, 614}},  // Biskuit
};
// The plates under the numbers, shelf by shelf.
const Vec2 kPlates[CustomVar::kBahanCount] = {{222, 615}, {548, 616}, {222, 448},
                                              {547, 450}, {222, 259}, {547, 259},
                                              {150, 40},  {344, 39},  {548, 39}};

// Where the scene leads by nextScene, and whether the menu music starts.
struct Destination {
    int next;
    const char* scene;
    bool startsMainTheme;
};
// afterClosing() scans this table for nextScene. The first eight keys equal the tool index in
// selectedAlat, so a tap can copy that index straight into nextScene.
const Destination kDestinations[] = {
    {1, "SceneMasakWajan", false},
    {2, "SceneMasakPanci", false},
    {3, "SceneMasakPisau", false},
    {4, "SceneMasakParut", false},
    {5, "SceneMasakGilingan", false},
    {6, "SceneMasakFreezer", false},
    {7, "SceneMasakBlender", false},
    {8, "SceneMasakChopper", false},
    {ScenePilihBahan::kToMenu, "SceneMenu", true},
    {ScenePilihBahan::kToCoinShop, "ScenePurchaseCoin", false},
};

FiniteTimeAction* rising(float degrees) {
    return Spawn::create({MoveBy::create(0.2f, {0, 5}), RotateBy::create(0.2f, degrees)});
}

}  // namespace

// ---------------------------------------------------------------- creation

void ScenePilihBahan::build() {
    bahanIndex = 0;
    background = makeSprite("gfx/BG4.jpg", {320, 426}, "background");
    addChild(background);
    for (int i = 0; i < CustomVar::kBahanCount; ++i) {
        bahan[i] = makeSprite(std::string(kDir) + "Bahan" + std::to_string(i + 1) + ".png",
                              kShelves[i].picture, "bahan" + std::to_string(i));
        addChild(bahan[i]);
    }
    for (int i = 0; i < CustomVar::kBahanCount; ++i) {
        // Plates are numbered in their own order: plates[0] at (222, 615) lies under the numbers
        // of ingredient 1, not of ingredient 0. Don't use an ingredient index on this array.
        plates[i] = makeSprite(std::string(kDir) + "PanelJumlahHarga.png", kPlates[i],
                               "panelJumlahHarga" + std::to_string(i));
        addChild(plates[i]);
    }
    for (int i = 0; i < CustomVar::kBahanCount; ++i) {
        // At the picture's top corner away from its plate.
        const Vec2 at = kShelves[i].picture;
        // Midway between both numbers stands for the plate's centre. For ingredient 0 this is (517
        // + 581) / 2 = 549, right of the picture's 462, so side is -1 and the tag goes to (418,
        // 293).
        const float plateX = (kShelves[i].stock.x + kShelves[i].price.x) * 0.5f;
        const float side = plateX > at.x ? -1.0f : 1.0f;
        tandaHabis[i] = makeSprite(std::string(kDir) + "TandaHabis.png",
                                   {at.x + side * 44, at.y + 40}, "tandaHabis" + std::to_string(i));
        addChild(tandaHabis[i]);
    }
    auto number = [this](const std::string& text, Vec2 at, const std::string& name) {
        // 60 rather than 30 wide: with our font "150" or "25" would wrap in 30.
        Label* l = Label::createWithTTF(text, "fonts/Dimbo.ttf", 30, {60, 37},
                                        TextHAlignment::Center, TextVAlignment::Center);
        l->setPosition(at);
        l->setTextColor({255, 255, 255, 255});
        l->setName(name);
        addChild(l);
        return l;
    };
    for (int i = 0; i < CustomVar::kBahanCount; ++i) {
        labelJumlah[i] = number("", kShelves[i].stock, "labelJumlah" + std::to_string(i));
        // showStock() writes to the label, the picture and the tag of this index, so all three
        // must exist by now; the label starts empty and gets its text here.
        showStock(i);
        labelHarga[i] = number(std::to_string(CustomVar::hargaBahan[i]), kShelves[i].price,
                               "labelHarga" + std::to_string(i));
    }
    kulkasPintu = makeSprite(std::string(kDir) + "KulkasPintu.png", {640, 388}, "kulkasPintu");
    kulkasPintu->setAnchorPoint({1.0f, 0.5f});  // hinged at its right edge
    addChild(kulkasPintu);

    CoinCounter::Config coins;
    coins.panelAt = {551, 809 + J()};
    coins.labelAt = {550, 811 + J()};
    coins.z = 0;
    counter.build(this, coins);

    BuyPanel::Config c;
    c.modes = {kModeFreeCoins, kModeRewardClaim, kModeBuy};
    c.dimmer = {BuyPanel::DimmerKind::ColourLayer, {51, 51, 51, 150}};
    // A claim is saved the moment it is made (a killed game keeps it).
    c.claim.savesAtOnce = true;
    buttonBack = makeButton("gfx/ButtonBack", {52, 801 + J()}, "buttonBack",
                            [this] { ButtonHomeCallback(); });
    buildPanelOverMenu(
        c, [this] { ButtonYesCallback(); }, buttonBack);
}

// Reads the stock afresh and sets what depends on it, so call it after each setJumlahBahan(). A
// stock of 0 gives opacity 110 and a visible tag, a stock of 1 gives 255 and no tag. Colour is
// left alone because isGreyed() reads it.
void ScenePilihBahan::showStock(int index) {
    const int stock = CustomVar::getJumlahBahan(index);
    GlobalVar::setLabelWithValue(labelJumlah[index], stock, 1);
    bahan[index]->setOpacity(stock > 0 ? 255 : kOutOfStockOpacity);
    tandaHabis[index]->setVisible(stock <= 0);
}

void ScenePilihBahan::playOpening() {
    isFrozen = true;
    // Opened with no station to cook for (a screen opened on its own): choose
    // for the wok, the station play starts at, so a choice always leads on.
    if (CustomVar::selectedAlat < 1 || CustomVar::selectedAlat > CustomVar::kAlatCount) {
        log("ScenePilihBahan opened with no station chosen (%d); choosing for the wok",
            CustomVar::selectedAlat);
        // Must happen before afterOpening(), whose cekEnabled() reads selectedAlat, and before a
        // tap copies it to nextScene.
        CustomVar::selectedAlat = 1;
    }
    counter.growIn(0, 0.2f, false);
    buttonBack->setScale(0);
    buttonBack->runAction(EaseBackOut::create(ScaleTo::create(0.2f, 1.0f)));
    panel.park();
    CustomVar::Koin = CustomVar::getKoin();
    counter.showValue(CustomVar::Koin);
    CustomVar::_firstPilihBahan = false;
    runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { afterOpening(); })}));
}

void ScenePilihBahan::afterOpening() {
    // Touches count from here on, while the door still needs 0.5 s to swing away. Greying runs in
    // the same call, so no tap can reach an ingredient that is still to be greyed.
    isFrozen = false;
    cekEnabled();
    KivoAudio::playEffect("sfx/klek");
    // The door swings open on its hinge.
    kulkasPintu->runAction(ScaleTo::create(0.5f, 0.0f, 1.025f));
}

// ---------------------------------------------------------------- ingredients

bool ScenePilihBahan::isGreyed(int index) const {
    return bahan[index]->getColor() == kGrey;
}

// Only darkens: nothing here sets a picture back to white, so it relies on selectedAlat staying
// the same while the scene is open.
void ScenePilihBahan::cekEnabled() {
    for (int i = 0; i < CustomVar::kBahanCount; ++i)
        if (!StationFood::takes(CustomVar::selectedAlat, i)) bahan[i]->setColor(kGrey);
}

// Three rises of 5 and a drop of 15 end at the starting height, and -10 + 20 - 10 degrees end
// upright. The four steps take 0.8 s; with thenClose the call to playClosing() is the fifth, so
// stopping the picture's actions also cancels the closing.
void ScenePilihBahan::hop(int index, bool thenClose) {
    std::vector<FiniteTimeAction*> steps = {rising(-10), rising(20), rising(-10),
                                            MoveBy::create(0.2f, {0, -15})};
    if (thenClose) steps.push_back(CallFunc::create([this] { playClosing(); }));
    bahan[index]->runAction(Sequence::create(steps));
}

void ScenePilihBahan::showParticle(Vec2 point) {
    ParticleSystem* p = ParticleFlower::createWithTotalParticles(20);
    p->setTexture("gfx/ScenePilihAlat/Kristal1.png");
    p->setScale(0.75f);
    p->setLife(1);
    p->setStartSizeVar(0);
    p->setStartSpin(0);
    p->setEndSpin(0);
    p->setEndSpinVar(0);
    p->setSpeed(150);
    p->setBlendAdditive(true);
    p->setDuration(1);
    p->setAutoRemoveOnFinish(true);
    p->setPosition(point);
    p->setName("particle");
    addChild(p);
}

// ---------------------------------------------------------------- touches

bool ScenePilihBahan::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    const Vec2 p = touchPoint(touch);
    for (int i = 0; i < CustomVar::kBahanCount; ++i) {
        Sprite* b = bahan[i];
        if (!b->getBoundingBox().containsPoint(p) || b->getNumberOfRunningActions() > 0 ||
            isGreyed(i))
            continue;
        bahanIndex = i;
        const int stock = CustomVar::getJumlahBahan(i);
        if (stock > 0) {
            nextScene = CustomVar::selectedAlat;
            // Remember the old food before selectedBahan is overwritten below;
            // ButtonHomeCallback() puts it back if the player leaves during the hop.
            bahanUnderneath_ = CustomVar::selectedBahan;
            choosing_ = true;
            CustomVar::selectedBahan = i;
            KivoAudio::playEffect("sfx/cring2");
            showParticle(b->getPosition());
            // The unit is taken at the tap, not at the end of the hop: a stock of 1 is 0 from here
            // on, even if the player then goes back.
            CustomVar::setJumlahBahan(i, stock - 1);
            showStock(i);
            isFrozen = true;
            hop(i, true);
            break;
        }
        panel.setMode(BuyPanel::Mode::Buy);
        // A balance equal to the price is enough: at a price of 60, 60 coins get the question and
        // 59 the notice.
        if (balance() < CustomVar::hargaBahan[i])
            panel.setBuyContent(BuyPanel::BuyContent::NotEnough);
        else
            panel.setBuyContent(
                BuyPanel::BuyContent::Question,
                "gfx/SceneKonfirmasiPembelian/Bahan" + std::to_string(i + 1) + ".png");
        showPanelKonfirmasi();
        break;
    }
    if (counter.contains(p) && !panel.isDimmerShown()) offerFreeCoins();
    return true;
}

// ---------------------------------------------------------------- buttons

void ScenePilihBahan::ButtonYesCallback() {
    KivoAudio::playEffect("sfx/touch");
    KivoAudio::playEffect("sfx/blink");
    panel.hide();
    const int price = CustomVar::hargaBahan[bahanIndex];
    // Start the count before saving: it alone is given the price, and balance() below already
    // counts the whole price as paid while the counter on screen is still running down.
    counter.countDown(price, kSpendSeconds);
    {
        // The pack and what it cost are one purchase.
        Settings::Batch batch;
        CustomVar::setJumlahBahan(bahanIndex, CustomVar::getJumlahBahan(bahanIndex) + kPackSize);
        CustomVar::setKoin(balance());
    }
    showStock(bahanIndex);
    KivoAudio::playEffect("sfx/koin_banyak2");
    hop(bahanIndex, false);
}

// ---------------------------------------------------------------- leaving

void ScenePilihBahan::ButtonHomeCallback() {
    // Leaves at any time, also while a chosen ingredient hops: the station
    // underneath still holds its own food, so the ticket names that one again
    // (the unit taken stays spent).
    // Once the closing has begun the way out is taken.
    if (closing_) return;
    // choosing_ is set only once a unit is being taken, so bahanUnderneath_ holds the earlier
    // selectedBahan here; without a choice selectedBahan was not touched.
    if (choosing_) {
        // The hop no longer leads to a new station.
        bahan[bahanIndex]->stopAllActions();
        CustomVar::selectedBahan = bahanUnderneath_;
    }
    KivoAudio::playEffect("sfx/touch");
    // On its way out: a tap in the same frame opens nothing.
    isFrozen = true;
    saveKoin();
    popBack();
}

void ScenePilihBahan::playClosing() {
    isFrozen = true;
    // From now on ButtonHomeCallback() returns at once, so the scene can't be popped while it is
    // being replaced.
    closing_ = true;
    saveKoin();
    CustomVar::clearCookFlags();
    afterClosing();
}

void ScenePilihBahan::afterClosing() {
    stopForLeaving();
    for (const Destination& to : kDestinations) {
        if (to.next != nextScene) continue;
        if (to.startsMainTheme) {
            KivoAudio::stopBackgroundMusic();
            KivoAudio::playMainTheme();
        }
        replaceStackWithFade(to.scene);
        return;
    }
}
