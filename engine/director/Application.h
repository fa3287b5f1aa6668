// engine/director/Application.h: the base of the game's application object and its lifecycle moments.
#pragma once

namespace engine {

/// What the application asks of the drawing surface.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

/// The game derives one object from this. The backend that runs the program calls the four moments.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    /// Choosing the drawing surface: fill in the attributes wanted.
    virtual void initGLContextAttrs(SurfaceAttributes& attributes) {}
    /// Launch finished: set up the window view, managers and first scene. Return false to quit.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    const SurfaceAttributes& surfaceAttributes() const { return _surface; }
    void setSurfaceAttributes(const SurfaceAttributes& s) { _surface = s; }

private:
    SurfaceAttributes _surface;
};

}  // namespace engine
