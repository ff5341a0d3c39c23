#pragma once

#include <vector>

#include "apps/common/AppOptions.h"
#include "apps/common/FixedStepClock.h"
#include "apps/common/LifeCycle.h"
#include "engine/backends/gl/GLRenderer.h"
#include "engine/backends/web/WebImageDecoder.h"
#include "engine/backends/web/WebInput.h"
#include "engine/backends/web/WebStore.h"
#include "engine/base/Ref.h"
#include "engine/resources/Texture2D.h"

namespace engine {
class Application;
}

// The web platform: the page's canvas through WebGL 1, browser input, Web Audio and a
// store kept in localStorage, driving the application object. Frames come from the
// browser's animation callback; game time advances in fixed 1/60 s steps.
class WebApp {
public:
    // False (after a message on the page and the console) when WebGL is missing.
    bool start(const AppOptions& options, engine::Application* application, bool testHooks);
    void frame();
    void setVisible(bool visible);

    engine::GLRenderer& renderer() { return mRenderer; }
    unsigned long long frames() const { return mFrames; }

private:
    // How long the first frame waits for the browser to decode the first screen's pictures
    // before it decodes what is missing itself.
    static constexpr double kFirstFrameWaitMs = 500;

    void syncSizes();
    // True once every picture the first screen draws is on the GPU or not coming from the
    // browser (then decoded in wasm as it is drawn).
    bool firstScreenReady();

    engine::Application* mApplication = nullptr;
    engine::GLRenderer mRenderer;
    engine::WebInput mInput;
    engine::WebStore mStore;
    engine::WebImageDecoder mImages;
    FixedStepClock mClock{1.0 / 60};
    LifeCycle* mLifeCycle = nullptr;
    double mLast = 0;
    double mStarted = 0;
    bool mHoldingFirstFrame = true;
    bool mProbed = false;
    // Sheet pictures still go to the browser's decoders as they are loaded.
    bool mDecodingSheets = true;
    std::vector<engine::RefPtr<engine::Texture2D>> mFirstScreen;
    unsigned long long mFrames = 0;
    int mCanvasWidth = 0;
    int mCanvasHeight = 0;
};
