/*
 * Builds the blender serving scene and plays its pour as several timed action sequences that run
 * side by side. buildContent stacks the bowl's halves, the food and the glass, and hangs the
 * level, the pieces and the glass picture on an invisible carrier sprite, so moving or tipping
 * that one sprite moves them all. A drop on the bowl runs playDrop, which drives the glass and its
 * sound and starts either pourMilk or pourPieces. These share no signal, only a clock that starts
 * at the drop, so their delays have to agree with each other. isFrozen spans the whole pour.
 */
#include "scenes/serving/SceneTuangBlender.h"

#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/node/Animation.h"
#include "engine/node/Sprite.h"
#include "engine/platform/AssetCatalogue.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneTuangBlender);

namespace {

constexpr const char* kStreamSheet = "gfx/SusuAnim.png";
constexpr float kStreamFrameWidth = 72;
constexpr float kStreamFrameHeight = 198;
constexpr int kStreamFrames = 4;
constexpr float kStreamFrameSeconds = 0.2f;
constexpr const char* kPieceSuffixes[] = {"A", "B", "C"};

// Where the glass tips over the bowl, and where it is lifted back from.
const Vec2 kTipAt{293, 467};
const Vec2 kAboveBase{485, 411};
constexpr float kTipDegrees = 120;
// Ties the sequences together: the glass is tipped 1 s after the drop and turns back at 2.4 s. The
// delays written out in pourMilk and pourPieces add up to the same 2.4 s, so a change here needs
// matching changes there.
constexpr float kPourSeconds = 1.4f;

// Anchoring at the lower left keeps the milk's bottom corner in place when a level picture of
// another size is put in.
void setCornerPicture(Sprite* sprite, const std::string& picture) {
    sprite->setTexture(picture);
    sprite->setAnchorPoint({0, 0});
}

}  // namespace

// Gives up the reference taken in buildContent; the pointer is still null if that never ran.
SceneTuangBlender::~SceneTuangBlender() {
    if (streamAnimation) streamAnimation->release();
}

bool SceneTuangBlender::isMilk() {
    return CustomVar::selectedBahan == kMilk;
}

// Only the raw "1A" picture is looked up, and it stands for the food's whole set. Bread (Roti) has
// none, so its pieces and its purée both come from the fish set.
std::string SceneTuangBlender::pieceStem() {
    const std::string word = foodWord();
    const std::string stem = "gfx/SceneTuangBlender/" + word + "HasilMasak";
    if (AssetCatalogue::has(stem + "1A.png")) return stem;
    log("No blended pieces of %s; pouring fish", word.c_str());
    return std::string("gfx/SceneTuangBlender/") + CustomVar::gfxBahan[0] + "HasilMasak";
}

// ---------------------------------------------------------------- creation

void SceneTuangBlender::buildContent() {
    pourSoundId = KivoAudio::kNoSound;
    // Must match the Susu1.png put up below, because ubahIsiBotol counts up before it loads a
    // picture.
    levelFrame = 1;
    const bool milk = isMilk();
    // Becomes part of the picture names: fried fish gives IkanHasilMasak2.png in the bowl and
    // IkanHasilMasak2A, B or C for the pieces.
    const int cooked = CustomVar::isFried ? 2 : 1;

    std::vector<SpriteFrame> frames;
    for (int i = 0; i < kStreamFrames; ++i)
        frames.push_back(SpriteFrame::fromFile(
            kStreamSheet, Rect(i * kStreamFrameWidth, 0, kStreamFrameWidth, kStreamFrameHeight)));
    streamAnimation = Animation::create(frames, kStreamFrameSeconds);
    // The animation is first used when the milk starts to pour, long after this method returns, so
    // the scene holds its own reference until the destructor.
    streamAnimation->retain();

    background = makeSprite("gfx/BG1.jpg", {320, 426}, "background");
    table = makeSprite("gfx/Meja.png", {320, 39}, "table");
    shadow = makeSprite("gfx/SceneTuangBlender/BlenderBayangan.png", {471, 123}, "shadow");
    spoon = makeSprite("gfx/SceneTuangBlender/BlenderSendok.png", {485, 407}, "spoon");
    bowlBack = makeSprite(bowlPicture("Belakang"), {160, 175}, "bowlBack");
    // Milk skips the lookup, which would otherwise log a missing set and choose fish.
    const std::string stem = milk ? "" : pieceStem();
    // The bowl stays empty until the pour: the milk shows when it starts to
    // rise, anything else (the purée the pieces are made of) when it lands.
    if (milk) {
        bowlFood = makeSprite("gfx/Susu.png", {162, 170}, "bowlFood");
    } else {
        bowlFood = makeSprite(stem + std::to_string(cooked) + ".png", {160, 200}, "bowlFood");
    }
    bowlFood->setVisible(false);
    bowlFood->setScale(0.5f);
    stream = Sprite::createWithFrame(frames[0]);
    stream->setName("stream");
    stream->setPosition({230, 230});
    stream->setScale(0.8f);
    stream->setVisible(false);
    bowlFront = makeSprite(bowlPicture("Depan"), {162, 175}, "bowlFront");
    // An invisible carrier: what is seen of the glass are its children.
    glass = makeSprite("gfx/SceneTuangBlender/BlenderKaca.png", kGlassHome, "glass");
    // The children keep their own full opacity, so only the carrier's picture disappears.
    glass->setOpacity(0);
    for (Sprite* s :
         {background, table, shadow, spoon, bowlBack, bowlFood, stream, bowlFront, glass})
        addChild(s);

    level = makeSprite("gfx/SceneTuangBlender/Susu1.png", {16, 60}, "level");
    // Added with plain addChild, so {16, 60} counts from the glass's lower-left corner, unlike the
    // scene positions given to the pieces.
    level->setAnchorPoint({0, 0});
    level->setVisible(milk);
    glass->addChild(level);

    for (int i = 0; i < kPieceCount; ++i) {
        const Vec2 at{400.0f + 20.0f * i, 290};
        const std::string name = "piece" + std::to_string(i);
        if (milk) {
            // Milk gets blank sprites, so the pieces array holds no null whatever the food.
            pieces[i] = Sprite::createWithFrame(SpriteFrame{});
            pieces[i]->setName(name);
            pieces[i]->setPosition(at);
        } else {
            const char* suffix = kPieceSuffixes[GlobalVar::getRandom(0, 2)];
            pieces[i] = makeSprite(stem + std::to_string(cooked) + suffix + ".png", at, name);
        }
        // Turns a scene position into one in the glass's frame: piece 0 at x 400 becomes 400 - 485
        // + 120 = 35 in the 240-wide glass.
        CustomVar::addChildToParent(glass, pieces[i]);
    }
    // Over the pieces, so they show through the glass.
    glassPicture = makeSprite("gfx/SceneTuangBlender/BlenderKaca.png", kGlassHome, "glassPicture");
    CustomVar::addChildToParent(glass, glassPicture);

    base = makeSprite("gfx/SceneTuangBlender/BlenderDudukan.png", {485, 191}, "base");
    addChild(base);
    lid = makeSprite("gfx/SceneTuangBlender/BlenderTutup.png", {485, 459}, "lid");
    // As the spoon's child, the lid follows its lift and swing without actions of its own.
    CustomVar::addChildToParent(spoon, lid);
}

ServingBase::HintPlan SceneTuangBlender::hintPlan() const {
    return {.createdAt = {400, 333}, .start = {400, 333}, .step = {-200, 0}};
}

// ---------------------------------------------------------------- opening

void SceneTuangBlender::afterOpening() {
    // The spoon lifts the lid and swings it away; until then nothing moves.
    spoon->runAction(Sequence::create(
        {DelayTime::create(1), CallFunc::create([this] { soundEffect(); }),
         MoveBy::create(0.5f, {0, 75}),
         Spawn::create({JumpBy::create(1, {800, 0}, 100, 1), RotateBy::create(1, 180)}),
         CallFunc::create([this] { unfreeze(); })}));
}

void SceneTuangBlender::soundEffect() {
    KivoAudio::playEffect("sfx/klek");
}

// ---------------------------------------------------------------- the glass

Node* SceneTuangBlender::dragItem() const {
    return glass;
}

Node* SceneTuangBlender::dropTarget() const {
    // A hit is judged against the back half's box: 230 wide against the glass's 240, they meet
    // with the centres 235 apart.
    return bowlBack;
}

void SceneTuangBlender::onDragStarted() {
    // The glass has left its base for good.
    shadow->setVisible(false);
}

// The glass moves for 0.5 s, tips for 0.5 s, pours for 1.4 s, turns upright for 0.5 s and takes
// two moves of 0.5 s home, so input returns after 3.9 s. The two turns are equal and opposite and
// leave the rotation at 0.
void SceneTuangBlender::playDrop() {
    isFrozen = true;
    const bool milk = isMilk();
    std::vector<FiniteTimeAction*> run = {MoveTo::create(0.5f, kTipAt),
                                          RotateBy::create(0.5f, -kTipDegrees),
                                          CallFunc::create([this] { startTuang(); })};
    if (milk) run.push_back(CallFunc::create([this] { startAnim(); }));
    run.push_back(DelayTime::create(kPourSeconds));
    if (milk) run.push_back(CallFunc::create([this] { stopAnim(); }));
    run.push_back(CallFunc::create([this] { stopTuang(); }));
    run.push_back(RotateBy::create(0.5f, kTipDegrees));
    run.push_back(MoveTo::create(0.5f, kAboveBase));
    run.push_back(MoveBy::create(0.5f, kGlassHome - kAboveBase));
    run.push_back(CallFunc::create([this] { unfreeze(); }));
    glass->runAction(Sequence::create(run));
    if (milk)
        pourMilk();
    else
        pourPieces();
}

// Seven picture changes, at 0.6, 0.7, 0.8, 0.9, 1.0, 1.5 and 2.0 s, take the level from Susu1 to
// Susu8; it is hidden at 2.4 s, as the stream stops.
void SceneTuangBlender::pourMilk() {
    std::vector<FiniteTimeAction*> steps = {DelayTime::create(0.6f),
                                            CallFunc::create([this] { ubahIsiBotol(); })};
    for (float wait : {0.1f, 0.1f, 0.1f, 0.1f, 0.5f, 0.5f}) {
        steps.push_back(DelayTime::create(wait));
        steps.push_back(CallFunc::create([this] { ubahIsiBotol(); }));
    }
    steps.push_back(DelayTime::create(0.4f));
    steps.push_back(Hide::create());
    level->runAction(Sequence::create(steps));
    bowlFood->runAction(Sequence::create({DelayTime::create(1), Show::create(),
                                          Spawn::create({MoveBy::create(kPourSeconds, {0, 15}),
                                                         ScaleTo::create(kPourSeconds, 1)})}));
}

void SceneTuangBlender::pourPieces() {
    // In the glass's own frame: to its mouth while it is tipped, and out.
    for (int i = 0; i < kPieceCount; ++i) {
        Sprite* piece = pieces[i];
        // Pieces further from the mouth's side slide longer, which spaces them out: piece 0 turns
        // at once and is gone at 1.5 s, piece 9 slides for 0.9 s and is gone at 2.4 s.
        const float slide = 0.1f * i;
        piece->runAction(Sequence::create(
            {DelayTime::create(0.5f),
             Spawn::create({RotateBy::create(slide, 180),
                            MoveTo::create(slide, {45, piece->getPositionY()})}),
             MoveTo::create(0.75f, {45, 275}), MoveBy::create(0.25f, {-55, 75}), Hide::create()}));
    }
    bowlFood->runAction(
        Sequence::create({DelayTime::create(1.5f), Show::create(), ScaleTo::create(1, 1)}));
}

// After a miss the glass was never tipped, so it needs no turn, only the way over its base and 100
// units down.
void SceneTuangBlender::playReturn() {
    glass->runAction(Sequence::create(
        {MoveTo::create(0.5f, kAboveBase), MoveBy::create(0.5f, kGlassHome - kAboveBase)}));
}

// ---------------------------------------------------------------- pouring

void SceneTuangBlender::startTuang() {
    pourSoundId = KivoAudio::playEffect(isMilk() ? "sfx/tuang_air" : "sfx/tuang_adonan");
}

void SceneTuangBlender::stopTuang() {
    if (pourSoundId == KivoAudio::kNoSound) return;
    KivoAudio::stopEffect(pourSoundId);
    // Forgetting the id makes a second call do nothing.
    pourSoundId = KivoAudio::kNoSound;
}

// Has no upper limit of its own; the number of calls in pourMilk keeps it at picture 8.
void SceneTuangBlender::ubahIsiBotol() {
    ++levelFrame;
    setCornerPicture(level, "gfx/SceneTuangBlender/Susu" + std::to_string(levelFrame) + ".png");
}

void SceneTuangBlender::startAnim() {
    stream->setVisible(true);
    stream->runAction(RepeatForever::create(Animate::create(streamAnimation)));
}

void SceneTuangBlender::stopAnim() {
    // The loop never ends by itself, so it has to be stopped as well as hidden.
    stream->stopAllActions();
    stream->setVisible(false);
}
