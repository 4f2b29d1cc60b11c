#include "scenes/serving/SceneTuangParutan.h"

#include "scenes/SceneRegistry.h"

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
