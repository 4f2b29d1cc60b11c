#include "scenes/select/ScenePilihKarakter.h"

#include <iterator>
#include <string>

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(ScenePilihKarakter);

namespace {

constexpr const char* kDir = "gfx/ScenePilihKarakter/";

float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// Where each pet's panel is centred: three, three, two.
const Vec2 kPetCentres[CustomVar::kPetCount] = {{125, 525},   {320, 525},   {515, 525},
                                                {125, 337.5}, {320, 337.5}, {515, 337.5},
                                                {210, 150},   {430, 150}};
// The selection mark sits this far from the chosen panel's top centre.
const Vec2 kMarkOffset{70, -10};

// Where nextScene leads, and whether the cooking music starts on the way.
struct Destination {
    const char* scene;
    bool startsGameTheme;
};
const Destination kDestinations[] = {
    {"SceneMasakWajan", true},  // kToWajan
    {"SceneMenu", false},       // kToMenu
};

std::string petPicture(int pet, const char* suffix) {
    return std::string(kDir) + CustomVar::namaPet[pet] + suffix + ".png";
}

}  // namespace

// ---------------------------------------------------------------- creation

void ScenePilihKarakter::build() {
    petIndex = 0;
    petTouched = false;

    background = makeSprite("gfx/BG2.jpg", {320, 426}, "background");
    mainPanel = makeSprite(std::string(kDir) + "Panel.png", {320, 350}, "mainPanel");
    title = makeSprite(std::string(kDir) + "Title.png", {320, 700}, "title");
    addChild(background);
    addChild(mainPanel);
    addChild(title);

    for (int i = 0; i < CustomVar::kPetCount; ++i) {
        Sprite* p =
            makeSprite(petPicture(i, "Panel"), kPetCentres[i], "petPanel" + std::to_string(i));
        // Hung from its top edge, drawn where it was: it swings around the top.
        p->setAnchorPoint({0.5f, 1.0f});
        p->setPositionY(p->getPositionY() + p->getContentSize().height * 0.5f);
        const bool owned = CustomVar::getStatusBeliPet(i);
        Sprite* text =
            makeSprite(petPicture(i, owned ? "NameText" : "Harga"),
                       {p->getContentSize().width * 0.625f, 30}, "petText" + std::to_string(i));
        p->addChild(text);
        addChild(p);
        petPanels[i] = p;
        petTexts[i] = text;
    }
    selectedMark = makeSprite(std::string(kDir) + "SelectedText.png",
                              petPanels[0]->getPosition() + kMarkOffset, "selectedMark");
    selectedMark->setVisible(false);
    addChild(selectedMark);

    CoinCounter::Config coins;
    coins.panelAt = {550, 809 + J()};
    coins.labelAt = {550, 811 + J()};
    coins.z = 4;
    BuyPanel::Config c;
    c.modes = {kModeFreeCoins, kModeRewardClaim, kModeBuy};
    c.modeInPanelTag = true;
    c.dimmer.kind = BuyPanel::DimmerKind::PictureByOpacity;
    c.z = {.dimmer = 2, .panel = 2, .picture = 3, .message = 2, .menu = 3};
    c.firstPicture = "gfx/SceneKonfirmasiPembelian/TextVideo.png";
    c.messageWaitsAt = Vec2{320, 365};
    c.messageWaitScale = 0;
    c.panelWaitsAtScaleZero = true;
    c.rewardPictureOnShow = true;
    c.freezesBeforeVideo = true;
    c.closeReturnsToFreeCoins = true;
    c.claim.savesAtOnce = true;
    c.claim.dimmer = BuyPanel::ClaimDimmer::FadeOut;
    c.claim.bonusSoundAfterHide = false;

    // Drawing order: the panel's pictures, then the coin counter above them.
    panel.buildPictures(this, &counter, c, panelHandlers([this] { ButtonYesCallback(); }));
    counter.build(this, coins);

    makeMenu();
    buttonHome = makeButton("gfx/ButtonHome", {52, 801 + J()}, "buttonHome",
                            [this] { ButtonHomeCallback(); });
    menu->addChild(buttonHome);
    panel.buildButtons();
}

void ScenePilihKarakter::playOpening() {
    isFrozen = true;
    counter.growIn(0.2f, 0.5f);
    counter.showValue(CustomVar::getKoin());
    panel.park();
    afterOpening();
}

// ---------------------------------------------------------------- touches

bool ScenePilihKarakter::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    const Vec2 p = touchPoint(touch);
    for (int i = 0; i < CustomVar::kPetCount; ++i) {
        if (petPanels[i]->getBoundingBox().containsPoint(p)) {
            petIndex = i;
            petTouched = true;
            break;
        }
    }
    if (counter.contains(p)) offerFreeCoins();
    return true;
}

void ScenePilihKarakter::onTouchEnded(Touch*) {
    if (!petTouched) return;
    petTouched = false;
    // A panel opened while the finger was down (a watched video's claim):
    // the pet waits for the next tap.
    if (isFrozen) return;
    KivoAudio::playEffect("sfx/touch");
    if (CustomVar::getStatusBeliPet(petIndex)) {
        CustomVar::setSelectedPet(petIndex);
        KivoAudio::playEffect(("sfx/hewan" + std::to_string(petIndex + 1) + "_idle").c_str());
        takePet();
    } else if (CustomVar::getKoin() >= CustomVar::hargaPet[petIndex]) {
        panel.setMode(BuyPanel::Mode::Buy);
        panel.setBuyContent(
            BuyPanel::BuyContent::Question, "",
            "gfx/SceneKonfirmasiPembelian/HargaPet" + std::to_string(petIndex) + ".png");
        showPanelKonfirmasi();
    } else {
        panel.flashNotEnough();
    }
}

void ScenePilihKarakter::takePet() {
    selectedMark->setPosition(petPanels[petIndex]->getPosition() + kMarkOffset);
    selectedMark->setVisible(true);
    CustomVar::jenisPet = CustomVar::jenisOf(petIndex);
    isFrozen = true;
    nextScene = kToWajan;
    runAction(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([this] { setPetCenter(); }),
                          DelayTime::create(1.5f), CallFunc::create([this] { playClosing(); })}));
}

void ScenePilihKarakter::setPetCenter() {
    isFrozen = true;
    petPanels[CustomVar::getSelectedPet()]->runAction(Sequence::create(
        {RotateBy::create(0.5f, 10), RotateBy::create(0.5f, -20), RotateBy::create(0.5f, 10)}));
}

// ---------------------------------------------------------------- buttons

void ScenePilihKarakter::ButtonHomeCallback() {
    // Leaves at any time, also while a chosen pet swings.
    KivoAudio::playEffect("sfx/touch");
    nextScene = kToMenu;
    playClosing();
}

void ScenePilihKarakter::ButtonYesCallback() {
    const int price = CustomVar::hargaPet[petIndex];
    const int before = CustomVar::getKoin();
    // The pet, its ownership and the new balance are one purchase.
    Settings::Batch batch(std::string("buying the pet ") + CustomVar::namaPet[petIndex]);
    CustomVar::setSelectedPet(petIndex);
    CustomVar::setStatusBeliPet(petIndex);
    CustomVar::setKoin(before - price);
    if (!batch.commit()) {
        // Not bought: the pet keeps its price and the child stays to choose.
        panel.hide();
        return;
    }
    // From here the scene stays frozen until it closes.
    panel.hide(false);
    KivoAudio::playEffect("sfx/koin_banyak2");
    CustomVar::Koin = before;
    counter.countDown(price, kSpendSeconds);
    petTexts[petIndex]->setTexture(petPicture(petIndex, "NameText"));
    takePet();
}

// ---------------------------------------------------------------- closing

void ScenePilihKarakter::playClosing() {
    isFrozen = true;
    // A claim still due (a video that ended while a chosen pet swung) is paid
    // before the scene goes.
    panel.payDueClaim();
    CustomVar::clearCookFlags();
    afterClosing();
}

void ScenePilihKarakter::afterClosing() {
    stopForLeaving();
    if (nextScene < 0 || nextScene >= static_cast<int>(std::size(kDestinations))) return;
    const Destination& to = kDestinations[nextScene];
    if (to.startsGameTheme) {
        KivoAudio::stopBackgroundMusic();
        KivoAudio::playGameThemeRandom(1, 2);
    }
    replaceWithFade(to.scene);
}
