#include "scenes/serving/SceneTuangGilingan.h"

#include "scenes/SceneRegistry.h"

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
