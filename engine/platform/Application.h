#pragma once

namespace engine {

// What the game asks of the drawing surface before the platform creates it.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The game's application object: the platform creates the window and the engine, then
// drives this object through the life cycle. Exactly one exists at a time; the platform
// owns it.
//
// Order, as every platform calls it: initGLContextAttrs (before the drawing surface
// exists), applicationDidFinishLaunching once (the window exists and the director knows
// its frame size), then applicationDidEnterBackground and applicationWillEnterForeground
// strictly alternating, starting with background.
class Application {
public:
    virtual ~Application() {
        if (current() == this) {
            current() = nullptr;
        }
    }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance() { return current(); }

    virtual void initGLContextAttrs(GLContextAttrs& attrs) { (void)attrs; }
    // Returns false when the game cannot start; the platform then shuts down.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

protected:
    // A newer application object replaces the one before it as the instance.
    Application() { current() = this; }

private:
    static Application*& current() {
        static Application* instance = nullptr;
        return instance;
    }
};

}  // namespace engine
