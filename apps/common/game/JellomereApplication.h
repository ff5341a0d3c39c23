#pragma once

#include <cstdint>
#include <string>

#include "apps/common/AppOptions.h"
#include "apps/common/PlayProbe.h"
#include "game/shell/GameApplication.h"
#include "game/shell/PlayRecording.h"

class GamePlayScene;

// The game as the desktop and web apps start it, with the designer's shortcuts: a level
// asked for on the command line (or in the page address) opens through the loading screen
// straight into its play, a dialog asked for is shown over that play, a booster asked for is
// chosen at the start of every play, and a seed fixes the random draws. A level file of the
// designer's own replaces the shipped one (--levels, F5 reads it again), a play can be recorded
// for the replay tool (--record), one layout file can be shown alone (--layout) and the fall
// paths drawn over the board (--show-paths). Without
// them it is the game as a player gets it, starting at the title.
class JellomereApplication : public GameApplication, public PlayProbe {
public:
    // Where a dialog asked for with --dialog stands over the play.
    static constexpr int kDialogZOrder = 12;

    explicit JellomereApplication(const AppOptions& options);

    bool applicationDidFinishLaunching() override;

    int movesMade() const override;
    bool cellCentre(int row, int col, engine::Vec2* design) const override;
    int cellKind(int row, int col) const override;
    bool isWaitingForTap() const override;
    int resultDialog() const override;
    std::string sceneName() const override;
    bool uiPoint(const std::string& name, engine::Vec2* design) const override;
    int topLevel() const override;
    int coins() const override;

    // The level that opens for a request of `requested` in a file of `levelCount` levels:
    // the last one when the file is shorter.
    static int levelToOpen(int requested, int levelCount);

protected:
    engine::Scene* createFirstScene() override;
    void seedRandomDraws() override;
    // The shipped level file after the first frame, when the first scene did not need it.
    void readLevelFile() override;

private:
    // Watches for every new play scene: each gets the booster asked for; the first, when a
    // level was asked for, also the board report and the dialog.
    void watchPlays();
    void onPlayStarted(GamePlayScene* play);
    // Logs where the cells of the board are and shows the dialog asked for over the play.
    void onFirstPlay(int number);
    void showRequestedDialog();
    // Reads the level file: --levels FILE, or the shipped one. The log names the file read;
    // a file that cannot be used is reported and not replaced by another.
    bool readLevels();
    // --layout FILE [--clip NAME]: the layout alone, its clip playing in a loop.
    engine::Scene* createLayoutScene();
    // F5: the level file and the layouts read again, a running play started again.
    void listenForReload();
    void reload();
    // With --record: the first play goes straight to its board, its draws seeded right before
    // it is dealt (as the replay seeds them), and every tap is written to the file.
    engine::Scene* startRecordedPlay(int number);
    void attachRecorder(GamePlayScene* play);
    void writeRecording() const;

    int mRequestedLevel = 0;
    int mBooster = 0;
    std::string mRequestedDialog;
    // The level whose first play is still to be reported; 0 for none.
    int mReportLevel = 0;
    // The play scene running at the last frame; null outside a play. Only compared, never
    // dereferenced: it tells a new play from the one already seen.
    const GamePlayScene* mSeenPlay = nullptr;
    // The level file has been read (and logged) by readLevels.
    bool mLevelsRead = false;
    // A start that must not go on (an unusable --levels or --layout file).
    bool mLaunchFailed = false;
    bool mHasSeed = false;
    uint32_t mSeed = 0;
    std::string mLevelsFile;
    // Where the levels were read from and their digest, for recordings.
    std::string mLevelsSource;
    std::string mLevelsDigest;
    std::string mRecordPath;
    bool mRecording = false;
    bool mRecorderAttached = false;
    // The recorded play, while it runs; like mSeenPlay only compared.
    const GamePlayScene* mRecordedPlay = nullptr;
    PlayRecording mRecord;
    std::string mLayoutFile;
    std::string mLayoutClip;
    bool mShowPaths = false;
};
