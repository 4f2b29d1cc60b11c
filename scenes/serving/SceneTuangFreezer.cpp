/*
 * Builds one scene for two kinds of serving and picks between them by isMilk(): a frozen piece
 * that drops into the bowl, or a bottle that pours. Both sets of nodes are created either way,
 * with the unused item hidden or empty, so the code can use them without null checks. ServingBase
 * handles the drag and calls playDrop or playReturn. A drop freezes input, and the last step of
 * the piece's or the bottle's sequence unfreezes it. The pour runs as parallel sequences on
 * several sprites that agree only through their durations.
 */
#include "scenes/serving/SceneTuangFreezer.h"

#include <string>

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Animation.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneTuangFreezer);

namespace {

constexpr float kMoveSeconds = 0.5f;
constexpr float kTipSeconds = 0.5f;
constexpr float kTipDegrees = -120;
constexpr float kPourSeconds = 2;
constexpr float kStreamFrameSeconds = 0.2f;
constexpr int kStreamFrames = 4;
// The piece falls from this high above where it lands.
constexpr Vec2 kAboveLanding{0, 100};

// 1 plain, 2 fried, 3 chopped, 4 fried and chopped.
int pieceNumber() {
    // The two flags add up independently, so fried and chopped gives 1 + 1 + 2 = 4.
    return 1 + (CustomVar::isFried ? 1 : 0) + (CustomVar::isChop ? 2 : 0);
}

// Draws nothing but still has a position and can run actions, so it can stand in for the piece and
// its marker when milk is served.
Sprite* emptySprite(Vec2 position, const char* name) {
    Sprite* s = Sprite::createWithFrame(SpriteFrame{});
    s->setPosition(position);
    s->setName(name);
    return s;
}

// The waits between the level pictures 2 to 9 as the milk pours out.
constexpr float kLevelSteps[] = {0.6f, 0.2f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f};
// The waits above add up to 2.6 s; with this one the level hides at 3.0 s, which is kMoveSeconds +
// kTipSeconds + kPourSeconds, the moment the pour stops.
constexpr float kLevelGoneAfter = 0.4f;

}  // namespace

// Balances the retain() in buildContent; the pointer is still null if that never ran.
SceneTuangFreezer::~SceneTuangFreezer() {
    if (streamAnimation) streamAnimation->release();
}

// Read afresh on each call, while the bottle's visibility is set just once in buildContent. The
// selection must therefore stay the same until the drop has been played.
bool SceneTuangFreezer::isMilk() {
    return CustomVar::selectedBahan == kSusu;
}

// ---------------------------------------------------------------- creation

void SceneTuangFreezer::buildContent() {
    pourSoundId = KivoAudio::kNoSound;
    levelFrame = 1;
    std::vector<SpriteFrame> frames;
    for (int i = 0; i < kStreamFrames; ++i)
        frames.push_back(SpriteFrame::fromFile(
            "gfx/SusuAnim.png", {i * kStreamFrameWidth, 0, kStreamFrameWidth, kStreamFrameHeight}));
    // The animation is not used until pourMilk, so the scene holds its own reference to keep it
    // alive until then.
    streamAnimation = Animation::create(frames, kStreamFrameSeconds);
    streamAnimation->retain();

    const bool milk = isMilk();
    background = makeSprite("gfx/BG.jpg", {320, 426}, "background");
    fridge = makeSprite("gfx/SceneTuangFreezer/Kulkas.png", {319, 230}, "fridge");
    bowlBack = makeSprite(bowlPicture("Belakang"), {142, 198}, "bowlBack");
    // Only its place is used: where the piece lands.
    const std::string piecePicture = milk ? "" : foodPicture("SceneTuangFreezer", pieceNumber());
    landingMarker = milk ? emptySprite({145, 247}, "landingMarker")
                         : makeSprite(piecePicture, {145, 247}, "landingMarker");
    landingMarker->setRotation(-30);
    landingMarker->setVisible(false);
    bowlMilk = makeSprite("gfx/Susu.png", {142, 170}, "bowlMilk");
    bowlMilk->setScale(0.5f);
    stream = Sprite::createWithFrame(frames[0]);
    stream->setPosition({142, 235});
    stream->setName("stream");
    stream->setVisible(false);
    bowlFront = makeSprite(bowlPicture("Depan"), {142, 198}, "bowlFront");
    frozenPiece = milk ? emptySprite(kPieceHome, "frozenPiece")
                       : makeSprite(piecePicture, kPieceHome, "frozenPiece");
    // All of these share z-order 0, so this order is the drawing order: the milk and the stream
    // lie between the bowl's halves, and the piece starts in front of both until setOrderBahan.
    for (Sprite* s :
         {background, fridge, bowlBack, landingMarker, bowlMilk, stream, bowlFront, frozenPiece})
        addChild(s);

    bottle = makeSprite("gfx/SceneMasakBlender/SusuBotolBelakang.png", kBottleHome, "bottle");
    bottle->setScale(0.4f);
    bottle->setVisible(milk);
    addChild(bottle, 1);
    // In the bottle's own frame.
    level = makeSprite("gfx/SceneMasakBlender/SusuTuang1.png", {13, 13}, "level");
    level->setAnchorPoint({0, 0});
    bottleFront = makeSprite("gfx/SceneMasakBlender/SusuBotolDepan.png", {142, 265}, "bottleFront");
    frozenMilk = makeSprite("gfx/SceneMasakFreezer/SusuEs1.png", {142, 150}, "frozenMilk");
    frozenMilk->setScale(1.4f);
    // As children these move, tip and scale with the bottle: frozenMilk's 1.4 shows as 1.4 * 0.4 =
    // 0.56 on the screen.
    for (Sprite* s : {level, bottleFront, frozenMilk}) bottle->addChild(s);
}

ServingBase::HintPlan SceneTuangFreezer::hintPlan() const {
    return {.createdAt = {400, 233}, .start = {400, 233}, .step = {-200, 0}};
}

Node* SceneTuangFreezer::dragItem() const {
    return isMilk() ? static_cast<Node*>(bottle) : frozenPiece;
}

Node* SceneTuangFreezer::dropTarget() const {
    return bowlBack;
}

// ---------------------------------------------------------------- touches

bool SceneTuangFreezer::onTouchBegan(Touch* touch) {
    // Where the finger went down, whether or not a drag starts: a miss
    // goes back there.
    if (!isFrozen) touchStart = touchPoint(touch);
    return ServingBase::onTouchBegan(touch);
}

// Input stays frozen until the chosen sequence reaches unfreeze(): 4 s after the drop for milk,
// 0.8 s for a piece. A new branch here would have to end the same way.
void SceneTuangFreezer::playDrop() {
    isFrozen = true;
    if (isMilk())
        pourMilk();
    else
        dropPiece();
}

void SceneTuangFreezer::playReturn() {
    // touchStart is the finger's point, so the grab offset is taken off to get the item's own
    // position. The target comes from the last unfrozen touch, not from kPieceHome or kBottleHome.
    dragItem()->runAction(MoveTo::create(kMoveSeconds, touchStart - touchOffset()));
}

// ---------------------------------------------------------------- pouring

void SceneTuangFreezer::pourMilk() {
    // The frames already cycle while the stream is hidden, and go on after it hides again; the
    // sequence below only switches its visibility.
    stream->runAction(RepeatForever::create(Animate::create(streamAnimation)));
    // The 1 s here and for bowlMilk is kMoveSeconds + kTipSeconds written as a number; change it
    // along with them, or the milk will flow before or after the bottle is tipped.
    stream->runAction(Sequence::create(
        {DelayTime::create(1), Show::create(), DelayTime::create(kPourSeconds), Hide::create()}));

    bottle->runAction(Sequence::create(
        {MoveTo::create(kMoveSeconds, kBottlePour), RotateBy::create(kTipSeconds, kTipDegrees),
         CallFunc::create([this] { startTuang(); }), DelayTime::create(kPourSeconds),
         CallFunc::create([this] { stopTuang(); }), RotateBy::create(kTipSeconds, -kTipDegrees),
         MoveTo::create(kMoveSeconds, kBottleHome), CallFunc::create([this] { unfreeze(); })}));

    // Starts at the drop, not at the pour, so the level already sinks while the bottle tips:
    // pictures 2, 3 and 4 come at 0.6, 0.8 and 1.0 s. The eight waits end at picture 9.
    std::vector<FiniteTimeAction*> steps;
    for (float wait : kLevelSteps) {
        steps.push_back(DelayTime::create(wait));
        steps.push_back(CallFunc::create([this] { ubahIsi(); }));
    }
    steps.push_back(DelayTime::create(kLevelGoneAfter));
    steps.push_back(Hide::create());
    level->runAction(Sequence::create(steps));

    // Over the same 2 s as the stream, the milk rises from y 170 to 200 and widens from scale 0.5
    // to 0.8.
    bowlMilk->runAction(Sequence::create(
        {DelayTime::create(1), Spawn::create({MoveBy::create(kPourSeconds, {0, 30}),
                                              ScaleTo::create(kPourSeconds, 0.8f, 1)})}));
}

void SceneTuangFreezer::startTuang() {
    if (pourSoundId == KivoAudio::kNoSound) pourSoundId = KivoAudio::playEffect("sfx/tuang_air");
}

// Clearing the id makes a second stop do nothing and lets startTuang play the sound again.
void SceneTuangFreezer::stopTuang() {
    if (pourSoundId == KivoAudio::kNoSound) return;
    KivoAudio::stopEffect(pourSoundId);
    pourSoundId = KivoAudio::kNoSound;
}

// Counts on from the 1 set in buildContent and has no upper limit of its own; the length of
// kLevelSteps keeps it at 9.
void SceneTuangFreezer::ubahIsi() {
    ++levelFrame;
    level->setTexture("gfx/SceneMasakBlender/SusuTuang" + std::to_string(levelFrame) + ".png");
    // A new picture puts the anchor back in the middle.
    level->setAnchorPoint({0, 0});
}

// ---------------------------------------------------------------- the piece

void SceneTuangFreezer::dropPiece() {
    // The piece goes to (145, 347), then falls by (10, -100) to rest at (155, 247). The bowl's
    // front is brought forward only once the piece is above the bowl, so the piece is not drawn
    // behind it on the way there.
    frozenPiece->runAction(Sequence::create(
        {MoveTo::create(kMoveSeconds, landingMarker->getPosition() + kAboveLanding),
         CallFunc::create([this] { setOrderBahan(); }),
         Spawn::create(
             {RotateBy::create(0.2f, -30), MoveBy::create(0.2f, Vec2{10, 0} - kAboveLanding)}),
         CallFunc::create([this] { sJatuh(); }), JumpBy::create(0.1f, {0, 0}, 20, 1),
         CallFunc::create([this] { unfreeze(); })}));
}

void SceneTuangFreezer::sJatuh() {
    KivoAudio::playEffect("sfx/jatuh");
}

// Needed because frozenPiece was added after bowlFront at the same z-order. Ending at 0 again
// leaves bowlFront on its original level.
void SceneTuangFreezer::setOrderBahan() {
    // Re-adding it to its z-order puts it after every other sprite there.
    reorderChild(bowlFront, 1);
    reorderChild(bowlFront, 0);
}
