#pragma once
// Asks SDL for an OpenGL ES 2.0 context with the application's buffer sizes;
// call before creating the window that gets the context.

#include "engine/platform/Application.h"

namespace engine::gl {

void requestContext(const GLContextAttrs& attrs);

}  // namespace engine::gl
