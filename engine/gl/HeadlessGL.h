#pragma once
// Rendering without a window: the first call opens SDL's offscreen video
// driver (chosen explicitly) with an OpenGL ES 2.0 context, so headless runs
// that take no screenshot never touch the GPU. Frames render at the
// director's frame size into an offscreen framebuffer.

#include <string>
#include <vector>

namespace engine::gl {

class GLRenderer;

// Draws the running scene now and reads it back: RGBA, rows top first.
bool renderCurrentFrame(int& width, int& height, std::vector<unsigned char>& rgba);
// Draws the running scene now and writes it as a PNG (the headless
// screenshot function).
bool saveHeadlessScreenshot(const std::string& path);
// True once the offscreen context exists.
bool headlessContextReady();
// The offscreen renderer (its statistics), null before the first frame.
const GLRenderer* headlessRenderer();
// Makes the offscreen context current with its framebuffer bound at the
// frame size and returns its renderer, ready for render() calls (benchmarks);
// null when no context can be made.
GLRenderer* bindHeadlessFrame();
// Frees the context (the end of a run; later calls create it anew).
void shutdownHeadless();

}  // namespace engine::gl
