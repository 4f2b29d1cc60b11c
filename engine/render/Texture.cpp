#include "engine/render/Texture.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/platform/AtlasMap.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/ImageInfo.h"

namespace engine {
namespace {
std::unordered_map<std::string, Texture*>& cache() {
    static std::unordered_map<std::string, Texture*> c;
    return c;
}
std::function<void(Texture&)>& releaseHook() {
    static std::function<void(Texture&)> h;
    return h;
}
std::function<void(Texture&, Readiness)>& prepareHook() {
    static std::function<void(Texture&, Readiness)> h;
    return h;
}
Readiness& readiness() {
    static Readiness r = Readiness::Uploaded;
    return r;
}
void askAhead(Texture& drawn) {
    if (readiness() != Readiness::AskedLater && prepareHook()) prepareHook()(drawn, readiness());
}
}  // namespace

Texture* Texture::makeSolid(const std::string& name, int width, int height) {
    auto* t = new Texture();
    t->name_ = name;
    t->width_ = width;
    t->height_ = height;
    return t;
}

void Texture::setPixels(int width, int height, std::vector<unsigned char> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++pixelsVersion_;
}

Texture* TextureCache::get(const std::string& name) {
    auto it = cache().find(name);
    if (it != cache().end()) {
        // Asked for again (a scene that opens again): its pixels may have
        // been let go meanwhile, or are held and must stay for this scene.
        Texture* t = it->second;
        Texture* drawn = t->page_ ? t->page_ : t;
        if (!drawn->placeholder_ && drawn->pixels_.empty()) askAhead(*drawn);
        return t;
    }
    auto* t = new Texture();
    t->name_ = name;
    // A packed picture takes its size from the atlas map and its pixels from
    // the page: its own file is not shipped, so it is not opened.
    if (const AtlasRegion* r = AtlasMap::find(name)) {
        // A page the map names as a picture would be its own page.
        Texture* page = AtlasMap::find(r->page) ? nullptr : get(r->page);
        if (page && !page->isPlaceholder() && r->x <= page->width() - r->width &&
            r->y <= page->height() - r->height) {
            t->width_ = r->width;
            t->height_ = r->height;
            t->page_ = page;
            t->pageX_ = r->x;
            t->pageY_ = r->y;
            t->flat_ = r->flat;
            t->flatColour_ = r->colour;
            t->parts_ = r->parts;
        } else {
            log("Atlas page %s cannot hold %s; it is drawn as a texture of its own",
                r->page.c_str(), name.c_str());
        }
    }
    if (!t->page_) {
        ImageInfo info;
        const std::string path = FileUtils::fullPath(name);
        std::string why;
        if (readImageInfo(path, info, &why)) {
            t->width_ = info.width;
            t->height_ = info.height;
        } else {
            // "Missing asset" is for files that are not there; a file that
            // is there but unusable says so, with where it is.
            if (FileUtils::isFile(path))
                log("Cannot decode picture %s (%s): %s", name.c_str(), path.c_str(), why.c_str());
            else
                FileUtils::reportMissing(name);
            t->width_ = t->height_ = kPlaceholderSize;
            t->placeholder_ = true;
        }
    }
    cache().emplace(name, t);
    if (!t->page_ && !t->placeholder_) askAhead(*t);
    return t;
}

Texture* TextureCache::getGenerated(const std::string& key, int width, int height) {
    auto it = cache().find(key);
    // The size asked for is ignored when the key is already known.
    if (it != cache().end()) return it->second;
    Texture* t = Texture::makeSolid(key, width, height);
    cache()[key] = t;
    return t;
}

void TextureCache::removeAll() {
    AtlasMap::reset();
    GlyphAtlas::removeAll();
    for (auto& [name, t] : cache()) {
        // The hook needs the texture alive to free its handle, so it runs before the release.
        if (releaseHook()) releaseHook()(*t);
        t->release();
    }
    cache().clear();
}

size_t TextureCache::count() {
    return cache().size();
}

void TextureCache::setPrepareHook(std::function<void(Texture&, Readiness)> hook) {
    prepareHook() = std::move(hook);
}

TextureCache::ReadinessScope::ReadinessScope(Readiness r) : previous_(readiness()) {
    readiness() = r;
}

TextureCache::ReadinessScope::~ReadinessScope() {
    readiness() = previous_;
}

int TextureCache::prepareFolder(const std::string& folder) {
    const std::string prefix = folder + "/";
    std::set<const Texture*> pages;
    // For "gfx/SceneMenu" this takes "gfx/SceneMenu/A.png" but neither "gfx/SceneMenu2/A.png" nor
    // "gfx/SceneMenu/sub/A.png". The set counts a page shared by several pictures once.
    for (const std::string& picture : AtlasMap::pictures()) {
        if (picture.rfind(prefix, 0) != 0 || picture.find('/', prefix.size()) != std::string::npos)
            continue;
        if (const Texture* page = get(picture)->page()) pages.insert(page);
    }
    return static_cast<int>(pages.size());
}

void TextureCache::setReleaseHook(std::function<void(Texture&)> hook) {
    releaseHook() = std::move(hook);
}

}  // namespace engine
