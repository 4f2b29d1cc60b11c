#pragma once
// Decodes a PNG file into RGBA a band of rows at a time, so that a worker can
// spread a big atlas page over several frames. Every PNG colour type and bit
// depth comes out as 8-bit RGBA. Interlaced files cannot be read by rows:
// open refuses them (say so in `error`) and the caller decodes them whole.

#include <cstdio>
#include <string>
#include <vector>

namespace engine::gl {

class PngRowReader {
  public:
    PngRowReader() = default;
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    // Reads the header; false (with why in `error`) when the file cannot be
    // opened, is no PNG, is broken or is interlaced (`interlaced()` tells).
    bool open(const std::string& path, std::string& error);
    int width() const { return width_; }
    int height() const { return height_; }
    bool interlaced() const { return interlaced_; }
    // Rows decoded so far.
    int rowsRead() const { return rows_; }
    bool done() const { return rows_ >= height_; }
    // Decodes up to `count` more rows into `rgba` (width × height × 4 bytes,
    // rows top first). False when the file turns out broken (why in `error`).
    bool readRows(std::vector<unsigned char>& rgba, int count, std::string& error);

  private:
    void close();
    std::FILE* file_ = nullptr;
    void* png_ = nullptr;   // png_structp
    void* info_ = nullptr;  // png_infop
    int width_ = 0, height_ = 0, rows_ = 0;
    bool interlaced_ = false;
    char message_[256] = {};
};

}  // namespace engine::gl
