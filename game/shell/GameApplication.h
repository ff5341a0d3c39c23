#pragma once

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

// The game's application object: when launching has finished it sets the view up, creates
// the process-wide managers, loads every sprite sheet and sound and runs the title; it
// stops and restarts the frame loop and the music around the background. One per process,
// owned by the platform entry.
//
// What the title does not show waits for its first frame: the title's own sheet loads before
// it, the others one a frame after the first frame (and once every file is there, see
// FileUtils::filesToCome), then the level file and the sounds. Anything asked for sooner
// loads on the spot (a frame by name, the level manager on first use, a sound when played),
// so the order only moves work, never changes what is drawn.
class GameApplication : public engine::Application {
public:
    static constexpr const char* kViewName = "Jellomere";
    static constexpr float kFrameWidth = 480;
    static constexpr float kFrameHeight = 854;
    static constexpr float kDesignWidth = 768;
    static constexpr float kDesignHeight = 1356;
    static constexpr float kFrameInterval = 1.0f / 60;
    static constexpr int kSpriteSheetCount = 12;
    static const char* const kSpriteSheets[kSpriteSheetCount];
    // Those of kSpriteSheets the title draws from: its own small sheet.
    static constexpr int kTitleSheetCount = 1;
    static const char* const kTitleSheets[kTitleSheetCount];

    GameApplication();
    ~GameApplication() override;

    void initGLContextAttrs(engine::GLContextAttrs& attrs) override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The managers in their order, the random draws and the sprite sheets.
    void initialize();
    // The title's sheets now, the others queued in the cache for after the first frame.
    void loadPlistFiles();

protected:
    // The title. Designer builds open a level instead.
    virtual engine::Scene* createFirstScene();
    // Seeds the game's draws from the clock; a designer run may fix them.
    virtual void seedRandomDraws();
    // The level file, read after the first frame unless something needed it sooner.
    virtual void readLevelFile();

private:
    // From the second frame on, once every file is there, one queued sheet a frame, then
    // readLevelFile and the sounds.
    void loadTheRestAfterTheFirstFrame();
};
