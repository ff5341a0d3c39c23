#pragma once

#include <cstdint>
#include <string>

#include "apps/common/AppOptions.h"
#include "apps/common/PlayProbe.h"
#include "engine/platform/Application.h"
#include "game/shell/GamePlayScene.h"
#include "game/shell/PlayRecording.h"

namespace engine {
class Scene;
}

// The game as the apps start it until the title and map scenes exist: it sets the view
// and the managers up as the finished game will, loads every sprite sheet and sound, and
// plays levels in the play scene one after the other, starting at the level asked for or
// at the player's highest open level. Where the play scene would go to the level map, the
// next level (after a win) or the same one opens instead.
class PlayApplication : public engine::Application, public PlayProbe {
public:
    static constexpr int kSpriteSheetCount = 11;
    // Where the play's dialogs stand over it.
    static constexpr int kDialogZOrder = 12;
    static const char* const kSpriteSheets[kSpriteSheetCount];

    explicit PlayApplication(const AppOptions& options);
    ~PlayApplication() override;

    void initGLContextAttrs(engine::GLContextAttrs& attrs) override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    int movesMade() const override;
    bool cellCentre(int row, int col, engine::Vec2* design) const override;
    int cellKind(int row, int col) const override;
    bool isWaitingForTap() const override;
    int resultDialog() const override;

    // The level that follows level `number` of `levelCount`: the next one when it was won
    // (back to the first after the last), the same one when it was lost.
    static int followingLevel(int number, bool won, int levelCount);
    int getCurrentLevelNumber() const { return mLevel; }

private:
    void loadResources();
    // The level to open first; reports a level number the file does not have.
    int firstLevel(int levelCount) const;
    // Builds and shows the play of level `number`, through a fade of `fadeSeconds` when a
    // scene is running; false (after a log line) when it cannot.
    bool startLevel(int number, float fadeSeconds = 0);
    // The play scene is left: `won` says how its level ended.
    void onPlayLeft(GamePlayScene::Exit exit, bool won, float fadeSeconds);

    // Shows the dialog asked for with --dialog over the play, once.
    void showRequestedDialog(engine::Scene* scene);
    // Reads the level file: --levels FILE, or the shipped one. The log names the file read;
    // a file that cannot be used is reported and not replaced by another.
    bool readLevels();
    // --layout FILE [--clip NAME]: the layout alone, its clip playing in a loop.
    bool showLayout();
    // F5: the level file and the layouts read again, the level started again.
    void reload();
    // With --record: seeds the draws for the first play and listens to its board.
    void startRecording(int number);
    void attachRecorder();
    void writeRecording() const;

    int mRequestedLevel = 0;
    int mBooster = 0;
    std::string mRequestedDialog;
    bool mHasSeed = false;
    uint32_t mSeed = 0;
    int mLevel = 0;
    std::string mLevelsFile;
    // Where the levels were read from and their digest, for recordings.
    std::string mLevelsSource;
    std::string mLevelsDigest;
    std::string mRecordPath;
    bool mRecording = false;
    PlayRecording mRecord;
    std::string mLayoutFile;
    std::string mLayoutClip;
};
