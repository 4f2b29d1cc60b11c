/*
 * Runs the blender station: an opening fills the jar with food or milk, and holding the power
 * button blends it. The sprites are laid out at their resting places, then moved away, and the
 * opening brings back those it needs; touches are refused until it calls unfreeze. While the
 * button is held, blenderOn lets update sink the food and raise a scrolling band of blended
 * contents, whereas milk uses a timed picture change. The food's pictures are chosen from the
 * cooking flags in the opening, before a press sets isChop.
 */
#include "scenes/stations/SceneMasakBlender.h"

#include <optional>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/node/Animation.h"
#include "engine/node/ClippingNode.h"
#include "engine/node/Sprite.h"
#include "engine/platform/AssetCatalogue.h"
#include "engine/render/Texture.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneMasakBlender);

namespace {

constexpr const char* kMilkStencil = "gfx/SceneMasakBlender/Susu1.png";
constexpr const char* kStreamSheet = "gfx/SusuAnim.png";
constexpr float kStreamFrameWidth = 72;
// The sheet holds its frames side by side, 4 × 72 = 288 wide, and one round of the stream lasts 4
// × 0.2 = 0.8 seconds.
constexpr float kStreamFrameHeight = 198;
constexpr int kStreamFrames = 4;
constexpr float kStreamFrameSeconds = 0.2f;
constexpr float kSwirlSeconds = 0.2f;
constexpr const char* kSwirlKey = "ubahIsiBlender";

// Everything above the screen at the opening comes down from this far.
constexpr float kDropHeight = 800;
// The bottle rests at 485, so it starts at 1621; susuMasuk then lowers it by kDropHeight to 821,
// close to the 800 at which it pours.
constexpr float kBottleAbove = 1136;
constexpr float kMilkBelow = 300;
// The band starts this far below its own height.
constexpr float kContentBelow = 150;
// Must match the gaps between the starting x positions in build, or the band would show a seam
// once its pieces wrap round.
constexpr float kContentSpacing = 400;
// The food is gone below this line; the band rises until it is level with
// it at the first press, with its full height afterwards.
constexpr float kFoodGoneBelow = 243;
constexpr float kContentTop = 385;
// These three steps are per call of blendStep and not scaled by time, so the blending speed
// follows the frame rate.
constexpr float kSinkPerFrame = 5;
constexpr float kRisePerFrame = 5;
constexpr float kScrollPerFrame = 10;
// A band that has scrolled this far left is put behind the last one.
constexpr float kWrapAt = 100;
constexpr uint8_t kBubbleOpacity = 200;
constexpr uint8_t kBubbleGoneAt = 9;

// The vertical layout offset. Positions on the layer are written without it and add it once;
// children of the bottle leave it out, as they are placed relative to their parent.
float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// Loads a picture whose anchor is its lower-left corner.
void setCornerPicture(Sprite* sprite, const std::string& picture) {
    sprite->setTexture(picture);
    sprite->setAnchorPoint({0, 0});
}

}  // namespace

// ---------------------------------------------------------------- the food

SceneMasakBlender::FoodLook SceneMasakBlender::foodLook() {
    // The flags choose a folder and two picture numbers. Food that is chopped, frozen and fried,
    // with isChopFried unset, takes picture 4 from SceneTuangFreezer as the food and 4 as the
    // contents. The contents come from SceneMasakBlender whatever folder the food uses.
    const bool chop = CustomVar::isChop, freeze = CustomVar::isFreeze, fried = CustomVar::isFried;
    const char* folder = "SceneMasakBlender";
    int food = fried ? 2 : 1;
    int content = fried ? 4 : 3;
    // Tested first because it overrides the other combinations: isChop and isFried no longer
    // matter once it is set.
    if (CustomVar::isChopFried) {
        folder = freeze ? "SceneTuangFreezer" : "BahanMasak";
        food = freeze ? 5 : 4;
        content = 4;
    } else if (chop && freeze) {
        folder = "SceneTuangFreezer";
        food = fried ? 4 : 3;
    } else if (chop) {
        folder = "BahanTuang";
    } else if (freeze) {
        folder = "SceneTuangFreezer";
    }
    return {foodPicture(folder, food), foodPicture("SceneMasakBlender", content)};
}

// Gives the start of a bubble picture's name, to which addEffectBubble adds a number and the
// extension. An ingredient not listed gets an empty stem, and update then makes no bubbles.
std::string SceneMasakBlender::effectStem() {
    const bool fried = CustomVar::isFried;
    switch (CustomVar::selectedBahan) {
        case 0:  // Ikan
        case 1:  // Cumi
            return fried ? "EfekBiruB" : "EfekBiruA";
        case 2:  // Udang
        case 5:  // Sosis
            return fried ? "EfekMerahB" : "EfekMerahA";
        case 4:  // Daging
            return fried ? "EfekCoklatB" : "EfekMerahA";
        case 8:  // Biskuit
            return fried ? "EfekCoklatB" : "EfekCoklatA";
        default:
            return "";
    }
}

bool SceneMasakBlender::isMilk() const {
    return CustomVar::selectedBahan == kMilk;
}

bool SceneMasakBlender::foodFits() const {
    if (!hasFood()) return false;
    // Milk uses none of the pictures that foodLook names, so it must be accepted before they are
    // looked up.
    if (isMilk()) return true;
    const FoodLook look = foodLook();
    for (const std::string& picture : {look.food, look.content}) {
        if (!AssetCatalogue::has(picture)) {
            log("No %s for the blender; the jar stays empty", picture.c_str());
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- creation

SceneMasakBlender::~SceneMasakBlender() {
    // Balances the retain in build.
    if (pourAnimation) pourAnimation->release();
}

void SceneMasakBlender::build() {
    blenderOn = false;
    frameCounter = 0;
    pourSoundId = KivoAudio::kNoSound;
    // The stream is built with picture 1 and ubahIsiBotol counts up before it loads, so its first
    // call shows picture 2.
    bottleFrame = 1;
    blendFrame = 0;

    background = makeSprite("gfx/BG1.jpg", {320, 426 + J()}, "background");
    tableSprite = makeSprite("gfx/SceneMasakBlender/Meja.png", {320, 73 + J()}, "tableSprite");
    hintSprite =
        makeSprite("gfx/SceneMasakBlender/PetunjukPerintah.png", {425, 238 + J()}, "hintSprite");
    hintSprite->setVisible(false);
    bladeSprite = makeSprite("gfx/SceneMasakBlender/Sendok1.png", {320, 577 + J()}, "bladeSprite");
    foodSprite = makeSprite("gfx/SceneMasakBlender/Udang1.png", {320, 424 + J()}, "foodSprite");
    addChild(background);
    addChild(tableSprite);
    addChild(hintSprite, 5);
    addChild(bladeSprite);
    addChild(foodSprite);

    // The blended contents show only inside the jar's shape.
    Node* stencil = Node::create();
    stencil->addChild(makeSprite(kMilkStencil, {320, 485 + J()}));
    contentClipper = ClippingNode::create(stencil);
    // The stencil is a picture, and without a threshold its transparent margin could count as part
    // of the jar. Only its pixels with an alpha above 0.05 let the contents through.
    contentClipper->setAlphaThreshold(0.05f);
    contentClipper->setName("contentClipper");
    addChild(contentClipper);
    milkLevel =
        makeSprite("gfx/SceneMasakBlender/Blender/Susu1.png", {320, 485 + J()}, "milkLevel");
    contentClipper->addChild(milkLevel);
    // Left to right, kContentSpacing apart; wrapContents relies on both the order and the gap.
    const float contentX[kContentCount] = {-80, 320, 720};
    for (int i = 0; i < kContentCount; ++i) {
        contentSprites[i] =
            makeSprite("gfx/SceneMasakBlender/Udang3.png", {contentX[i], kContentTop + J()},
                       "contentSprite" + std::to_string(i));
        contentClipper->addChild(contentSprites[i]);
    }

    // The milk's bottle, pour and swirl, on a page of their own, show only
    // when milk is blended; for a food they are not asked for.
    std::optional<TextureCache::ReadinessScope> milkOnly;
    // The optional lets the scope begin only for a food and end at reset, so that pictures loaded
    // afterwards are not marked as wanted later.
    if (!isMilk()) milkOnly.emplace(Readiness::AskedLater);
    milkBlend =
        makeSprite("gfx/SceneMasakBlender/Blender/SusuBlender1.png", {320, 450 + J()}, "milkBlend");
    milkOnly.reset();
    milkBlend->setVisible(false);
    addChild(milkBlend);

    std::vector<SpriteFrame> frames;
    for (int i = 0; i < kStreamFrames; ++i)
        frames.push_back(SpriteFrame::fromFile(
            kStreamSheet, Rect(i * kStreamFrameWidth, 0, kStreamFrameWidth, kStreamFrameHeight)));
    pourAnimation = Animation::create(frames, kStreamFrameSeconds);
    // Nothing else holds the animation until susuMasuk plays it, and with a food that never
    // happens, so the station keeps its own reference.
    pourAnimation->retain();
    pourAnim = Sprite::createWithFrame(frames[0]);
    pourAnim->setName("pourAnim");
    pourAnim->setPosition({320, 535 + J()});
    pourAnim->setScale(2);
    pourAnim->setVisible(false);
    addChild(pourAnim);

    jarSprite = makeSprite("gfx/SceneMasakBlender/BlenderKaca.png", {320, 366 + J()}, "jarSprite");
    lidSprite = makeSprite("gfx/SceneMasakBlender/BlenderTutup.png", {320, 664 + J()}, "lidSprite");
    powerSprite = makeSprite("gfx/ButtonPower1.png", {320, 237 + J()}, "powerSprite");
    if (!isMilk()) milkOnly.emplace(Readiness::AskedLater);
    bottleBack =
        makeSprite("gfx/SceneMasakBlender/SusuBotolBelakang.png", {320, 485 + J()}, "bottleBack");
    for (Sprite* s : {jarSprite, lidSprite, powerSprite, bottleBack}) addChild(s, 1);
    pourStream = makeSprite("gfx/SceneMasakBlender/SusuTuang1.png", {13, 13}, "pourStream");
    pourStream->setAnchorPoint({0, 0});
    // The stream is added before the bottle's front, so it is drawn between back and front. Both
    // are children of the back and move and turn with it.
    bottleBack->addChild(pourStream);
    bottleFront = makeSprite("gfx/SceneMasakBlender/SusuBotolDepan.png", {142, 265}, "bottleFront");
    bottleBack->addChild(bottleFront);
    milkOnly.reset();

    buildButtons();

    // Lowers the band from 385 to 235, from where blendStep raises it again.
    for (Sprite* s : contentSprites) s->setPositionY(s->getPositionY() - kContentBelow);
}

// ---------------------------------------------------------------- opening

void SceneMasakBlender::playOpening() {
    isFrozen = true;
    growButtons(0.4f);
    // Only the branch that needs these sprites brings them down again: with an empty jar all three
    // stay up, and with milk the food does.
    for (Sprite* s : {lidSprite, bladeSprite, foodSprite})
        s->setPositionY(s->getPositionY() + kDropHeight);
    bottleBack->setPositionY(bottleBack->getPositionY() + kBottleAbove);
    milkLevel->setPositionY(milkLevel->getPositionY() - kMilkBelow);
    showFirstPlayHint(hintSprite);
    // Comes last because the opening's moves are relative and must start from the shifted
    // positions.
    afterOpening();
}

void SceneMasakBlender::afterOpening() {
    const bool fits = foodFits();
    // The band is only for a food to blend: an empty jar, or one that is
    // getting milk, shows none.
    if (!fits || isMilk())
        for (Sprite* s : contentSprites) s->setVisible(false);
    if (fits && isMilk()) {
        susuMasuk();
        return;
    }
    if (!fits) {
        // The tag makes onTouchBegan ignore the button, so an empty jar can't be blended although
        // touches are accepted again.
        powerSprite->setTag(kPowerLockedTag);
        unfreeze();
        return;
    }
    dropFoodIn();
}

void SceneMasakBlender::dropFoodIn() {
    // Has to be read before the first press sets isChop, which would lead to different pictures.
    const FoodLook look = foodLook();
    foodSprite->setTexture(look.food);
    if (CustomVar::isFreeze) foodSprite->setScale(1.75f);
    for (Sprite* s : contentSprites) s->setTexture(look.content);

    // The fall is split in two so that the sound starts half way, 0.2 seconds before the food
    // lands. With the hop and the last delay the sequence lasts 1.5 seconds, as long as the lid's.
    foodSprite->runAction(Sequence::create(
        {MoveBy::create(0.2f, {0, -kDropHeight / 2}), CallFunc::create([this] { sJatuh(); }),
         MoveBy::create(0.2f, {0, -kDropHeight / 2}), JumpBy::create(0.4f, {0, 0}, 25, 1),
         DelayTime::create(0.7f)}));
    // Unfreezing waits for the lid at 1.5 seconds. By then the food has landed, so blendStep and
    // the falling action never move it at the same time.
    lidSprite->runAction(Sequence::create(
        {DelayTime::create(0.5f), MoveBy::create(1, {0, -kDropHeight}),
         CallFunc::create([this] { sJatuh2(); }), CallFunc::create([this] { unfreeze(); })}));
    bladeSprite->runAction(
        Sequence::create({DelayTime::create(0.5f), MoveBy::create(1, {0, -kDropHeight})}));

    effectName = effectStem();
    hintSprite->runAction(RepeatForever::create(Blink::create(1, 1)));
    // Scheduled only here, so update does not run for milk or an empty jar.
    scheduleUpdate();
}

void SceneMasakBlender::susuMasuk() {
    pourAnim->runAction(RepeatForever::create(Animate::create(pourAnimation)));
    // Runs beside the endless frame loop and shows the stream from 1.5 to 3.5 seconds. stopAnim
    // must stay last, because it stops every action on this sprite, this sequence included.
    pourAnim->runAction(Sequence::create(
        {DelayTime::create(1.5f), Show::create(), CallFunc::create([this] { startTuang(); }),
         DelayTime::create(2), CallFunc::create([this] { stopTuang(); }),
         CallFunc::create([this] { stopAnim(); })}));

    // Down by 1 second, tipped by 1.5, pouring until 3.5, upright by 4 and out of view at 5. The
    // stream, the milk level and the sound are timed separately to these moments, so a change here
    // has to be made there too.
    bottleBack->runAction(Sequence::create(
        {MoveBy::create(1, {0, -kDropHeight}),
         Spawn::create({MoveTo::create(0.5f, {550, 800 + J()}), RotateTo::create(0.5f, -90)}),
         DelayTime::create(2),
         Spawn::create({MoveTo::create(0.5f, {320, 800 + J()}), RotateTo::create(0.5f, 0)}),
         MoveBy::create(1, {0, kDropHeight}), CallFunc::create([this] { unfreeze(); })}));

    // The first change comes at 1.1 seconds and seven more follow within 2 seconds, which takes
    // the stream from picture 2 to 9. After another 0.4 it hides at 3.5, just as the bottle starts
    // to turn back.
    std::vector<FiniteTimeAction*> stream = {DelayTime::create(1.1f),
                                             CallFunc::create([this] { ubahIsiBotol(); })};
    for (float wait : {0.2f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f}) {
        stream.push_back(DelayTime::create(wait));
        stream.push_back(CallFunc::create([this] { ubahIsiBotol(); }));
    }
    stream.push_back(DelayTime::create(0.4f));
    stream.push_back(Hide::create());
    pourStream->runAction(Sequence::create(stream));

    // The milk rises during the same two seconds in which the stream is visible.
    milkLevel->runAction(
        Sequence::create({DelayTime::create(1.5f), MoveBy::create(2, {0, kMilkBelow})}));
    lidSprite->runAction(
        Sequence::create({DelayTime::create(5), MoveBy::create(1, {0, -kDropHeight}),
                          CallFunc::create([this] { sJatuh2(); })}));
    bladeSprite->runAction(
        Sequence::create({DelayTime::create(5), MoveBy::create(1, {0, -kDropHeight})}));
}

void SceneMasakBlender::ubahIsiBotol() {
    // Does not wrap round, so the number of calls in susuMasuk must match the number of pictures.
    ++bottleFrame;
    setCornerPicture(pourStream,
                     "gfx/SceneMasakBlender/SusuTuang" + std::to_string(bottleFrame) + ".png");
}

void SceneMasakBlender::ubahIsiBlender(float) {
    // Goes 1, 2, 3, 1 and so on. The 0 set in build makes the first picture 1, and a new press
    // carries on from where the last one stopped.
    blendFrame = blendFrame >= 3 ? 1 : blendFrame + 1;
    milkBlend->setTexture("gfx/SceneMasakBlender/Blender/SusuBlender" + std::to_string(blendFrame) +
                          ".png");
}

void SceneMasakBlender::startTuang() {
    pourSoundId = KivoAudio::playEffect("sfx/tuang_air");
}

void SceneMasakBlender::stopTuang() {
    // Called both by the pouring sequence and by afterClosing. Clearing the id below makes the
    // second call do nothing.
    if (pourSoundId == KivoAudio::kNoSound) return;
    KivoAudio::stopEffect(pourSoundId);
    pourSoundId = KivoAudio::kNoSound;
}

void SceneMasakBlender::stopAnim() {
    pourAnim->stopAllActions();
    pourAnim->setVisible(false);
}

void SceneMasakBlender::sJatuh() {
    KivoAudio::playEffect("sfx/jatuh");
}

void SceneMasakBlender::sJatuh2() {
    KivoAudio::playEffect("sfx/klek");
}

// ---------------------------------------------------------------- blending

bool SceneMasakBlender::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    // A press elsewhere or on a locked button is still claimed, but blenderOn stays false and
    // onTouchEnded then has nothing to undo.
    if (powerSprite->getTag() == kPowerLockedTag ||
        !powerSprite->getBoundingBox().containsPoint(touchPoint(touch)))
        return true;

    hintSprite->stopAllActions();
    hintSprite->setVisible(false);
    // Narrowing the blade to a fifth of its width and widening it again, 0.8 seconds a round,
    // looks like spinning.
    bladeSprite->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.4f, 0.2f, 1), ScaleTo::create(0.4f, 1, 1)})));
    blenderOn = true;
    slideNextButtonIn(0);
    powerSprite->setTexture("gfx/ButtonPower2.png");
    startLoop("sfx/mixer");

    if (isMilk()) {
        startMilkSwirl();
    } else {
        // Set at the press and not the release, so even a short tap counts as chopping. The
        // pictures on show were chosen earlier and don't change.
        CustomVar::isChop = true;
        // One step at once, so that a tap shorter than a frame still moves something. With the
        // lower limit the band rises here only while it is below 243, for example from 235 to 240.
        blendStep(kFoodGoneBelow + J());
    }
    return true;
}

void SceneMasakBlender::onTouchEnded(Touch*) {
    if (!blenderOn) return;
    powerSprite->setTexture("gfx/ButtonPower1.png");
    blenderOn = false;
    bladeSprite->stopAllActions();
    // Stopping the action can leave the blade narrow, so its full width is put back.
    bladeSprite->setScale(1);
    stopLoop();
    if (isMilk()) {
        stopMilkSwirl();
    } else {
        // Faded bubbles stay in the list; the next update that runs finds their opacity at or
        // below kBubbleGoneAt and hides them.
        for (Sprite* e : effects) e->runAction(FadeOut::create(1));
    }
}

void SceneMasakBlender::startMilkSwirl() {
    schedule([this](float dt) { ubahIsiBlender(dt); }, kSwirlSeconds, kSwirlKey);
    // A release less than half a second ago still has the still milk coming
    // back: the swirl takes over from it.
    milkLevel->stopAllActions();
    milkLevel->setVisible(false);
    milkBlend->stopAllActions();
    // The bobbing is relative, so it has to start from the resting place. Starting from wherever
    // the last release left the picture would shift it for good.
    milkBlend->setPosition({320, 450 + J()});
    milkBlend->setVisible(true);
    milkBlend->runAction(RepeatForever::create(
        Sequence::create({EaseSineOut::create(MoveBy::create(0.2f, {0, -25})),
                          EaseSineOut::create(MoveBy::create(0.2f, {0, 25}))})));
}

void SceneMasakBlender::stopMilkSwirl() {
    unschedule(kSwirlKey);
    milkBlend->stopAllActions();
    // An absolute move, since the release can come at any point of the bobbing. It ends after half
    // a second, the moment the still milk below is shown again.
    milkBlend->runAction(
        Sequence::create({MoveTo::create(0.5f, {320, 450 + J()}), Hide::create()}));
    milkLevel->runAction(Sequence::create({DelayTime::create(0.5f), Show::create()}));
}

void SceneMasakBlender::update(float) {
    if (!blenderOn || isMilk()) return;
    // The counter is kept between presses, so several short presses together also bring up a
    // bubble.
    if (++frameCounter >= kFramesPerBubble) {
        frameCounter = 0;
        if (!effectName.empty()) addEffectBubble();
    }
    for (Sprite* e : effects) {
        // A bubble loses one step of opacity per frame while the button is held: from 200 down to
        // 9 takes 191 frames, and the next one hides it.
        if (e->getOpacity() > kBubbleGoneAt)
            e->setOpacity(e->getOpacity() - 1);
        else
            e->setVisible(false);
    }
    blendStep(kContentTop + J());
}

void SceneMasakBlender::addEffectBubble() {
    const std::string picture =
        "gfx/SceneMasakBlender/" + effectName + std::to_string(GlobalVar::getRandom(1, 4)) + ".png";
    const float x = static_cast<float>(GlobalVar::getRandom(150, 500));
    const float y = static_cast<float>(GlobalVar::getRandom(568, 700) - 142) + J();
    Sprite* bubble =
        makeSprite(picture, {x, y}, "effect" + std::to_string(static_cast<int>(effects.size())));
    bubble->setOpacity(kBubbleOpacity);
    // Inside the clipper, so a bubble shows only within the jar's shape, and above the band, which
    // was added earlier.
    contentClipper->addChild(bubble);
    effects.push_back(bubble);
}

void SceneMasakBlender::blendStep(float riseBelow) {
    // Tests before it moves: from 424 the food is at 239 after 37 steps, and the 38th hides it.
    if (foodSprite->getPositionY() < kFoodGoneBelow + J())
        foodSprite->setVisible(false);
    else
        foodSprite->setPositionY(foodSprite->getPositionY() - kSinkPerFrame);
    for (Sprite* s : contentSprites) {
        // Under update's limit of 385 the band climbs from 235 in 30 steps and stops exactly
        // there, as it is then no longer below the limit. It keeps scrolling at full height.
        if (s->getPositionY() < riseBelow) s->setPositionY(s->getPositionY() + kRisePerFrame);
        s->setPositionX(s->getPositionX() - kScrollPerFrame);
    }
    wrapContents();
}

void SceneMasakBlender::wrapContents() {
    Sprite* a = contentSprites[0];
    Sprite* b = contentSprites[1];
    Sprite* c = contentSprites[2];
    const Vec2 step{kContentSpacing, 0};
    // Once the second piece is left of 100, the first is left of -300 and can go behind the third.
    // From -80, 320 and 720 this happens at step 23: the second is at 90, the third at 490, and
    // the first moves to 890. The condition stays true for many steps, which does no harm because
    // the same place is worked out again. Copying the whole position also keeps the heights equal.
    if (b->getPositionX() < kWrapAt) a->setPosition(c->getPosition() + step);
    if (c->getPositionX() < kWrapAt) b->setPosition(a->getPosition() + step);
    if (a->getPositionX() < kWrapAt) c->setPosition(b->getPosition() + step);
}

// ---------------------------------------------------------------- closing

void SceneMasakBlender::afterClosing() {
    // The station may be left while the milk is still pouring; without these two calls the stream
    // and its sound would carry on.
    pourAnim->stopAllActions();
    stopTuang();
    StationBase::afterClosing();
}

void SceneMasakBlender::writeCookFlags() {
    // isChop is not written here because the press has already set it, and isFried keeps its
    // value.
    CustomVar::isFreeze = false;
    CustomVar::isChopFried = false;
}
