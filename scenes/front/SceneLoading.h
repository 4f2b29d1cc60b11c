#pragma once
// The loading animation: six bones, five of which fade away one after
// another, then the main menu. Input is blocked; the back key does nothing.
// Meanwhile the menu's pictures are decoded and the glyph atlases of the
// game's label fonts built, so that the screens after it show at once.

#include "scenes/SceneBase.h"

class SceneLoading : public SceneBase {
  public:
    static engine::Scene* scene() { return wrap<SceneLoading>(); }
    const char* className() const override { return "SceneLoading"; }

    void playOpening() override;
    void afterOpening() override;
    void afterClosing() override;

    engine::Sprite* background = nullptr;
    engine::Sprite* bones[6] = {};  // bones[0] is Tulang1, drawn on top

    struct LabelFont {
        const char* font;
        float size;
    };
    static const LabelFont kLabelFonts[4];
    size_t fontsBuilt = 0;  // of kLabelFonts, one every tenth of a second from the opening
    static const char* const kMenuFolders[4];
    size_t foldersPrepared = 0;  // of kMenuFolders, one every quarter of a second

  protected:
    bool hidesBanner() const override { return true; }
    void build() override;
};
