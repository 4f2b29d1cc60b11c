#include "scenes/serving/SceneTuangParutan.h"

#include <array>

#include "core/CustomVar.h"
#include "engine/node/Sprite.h"
#include "engine/platform/AssetCatalogue.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneTuangParutan);

const VesselServing::Layout SceneTuangParutan::kLayout = {
    .tableY = 67,
    .bowlBack = {175, 177},
    .bowlFood = {175, 200},
    .bowlFoodRotation = 0,
    .bowlFront = {175, 177},
    .shadowPicture = "gfx/Wadah2Bayangan.png",
    .shadow = {483, 132},
    .vesselBackPicture = "gfx/SceneTuangParutan/Wadah3Belakang.png",
    .vesselBack = {482, 270},
    .vesselFood = {486, 236},
    .vesselFrontPicture = "gfx/SceneTuangParutan/Wadah3Depan.png",
    .vesselFront = {480, 198},
    .carried = true,
    .dropOnBowlFront = true,
    .hint = {400, 173},
};

namespace {

// Where the shreds lie in the food picture (fractions of its size from its
// lower left) and how each is turned: a heap of four rows, widest at the
// bottom, where the bowl's front hides its foot.
struct Shred {
    float x, y, degrees;
};
constexpr std::array<Shred, 14> kHeap = {{
    {0.18f, 0.26f, -20},
    {0.36f, 0.22f, 15},
    {0.52f, 0.27f, -5},
    {0.68f, 0.21f, 25},
    {0.84f, 0.27f, -30},
    {0.27f, 0.44f, 35},
    {0.45f, 0.42f, -25},
    {0.62f, 0.45f, 10},
    {0.78f, 0.42f, -40},
    {0.36f, 0.61f, -10},
    {0.53f, 0.63f, 30},
    {0.69f, 0.60f, -20},
    {0.45f, 0.78f, 20},
    {0.60f, 0.79f, -15},
}};

}  // namespace

std::string SceneTuangParutan::shredPicture(int k) {
    return std::string("gfx/SceneMasakParut/") + foodWord() + "Parut" +
           std::to_string(k + (CustomVar::isFried ? 2 : 0)) + ".png";
}

void SceneTuangParutan::dressFood(Sprite* food) {
    // Food the grater has no shreds for keeps its heap of bits.
    if (!AssetCatalogue::has(shredPicture(1)) || !AssetCatalogue::has(shredPicture(2))) return;
    food->setOpacity(0);  // its children keep their own opacity
    const Size box = food->getContentSize();
    for (size_t i = 0; i < kHeap.size(); ++i) {
        Sprite* shred = Sprite::create(shredPicture(1 + static_cast<int>(i % 2)));
        shred->setName(food->getName() + "Shred" + std::to_string(i));
        shred->setPosition(box.width * kHeap[i].x, box.height * kHeap[i].y);
        shred->setRotation(kHeap[i].degrees);
        food->addChild(shred);
    }
}
