#pragma once
// Textures on the GPU: pictures decoded with SDL_image (PNG, JPG), pixels
// made by code (glyph atlases), a white texture for solid colours and a
// magenta-and-black checkerboard for pictures that are missing or cannot be
// decoded. A picture asked for ahead (prepare) is decoded on a worker thread
// and uploaded by uploadPrepared within a budget of bytes a frame: making a
// texture's storage counts as many bytes as its pixels (the driver touches
// every one), so a new texture is made in a frame of its own unless the
// budget still holds it, and its pixels follow a band of rows at a time. One
// drawn before that is finished there and then, so a frame's pixels never
// depend on the worker; a picture decoded by the frame that draws it is
// logged once, by name. A picture asked for decoded until drawn keeps its
// pixels in memory and goes to the GPU in the frame that first draws it (or
// once it is asked for as a picture to upload). Textures not drawn for a
// while can be let go (releaseUnused) and come back when drawn again.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/gl/GLApi.h"
#include "engine/gl/PictureDecoder.h"
#include "engine/render/Texture.h"

namespace engine::gl {

class TextureStore {
  public:
    // Colours of the missing-picture checkerboard.
    static constexpr unsigned char kPlaceholderA[4] = {255, 0, 255, 255};
    static constexpr unsigned char kPlaceholderB[4] = {0, 0, 0, 255};
    static constexpr int kPlaceholderCell = 8;
    // Bytes of prepared pictures made and uploaded a frame. The storage
    // counts as much as the rows, so this moves what 2 MB of rows alone did
    // (a couple of milliseconds of a cheap phone's frame). With llvmpipe on
    // two cores, rows cost about 0.05 ms a MB, fresh storage 0.35 ms a MB
    // (reused memory a tenth of that).
    static constexpr size_t kDefaultUploadBudget = 4u << 20;

    // The GL name for a texture, uploading it first if needed; null = white.
    // Marks the texture drawn in the current frame.
    GLuint bind(const Texture* texture);
    // Starts decoding a picture file off the main thread (its atlas page for
    // a packed picture); it stays loaded (or decoded) through the next
    // releaseUnused, and so does one already held when asked for again.
    void prepare(const Texture& texture, Readiness readiness = Readiness::Uploaded);
    // True while a picture asked for decoded until drawn waits, decoded, for
    // its first draw.
    bool waitsDecoded(const Texture& texture) const;
    // As prepare, decoded at once instead of within a budget a frame: for
    // the first scene's pictures, asked for before the first frame.
    void prepareAtOnce(const Texture& texture);
    // Makes and uploads decoded pictures, oldest first, until `budget` bytes
    // have gone this frame (at least one step: a texture's storage or a row).
    // Returns how many were completed.
    int uploadPrepared(size_t budget = kDefaultUploadBudget);
    // Bytes the last uploadPrepared spent (storage made plus rows uploaded).
    size_t spentLastFrame() const { return spentLastFrame_; }
    // True while a prepared picture is decoded but not wholly uploaded.
    bool isUploading(const Texture& texture) const;
    // Waits until every picture asked for ahead is decoded (tests, and
    // anything that would rather block than draw late).
    void finishDecoding();
    // True while a picture asked for ahead is not yet decoded.
    bool decodingAhead() const { return !preparing_.empty(); }
    // Frees the GL names of textures for which `keep` is false, except those
    // drawn in this frame or prepared since the last call, and the decoded
    // pixels waiting for a first draw not asked for since the last call.
    // Returns the bytes freed on the GPU.
    size_t releaseUnused(const std::function<bool(const Texture&)>& keep);
    // Starts the next frame (for what bind marks as drawn, and the
    // decoder's budget).
    void nextFrame();
    unsigned long frame() const { return frame_; }
    // The frame a texture was uploaded in (0: it is not).
    unsigned long uploadedAt(const Texture& t) const;
    // Textures drawn in this frame.
    std::vector<const Texture*> drawnThisFrame() const;
    // Frees one texture's GL name (the texture cache lets a texture go).
    void release(Texture& texture);
    // Frees every GL name; the context must still be current.
    void releaseAll();
    int uploads() const { return uploads_; }
    // True when a texture on the GPU has no see-through pixel (a packed
    // picture asks its page; null is the white texture, which has none).
    bool isOpaque(const Texture* texture) const;
    // Bytes of texture memory in use (RGBA, 4 bytes a pixel).
    size_t bytes() const;
    // Each texture held and its bytes.
    const std::unordered_map<const Texture*, size_t>& held() const { return bytes_; }

  private:
    GLuint upload(const Texture& texture);
    GLuint fromPicture(const Texture& texture, const DecodedPicture& picture);
    GLuint placeholder();
    void forget(Texture& t);
    // Makes the storage of a decoded picture, then uploads its next rows,
    // within the budget; true once it is complete.
    bool continueUpload(Texture* t, size_t budget, size_t& spent);

    struct Partial {
        GLuint name = 0;  // 0 until its storage is made
        DecodedPicture picture;
        int rows = 0;  // rows uploaded so far
    };
    std::unordered_map<Texture*, Partial> partial_;
    std::vector<Texture*> partialOrder_;
    // Decoded pictures waiting for their first draw, and those that will
    // wait once decoded.
    std::unordered_map<Texture*, DecodedPicture> waiting_;
    std::unordered_set<const Texture*> untilDrawn_;

    std::unique_ptr<PictureDecoder> decoder_;
    std::unordered_map<std::string, Texture*> preparing_;  // by full path
    std::unordered_set<const Texture*> pinned_;
    std::unordered_map<const Texture*, unsigned long> lastDrawn_;
    std::unordered_map<const Texture*, unsigned long> uploadedAt_;
    unsigned long frame_ = 1;
    std::unordered_set<Texture*> uploaded_;
    std::unordered_map<const Texture*, size_t> bytes_;
    std::unordered_map<const Texture*, unsigned> versions_;
    std::unordered_set<const Texture*> opaque_;
    std::unordered_set<std::string> reported_;
    std::unordered_set<std::string> onTheSpot_;  // pictures logged as decoded when drawn
    GLuint white_ = 0;
    GLuint placeholder_ = 0;
    int uploads_ = 0;
    size_t spentLastFrame_ = 0;
};

// Loads a picture file as RGBA, rows top first; false when it cannot be read.
// `opaque`, when given, says whether no pixel of it is see-through.
bool loadPicture(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba,
                 std::string& error, bool* opaque = nullptr);
// True when no pixel of RGBA pixels is see-through (every alpha 255).
bool coversWhole(const std::vector<unsigned char>& rgba);

}  // namespace engine::gl
