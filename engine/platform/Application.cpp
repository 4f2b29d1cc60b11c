/*
 * Holds one process-wide pointer to the application constructed last, and a copy of the GL context
 * attributes.
 */
#include "engine/platform/Application.h"

namespace engine {
namespace {
Application* g_app = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() {
    g_app = this;
}
Application::~Application() {
    // A newer application may have replaced this one; its pointer must survive.
    if (g_app == this) g_app = nullptr;
}
Application* Application::getInstance() {
    return g_app;
}
void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_attrs = attrs;
}
GLContextAttrs Application::getGLContextAttrs() {
    return g_attrs;
}

}  // namespace engine
