#include "scenes/serving/SceneTuangGilingan.h"

#include <array>

#include "core/CustomVar.h"
#include "engine/node/Sprite.h"
#include "engine/platform/AssetCatalogue.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneTuangGilingan);

const VesselServing::Layout SceneTuangGilingan::kLayout = {
    .tableY = 39,
    .bowlBack = {175, 191},
    .bowlFood = {175, 215},
    .bowlFoodRotation = 0,
    .bowlFront = {175, 191},
    .shadowPicture = "gfx/Wadah2Bayangan.png",
    .shadow = {483, 147},
    .vesselBackPicture = "gfx/SceneTuangGilingan/Wadah3Belakang.png",
    .vesselBack = {485, 283},
    .vesselFood = {487, 249},
    .vesselFrontPicture = "gfx/SceneTuangGilingan/Wadah3Depan.png",
    .vesselFront = {485, 212},
    .carried = true,
    .dropOnBowlFront = true,
    .hint = {400, 200},
};

namespace {

// The heaps of crumbs that make the mound, in shares of the food picture
// from its lower left, and their sizes: two side by side under a higher one,
// hiding the heap of bits under them.
struct CrumbHeap {
    float x, y, scale;
};
constexpr std::array<CrumbHeap, 3> kMound = {{
    {0.32f, 0.4f, 0.75f},
    {0.68f, 0.4f, 0.75f},
    {0.5f, 0.68f, 0.85f},
}};

}  // namespace

std::string SceneTuangGilingan::crumbsPicture() {
    const bool fried = CustomVar::isFried || CustomVar::isChopFried;
    return std::string("gfx/SceneMasakChopper/") + foodWord() + (fried ? "2" : "1") + "E.png";
}

void SceneTuangGilingan::dressFood(Sprite* food) {
    if (!AssetCatalogue::has(crumbsPicture())) return;
    const Size box = food->getContentSize();
    for (size_t i = 0; i < kMound.size(); ++i) {
        Sprite* heap = Sprite::create(crumbsPicture());
        heap->setName(food->getName() + "Crumbs" + std::to_string(i));
        heap->setPosition(box.width * kMound[i].x, box.height * kMound[i].y);
        heap->setScale(kMound[i].scale);
        food->addChild(heap);
    }
}
