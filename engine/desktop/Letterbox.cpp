/*
 * Scales a frame into a window by one factor, turns window points back into design units through
 * the same box, and picks a zoom that fits a desktop. Sizes of zero or less give a neutral result
 * instead of a division by zero.
 */
#include "engine/desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox fitFrame(int windowWidth, int windowHeight, int frameWidth, int frameHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return box;
    // The smaller ratio keeps the whole frame visible: for a 1000 by 1280 window and a 720 by 1280
    // frame, min(1.39, 1) is 1, which leaves x at (1000 - 720) / 2 = 140.
    box.scale = std::min(static_cast<float>(windowWidth) / frameWidth,
                         static_cast<float>(windowHeight) / frameHeight);
    box.width = std::max(1, static_cast<int>(std::lround(frameWidth * box.scale)));
    box.height = std::max(1, static_cast<int>(std::lround(frameHeight * box.scale)));
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Vec2 windowToDesign(float x, float y, int windowWidth, int windowHeight, Size frame,
                    float frameZoom) {
    const Letterbox box = fitFrame(windowWidth, windowHeight, static_cast<int>(frame.width),
                                   static_cast<int>(frame.height));
    if (box.width == 0 || frameZoom <= 0) return {0, 0};
    // The box's top edge, counted from the window's top.
    const float top = static_cast<float>(windowHeight - box.y - box.height);
    const float fx = std::clamp((x - box.x) / box.scale, 0.0f, frame.width);
    const float fy = std::clamp((y - top) / box.scale, 0.0f, frame.height);
    // fy grows downwards, so it is subtracted from the frame's height to count from the bottom.
    return {fx / frameZoom, (frame.height - fy) / frameZoom};
}

float fitZoom(int frameWidth, int frameHeight, int usableWidth, int usableHeight) {
    if (frameWidth <= 0 || frameHeight <= 0 || usableWidth <= 0 || usableHeight <= 0) return 1;
    const float fit = std::min(static_cast<float>(usableWidth) / frameWidth,
                               static_cast<float>(usableHeight) / frameHeight);
    // Leave room for the window's title bar and frame.
    return fit >= 1 ? 1.0f : fit * 0.95f;
}

}  // namespace engine
