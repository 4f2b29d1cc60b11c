#pragma once
// Textures on the GPU: pictures decoded with SDL_image (PNG, JPG) on their
// first draw, pixels made by code (text labels), a white texture for solid
// colours and a magenta-and-black checkerboard for pictures that are
// missing or cannot be decoded.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/gl/GLApi.h"

namespace engine {
class Texture;
}

namespace engine::gl {

class TextureStore {
  public:
    // Colours of the missing-picture checkerboard.
    static constexpr unsigned char kPlaceholderA[4] = {255, 0, 255, 255};
    static constexpr unsigned char kPlaceholderB[4] = {0, 0, 0, 255};
    static constexpr int kPlaceholderCell = 8;

    // The GL name for a texture, uploading it first if needed; null = white.
    GLuint bind(const Texture* texture);
    // Pixels for a generated texture (RGBA, rows top first), uploaded on first draw.
    void setPixels(const Texture* texture, std::vector<unsigned char> rgba);
    // Frees one texture's GL name (the texture cache lets a texture go).
    void release(Texture& texture);
    // Frees every GL name; the context must still be current.
    void releaseAll();
    int uploads() const { return uploads_; }
    // Bytes of texture memory in use (RGBA, 4 bytes a pixel).
    size_t bytes() const;

  private:
    GLuint upload(const Texture& texture);
    GLuint placeholder();

    std::unordered_map<const Texture*, std::vector<unsigned char>> pending_;
    std::unordered_set<Texture*> uploaded_;
    std::unordered_map<const Texture*, size_t> bytes_;
    std::unordered_map<const Texture*, unsigned> versions_;
    std::unordered_set<std::string> reported_;
    GLuint white_ = 0;
    GLuint placeholder_ = 0;
    int uploads_ = 0;
};

// Loads a picture file as RGBA, rows top first; false when it cannot be read.
bool loadPicture(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba,
                 std::string& error);

}  // namespace engine::gl
