#pragma once
// The feeding scene: the chosen pet stands in its yard behind its bowl with
// the food that was just served. The child drags the food up to the pet's
// mouth; the pet eats, then reacts from its kind: a favourite food pays 10
// coins, other food 5, a disliked one none. Earned coins are saved at once
// and fly to the coin counter while it counts up one coin per step. Milk is
// not dragged: the pet drinks it on its own. Back returns to the station that
// cooked the food; a tap on the coin counter with an empty purse opens the
// coin shop.

#include <string>

#include "core/KivoAudio.h"
#include "engine/math/Vec2.h"
#include "host/KoinSavedListener.h"
#include "scenes/SceneBase.h"
#include "scenes/widgets/CoinCounter.h"
#include "scenes/widgets/DragHelper.h"

namespace engine {
class MenuItemImage;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class SceneMakan : public SceneBase, public KoinSavedListener {
  public:
    static engine::Scene* scene() { return wrap<SceneMakan>(); }
    const char* className() const override { return "SceneMakan"; }

    // nextScene values: 0 the coin shop, 1–8 the station of that tool index.
    enum { kToCoinShop = 0 };
    // The food once fed (never dragged again); the pet while it answers taps,
    // and during a tap's jump.
    static constexpr int kFedTag = 100;
    static constexpr int kPetAnswersTaps = 100;
    static constexpr int kPetJumping = 99;
    // The line the food rests on and falls back to.
    static constexpr float kRestY = 125;
    static constexpr int kMilk = 7;

    enum class Taste { Like, Neutral, Dislike };
    // How a pet of kind `jenisPet` (0 cat, 1 dog) takes ingredient `bahan`;
    // anything that is no ingredient (−1 after the coin shop) is neutral.
    static Taste tasteOf(int jenisPet, int bahan);
    // Coins a reaction pays.
    static int rewardFor(Taste taste);
    // The food's picture from the ingredient, the station that cooked it and
    // the cook flags (not for milk), and whether it lies tilted (frozen). A
    // picture the game does not have falls back, with a log line.
    struct FoodLook {
        std::string picture;
        bool tilted = false;
    };
    static FoodLook foodLook();
    // The scene a nextScene value leads to, or nullptr for a value outside 0–8.
    static const char* destinationOf(int next);

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;

    // The pet eats: its eating animation, looping.
    void charaMakan();
    // The decision and the reaction: sound, reward, animation, the bowl leaving.
    void cekSuka();
    // Back to idle; the reaction sound stops.
    void resetChara();
    // The pet answers taps again.
    void resetTag();
    // One counter step up.
    void addKoin();
    // Coins a video asked for before the game was last closed paid: they fly
    // into the counter as a reaction's coins do.
    void onKoinSaved(int koin) override;
    // Sparkles at the coin counter when the count is done.
    void partikelKoin();
    void ButtonBackCallback();

    bool isDragging() const { return drag.isDragging(); }
    engine::Vec2 touchOffset() const { return drag.touchOffset(); }
    bool isMilk() const;
    // The pet's number in its assets (spine/Pet%d.json, "Pet%dIdle").
    int animationNumber() const { return animNumber; }
    // Where the food flies into the pet.
    engine::Vec2 mouthPoint() const;

    // The id of the looping reaction sound that resetChara stops.
    unsigned reactionSoundId = KivoAudio::kNoSound;

    CoinCounter counter;
    engine::Sprite* background = nullptr;
    engine::Sprite* fence = nullptr;
    engine::Sprite* grass = nullptr;
    engine::Sprite* house = nullptr;
    engine::Sprite* petName = nullptr;
    engine::Sprite* shadow = nullptr;
    engine::SkeletonAnimation* petSkeleton = nullptr;
    engine::Sprite* bowlBack = nullptr;
    engine::Sprite* foodSprite = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::Sprite* foreground = nullptr;
    engine::Sprite* hintSprite = nullptr;
    engine::MenuItemImage* buttonBack = nullptr;

  protected:
    void build() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyPressed(int key) override;

  private:
    // Every animation name starts with "Pet" and the pet's number.
    std::string petAnimation(const char* word) const;
    // Clears the pet's tracks and puts it in its setup pose.
    void resetPose();
    // The sounds of the chosen pet: "sfx/hewan%d_<kind>".
    std::string petSound(const char* kind) const;
    void feed();
    void fallBack(engine::Vec2 releasedAt);
    // The back button pulses for good.
    void pulseBackButton();
    void payReward(int reward);

    DragHelper drag{this, isFrozen};
    int petIndex = 0;
    int animNumber = 1;
    // 0 cat, 1 dog: the row of favourites and dislikes, and the scenery.
    int kind = 0;
};
