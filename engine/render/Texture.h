#pragma once
// A picture loaded once and shared by every sprite that shows it. Its pixel
// size comes from the file; a picture that cannot be used becomes a small
// placeholder (drawn as a loud checkerboard by the renderer) and is logged
// once: as "Missing asset" when the file is not there, as a picture that
// cannot be decoded (with its path and why) when it is. A picture the asset
// generator packed into an atlas page keeps its own name and size, and
// knows its page and where it sits there: the render queue draws it from
// the page. Its size comes from the atlas map, as its own file is not
// shipped; when the page cannot hold it, it is drawn from its own file if
// there is one.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class Texture : public Ref {
  public:
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isPlaceholder() const { return placeholder_; }
    // The atlas page this picture is drawn from (null: its own texture) and
    // its top-left corner there, in pixels.
    const Texture* page() const { return page_; }
    int pageX() const { return pageX_; }
    int pageY() const { return pageY_; }
    // A packed picture whose pixels are all one colour (from the atlas map):
    // drawing it needs no look at its pixels.
    bool isFlat() const { return flat_; }
    Color4B flatColour() const { return flatColour_; }
    // A packed picture with much transparent area: the rectangles (in its
    // pixels, top-left origin) outside which nothing of it shows. Empty:
    // it is filled whole.
    const std::vector<Rect>& parts() const { return parts_; }
    // A texture with an opaque white column at pixel column x (from x - 1
    // to x + 1, every row): an untextured quad can be drawn from it, at
    // u = x / width, and so join a batch of it. Negative: none.
    float whiteColumn() const { return whiteColumn_; }
    void setWhiteColumn(float x) { whiteColumn_ = x; }

    // Graphics-API handle, owned by the render backend (0 = not uploaded).
    unsigned handle = 0;

    // Pixels made by code (RGBA, rows top first), for textures that are not
    // files (glyph atlases); each change raises the version, so the backend
    // uploads them again.
    void setPixels(int width, int height, std::vector<unsigned char> rgba);
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    unsigned pixelsVersion() const { return pixelsVersion_; }

    static Texture* makeSolid(const std::string& name, int width, int height);

  private:
    friend class TextureCache;
    std::string name_;
    int width_ = 0, height_ = 0;
    bool placeholder_ = false;
    std::vector<unsigned char> pixels_;
    unsigned pixelsVersion_ = 0;
    Texture* page_ = nullptr;
    int pageX_ = 0, pageY_ = 0;
    bool flat_ = false;
    Color4B flatColour_;
    std::vector<Rect> parts_;
    float whiteColumn_ = -1;
};

// How far a picture asked for is made ready before it is first drawn: decoded
// and uploaded (what a scene shows), decoded only, its pixels waiting in
// memory until it is first drawn (a pop-up's page, off the screen until the
// pop-up opens), or not at all, as the scene asks for it again before it can
// show it (a stage that only a later choice brings).
enum class Readiness { Uploaded, DecodedUntilDrawn, AskedLater };

class TextureCache {
  public:
    // Pictures asked for while one is alive are made ready as it says.
    class ReadinessScope {
      public:
        explicit ReadinessScope(Readiness readiness);
        ~ReadinessScope();
        ReadinessScope(const ReadinessScope&) = delete;
        ReadinessScope& operator=(const ReadinessScope&) = delete;

      private:
        Readiness previous_;
    };

    static constexpr int kPlaceholderSize = 64;
    // The shared texture for an asset name; never null.
    static Texture* get(const std::string& name);
    // A texture made by code (text labels, generated patterns), cached by key.
    static Texture* getGenerated(const std::string& key, int width, int height);
    static void removeAll();
    static size_t count();
    // Called when a texture leaves the cache so the backend can free it.
    static void setReleaseHook(std::function<void(Texture&)> hook);
    // Called with the picture file texture that draws a picture asked for
    // (its atlas page for a packed one) and how ready it is to be, so that
    // the backend can start decoding it before it is drawn, or keep it
    // through the next scene change when it holds it already.
    static void setPrepareHook(std::function<void(Texture&, Readiness)> hook);
    // Makes ready the pictures directly in a folder ("gfx/SceneMenu") and
    // their atlas pages, for a scene about to open; returns how many pages.
    static int prepareFolder(const std::string& folder);
};

}  // namespace engine
