#include "apps/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>

#include "apps/web/WebHostBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/web/CanvasTextRasterizer.h"
#include "engine/backends/web/WebAudioBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextRasterizer.h"
#include "game/bridge/AdsSimulator.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/SubstituteBackend.h"

namespace {
constexpr const char* kCanvas = "#canvas";

// The simulator's reward courier: a browser task outside the frame, the page's nearest
// thing to another thread.
void deliverReward(void* kind) {
    GGBridge::rewardedVideoOnRedward(static_cast<int>(reinterpret_cast<intptr_t>(kind)));
}

// The page's host object first, per method; then the simulator or the substitute.
void installBridge(const AppOptions& options) {
    std::unique_ptr<bridge::BridgeBackend> fallback;
    if (options.simulateAds) {
        AdsSimulator::Hooks hooks;
        hooks.deliverReward = [](int kind) {
            emscripten_async_call(deliverReward, reinterpret_cast<void*>(intptr_t{kind}), 0);
        };
        // Leaving is the page's business: exitAlert is only logged.
        fallback = std::make_unique<AdsSimulator>(hooks);
    } else {
        fallback = std::make_unique<bridge::SubstituteBackend>();
    }
    GGBridge::setBackend(std::make_unique<WebHostBackend>(std::move(fallback)));
    WebHostBackend::publishCallbacks();
}
}  // namespace

// clang-format off
EM_JS(void, jm_web_status, (const char* text), {
    var el = document.getElementById('status');
    if (el) el.textContent = UTF8ToString(text);
});

// Marks on the page's timeline (performance.mark), for whoever measures the start.
EM_JS(void, jm_web_mark, (const char* name), {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark(UTF8ToString(name));
});

// Whether the page is still fetching the files the title does not need (shell.html).
EM_JS(int, jm_web_files_to_come, (), {
    return Module.jmMore && !Module.jmMore.mounted ? 1 : 0;
});

// How the first frame's pictures were decoded: by the browser, or in wasm for want of it.
EM_JS(void, jm_web_first_frame_images, (int browser, int wasm), {
    var j = window.jellomere = window.jellomere || {};
    j.firstFrameImages = {browser: browser, wasm: wasm};
});

EM_JS(void, jm_web_publish, (double frames, int drawCalls, int quads, int paused), {
    var j = window.jellomere = window.jellomere || {};
    if (!j.firstFrameMs) {
        j.firstFrameMs = performance.now();
        if (performance.mark) performance.mark('jellomere: first frame');
        if (Module.jmFirstFrameShown) Module.jmFirstFrameShown();
    }
    j.frames = frames;
    j.drawCalls = drawCalls;
    j.quads = quads;
    j.paused = !!paused;
});
// clang-format on

bool WebApp::start(const AppOptions& options, engine::Application* application, bool testHooks) {
    jm_web_mark("jellomere: main");
    mApplication = application;
    // TrueType texts are drawn by the browser: this build has no FreeType.
    engine::ui::TextRasterizer::install(std::make_unique<engine::CanvasTextRasterizer>());
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    engine::GLContextAttrs wanted;
    application->initGLContextAttrs(wanted);
    // The page behind must never show through the game.
    attrs.alpha = EM_FALSE;
    attrs.depth = wanted.depthBits > 0;
    attrs.stencil = wanted.stencilBits > 0;
    attrs.antialias = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    // Tests read pixels between frames; players do not pay for that.
    attrs.preserveDrawingBuffer = testHooks ? EM_TRUE : EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attrs);
    if (context <= 0) {
        jm_web_status("This browser cannot show the game: WebGL is not available.");
        std::fprintf(stderr, "jellomere: no WebGL context (%d)\n", static_cast<int>(context));
        return false;
    }
    emscripten_webgl_make_context_current(context);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&mRenderer);
    syncSizes();

    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::WebAudioBackend>());
    mStore.restore();
    engine::UserDefault::getInstance()->setStorePath(engine::WebStore::kPath);
    GGBridge::setStoredProgressPath(engine::WebStore::kPath);
    installBridge(options);

    mInput.install(
        kCanvas, [](bool visible, void* self) { static_cast<WebApp*>(self)->setVisible(visible); },
        this);
    mLifeCycle = new LifeCycle(application);  // lives as long as the page
    engine::FileUtils::getInstance().setFilesToCome(jm_web_files_to_come() != 0);

    // The start loads every sprite sheet but the title shows few of them: decoding them all
    // in wasm would hold the first frame back by a good part of a second on a phone. The
    // pictures loaded before the first frame are decoded by the browser meanwhile instead;
    // later ones are drawn as soon as they are loaded, so they are decoded in wasm then.
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    textures.setDecodeOnFirstUse(true);
    textures.setLoadListener([this](engine::Texture2D* texture) { mImages.start(*texture); });
    mRenderer.getTextureStore().setUploader(
        [this](const engine::Texture2D& texture) { return mImages.upload(texture); });

    // The GPU side compiles the renderer's program while the first scene is built; nothing
    // is drawn before the first frame.
    const bool rendererBegun = mRenderer.begin();
    if (!application->applicationDidFinishLaunching()) {
        jm_web_status("The game could not start; the console says why.");
        return false;
    }
    jm_web_mark("jellomere: first scene");
    if (!rendererBegun || !mRenderer.finish()) {
        jm_web_status("This browser cannot show the game: its WebGL does not work.");
        return false;
    }
    jm_web_mark("jellomere: renderer");
    // The host may ask for the top level at any time.
    GGBridge::attachToMainLoop();
    syncSizes();
    jm_web_status("");
    mLast = emscripten_get_now();
    mStarted = mLast;
    return true;
}

bool WebApp::firstScreenReady() {
    engine::Director* director = engine::Director::getInstance();
    if (!mProbed) {
        // The pictures the first screen shows: those it draws, drawn once without the GPU.
        mProbed = true;
        engine::Scene* scene = director->getRunningScene() != nullptr ? director->getRunningScene()
                                                                      : director->getNextScene();
        if (scene != nullptr) {
            engine::RecordingRenderer probe;
            probe.beginFrame(engine::Color4B(0, 0, 0, 255));
            scene->visit(&probe, engine::AffineTransform::identity(), 255);
            probe.endFrame();
            std::set<engine::Texture2D*> seen;
            for (const engine::RecordingRenderer::Quad& quad : probe.quads()) {
                if (quad.texture != nullptr && seen.insert(quad.texture).second) {
                    mFirstScreen.emplace_back(quad.texture);
                }
            }
        }
    }
    // Each picture goes to the GPU as soon as the browser has it, while the rest decode.
    bool waiting = false;
    for (engine::RefPtr<engine::Texture2D>& texture : mFirstScreen) {
        if (!texture) {
            continue;
        }
        const engine::WebImageDecoder::State state = mImages.state(*texture);
        if (state == engine::WebImageDecoder::State::Decoding) {
            waiting = true;
            continue;
        }
        if (state == engine::WebImageDecoder::State::Decoded) {
            mRenderer.getTextureStore().acquire(texture.get(), 0);
        }
        texture = nullptr;
    }
    return !waiting;
}

void WebApp::syncSizes() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    if (cssWidth <= 0 || cssHeight <= 0) {
        return;
    }
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = static_cast<int>(std::lround(cssWidth * ratio));
    const int h = static_cast<int>(std::lround(cssHeight * ratio));
    if (mCanvasWidth == 0) {
        // The page may have sized the drawing buffer already; setting the same size again
        // would make it anew.
        emscripten_get_canvas_element_size(kCanvas, &mCanvasWidth, &mCanvasHeight);
    }
    if (w != mCanvasWidth || h != mCanvasHeight) {
        emscripten_set_canvas_element_size(kCanvas, w, h);
        mCanvasWidth = w;
        mCanvasHeight = h;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(
        engine::Size(static_cast<float>(cssWidth), static_cast<float>(cssHeight)));
    mRenderer.setSurfaceSize(w, h);
    mRenderer.setDesignSize(director->getDesignResolutionSize());
}

void WebApp::setVisible(bool visible) {
    if (!mLifeCycle) {
        return;
    }
    // Effects stop with the play; the application pauses the play and the music.
    if (visible) {
        engine::AudioEngine::getInstance().resumeAllEffects();
        mLifeCycle->enterForeground();
        mClock.reset();
        mLast = emscripten_get_now();
    } else {
        mLifeCycle->enterBackground();
        engine::AudioEngine::getInstance().pauseAllEffects();
        // A hidden page may be closed without another word: save now.
        engine::UserDefault::getInstance()->flush();
        mStore.syncIfChanged();
    }
}

void WebApp::frame() {
    const double now = emscripten_get_now();
    if (mHoldingFirstFrame) {
        if (!firstScreenReady() && now - mStarted < kFirstFrameWaitMs) {
            // Game time starts with the first frame.
            mLast = now;
            return;
        }
        mHoldingFirstFrame = false;
        mFirstScreen.clear();
        jm_web_mark("jellomere: pictures decoded");
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (files.filesToCome() && jm_web_files_to_come() == 0) {
        files.setFilesToCome(false);
    }
    const int steps = mClock.advance((now - mLast) / 1000.0);
    mLast = now;
    if (steps == 0) {
        return;
    }
    syncSizes();
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < steps; ++i) {
        director->setRenderer(i + 1 == steps ? &mRenderer : nullptr);
        director->mainLoop(static_cast<float>(mClock.step()));
    }
    director->setRenderer(&mRenderer);
    if (++mFrames == 1) {
        jm_web_first_frame_images(static_cast<int>(mImages.uploaded()),
                                  static_cast<int>(mImages.missed()));
    }
    if (mDecodingSheets && engine::SpriteFrameCache::getInstance().getQueuedSheetCount() == 0) {
        // The sheets the game loads after its first frame are drawn screens later: the
        // browser decodes them meanwhile. Pictures loaded from now on are drawn at once.
        mDecodingSheets = false;
        engine::TextureCache::getInstance().setLoadListener(nullptr);
    }
    const engine::RenderStats& stats = mRenderer.getLastFrameStats();
    jm_web_publish(static_cast<double>(mFrames), static_cast<int>(stats.drawCalls),
                   static_cast<int>(stats.quads),
                   director->isPaused() || !director->isAnimating() ? 1 : 0);
    if (mFrames % 30 == 0) {
        mStore.syncIfChanged();
    }
}
