#pragma once
// The game's application object derives from this; the platform calls it at
// start, when the game goes to the background and when it comes back.

#include <string>
#include <vector>

namespace engine {

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
  public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    // The title of the desktop window; none unless the application names one.
    virtual const char* windowTitle() const { return ""; }
    // The pictures (asset names) the first scene's first frame shows: a
    // window has them decoded on a worker thread while it opens.
    virtual std::vector<std::string> firstScenePictures() const { return {}; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace engine
