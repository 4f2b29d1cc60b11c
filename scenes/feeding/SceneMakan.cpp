/*
 * Shows the chosen pet with the cooked food, lets the player drag the food to it, and pays coins
 * by how well the pet likes it. build creates the nodes, and playOpening dresses the food from the
 * cooking flags in CustomVar. A drop on the pet runs feed, then charaMakan, then cekSuka, which
 * pays the reward and plans resetChara; milk skips the drag and goes straight to cekSuka. Both
 * ways out set nextScene before playClosing, which freezes input and leads to afterClosing. The
 * later steps hang on delayed actions, so their delays must stay in step with each other.
 */
#include "scenes/feeding/SceneMakan.h"

#include <iterator>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/platform/AssetCatalogue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneMakan);

namespace {

// Shifts the coin panel and the back button vertically; the scenery keeps its fixed places.
float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// Where nextScene leads: the coin shop, then the station of each tool index.
const char* const kDestinations[] = {
    "ScenePurchaseCoin",  // kToCoinShop
    "SceneMasakWajan",    "SceneMasakPanci",   "SceneMasakPisau",   "SceneMasakParut",
    "SceneMasakGilingan", "SceneMasakFreezer", "SceneMasakBlender", "SceneMasakChopper",
};
// The station whose food this scene shows when the ticket names none.
constexpr int kFallbackStation = 1;

// The folder of the served food's pictures, by the tool index that cooked it.
const char* const kFoodFolders[] = {
    "BahanTuang",  // no station (never in play)
    "SceneTuangWajan", "SceneTuangPanci",   "BahanTuang", "BahanTuang",
    "BahanTuang",      "SceneTuangFreezer", "BahanTuang", "BahanTuang",
};
// A food that every folder has and that no pet minds: shown when the ticket
// holds no ingredient (back from the coin shop).
constexpr const char* kNeutralStem = "Biskuit";
// A complete path, used when even picture 1 of the chosen folder is absent, so neither folder nor
// number is added to it.
constexpr const char* kLastResortFood = "gfx/BahanTuang/Biskuit1.png";

constexpr const char* kMilkPicture = "gfx/Susu.png";
// The hint hand starts from this same point, so it begins its gesture on the food.
constexpr Vec2 kFoodAt{320, SceneMakan::kRestY};
constexpr Vec2 kMilkAt{320, 100};
constexpr float kMilkScale = 0.9f;
constexpr float kFrozenTilt = -30;

// The mouth lies this far above (or below) the skeleton's origin, by pet index.
float mouthOffset(int pet) {
    switch (pet) {
        case 4:
            return -20;
        case 5:
            return 20;
        case 7:
            return -50;
        default:
            return 0;
    }
}

// The fall back to the rest line takes one second per screen of 1136 units.
constexpr float kFallUnitsPerSecond = 1136;

// Guards the indexing of gfxBahan. The value -1 means no ingredient and fails here too.
bool isIngredient(int bahan) {
    return bahan >= 0 && bahan < CustomVar::kBahanCount;
}

}  // namespace

// ---------------------------------------------------------------- the catalogue

SceneMakan::Taste SceneMakan::tasteOf(int jenisPet, int bahan) {
    // The kind is the first index into both lists, so any other value has to leave before the
    // loop. An ingredient found in neither list is Neutral as well.
    if (jenisPet != 0 && jenisPet != 1) return Taste::Neutral;
    for (int j = 0; j < 3; ++j) {
        if (bahan == CustomVar::daftarKesukaan[jenisPet][j]) return Taste::Like;
        if (bahan == CustomVar::daftarTidakSuka[jenisPet][j]) return Taste::Dislike;
    }
    return Taste::Neutral;
}

int SceneMakan::rewardFor(Taste taste) {
    switch (taste) {
        case Taste::Like:
            return 10;
        case Taste::Neutral:
            return 5;
        case Taste::Dislike:
            return 0;
    }
    return 0;
}

// Picks folder, stem and number separately, joins them into a path, and then falls back if that
// picture does not exist. Not used for milk, which keeps the picture given in build.
SceneMakan::FoodLook SceneMakan::foodLook() {
    const int alat = CustomVar::selectedAlat;
    // Index 0 doubles as the folder for unknown stations: with nine entries, a selectedAlat of 9
    // or -1 reads entry 0 instead of running off the table.
    const bool knownStation = alat >= 1 && alat < static_cast<int>(std::size(kFoodFolders));
    const char* folder = kFoodFolders[knownStation ? alat : 0];
    const char* stem = kNeutralStem;
    if (isIngredient(CustomVar::selectedBahan)) {
        stem = CustomVar::gfxBahan[CustomVar::selectedBahan];
    } else if (CustomVar::selectedBahan != -1) {
        log("Feeding: ingredient %d is not in the catalogue; showing a biscuit",
            CustomVar::selectedBahan);
    }

    FoodLook look;
    // Later tests override earlier ones, so their order matters. Unfrozen food gets 1, or 2 when
    // fried. Frozen and chopped food gets 3, or 4 when also fried, and isChopFried makes it 5
    // whatever the others say.
    int n = CustomVar::isFried ? 2 : 1;
    if (CustomVar::isFreeze) {
        look.tilted = true;
        if (CustomVar::isChop) n = CustomVar::isFried ? 4 : 3;
        if (CustomVar::isChopFried) n = 5;
    }
    // Tools 1 and 2 discard the number worked out above and look only at isChop: frozen, chopped
    // and fried food from tool 1 goes from 4 to 2. The tilt stays.
    if (alat == 1 || alat == 2) n = CustomVar::isChop ? 2 : 1;

    auto path = [&](int number) {
        return std::string("gfx/") + folder + "/" + stem + std::to_string(number) + ".png";
    };
    look.picture = path(n);
    if (AssetCatalogue::has(look.picture)) return look;
    // A cooking path the pictures do not cover: the plain food of the same
    // folder, else a biscuit.
    std::string fallback = path(1);
    if (!AssetCatalogue::has(fallback)) fallback = kLastResortFood;
    log("Feeding: no picture %s; showing %s", look.picture.c_str(), fallback.c_str());
    look.picture = fallback;
    return look;
}

// Returns null outside the table; afterClosing then changes no scene.
const char* SceneMakan::destinationOf(int next) {
    if (next < 0 || next >= static_cast<int>(std::size(kDestinations))) return nullptr;
    return kDestinations[next];
}

// Reads the global at each call, so the answer holds only until playClosing clears selectedBahan.
bool SceneMakan::isMilk() const {
    return CustomVar::selectedBahan == kMilk;
}

// Animations and skeleton files are numbered by animNumber, while sounds and the name picture use
// petIndex + 1. With animNumber 3, "Idle" gives "Pet3Idle"; with petIndex 0, petSound gives
// "sfx/hewan1_idle" for "idle".
std::string SceneMakan::petAnimation(const char* word) const {
    return "Pet" + std::to_string(animNumber) + word;
}

std::string SceneMakan::petSound(const char* kind) const {
    return "sfx/hewan" + std::to_string(petIndex + 1) + "_" + kind;
}

// feed takes this point once, at the drop, so the food does not follow a pet that moves
// afterwards. A pet of index 7 standing at y 500 gives y 450.
Vec2 SceneMakan::mouthPoint() const {
    return petSkeleton->getPosition() + Vec2{0, mouthOffset(petIndex)};
}

// ---------------------------------------------------------------- creation

void SceneMakan::build() {
    // Refreshed first, because the pet index selects the skeleton number, the name picture, the
    // sounds and the mouth offset.
    CustomVar::selectedPet = CustomVar::getSelectedPet();
    petIndex = CustomVar::selectedPet;
    animNumber = CustomVar::urutanPet[petIndex];
    kind = CustomVar::jenisPet;
    if (kind != 0 && kind != 1) {
        log("Feeding: pet kind %d is neither cat nor dog; taking the kind of pet %d", kind,
            petIndex);
        kind = CustomVar::jenisOf(petIndex);
    }
    // Lets resetChara tell that no reaction sound has been started yet.
    reactionSoundId = KivoAudio::kNoSound;
    const std::string K = kind == 1 ? "Anjing" : "Kucing";
    const std::string dir = "gfx/SceneMakan/";

    background = makeSprite("gfx/BG" + K + ".jpg", {320, 426}, "background");
    fence = makeSprite(dir + "Pagar.png", {320, 561}, "fence");
    grass = makeSprite(dir + "Rumput" + K + ".png", {320, 135}, "grass");
    house = makeSprite(dir + "Rumah" + K + ".png", {320, 495}, "house");
    petName =
        makeSprite(dir + "Name" + std::to_string(petIndex + 1) + ".png", {312, 700}, "petName");
    shadow = makeSprite(dir + "BayanganHewan.png", {320, 118}, "shadow");
    // Nodes of equal z are drawn in the order they are added, so this list runs from back to
    // front.
    for (Node* n :
         {static_cast<Node*>(background), static_cast<Node*>(fence), static_cast<Node*>(grass),
          static_cast<Node*>(house), static_cast<Node*>(petName), static_cast<Node*>(shadow)})
        addChild(n);

    const std::string pet = "spine/Pet" + std::to_string(animNumber);
    petSkeleton = SkeletonAnimation::createWithJsonFile(pet + ".json", pet + ".atlas", 1);
    petSkeleton->setName("petSkeleton");
    petSkeleton->setAnchorPoint({0.5f, 0});
    // Half the skeleton's height is added to 360, so a skeleton 200 high is placed at y 460.
    petSkeleton->setPosition(320, 360 + petSkeleton->getContentSize().height * 0.5f);
    petSkeleton->setAnimation(0, petAnimation(isMilk() ? "Makan" : "Idle"), true);
    addChild(petSkeleton);

    bowlBack = makeSprite(dir + "TempatMakan" + K + "Belakang.png", {320, 83}, "bowlBack");
    foodSprite = makeSprite(kMilkPicture, kFoodAt, "foodSprite");
    bowlFront = makeSprite(dir + "TempatMakan" + K + "Depan.png", {320, 83}, "bowlFront");
    // The food goes between the two halves of the bowl so that it appears to lie inside; another
    // order would put it behind or in front of both.
    addChild(bowlBack);
    addChild(foodSprite);
    addChild(bowlFront);

    // The coin panel and its number in the scenery's plane; the flying coins
    // above everything.
    CoinCounter::Config coins;
    coins.panelAt = {550, 811 + J()};
    coins.labelAt = {550, 811 + J()};
    coins.z = 0;
    coins.coinsZ = 5;
    counter.build(this, coins);
    for (int k = 0; k < CoinCounter::kFlyingCoins; ++k) counter.coin(k)->setScale(0.6f);

    foreground = makeSprite(dir + "Foreground.png", {320, -74}, "foreground");
    addChild(foreground);
    hintSprite = makeSprite("gfx/SceneMasakGilingan/PetunjukPerintah.png", kFoodAt, "hintSprite");
    addChild(hintSprite, 5);

    // Has to come before the button is added, since menu is used just below.
    makeMenu();
    buttonBack = makeButton("gfx/SceneMakan/ButtonBack", {52, 801 + J()}, "buttonBack",
                            [this] { ButtonBackCallback(); });
    menu->addChild(buttonBack);
}

// ---------------------------------------------------------------- opening

void SceneMakan::playOpening() {
    // Holds off touches and the back key until afterOpening, at the end of this same call. Input
    // is therefore open while the button is still growing.
    isFrozen = true;
    KivoAudio::stopBackgroundMusic();
    KivoAudio::playGameThemeIndex(3);

    buttonBack->setScale(0);
    buttonBack->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1)));
    counter.growIn(0, 0.5f, false);

    if (isMilk()) {
        hintSprite->setVisible(false);
        foodSprite->setPosition(kMilkAt);
        foodSprite->setScale(kMilkScale);
    } else {
        // The hand rises 200 in one second, then returns the same 200 while hidden. The two moves
        // must cancel out, or each round would start further from the food.
        hintSprite->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(1, {0, 200}), Hide::create(),
                              MoveBy::create(0.1f, {0, -200}), Show::create()})));
        const FoodLook look = foodLook();
        foodSprite->setTexture(look.picture);
        if (look.tilted) foodSprite->setRotation(kFrozenTilt);
    }

    CustomVar::Koin = CustomVar::getKoin();
    counter.showValue(CustomVar::Koin);
    afterOpening();
}

void SceneMakan::afterOpening() {
    isFrozen = false;
    if (!isMilk()) return;
    // Milk needs no hand: the pet drinks it at once.
    KivoAudio::playEffect("sfx/makan");
    // These three seconds are the drinking time. The pet already plays its eating animation from
    // build, so charaMakan is not needed.
    runAction(Sequence::create({DelayTime::create(3), CallFunc::create([this] { cekSuka(); })}));
}

// ---------------------------------------------------------------- touches

bool SceneMakan::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    const Vec2 p = touchPoint(touch);

    if (counter.contains(p) && CustomVar::getKoin() == 0) {
        CustomVar::CALLER_SCENE = 2;
        nextScene = kToCoinShop;
        playClosing();
    }

    // The tag works as a lock: one tap sets it, and further taps are ignored for 1.3 seconds, well
    // past the half-second jump.
    if (petSkeleton->getTag() == kPetAnswersTaps && drag.hits(petSkeleton, p)) {
        petSkeleton->setTag(kPetJumping);
        petSkeleton->runAction(JumpBy::create(0.5f, {0, 0}, 25, 1));
        KivoAudio::playEffect(petSound("idle").c_str());
        runAction(
            Sequence::create({DelayTime::create(1.3f), CallFunc::create([this] { resetTag(); })}));
    }

    // Milk can never be dragged, so the move and end handlers find no drag and do nothing.
    if (isMilk()) return true;

    // Food that is falling back or flying to the mouth cannot be grabbed. The fed tag keeps it out
    // of reach after that flight has ended too, so one visit feeds once.
    const bool still = foodSprite->getNumberOfRunningActions() == 0;
    if (drag.begin(foodSprite, p, still && foodSprite->getTag() != kFedTag)) {
        // The hand has shown the way; it does not come back in this visit.
        hintSprite->stopAllActions();
        hintSprite->setVisible(false);
    }
    return true;
}

void SceneMakan::onTouchMoved(Touch* touch) {
    if (!drag.isDragging()) return;
    const Vec2 p = touchPoint(touch);
    // The food is never pulled below its bowl.
    if (p.y >= kRestY) drag.follow(p);
}

void SceneMakan::onTouchEnded(Touch* touch) {
    if (!drag.end()) return;
    if (drag.overlaps(foodSprite, petSkeleton))
        feed();
    else
        fallBack(touchPoint(touch));
}

void SceneMakan::feed() {
    // Set before the actions start and not cleared afterwards; onTouchBegan relies on it to refuse
    // a second feeding.
    foodSprite->setTag(kFedTag);
    foodSprite->runAction(Spawn::create({MoveTo::create(1, mouthPoint()), ScaleTo::create(1, 0)}));
    // Chewing starts while the food is still on its way, and the verdict comes 4.65 seconds after
    // the drop.
    runAction(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([this] { charaMakan(); }),
                          DelayTime::create(4.4f), CallFunc::create([this] { cekSuka(); })}));
}

void SceneMakan::fallBack(Vec2 releasedAt) {
    // The fall's length in seconds also selects the sound: released 284 units above the rest line,
    // it takes 0.25 seconds and sounds short; at 852 units it takes 0.75 and sounds long.
    const float d = (releasedAt.y - kRestY) / kFallUnitsPerSecond;
    KivoAudio::playEffect(d <= 0.5f ? "sfx/jatuh_pendek" : "sfx/jatuh_panjang");
    const Vec2 rest{foodSprite->getPositionX(), kRestY};
    // At or below the line there is no distance to fall, and a negative duration must not reach
    // MoveTo, so the food is simply placed.
    if (d <= 0) {
        foodSprite->setPosition(rest);
        return;
    }
    foodSprite->runAction(
        Sequence::create({MoveTo::create(d, rest), JumpBy::create(0.1f, {0, 0}, 10, 1)}));
}

void SceneMakan::onKeyPressed(int key) {
    if (key == kKeyBack) ButtonBackCallback();
}

// ---------------------------------------------------------------- eating and the reaction

void SceneMakan::resetPose() {
    // Clearing the tracks stops the animation but leaves the bones as they were. Without the setup
    // pose, parts the next animation does not move would stay bent.
    petSkeleton->clearTracks();
    petSkeleton->setToSetupPose();
}

void SceneMakan::charaMakan() {
    KivoAudio::playEffect("sfx/makan");
    resetPose();
    petSkeleton->setAnimation(0, petAnimation("Makan"), true);
}

// Runs once the pet has eaten or drunk. The delays below count from here: the bowl slides off
// between seconds 2 and 3, the button pulses from 3, and resetChara ends the reaction at 4.
void SceneMakan::cekSuka() {
    const Taste taste = tasteOf(kind, CustomVar::selectedBahan);
    const char* word = "Senang";
    switch (taste) {
        case Taste::Like:
            foodSprite->setVisible(false);
            // Loops until resetChara stops it through the stored id, so losing the id would leave
            // it playing.
            reactionSoundId = KivoAudio::playEffectLoop(petSound("senang").c_str());
            break;
        case Taste::Neutral:
            reactionSoundId = KivoAudio::playEffectLoop(petSound("idle").c_str());
            foodSprite->setVisible(false);
            break;
        case Taste::Dislike:
            // The pet turns away: the food stays and leaves with the bowl.
            reactionSoundId = KivoAudio::playEffect(petSound("marah").c_str());
            word = "Marah";
            break;
    }
    if (taste != Taste::Dislike) payReward(rewardFor(taste));

    resetPose();
    petSkeleton->setAnimation(0, petAnimation(word), false);
    // Queued behind the reaction, which plays once, so the pet does not stand still until
    // resetChara.
    petSkeleton->addAnimation(0, petAnimation("Idle"), true, 0);

    for (Node* n : {static_cast<Node*>(bowlBack), static_cast<Node*>(bowlFront),
                    static_cast<Node*>(foodSprite)})
        n->runAction(Sequence::create({DelayTime::create(2), MoveBy::create(1, {-500, 0})}));
    // Once the bowl has gone, the way back to the stove pulses: cook again.
    buttonBack->runAction(
        Sequence::create({DelayTime::create(3), CallFunc::create([this] { pulseBackButton(); })}));
    runAction(Sequence::create({DelayTime::create(4), CallFunc::create([this] { resetChara(); })}));
}

void SceneMakan::pulseBackButton() {
    buttonBack->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1)})));
}

void SceneMakan::payReward(int reward) {
    KivoAudio::playEffect("sfx/tepuk_tangan1");

    ParticleSystem* sparkles = ParticleFlower::createWithTotalParticles(20);
    sparkles->setName("sparkles");
    sparkles->setTexture("gfx/ScenePilihAlat/Kristal1.png");
    // The sprite still has its position even when hidden: at the mouth after a feed, in the bowl
    // for milk. The slide of the bowl begins only later.
    sparkles->setPosition(foodSprite->getPosition());
    sparkles->setLife(1);
    sparkles->setLifeVar(1);
    sparkles->setStartSpinVar(360);
    sparkles->setSpeed(150);
    sparkles->setGravity({0, -100});
    sparkles->setEmissionRate(20);
    sparkles->setBlendAdditive(true);
    sparkles->setDuration(1);
    sparkles->setAutoRemoveOnFinish(true);
    addChild(sparkles);

    // Confetti rains from the top edge of the screen.
    ParticleSystem* confetti = ParticleRain::create();
    confetti->setName("confetti");
    confetti->setTexture("gfx/Finish/2.png");
    const Size screen = Director::instance().getVisibleSize();
    // Positions are relative to this layer, so its own height is taken off: on a screen 1136 high
    // with the layer raised by 88, the local y is 1048.
    confetti->setPosition(screen.width / 2, screen.height - getPositionY());
    confetti->setScale(3);
    confetti->setLife(5);
    confetti->setSpeed(125);
    confetti->setBlendAdditive(false);
    confetti->setDuration(5);
    confetti->setAutoRemoveOnFinish(true);
    addChild(confetti);

    {
        // The prize is one event: saved at once, whatever happens next.
        Settings::Batch batch;
        // Adds to the saved amount, not to CustomVar::Koin, which was read at the opening.
        CustomVar::setKoin(CustomVar::getKoin() + reward);
    }
    KivoAudio::playEffect("sfx/koin_banyak2");

    counter.flyCoins({320, 226}, -5, 0);
    for (int k = 0; k < CoinCounter::kFlyingCoins; ++k) counter.coin(k)->setScale(0.6f);
    counter.count(reward, true, 0.1f, 0.1f);
    // Waits a tenth of a second per coin, the same step as the count: 1 second for 10 coins, half
    // a second for 5.
    runAction(Sequence::create({DelayTime::create(static_cast<float>(reward) * 0.1f),
                                CallFunc::create([this] { partikelKoin(); })}));
}

// Writes no coins itself, unlike payReward; it only passes the amount to the counter for show.
void SceneMakan::onKoinSaved(int koin) {
    KivoAudio::playEffect("sfx/koin_banyak2");
    counter.countInSaved(koin, {320, 226}, -5, 0);
    for (int k = 0; k < CoinCounter::kFlyingCoins; ++k) counter.coin(k)->setScale(0.6f);
}

void SceneMakan::addKoin() {
    counter.addKoin();
}

void SceneMakan::partikelKoin() {
    ParticleSystem* p = ParticleFlower::createWithTotalParticles(10);
    p->setName("coinSparkles");
    p->setTexture("gfx/Partikel.png");
    p->setPosition(counter.coinPanel()->getPosition());
    p->setBlendAdditive(true);
    p->setSpeed(150);
    p->setSpeedVar(20);
    p->setLife(1);
    p->setLifeVar(0.1f);
    p->setEmissionRate(10);
    p->setDuration(1);
    p->setAutoRemoveOnFinish(true);
    // Above the panel at 0 and below the flying coins at 5.
    addChild(p, 2);
}

void SceneMakan::resetChara() {
    // The angry sound is not looped but keeps its id as well, so it is cut off here if still
    // playing. Forgetting the id prevents a second stop.
    if (reactionSoundId != KivoAudio::kNoSound) {
        KivoAudio::stopEffect(reactionSoundId);
        reactionSoundId = KivoAudio::kNoSound;
    }
    resetTag();
    resetPose();
    petSkeleton->setAnimation(0, petAnimation("Idle"), true);
}

void SceneMakan::resetTag() {
    petSkeleton->setTag(kPetAnswersTaps);
}

// ---------------------------------------------------------------- leaving

void SceneMakan::ButtonBackCallback() {
    // playClosing sets this flag, so a second press during the fade cannot start another exit.
    if (isFrozen) return;
    KivoAudio::stopBackgroundMusic();
    KivoAudio::playGameThemeRandom(1, 2);
    nextScene = CustomVar::selectedAlat;
    // Index 0 is a valid entry but leads to the coin shop, so the check starts at 1: tools 1 to 8
    // pass, while 0 and 9 become the fallback.
    if (nextScene < 1 || nextScene >= static_cast<int>(std::size(kDestinations))) {
        log("Feeding: no station %d cooked this food; back to the wok", nextScene);
        nextScene = kFallbackStation;
    }
    playClosing();
    KivoAudio::playEffect("sfx/touch");
}

// nextScene must be set beforehand. The ingredient is cleared but selectedAlat is kept, so a
// return from the coin shop shows the neutral food and still knows its station.
void SceneMakan::playClosing() {
    isFrozen = true;
    CustomVar::selectedBahan = -1;
    GlobalVar::jniShowCloseAdsMust();
    afterClosing();
}

void SceneMakan::afterClosing() {
    stopForLeaving();
    if (const char* to = destinationOf(nextScene)) replaceWithFade(to);
}
