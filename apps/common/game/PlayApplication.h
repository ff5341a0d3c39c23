#pragma once

#include <cstdint>
#include <string>

#include "apps/common/AppOptions.h"
#include "apps/common/PlayProbe.h"
#include "engine/platform/Application.h"

// The game as the apps start it until the title and map scenes exist: it sets the view
// and the managers up as the finished game will, loads every sprite sheet and sound, and
// plays levels in the play harness one after the other, starting at the level asked for
// or at the player's highest open level.
namespace engine {
class Scene;
}

class PlayApplication : public engine::Application, public PlayProbe {
public:
    // Long enough to see how a level ended before the next one starts.
    static constexpr float kNextLevelDelay = 1.5f;
    // Above the play harness, below the dialogs the bar opens.
    static constexpr int kBoosterBarZOrder = 8;
    static constexpr int kSpriteSheetCount = 11;
    // Where the play's dialogs stand over it.
    static constexpr int kDialogZOrder = 12;
    static const char* const kSpriteSheets[kSpriteSheetCount];

    explicit PlayApplication(const AppOptions& options);

    void initGLContextAttrs(engine::GLContextAttrs& attrs) override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    int movesMade() const override;
    bool cellCentre(int row, int col, engine::Vec2* design) const override;

    // The level that follows level `number` of `levelCount`: the next one when it was won
    // (back to the first after the last), the same one when it was lost.
    static int followingLevel(int number, bool won, int levelCount);
    int getCurrentLevelNumber() const { return mLevel; }

private:
    void loadResources();
    // The level to open first; reports a level number the file does not have.
    int firstLevel(int levelCount) const;
    // Builds and shows the play of level `number`; false (after a log line) when it cannot.
    bool startLevel(int number);
    void onLevelEnded(bool won);

    // Shows the dialog asked for with --dialog over the play, once.
    void showRequestedDialog(engine::Scene* scene);

    int mRequestedLevel = 0;
    std::string mRequestedDialog;
    int mBooster = 0;
    bool mHasSeed = false;
    uint32_t mSeed = 0;
    int mLevel = 0;
};
