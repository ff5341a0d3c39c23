#pragma once

namespace engine {
class Application;
}

// Makes sure the application hears background and foreground strictly alternating, as
// it is promised, however many window events say the same thing.
class LifeCycle {
public:
    explicit LifeCycle(engine::Application* application) : mApplication(application) {}

    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return mBackground; }

private:
    engine::Application* mApplication;
    bool mBackground = false;
};
