#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {
namespace {
// Keyed by full path, so the same name under another asset root is its own font.
std::map<std::pair<std::string, int>, TTF_Font*>& fonts() {
    static std::map<std::pair<std::string, int>, TTF_Font*> f;
    return f;
}

// The bytes of each font file, read once: FreeType reads a font opened from
// a file a few bytes at a time, a seek and a read each, thousands for one
// label's glyphs. Kept while any of its sizes is open.
std::map<std::string, std::vector<unsigned char>>& fontFiles() {
    static std::map<std::string, std::vector<unsigned char>> f;
    return f;
}

TTF_Font* openFromMemory(const std::string& path, int pt) {
    auto it = fontFiles().find(path);
    if (it == fontFiles().end()) {
        std::vector<unsigned char> bytes;
        if (!FileUtils::readFile(path, bytes) || bytes.empty()) return nullptr;
        it = fontFiles().emplace(path, std::move(bytes)).first;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
    return rw ? TTF_OpenFontRW(rw, 1, pt) : nullptr;
}

void reportUndecodable(const std::string& path) {
    static std::set<std::string> reported;
    if (reported.insert(path).second)
        log("Cannot decode font %s: %s", path.c_str(), TTF_GetError());
}

TTF_Font* openFont(const std::string& name, float size) {
    const int pt = static_cast<int>(std::lround(size));
    const std::string path = FileUtils::fullPath(name);
    auto key = std::make_pair(path.empty() ? name : path, pt);
    auto it = fonts().find(key);
    if (it != fonts().end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Font system unavailable: %s", TTF_GetError());
        fonts()[key] = nullptr;
        return nullptr;
    }
    TTF_Font* f = nullptr;
    if (!FileUtils::isFile(path)) {
        FileUtils::reportMissing(name);
    } else if (pt <= 0) {
        log("Font size %g is too small: %s", static_cast<double>(size), path.c_str());
    } else {
        f = openFromMemory(path, pt);
        if (!f) reportUndecodable(path);
    }
    fonts()[key] = f;
    return f;
}

// Length of the UTF-8 sequence that starts at s[i] (a stray continuation byte
// counts as one character of its own).
size_t charLength(const std::string& s, size_t i) {
    size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
    return j - i;
}

size_t countChars(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += charLength(s, i)) ++n;
    return n;
}

// Lines of one paragraph (text without "\n") wrapped at spaces to `fits`.
template <typename Fits>
void wrapParagraph(const std::string& p, const Fits& fits, std::vector<std::string>& out) {
    std::string line;
    bool wrapped = false;  // the current line follows a wrap: its leading spaces go
    size_t i = 0;
    while (i < p.size()) {
        const size_t gapStart = i;
        while (i < p.size() && p[i] == ' ') ++i;
        size_t end = i;
        while (end < p.size() && p[end] != ' ') ++end;
        if (end == i) break;  // only spaces left: they fall at the line's end
        const std::string gap = p.substr(gapStart, i - gapStart);
        const std::string word = p.substr(i, end - i);
        i = end;
        const std::string candidate = line.empty() && wrapped ? word : line + gap + word;
        if (fits(candidate)) {
            line = candidate;
            continue;
        }
        if (!line.empty()) {
            out.push_back(line);
            line.clear();
            wrapped = true;
            if (fits(word)) {
                line = word;
                continue;
            }
        }
        // A word wider than the box: as many characters as fit per line, at
        // least one, so a very narrow box still moves on.
        std::string rest = word;
        while (!fits(rest)) {
            size_t cut = charLength(rest, 0);
            while (cut < rest.size()) {
                const size_t next = cut + charLength(rest, cut);
                if (!fits(rest.substr(0, next))) break;
                cut = next;
            }
            if (cut >= rest.size()) break;
            out.push_back(rest.substr(0, cut));
            rest.erase(0, cut);
        }
        line = rest;
        wrapped = true;
    }
    out.push_back(line);
}
}  // namespace

Size Fonts::measure(const std::string& font, float size, const std::string& text) {
    TTF_Font* f = openFont(font, size);
    if (!f) return {0.55f * size * static_cast<float>(countChars(text)), size * 1.2f};
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0)
        return {0, static_cast<float>(TTF_FontHeight(f))};
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Fonts::height(const std::string& font, float size) {
    TTF_Font* f = openFont(font, size);
    return f ? static_cast<float>(TTF_FontHeight(f)) : size * 1.2f;
}

float Fonts::lineHeight(const std::string& font, float size) {
    TTF_Font* f = openFont(font, size);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : size * 1.2f;
}

std::vector<std::string> Fonts::wrap(const std::string& font, float size, const std::string& text,
                                     float maxWidth) {
    std::vector<std::string> lines;
    auto fits = [&](const std::string& s) {
        return measure(font, size, s).width <= maxWidth + 0.01f;
    };
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth > 0)
            wrapParagraph(paragraph, fits, lines);
        else
            lines.push_back(paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TTF_Font* Fonts::open(const std::string& font, float size) {
    return openFont(font, size);
}

void Fonts::closeAll() {
    GlyphAtlas::removeAll();  // they draw with these fonts
    for (auto& [k, f] : fonts())
        if (f) TTF_CloseFont(f);
    fonts().clear();
    fontFiles().clear();
}

size_t Fonts::openCount() {
    size_t n = 0;
    for (const auto& [k, f] : fonts()) n += f != nullptr;
    return n;
}

}  // namespace engine
