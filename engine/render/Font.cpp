#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {
std::map<std::pair<std::string, int>, TTF_Font*>& fonts() {
    static std::map<std::pair<std::string, int>, TTF_Font*> f;
    return f;
}

TTF_Font* open(const std::string& name, float size) {
    const int pt = static_cast<int>(std::lround(size));
    auto key = std::make_pair(name, pt);
    auto it = fonts().find(key);
    if (it != fonts().end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Font system unavailable: %s", TTF_GetError());
        fonts()[key] = nullptr;
        return nullptr;
    }
    TTF_Font* f = nullptr;
    const std::string path = FileUtils::fullPath(name);
    if (FileUtils::isFile(path)) f = TTF_OpenFont(path.c_str(), pt);
    if (!f) FileUtils::reportMissing(name);
    fonts()[key] = f;
    return f;
}
}  // namespace

Size Fonts::measure(const std::string& font, float size, const std::string& text) {
    TTF_Font* f = open(font, size);
    if (!f) return {0.55f * size * static_cast<float>(text.size()), size * 1.2f};
    int w = 0, h = 0;
    if (text.empty()) return {0, static_cast<float>(TTF_FontHeight(f))};
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Fonts::lineHeight(const std::string& font, float size) {
    TTF_Font* f = open(font, size);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : size * 1.2f;
}

bool Fonts::render(const std::string& font, float size, const std::string& text, int& width,
                   int& height, std::vector<uint8_t>& rgba) {
    TTF_Font* f = open(font, size);
    if (!f || text.empty()) return false;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!s) return false;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!conv) return false;
    width = conv->w;
    height = conv->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * width * 4],
                    static_cast<uint8_t*>(conv->pixels) + y * conv->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_FreeSurface(conv);
    return true;
}

void Fonts::closeAll() {
    for (auto& [k, f] : fonts())
        if (f) TTF_CloseFont(f);
    fonts().clear();
}

}  // namespace engine
