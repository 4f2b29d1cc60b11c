#pragma once
// Fitting the game's frame into a window of any shape: the picture is scaled
// uniformly and centred, with black bars on the sides that are left over.

#include "engine/math/Vec2.h"

namespace engine {

struct Letterbox {
    // The picture's rectangle in the window, in pixels from the bottom-left
    // corner (as OpenGL's viewport wants it).
    int x = 0, y = 0, width = 0, height = 0;
    float scale = 1;  // window pixels per frame pixel
};

Letterbox fitFrame(int windowWidth, int windowHeight, int frameWidth, int frameHeight);

// A window point (pixels from the top-left corner) in design units (origin
// at the screen's bottom-left), clamped to the frame.
Vec2 windowToDesign(float x, float y, int windowWidth, int windowHeight, Size frame,
                    float frameZoom);

// The zoom at which a window of the frame fits the usable desktop: 1 when
// it fits, else a little less than the largest that fits.
float fitZoom(int frameWidth, int frameHeight, int usableWidth, int usableHeight);

}  // namespace engine
