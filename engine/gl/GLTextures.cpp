/*
 * Turns texture objects into GL names, either when bind first draws them or ahead of time through
 * prepare. A prepared picture is requested from the decoder, and uploadPrepared then moves it to
 * an upload queue or parks its pixels until the first draw. The queue is worked off in bands by
 * continueUpload, while bind finishes whatever is still incomplete. The bookkeeping is keyed by
 * texture address, so a texture must be released here before it is destroyed. Decisions about what
 * was drawn depend on nextFrame being called between frames.
 */
#include "engine/gl/GLTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine::gl {
namespace {
// With null pixels this makes storage alone, which continueUpload fills later. GL's default
// minifying filter expects mipmaps, and none are made, so the filter must be set for the texture
// to be usable. The new texture stays bound on return.
GLuint makeTexture(int w, int h, const unsigned char* rgba, bool repeat) {
    GLuint name = 0;
    api.GenTextures(1, &name);
    api.BindTexture(GL_TEXTURE_2D, name);
    api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}
}  // namespace

bool loadPicture(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba,
                 std::string& error, bool* opaque) {
    static bool imageInit = false;
    if (!imageInit) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        imageInit = true;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // Only a picture that can carry transparency is read for it.
    const bool mayShowThrough =
        loaded->format->Amask != 0 || loaded->format->palette || SDL_HasColorKey(loaded);
    // PNGs with alpha come as RGBA bytes already: copied as they are, without
    // a converted copy of the whole picture first.
    SDL_Surface* conv = loaded;
    // On a little-endian machine this packed format lies in memory as R, G, B, A bytes, the order
    // the GL upload expects.
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888) {
        conv = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        // The source goes before the result is checked, so the failure path leaks nothing. Without
        // a conversion conv is loaded itself, and the one free at the end covers it.
        SDL_FreeSurface(loaded);
        if (!conv) {
            error = SDL_GetError();
            return false;
        }
    }
    width = conv->w;
    height = conv->h;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    rgba.resize(rowBytes * height);
    SDL_LockSurface(conv);
    const auto* src = static_cast<const unsigned char*>(conv->pixels);
    // SDL may pad rows. At width 3 a row holds 12 bytes, and any larger pitch needs the row-by-row
    // copy to leave the padding out.
    if (static_cast<size_t>(conv->pitch) == rowBytes)
        std::memcpy(rgba.data(), src, rgba.size());
    else
        for (int y = 0; y < height; ++y)
            std::memcpy(&rgba[static_cast<size_t>(y) * rowBytes],
                        src + static_cast<size_t>(y) * conv->pitch, rowBytes);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    // A format without transparency skips the scan of the pixels altogether.
    if (opaque) *opaque = !mayShowThrough || coversWhole(rgba);
    return true;
}

// Alpha is the fourth byte of each pixel, so indices 3, 7, 11 and so on are checked. An empty
// vector counts as covered.
bool coversWhole(const std::vector<unsigned char>& rgba) {
    // A picture that has see-through pixels mostly shows one in its first
    // rows (an atlas page in its first), so this seldom reads far.
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// One GL name is shared by all textures that need it, so forget must not delete it along with one
// of them.
GLuint TextureStore::placeholder() {
    if (placeholder_) return placeholder_;
    constexpr int n = TextureCache::kPlaceholderSize;
    std::vector<unsigned char> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // With cells of 8, pixel (8, 0) gives 1 + 0, odd, so colour B; pixel (8, 8) gives 1 +
            // 1, even, so colour A.
            const bool a = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
            std::memcpy(&px[(static_cast<size_t>(y) * n + x) * 4],
                        a ? kPlaceholderA : kPlaceholderB, 4);
        }
    placeholder_ = makeTexture(n, n, px.data(), true);
    return placeholder_;
}

// A failed picture gets the shared checkerboard and no entry in bytes_ or opaque_, so it adds
// nothing to the memory count.
GLuint TextureStore::fromPicture(const Texture& t, const DecodedPicture& p) {
    if (!p.ok) {
        // The cache has already said when the file is missing; say why a
        // present file could not be used.
        const std::string path = FileUtils::fullPath(t.name());
        if (reported_.insert(t.name()).second && !path.empty() && FileUtils::isFile(path))
            log("Cannot decode picture %s: %s", t.name().c_str(), p.error.c_str());
        return placeholder();
    }
    ++uploads_;
    bytes_[&t] = p.rgba.size();
    if (p.opaque) opaque_.insert(&t);
    return makeTexture(p.width, p.height, p.rgba.data(), false);
}

GLuint TextureStore::upload(const Texture& t) {
    if (!t.pixels().empty()) {
        // The version uploaded is remembered so that bind can tell when the pixels have changed
        // since.
        versions_[&t] = t.pixelsVersion();
        ++uploads_;
        bytes_[&t] = t.pixels().size();
        return makeTexture(t.width(), t.height(), t.pixels().data(), false);
    }
    if (t.isPlaceholder()) return placeholder();
    const std::string path = FileUtils::fullPath(t.name());
    DecodedPicture p;
    if (path.empty()) return fromPicture(t, p);
    // Drawn before the worker had it: finished by the frame that draws it.
    if (onTheSpot_.insert(t.name()).second)
        log("Picture %s decoded on the spot by the frame that draws it", t.name().c_str());
    // Erasing the entry both tells whether the worker was asked and keeps uploadPrepared from
    // handling the same picture again.
    if (decoder_ && preparing_.erase(path)) {
        untilDrawn_.erase(&t);
        p = decoder_->take(path);  // started ahead: wait for the worker
    } else {
        p.ok = loadPicture(path, p.width, p.height, p.rgba, p.error, &p.opaque);
    }
    return fromPicture(t, p);
}

void TextureStore::prepare(const Texture& texture, Readiness readiness) {
    // A packed picture stands for its whole page, so the state is kept under the page, as in bind.
    auto* t = const_cast<Texture*>(texture.page() ? texture.page() : &texture);
    if (readiness == Readiness::AskedLater || t->isPlaceholder() || !t->pixels().empty()) return;
    if (t->handle) {
        pinned_.insert(t);  // held, and wanted through the next scene change
        return;
    }
    if (readiness == Readiness::Uploaded) {
        // This also upgrades a request still being decoded: with the mark gone, uploadPrepared
        // queues the picture instead of parking it. A later request to wait until drawn does not
        // undo that.
        untilDrawn_.erase(t);
        auto w = waiting_.find(t);
        if (w != waiting_.end()) {
            // Decoded already: it joins the line of uploads.
            pinned_.insert(t);
            partial_[t].picture = std::move(w->second);
            partialOrder_.push_back(t);
            waiting_.erase(w);
            return;
        }
    }
    if (partial_.count(t) || waiting_.count(t)) {
        pinned_.insert(t);
        return;
    }
    const std::string path = FileUtils::fullPath(t->name());
    if (path.empty()) return;
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
    pinned_.insert(t);
    // Its size is known already (the texture cache read the header).
    if (preparing_.emplace(path, t).second) {
        if (readiness == Readiness::DecodedUntilDrawn) untilDrawn_.insert(t);
        decoder_->request(path, static_cast<size_t>(t->width()) * t->height());
    }
}

// Looks up exactly the texture given; for a packed picture, pass its page, since prepare files
// entries under the page.
bool TextureStore::waitsDecoded(const Texture& texture) const {
    return waiting_.count(const_cast<Texture*>(&texture)) > 0;
}

void TextureStore::prepareAtOnce(const Texture& texture) {
    prepare(texture);
    // Comes after prepare, which may be what creates the decoder.
    if (decoder_) decoder_->hurry();
}

// `spent` runs on across the calls of one frame and is raised here. False means the frame's share
// is used up or rows remain, and the texture has no handle until the last row is in.
bool TextureStore::continueUpload(Texture* t, size_t budget, size_t& spent) {
    Partial& part = partial_[t];
    const DecodedPicture& p = part.picture;
    if (!part.name) {
        // Making the storage costs about what filling it does: a big page
        // gets a frame of its own, and its rows follow in the next ones.
        const size_t size = p.rgba.size();
        // With 1 MB of 4 spent, a 2048x2048 page (16 MB) waits. In a frame where nothing is spent
        // yet it is made whatever its size, or it would never start. The min keeps the unsigned
        // subtraction from wrapping.
        if (spent > 0 && size > budget - std::min(budget, spent)) return false;
        part.name = makeTexture(p.width, p.height, nullptr, false);
        spent += size;
        if (spent >= budget) return false;
    }
    const size_t rowBytes = static_cast<size_t>(p.width) * 4;
    int rows = p.height - part.rows;
    // The unlimited budget from bind takes all rows at once; its quotient would not fit an int.
    if (budget != SIZE_MAX) {
        const size_t left = budget > spent ? budget - spent : 0;
        // A 2048-wide row is 8192 bytes, so 4 MB moves 512 rows, and a 2048-high page needs four
        // frames after the one that made its storage. At least one row goes even when a row
        // exceeds what is left, so the upload always advances.
        rows = std::min(rows, std::max(1, static_cast<int>(left / rowBytes)));
    }
    api.BindTexture(GL_TEXTURE_2D, part.name);
    api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    api.TexSubImage2D(GL_TEXTURE_2D, 0, 0, part.rows, p.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                      p.rgba.data() + static_cast<size_t>(part.rows) * rowBytes);
    part.rows += rows;
    spent += static_cast<size_t>(rows) * rowBytes;
    if (part.rows < p.height) return false;
    // The GL name now belongs to the texture, so dropping the partial entry below frees just the
    // decoded pixels.
    t->handle = part.name;
    uploaded_.insert(t);
    uploadedAt_[t] = frame_;
    bytes_[t] = p.rgba.size();
    if (p.opaque) opaque_.insert(t);
    ++uploads_;
    // `part` and `p` refer into this entry, so everything read from them has to come first.
    partial_.erase(t);
    // Searched for, not popped from the front, because bind can finish a picture out of turn.
    partialOrder_.erase(std::find(partialOrder_.begin(), partialOrder_.end(), t));
    return true;
}

int TextureStore::uploadPrepared(size_t budget) {
    spentLastFrame_ = 0;
    if (!decoder_) return 0;
    // Decoded pictures join the line of uploads in the order they were asked for.
    for (const std::string& path : decoder_->ready()) {
        auto it = preparing_.find(path);
        DecodedPicture p;
        // The decoder is asked first, so a picture whose texture was released meanwhile is still
        // taken out, then dropped.
        if (!decoder_->takeIfReady(path, p) || it == preparing_.end()) continue;  // gone meanwhile
        Texture* t = it->second;
        preparing_.erase(it);
        if (t->handle || partial_.count(t)) continue;
        if (!p.ok) {
            untilDrawn_.erase(t);
            // A failed picture gets its handle at once, so later draws show the checkerboard
            // without decoding again.
            t->handle = fromPicture(*t, p);
            uploaded_.insert(t);
            continue;
        }
        // Here the two kinds of request part: pictures marked until drawn are parked, the others
        // join the queue.
        if (untilDrawn_.erase(t)) {
            waiting_[t] = std::move(p);
            continue;
        }
        partial_[t].picture = std::move(p);
        partialOrder_.push_back(t);
    }
    size_t spent = 0;
    int n = 0;
    while (!partialOrder_.empty() && spent < budget) {
        // Stops at the first unfinished picture, so a small one behind it does not overtake a
        // large one.
        if (!continueUpload(partialOrder_.front(), budget, spent)) break;
        ++n;
    }
    spentLastFrame_ = spent;
    return n;
}

void TextureStore::nextFrame() {
    // Counting starts at 1, which leaves 0 free to mean "not uploaded" in uploadedAt.
    ++frame_;
    if (decoder_) decoder_->nextFrame();
}

bool TextureStore::isUploading(const Texture& texture) const {
    return partial_.count(const_cast<Texture*>(&texture)) > 0;
}

void TextureStore::finishDecoding() {
    // Waits for decoding alone; the pixels still reach the GPU through uploadPrepared or bind.
    if (decoder_) decoder_->waitAll();
}

unsigned long TextureStore::uploadedAt(const Texture& t) const {
    auto it = uploadedAt_.find(&t);
    return it == uploadedAt_.end() ? 0 : it->second;
}

// Lists atlas pages rather than the pictures packed in them, as bind records the page.
std::vector<const Texture*> TextureStore::drawnThisFrame() const {
    std::vector<const Texture*> out;
    for (const auto& [t, f] : lastDrawn_)
        if (f == frame_) out.push_back(t);
    return out;
}

size_t TextureStore::releaseUnused(const std::function<bool(const Texture&)>& keep) {
    size_t freed = 0;
    // Collected first because forget erases from uploaded_, which would invalidate the loop over
    // it.
    std::vector<Texture*> gone;
    for (Texture* t : uploaded_) {
        if (pinned_.count(t)) continue;
        auto d = lastDrawn_.find(t);
        if (d != lastDrawn_.end() && d->second == frame_) continue;
        if (keep(*t)) continue;
        gone.push_back(t);
    }
    // Must run before the pins are cleared. Pictures partway through uploading are left alone, and
    // the parked pixels dropped here are not part of the returned count.
    for (auto it = waiting_.begin(); it != waiting_.end();)
        it = pinned_.count(it->first) ? std::next(it) : waiting_.erase(it);
    pinned_.clear();
    for (Texture* t : gone) {
        auto b = bytes_.find(t);
        if (b != bytes_.end()) freed += b->second;
        forget(*t);
    }
    return freed;
}

// The caller has to bind the returned name itself: a texture already held comes back without any
// GL call, while an upload changes the current binding.
GLuint TextureStore::bind(const Texture* texture) {
    if (!texture) {
        if (!white_) {
            const unsigned char px[4] = {255, 255, 255, 255};
            white_ = makeTexture(1, 1, px, false);
        }
        return white_;
    }
    if (texture->page()) texture = texture->page();  // a picture packed into an atlas
    auto* t = const_cast<Texture*>(texture);         // the handle belongs to the backend
    lastDrawn_[t] = frame_;
    // The pin has done its work once the texture is drawn; from here the last drawn frame and
    // `keep` decide.
    pinned_.erase(t);
    if (auto w = waiting_.find(t); t->handle == 0 && w != waiting_.end()) {
        // Decoded ahead for this first draw: uploaded now.
        partial_[t].picture = std::move(w->second);
        // Queued so that the branch below finishes it within this same call.
        partialOrder_.push_back(t);
        waiting_.erase(w);
    }
    if (t->handle == 0 && partial_.count(t)) {
        // A local count, so work forced by a draw does not show in spentLastFrame.
        size_t spent = 0;
        continueUpload(t, SIZE_MAX, spent);  // drawn before its upload was through
    } else if (t->handle == 0) {
        t->handle = upload(*t);
        uploaded_.insert(t);
        uploadedAt_[t] = frame_;
    } else if (!t->pixels().empty() && versions_[t] != t->pixelsVersion()) {
        // Pixels made by code that changed (a glyph atlas that grew).
        api.BindTexture(GL_TEXTURE_2D, t->handle);
        api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The whole image is specified anew because its size may have changed; the name and its
        // filter settings stay.
        api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width(), t->height(), 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, t->pixels().data());
        versions_[t] = t->pixelsVersion();
        bytes_[t] = t->pixels().size();
        ++uploads_;
    }
    return t->handle;
}

bool TextureStore::isOpaque(const Texture* texture) const {
    if (!texture) return true;
    if (texture->page()) texture = texture->page();
    // Membership is recorded for decoded pictures, so pixels made by code and the checkerboard
    // answer false even if every alpha is 255.
    return texture->handle != 0 && opaque_.count(texture) > 0;
}

// Pictures count from the moment their upload completes; the white texture and the checkerboard
// are not included.
size_t TextureStore::bytes() const {
    size_t n = 0;
    for (const auto& [t, b] : bytes_) n += b;
    return n;
}

void TextureStore::forget(Texture& t) {
    auto part = partial_.find(&t);
    if (part != partial_.end()) {
        // Until the upload completes this name is not in t.handle, so the deletion further down
        // would miss it.
        if (part->second.name) api.DeleteTextures(1, &part->second.name);
        partial_.erase(part);
        partialOrder_.erase(std::find(partialOrder_.begin(), partialOrder_.end(), &t));
    }
    waiting_.erase(&t);
    untilDrawn_.erase(&t);
    bytes_.erase(&t);
    versions_.erase(&t);
    opaque_.erase(&t);
    lastDrawn_.erase(&t);
    uploadedAt_.erase(&t);
    pinned_.erase(&t);
    // Shared names survive, since other textures may still use them.
    if (uploaded_.erase(&t) && t.handle && t.handle != placeholder_ && t.handle != white_) {
        const GLuint name = t.handle;
        api.DeleteTextures(1, &name);
    }
    t.handle = 0;
}

void TextureStore::release(Texture& t) {
    forget(t);
    // Entries are keyed by path, so the texture is searched for by value. Left behind, one would
    // have uploadPrepared write to a texture that is gone.
    for (auto it = preparing_.begin(); it != preparing_.end();)
        it = it->second == &t ? preparing_.erase(it) : std::next(it);
}

// Also returns every held texture to handle 0, so the next bind uploads it again. The sets of
// names already logged are kept, so those messages do not repeat.
void TextureStore::releaseAll() {
    for (Texture* t : uploaded_) {
        if (t->handle && t->handle != placeholder_) {
            const GLuint name = t->handle;
            api.DeleteTextures(1, &name);
        }
        t->handle = 0;
    }
    uploaded_.clear();
    for (auto& [t, part] : partial_)
        if (part.name) api.DeleteTextures(1, &part.name);
    partial_.clear();
    partialOrder_.clear();
    if (decoder_) decoder_->clear();
    preparing_.clear();
    waiting_.clear();
    untilDrawn_.clear();
    pinned_.clear();
    lastDrawn_.clear();
    uploadedAt_.clear();
    bytes_.clear();
    opaque_.clear();
    versions_.clear();
    if (white_) api.DeleteTextures(1, &white_);
    if (placeholder_) api.DeleteTextures(1, &placeholder_);
    // Zeroed so that the next use makes both anew.
    white_ = placeholder_ = 0;
}

}  // namespace engine::gl
