#pragma once

#include <cstdint>
#include <string>

#include "apps/common/AppOptions.h"
#include "apps/common/PlayProbe.h"
#include "game/shell/GameApplication.h"

class GamePlayScene;

// The game as the desktop and web apps start it, with the designer's shortcuts: a level
// asked for on the command line (or in the page address) opens through the loading screen
// straight into its play, a dialog asked for is shown over that play, a booster asked for is
// chosen at the start of every play, and a seed fixes the random draws. Without them it is the game
// as a player gets it, starting at the title.
class JellomereApplication : public GameApplication, public PlayProbe {
public:
    // Where a dialog asked for with --dialog stands over the play.
    static constexpr int kDialogZOrder = 12;

    explicit JellomereApplication(const AppOptions& options);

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

private:
    // Watches for every new play scene: each gets the booster asked for; the first, when a
    // level was asked for, also the board report and the dialog.
    void watchPlays();
    void onPlayStarted(GamePlayScene* play);
    // Logs where the cells of the board are and shows the dialog asked for over the play.
    void onFirstPlay(int number);
    void showRequestedDialog();

    int mRequestedLevel = 0;
    int mBooster = 0;
    std::string mRequestedDialog;
    // The level whose first play is still to be reported; 0 for none.
    int mReportLevel = 0;
    // A play scene was running at the last frame.
    bool mInPlay = false;
    bool mHasSeed = false;
    uint32_t mSeed = 0;
};
