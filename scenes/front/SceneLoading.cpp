#include "scenes/front/SceneLoading.h"

#include <iterator>
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/node/Sprite.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Texture.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneLoading);

// The fonts and sizes the game's labels are drawn in (the scenes' prices,
// counters and messages; the grown-ups' gate scales all its texts from 52
// points). Their glyph atlases take a few milliseconds each to build: they
// are built here, one every tenth of a second while the bones fade, instead
// of in the frame that first shows each.
const SceneLoading::LabelFont SceneLoading::kLabelFonts[] = {{"fonts/KGRedHands.ttf", 30},
                                                             {"fonts/KGRedHands.ttf", 40},
                                                             {"fonts/Dimbo.ttf", 30},
                                                             {"fonts/KGRedHands.ttf", 52}};

void SceneLoading::build() {
    makeMenu();
    background = makeSprite("gfx/SceneLoading/BG.jpg", {320, 426}, "background");
    addChild(background);
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        bones[i] = makeSprite("gfx/SceneLoading/Tulang" + n + ".png", {320, 232}, "bone" + n);
    }
    for (int i = 5; i >= 0; --i) addChild(bones[i]);
}

// The menu's pictures are decoded while the bones fade, so that it shows at
// once: a folder every quarter of a second, so that each is decoded at the
// decoder's own pace, beside frames that stay on time.
const char* const SceneLoading::kMenuFolders[] = {"gfx/SceneMenu", "gfx", "gfx/SceneDailyBonus",
                                                  "gfx/SceneKonfirmasiPembelian"};

void SceneLoading::playOpening() {
    isFrozen = true;
    afterOpening();
}

void SceneLoading::afterOpening() {
    isFrozen = false;
    for (int i = 0; i < 5; ++i)
        bones[i]->runAction(Sequence::create({DelayTime::create(i * 0.2f), FadeOut::create(0.5f)}));
    schedule(
        [this](float) {
            if (fontsBuilt >= std::size(kLabelFonts)) return;
            const LabelFont& f = kLabelFonts[fontsBuilt++];
            GlyphAtlas::get(f.font, f.size);
        },
        0.1f, "glyphAtlases", std::size(kLabelFonts) - 1);
    schedule(
        [this](float) {
            if (foldersPrepared >= std::size(kMenuFolders)) return;
            TextureCache::prepareFolder(kMenuFolders[foldersPrepared]);
            if (foldersPrepared++ == 0) TextureCache::get("gfx/SceneMenu/BG.jpg");
        },
        0.25f, "menuPictures", std::size(kMenuFolders) - 1);
    runAction(
        Sequence::create({DelayTime::create(1.3f), CallFunc::create([this] { playClosing(); })}));
}

void SceneLoading::afterClosing() {
    stopForLeaving();
    replaceWithFade("SceneMenu");
}
