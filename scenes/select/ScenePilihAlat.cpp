/*
 * Shows the kitchen's eight stations and turns a tap into either a purchase or the next scene.
 * build() lays out the sprites and gathers them into stations, which the greying, pulsing, hit
 * tests and price handling then go through by index. On opening, unsuitable stations are greyed
 * first and the pulses started after, because a pulse depends on the grey. A tap on an owned
 * station freezes the screen and plays its animation, whose last step calls playClosing() and so
 * afterClosing(), which picks the way out from a table. A tap on one not owned opens the buy
 * panel; ButtonYesCallback() then plays the same animation without leaving. Animations move
 * sprites relative to where they stand, so the recorded rest pose has to be restored before one
 * starts.
 */
#include "scenes/select/ScenePilihAlat.h"

#include <string>

#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "core/StationFood.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Label.h"
#include "engine/node/Menu.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "scenes/stations/KnifeFollowUp.h"

using namespace engine;

SCENE_REGISTER(ScenePilihAlat);

namespace {

constexpr const char* kDir = "gfx/ScenePilihAlat/";
// Tag of the pulse actions, so a restart replaces them.
constexpr int kPulseTag = 5201;

// Added to the y of the back button and the coin counter only; the stations, hooks and price tags
// use plain layer points.
float J() {
    return static_cast<float>(CustomVar::jarakY);
}

std::string picture(const char* stem) {
    return std::string(kDir) + stem + ".png";
}

const Vec2 kCantolan[3] = {{139, 724}, {372, 725}, {551, 727}};
// The index also sets the timing in the freezer animation, where each crystal starts 0.1 s after
// the one before it.
const Vec2 kKristal[ScenePilihAlat::kKristalCount] = {
    {199, 255}, {125, 147}, {227, 161}, {342, 154}, {343, 207},
    {313, 261}, {266, 246}, {52, 151},  {101, 200}, {164, 228}};

// Price tags and their numbers, by station (the wok and the pot cost nothing).
struct PriceSpot {
    Vec2 tag, label;
};
// The first two rows are fillers that are not read, since buildPrices() starts at kPisau (2).
const PriceSpot kPrices[CustomVar::kAlatCount] = {
    {{0, 0}, {0, 0}},         {{0, 0}, {0, 0}},         {{206, 521}, {219, 522}},
    {{408, 532}, {420, 529}}, {{333, 307}, {345, 306}}, {{354, 30}, {368, 28}},
    {{504, 111}, {516, 111}}, {{605, 110}, {615, 109}},
};

// The sound of a chosen station.
const char* const kSounds[CustomVar::kAlatCount] = {"sfx/wajan",        "sfx/panci",    "sfx/pisau",
                                                    "sfx/alat_parutan", "sfx/gilingan", "sfx/blink",
                                                    "sfx/alat_blender", "sfx/klek"};

// The pulse of a usable station: to `scale` and back to 1, `seconds` each.
struct Pulse {
    float scale, seconds;
};
// A full beat lasts twice `seconds`: the knife grows to 1.025 in 0.6 s and returns in 0.6 s.
// Values below 1 shrink instead of growing.
const Pulse kPulses[CustomVar::kAlatCount] = {{1.025f, 0.5f}, {0.975f, 0.7f}, {1.025f, 0.6f},
                                              {0.975f, 0.7f}, {0.965f, 0.7f}, {0.975f, 0.6f},
                                              {1.035f, 0.5f}, {0.95f, 0.5f}};

// Touches try the stations in this order; the first that is hit and not grey
// takes it.
const int kTouchOrder[CustomVar::kAlatCount] = {
    ScenePilihAlat::kChopper, ScenePilihAlat::kPanci,    ScenePilihAlat::kBlender,
    ScenePilihAlat::kPisau,   ScenePilihAlat::kGilingan, ScenePilihAlat::kParut,
    ScenePilihAlat::kWajan,   ScenePilihAlat::kFreezer};

// Where the scene leads by nextScene, whether the menu music starts on the
// way, and whether a sliced food sends the choice back to the knife station.
struct Destination {
    int next;
    const char* scene;
    bool startsMainTheme;
    bool isStation;
};
// A station's `next` is its index plus one, so kPisau (2) leads to row 3. The rows marked
// isStation are not opened while the food is sliced; see afterClosing().
const Destination kDestinations[] = {
    {1, "SceneMasakWajan", false, true},
    {2, "SceneMasakPanci", false, true},
    {3, "SceneMasakPisau", false, true},
    {4, "SceneMasakParut", false, true},
    {5, "SceneMasakGilingan", false, true},
    {6, "SceneMasakFreezer", false, true},
    {7, "SceneMasakBlender", false, true},
    {8, "SceneMasakChopper", false, true},
    {ScenePilihAlat::kToMenu, "SceneMenu", true, false},
    {ScenePilihAlat::kToCoinShop, "ScenePurchaseCoin", false, false},
};

// Spawn of a move and a rotation over the same time.
FiniteTimeAction* moveTurning(float seconds, Vec2 by, float degrees) {
    return Spawn::create({MoveBy::create(seconds, by), RotateBy::create(seconds, degrees)});
}

}  // namespace

// ---------------------------------------------------------------- creation

void ScenePilihAlat::build() {
    alatIndex = 0;
    // buildStations() appends to this list, so it has to start empty or restPose() would also walk
    // the sprites of an earlier build.
    rest.clear();
    background = makeSprite("gfx/BG3.jpg", {320, 426}, "background");
    addChild(background);
    buildStations();
    buildPrices();

    BuyPanel::Config c;
    c.modes = {kModeFreeCoins, kModeRewardClaim, kModeBuy};
    c.dimmer = {BuyPanel::DimmerKind::ColourLayer, {0, 0, 0, 150}};
    // A claim is saved the moment it is made (a killed game keeps it).
    c.claim.savesAtOnce = true;
    buttonBack = makeButton("gfx/ButtonBack", {52, 801 + J()}, "buttonBack",
                            [this] { ButtonHomeCallback(); });
    // The panel is handed the back button, which therefore has to exist by now.
    buildPanelOverMenu(
        c, [this] { ButtonYesCallback(); }, buttonBack);
}

// Sprites are added from back to front, so the order of these calls decides what covers what: the
// ice goes between the back and the front of the fridge.
void ScenePilihAlat::buildStations() {
    auto add = [this](const char* stem, Vec2 at, const char* name) {
        Sprite* s = makeSprite(picture(stem), at, name);
        addChild(s);
        return s;
    };
    blenderTutup = add("BlenderTutup", {477, 242}, "blenderTutup");
    blender = add("Blender", {475, 186}, "blender");
    chopperAtasan = add("ChopperAtasan", {592, 256}, "chopperAtasan");
    chopper = add("Chopper", {591, 195}, "chopper");
    kulkasBelakang = add("KulkasBelakang", {207, 87}, "kulkasBelakang");
    ice = add("Ice1", {207, 270}, "ice");
    kulkasDepan = add("KulkasDepan", {207, 146}, "kulkasDepan");
    panci = add("Panci", {111, 365}, "panci");
    panciTutup = add("PanciTutup", {113, 448}, "panciTutup");
    parutan = add("Parutan", {361, 633}, "parutan");
    pisauTelenan = add("PisauTelenan", {157, 618}, "pisauTelenan");
    pisau = add("Pisau", {174, 587}, "pisau");
    wajan = makeSprite(picture("Wajan"), {535, 735}, "wajan");
    wajan->setAnchorPoint({0.5f, 1.0f});  // hangs from its hook
    addChild(wajan);
    for (int i = 0; i < 3; ++i)
        add("Cantolan", kCantolan[i], ("cantolan" + std::to_string(i)).c_str());
    gilinganPegangan = add("GilinganPegangan", {365, 373}, "gilinganPegangan");
    gilingan = add("Gilingan", {314, 372}, "gilingan");
    for (int i = 0; i < kKristalCount; ++i) {
        const std::string stem = "Kristal" + std::to_string(GlobalVar::getRandom(1, 3));
        kristal[i] = add(stem.c_str(), kKristal[i], ("kristal" + std::to_string(i)).c_str());
        // Scale 0 hides a crystal until the freezer animation grows it. The same 0 is recorded as
        // its rest scale below, so restPose() hides it again.
        kristal[i]->setScale(0);
    }

    // The fields are the sprites to grey, the hit box, the grey test and the pulsing sprites. Each
    // assignment replaces the whole Station and leaves its price pointers null, so buildPrices()
    // has to run afterwards.
    stations[kWajan] = {{wajan}, wajan, wajan, {wajan}};
    stations[kPanci] = {{panci, panciTutup}, panci, panci, {panci, panciTutup}};
    // The cutting board takes the touch while the knife tells the grey; both turn grey together,
    // so either colour would answer the same.
    stations[kPisau] = {{pisauTelenan, pisau}, pisauTelenan, pisau, {pisauTelenan, pisau}};
    stations[kParut] = {{parutan}, parutan, parutan, {parutan}};
    stations[kGilingan] = {
        {gilingan, gilinganPegangan}, gilingan, gilingan, {gilingan, gilinganPegangan}};
    // The ice turns grey with the fridge but does not pulse with it.
    stations[kFreezer] = {{kulkasBelakang, kulkasDepan, ice},
                          kulkasBelakang,
                          kulkasBelakang,
                          {kulkasBelakang, kulkasDepan}};
    stations[kBlender] = {{blender, blenderTutup}, blender, blender, {blender, blenderTutup}};
    stations[kChopper] = {{chopper, chopperAtasan}, chopper, chopper, {chopper, chopperAtasan}};

    // Recorded once the layout is complete and before any action runs, so these are the true rest
    // positions.
    for (const Station& st : stations)
        for (Sprite* s : st.sprites) rest.push_back({s, s->getPosition(), 1});
    for (Sprite* k : kristal) rest.push_back({k, k->getPosition(), 0});
}

void ScenePilihAlat::buildPrices() {
    // Relies on the wok and the pot being the first two stations; their priceTag and priceLabel
    // stay null.
    for (int a = kPisau; a < CustomVar::kAlatCount; ++a) {
        Sprite* tag =
            makeSprite(picture("PanelHarga"), kPrices[a].tag, "panelHarga" + std::to_string(a));
        addChild(tag);
        stations[a].priceTag = tag;
    }
    // The coin counter comes between the price tags and their numbers.
    CoinCounter::Config coins;
    coins.panelAt = {551, 809 + J()};
    coins.labelAt = {550, 811 + J()};
    coins.z = 0;
    counter.build(this, coins);
    for (int a = kPisau; a < CustomVar::kAlatCount; ++a) {
        // 60 rather than 51 wide: with our font "200" would wrap in 51.
        Label* l =
            Label::createWithTTF(std::to_string(CustomVar::hargaAlat[a]), "fonts/Dimbo.ttf", 30,
                                 {60, 49}, TextHAlignment::Center, TextVAlignment::Center);
        l->setPosition(kPrices[a].label);
        l->setTextColor({255, 255, 255, 255});
        l->setName("labelHarga" + std::to_string(a));
        addChild(l);
        stations[a].priceLabel = l;
        // An owned station still gets its tag and number, only hidden, so from the knife on the
        // price pointers are set either way.
        const bool owned = isOwned(a);
        stations[a].priceTag->setVisible(!owned);
        l->setVisible(!owned);
    }
}

// Nothing here waits for the 0.2 s grow-in: afterOpening() is called directly, so touches are
// accepted while the button is still growing.
void ScenePilihAlat::playOpening() {
    isFrozen = true;
    counter.growIn(0, 0.2f, false);
    buttonBack->setScale(0);
    buttonBack->runAction(EaseBackOut::create(ScaleTo::create(0.2f, 1.0f)));
    panel.park();
    // The coins are read from the store and shown before afterOpening(), which compares the prices
    // with the balance.
    CustomVar::Koin = CustomVar::getKoin();
    counter.showValue(CustomVar::Koin);
    CustomVar::_firstPilihAlat = false;
    afterOpening();
}

void ScenePilihAlat::afterOpening() {
    isFrozen = false;
    // Greying comes first because scalingAlat() skips grey stations.
    cekEnabled();
    scalingAlat();
}

void ScenePilihAlat::unfreeze() {
    isFrozen = false;
    // The greys need no refresh here, since resetScaleAlat() leaves the colours alone.
    scalingAlat();
}

// ---------------------------------------------------------------- stations

bool ScenePilihAlat::isOwned(int alat) const {
    // The wok and the pot count as owned without asking the saved purchases, so a tap on them does
    // not lead to the buy panel.
    return alat == kWajan || alat == kPanci || CustomVar::getStatusBeliAlat(alat);
}

bool ScenePilihAlat::isGreyed(int alat) const {
    // The sprite's colour is the only record of this state. It works because greyTest is also
    // among the sprites that grey() tints; any other tint on it would make the station usable.
    return stations[alat].greyTest->getColor() == kGrey;
}

void ScenePilihAlat::grey(int alat) {
    for (Sprite* s : stations[alat].sprites) s->setColor(kGrey);
}

// Only adds grey and never takes it away, so the rules below pile up and their order does not
// matter.
void ScenePilihAlat::cekEnabled() {
    // A station that cannot cook the chosen food; tool indices start at 1.
    const int bahan = CustomVar::selectedBahan;
    // An index outside the range means no food to judge by, and this rule then greys nothing. The
    // knife, index 2, is asked about as tool 3.
    if (bahan >= 0 && bahan < CustomVar::kBahanCount)
        for (int a = 0; a < CustomVar::kAlatCount; ++a)
            if (!StationFood::takes(a + 1, bahan)) grey(a);
    if (CustomVar::isChop || CustomVar::isChopFried) grey(kChopper);
    if (CustomVar::isFreeze) grey(kPisau);
    // Leaves the wok, the pot and the blender, unless the food rule above has already greyed them.
    if (CustomVar::isSliced)
        for (int a : {kChopper, kGilingan, kParut, kPisau, kFreezer}) grey(a);
}

void ScenePilihAlat::scalingAlat() {
    for (int a = 0; a < CustomVar::kAlatCount; ++a) {
        Station& st = stations[a];
        // Stops by tag rather than stopping everything, so a station animation running on the same
        // sprite is not cut off when unfreeze() calls this.
        for (Sprite* s : st.pulsing) s->stopActionByTag(kPulseTag);
        // At a price of 200, a balance of 200 gives no pulse and 201 does. The buy panel still
        // asks its question at exactly 200, because onTouchBegan() reports too few coins only
        // below the price.
        if (a != kWajan && a != kPanci) {
            // Strictly less: a station that takes every last coin does not call.
            const bool affordable = CustomVar::hargaAlat[a] < balance() || isOwned(a);
            if (!affordable || isGreyed(a)) continue;
        }
        const Pulse& p = kPulses[a];
        for (Sprite* s : st.pulsing) {
            // The chopper's beat has its halves swapped. Starting from scale 1, its first 0.5 s
            // shows no change, and only then does it shrink to 0.95.
            ActionInterval* beat = a == kChopper
                                       ? Sequence::create({ScaleTo::create(p.seconds, 1.0f),
                                                           ScaleTo::create(p.seconds, p.scale)})
                                       : Sequence::create({ScaleTo::create(p.seconds, p.scale),
                                                           ScaleTo::create(p.seconds, 1.0f)});
            // Without the tag the next call could not find this endless action, and a second pulse
            // would run beside it.
            s->runAction(RepeatForever::create(beat))->setTag(kPulseTag);
        }
    }
}

void ScenePilihAlat::resetScaleAlat() {
    // Stops everything, not just pulses. A pot lid halted 0.6 s into its animation hangs 30 points
    // too high, and the next relative move would start from there, so restPose() has to follow.
    // Price tags are not in the list, so their fade-out after a purchase goes on.
    for (const Rest& r : rest) r.sprite->stopAllActions();
    restPose();
}

// Undoes what the animations change: opacity for the melting ice, the flip for the grinder's
// handle. Colour is left out on purpose, as it holds the grey state.
void ScenePilihAlat::restPose() {
    for (const Rest& r : rest) {
        Sprite* s = r.sprite;
        s->setPosition(r.position);
        s->setScale(r.scale);
        s->setRotation(0);
        s->setOpacity(255);
        s->setFlippedY(false);
    }
}

void ScenePilihAlat::animAlat() {
    runAnimation(false);
}

void ScenePilihAlat::runAnimation(bool thenClose) {
    // The closing follows the sprite whose animation ends last.
    FiniteTimeAction* closing = thenClose ? CallFunc::create([this] { playClosing(); }) : nullptr;
    // Appends the closing step, if there is one, to the sequence of one sprite only, so each case
    // calls this once and the scene closes once.
    auto run = [closing](Node* n, std::vector<FiniteTimeAction*> steps) {
        if (closing) steps.push_back(closing);
        n->runAction(Sequence::create(steps));
    };
    switch (alatIndex) {
        case kWajan:
            // The turns add up to zero (10 - 20 + 10), so the wok ends where it began after 1.5 s.
            // The other relative animations balance in the same way.
            run(wajan, {RotateBy::create(0.5f, 10), RotateBy::create(0.5f, -20),
                        RotateBy::create(0.5f, 10)});
            break;
        case kPanci:
            // Three rises of 15 are undone by the single drop of 45, and the turns -10, 20 and -10
            // cancel out.
            run(panciTutup, {moveTurning(0.3f, {0, 15}, -10), moveTurning(0.3f, {0, 15}, 20),
                             moveTurning(0.3f, {0, 15}, -10), MoveBy::create(0.3f, {0, -45})});
            break;
        case kPisau:
            run(pisau, {RotateBy::create(0.5f, -45), RotateBy::create(0.5f, 45)});
            break;
        case kParut:
            // The closing delay holds the grater still for 0.5 s before the scene may leave.
            run(parutan, {MoveBy::create(0.25f, {0, 20}), MoveBy::create(0.1f, {0, -20}),
                          JumpBy::create(0.1f, {0, 0}, 15, 1), DelayTime::create(0.5f)});
            break;
        case kGilingan: {
            // Place takes absolute points, so the spot is read now, while the handle is at rest,
            // and used for the way back.
            const Vec2 at = gilinganPegangan->getPosition();
            run(gilinganPegangan,
                {Place::create({at.x, at.y - 20}), FlipY::create(true), DelayTime::create(0.5f),
                 Place::create(at), FlipY::create(false)});
            break;
        }
        case kFreezer: {
            // Crystal i waits 0.1 × i s, grows for 0.2 s and shrinks for 0.1 × i s. The first
            // vanishes at once after growing; the last, i = 9, ends at 0.9 + 0.2 + 0.9 = 2.0 s.
            for (int i = 0; i < kKristalCount; ++i) {
                const float wait = 0.1f * static_cast<float>(i);
                kristal[i]->runAction(
                    Sequence::create({DelayTime::create(wait), ScaleTo::create(0.2f, 1.5f),
                                      ScaleTo::create(wait, 0.0f)}));
            }
            const Vec2 at = ice->getPosition();
            // Sinks and fades for 1 s, waits 0.5 s, then fades in at its old place for 0.5 s. That
            // is 2.0 s, as long as the last crystal, so the closing can hang on the ice.
            run(ice, {Spawn::create({MoveBy::create(1.0f, {0, -200}), FadeOut::create(1.0f)}),
                      DelayTime::create(0.5f), Place::create(at), FadeIn::create(0.5f)});
            break;
        }
        case kBlender:
            run(blenderTutup, {MoveBy::create(0.5f, {0, 100}), MoveBy::create(0.2f, {0, -100}),
                               JumpBy::create(0.2f, {0, 0}, 20, 1)});
            break;
        case kChopper:
            run(chopperAtasan, {MoveBy::create(0.5f, {0, -35}), MoveBy::create(0.5f, {0, 35}),
                                MoveBy::create(0.5f, {0, -35}), MoveBy::create(0.5f, {0, 35})});
            break;
        default:
            break;
    }
}

// Emits for one second, and each particle lives up to two. The system then removes itself, so no
// pointer to it is kept.
void ScenePilihAlat::showParticle(Vec2 point) {
    ParticleSystem* p = ParticleFlower::createWithTotalParticles(10);
    p->setTexture(picture("Kristal1"));
    p->setLife(1);
    p->setLifeVar(1);
    p->setStartSpinVar(360);
    p->setSpeed(120);
    p->setGravity({0, -100});
    p->setBlendAdditive(false);
    p->setDuration(1);
    p->setAutoRemoveOnFinish(true);
    p->setPosition(point);
    p->setName("particle");
    addChild(p);
}

// ---------------------------------------------------------------- touches

bool ScenePilihAlat::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    const Vec2 p = touchPoint(touch);
    for (int a : kTouchOrder) {
        // A grey station does not swallow the tap: the search goes on, and a usable station
        // overlapping it can still take it.
        if (!stations[a].hitBox->getBoundingBox().containsPoint(p) || isGreyed(a)) continue;
        alatIndex = a;
        if (isOwned(a)) {
            // Ends the pulses and puts the sprites at rest before runAnimation(), which moves them
            // relative to where they are. Freezing then keeps a second tap from starting another
            // animation and another closing.
            resetScaleAlat();
            isFrozen = true;
            nextScene = a + 1;
            // The knife underneath goes on with it: its pictures come in meanwhile.
            if (CustomVar::isSliced) knife_follow_up::preparePictures(nextScene);
            showParticle(p);
            KivoAudio::playEffect(kSounds[a]);
            runAnimation(true);
        } else {
            panel.setMode(BuyPanel::Mode::Buy);
            panel.setBuyContent(
                balance() < CustomVar::hargaAlat[a] ? BuyPanel::BuyContent::NotEnough
                                                    : BuyPanel::BuyContent::Question,
                "", "gfx/SceneKonfirmasiPembelian/HargaAlat" + std::to_string(a + 1) + ".png");
            showPanelKonfirmasi();
        }
        break;
    }
    // Checked even when a station took the tap, since the break above only leaves the loop. The
    // dimmer test keeps the offer from opening over a panel that already shows.
    if (counter.contains(p) && !panel.isDimmerShown()) offerFreeCoins();
    return true;
}

// ---------------------------------------------------------------- buttons

void ScenePilihAlat::ButtonYesCallback() {
    KivoAudio::playEffect("sfx/touch");
    // alatIndex still names the station whose tap opened the panel.
    const int price = CustomVar::hargaAlat[alatIndex];
    counter.countDown(price, kSpendSeconds);
    {
        // The station and what it cost are one purchase.
        Settings::Batch batch;
        CustomVar::setStatusBeliAlat(alatIndex);
        CustomVar::setKoin(balance());
    }
    Station& st = stations[alatIndex];
    // The nodes stay in the scene at opacity 0. The null checks matter for stations without a
    // price tag.
    if (st.priceTag) st.priceTag->runAction(FadeOut::create(0.5f));
    if (st.priceLabel) st.priceLabel->runAction(FadeOut::create(0.5f));
    panel.hide();
    KivoAudio::playEffect("sfx/koin_banyak2");
    // Plays without closing: the player stays here and taps the station again to enter it.
    animAlat();
}

void ScenePilihAlat::beforePanelShows() {
    resetScaleAlat();
}

// ---------------------------------------------------------------- leaving

void ScenePilihAlat::ButtonHomeCallback() {
    // Leaves at any time, also while a chosen station plays its animation.
    KivoAudio::playEffect("sfx/touch");
    // On its way out: a tap in the same frame opens nothing.
    isFrozen = true;
    saveKoin();
    popBack();
}

void ScenePilihAlat::playClosing() {
    isFrozen = true;
    // The range check keeps kToMenu (9) and kToCoinShop (10) from being stored as a chosen tool.
    // The choice is set before afterClosing(), because the knife station may be returned to there
    // and needs it.
    if (nextScene >= 1 && nextScene <= CustomVar::kAlatCount) CustomVar::pilihanAlat = nextScene;
    saveKoin();
    afterClosing();
}

void ScenePilihAlat::afterClosing() {
    stopForLeaving();
    // A nextScene without a row falls through the loop, and no scene change happens.
    for (const Destination& to : kDestinations) {
        if (to.next != nextScene) continue;
        // With sliced food and the pot chosen (2), the scene is popped and SceneMasakPanci is not
        // opened from here; without sliced food the same choice replaces the stack with it.
        if (to.isStation && CustomVar::isSliced) {
            // The knife station underneath goes on with the chosen tool.
            popBack();
            return;
        }
        if (to.startsMainTheme) {
            KivoAudio::stopBackgroundMusic();
            KivoAudio::playMainTheme();
        }
        replaceStackWithFade(to.scene);
        return;
    }
}
