/*
 * Reads a PNG through libpng in bands of rows and hands the caller 8-bit RGBA. open checks the
 * signature, creates the libpng structs and sets up the conversion; each readRows call then
 * continues where the last one stopped. A libpng error jumps back into readHeader or readBand,
 * which return false, and the member function copies the message and closes. The open file and the
 * libpng state live in the object between calls.
 */
#include "engine/gl/PngRowReader.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstring>

namespace engine::gl {
namespace {
// libpng reports a broken file by calling this, which must not return: it
// keeps the message and jumps back to the setjmp of the call that was
// reading. The functions that set the jump hold nothing with a destructor.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* out = static_cast<char*>(png_get_error_ptr(png));
    // The 256 matches message_, which open passes as the error pointer; longer text is cut and
    // still terminated.
    std::snprintf(out, 256, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool readHeader(png_structp png, png_infop info, std::FILE* file, int& width, int& height,
                bool& interlaced) {
    // setjmp returns 0 when the jump is set and nonzero when onError comes back here, so an error
    // in any call below ends as false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    interlaced = interlace != PNG_INTERLACE_NONE;
    // Everything to 8-bit RGBA.
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // A palette or RGB file without tRNS has no alpha of its own, so the filler makes its pixels
    // opaque.
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // readBand steps through the buffer by width × 4, so a row of 7 pixels must be exactly 28
    // bytes or rows would overlap.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
        onError(png, "unexpected row layout after conversion to RGBA");
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool readBand(png_structp png, unsigned char* rgba, size_t rowBytes, int first, int last,
              bool end) {
    // Set again in each call: the jump point of readHeader died when that function returned.
    if (setjmp(png_jmpbuf(png))) return false;
    for (int y = first; y < last; ++y)
        png_read_row(png, rgba + static_cast<size_t>(y) * rowBytes, nullptr);
    if (end) png_read_end(png, nullptr);  // the rest of the file, to its checksums
    return true;
}
}  // namespace

PngRowReader::~PngRowReader() {
    close();
}

void PngRowReader::close() {
    if (png_) {
        auto* png = static_cast<png_structp>(png_);
        auto* info = static_cast<png_infop>(info_);
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    png_ = info_ = nullptr;
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool PngRowReader::open(const std::string& path, std::string& error) {
    close();
    width_ = height_ = rows_ = 0;
    interlaced_ = false;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, 8, file_) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        error = "not a PNG file";
        close();
        return false;
    }
    // The signature check used up 8 bytes that png_read_info expects to read itself.
    std::rewind(file_);
    message_[0] = '\0';
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, message_, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    png_ = png;
    info_ = info;
    if (!png || !info) {
        error = "out of memory for the PNG reader";
        close();
        return false;
    }
    int w = 0, h = 0;
    bool interlaced = false;
    if (!readHeader(png, info, file_, w, h, interlaced)) {
        error = message_;
        close();
        return false;
    }
    if (interlaced) {
        interlaced_ = true;
        error = "interlaced PNG: it is decoded whole";
        close();
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

bool PngRowReader::readRows(std::vector<unsigned char>& rgba, int count, std::string& error) {
    // After a failure png_ is null with rows still due, so this gives false; after the last row it
    // gives true.
    if (!png_ || done()) return done();
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    // Only a wrong size is changed, so the caller must pass the same vector each time to keep
    // earlier bands.
    if (rgba.size() != rowBytes * static_cast<size_t>(height_)) rgba.resize(rowBytes * height_);
    // With 11 rows, 9 read and a count of 3, last is 11. A count below 1 still reads one row.
    const int last = std::min(height_, rows_ + std::max(count, 1));
    if (!readBand(static_cast<png_structp>(png_), rgba.data(), rowBytes, rows_, last,
                  last == height_)) {
        error = message_;
        close();
        return false;
    }
    rows_ = last;
    if (done()) close();
    return true;
}

}  // namespace engine::gl
