/*
 * Takes a picture's type from its leading bytes, not from its name. A PNG keeps its size at a
 * fixed place within the first 24 bytes, while a JPEG is walked segment by segment until a frame
 * header turns up. Both paths fill the same ImageInfo, and one range check after the file is
 * closed judges them alike.
 */
#include "engine/render/ImageInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {
unsigned be16(const unsigned char* p) {
    return (p[0] << 8) | p[1];
}
unsigned be32(const unsigned char* p) {
    return (unsigned(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Expects the file to stand just past the opening FF D8; the size is written only when a frame
// header is read whole.
bool readJpeg(FILE* f, ImageInfo& info) {
    unsigned char b[8];
    for (;;) {
        int c = std::fgetc(f);
        if (c == EOF) return false;
        if (c != 0xFF) continue;
        int marker;
        do marker = std::fgetc(f);
        while (marker == 0xFF);
        if (marker == EOF) return false;
        // These markers stand alone with no length after them, so reading one would take picture
        // data for a length.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        if (std::fread(b, 1, 2, f) != 2) return false;
        unsigned len = be16(b);
        if (len < 2) return false;
        // C4, C8 and CC lie in the frame header range but carry no picture size.
        bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (std::fread(b, 1, 5, f) != 5) return false;
            // b[0] is the sample precision; height comes before width.
            info.height = static_cast<int>(be16(b + 1));
            info.width = static_cast<int>(be16(b + 3));
            return true;
        }
        // The length counts its own two bytes, already read: 16 means 14 more to skip.
        if (std::fseek(f, static_cast<long>(len) - 2, SEEK_CUR) != 0) return false;
    }
}
}  // namespace

bool readImageInfo(const std::string& path, ImageInfo& info, std::string* why) {
    auto failed = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return failed("the file cannot be opened");
    unsigned char h[24];
    const size_t n = std::fread(h, 1, sizeof h, f);
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const char* reason = nullptr;
    if (n >= 8 && std::memcmp(h, png, 8) == 0) {
        if (n >= 24 && std::memcmp(h + 12, "IHDR", 4) == 0) {
            // Sides past kMaxImageSide are refused below; clamping keeps them so.
            info.width = static_cast<int>(std::min<unsigned>(be32(h + 16), kMaxImageSide + 1));
            info.height = static_cast<int>(std::min<unsigned>(be32(h + 20), kMaxImageSide + 1));
        } else {
            reason = "a PNG without its image header";
        }
    } else if (n >= 2 && h[0] == 0xFF && h[1] == 0xD8) {
        std::fseek(f, 2, SEEK_SET);
        if (!readJpeg(f, info)) reason = "a JPEG without a frame header";
    } else {
        reason = "neither a PNG nor a JPEG";
    }
    std::fclose(f);
    if (reason) return failed(reason);
    if (info.width <= 0 || info.height <= 0 || info.width > kMaxImageSide ||
        info.height > kMaxImageSide)
        return failed("its size is empty or over " + std::to_string(kMaxImageSide) + " a side");
    return true;
}

}  // namespace engine
