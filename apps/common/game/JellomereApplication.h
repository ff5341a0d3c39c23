#pragma once

#include <cstdint>
#include <string>

#include "apps/common/AppOptions.h"
#include "apps/common/PlayProbe.h"
#include "game/shell/GameApplication.h"

// The game as the desktop and web apps start it, with the designer's shortcuts: a level
// asked for on the command line (or in the page address) opens through the loading screen
// straight into its play, a dialog asked for is shown over that play, and a seed fixes the
// random draws. Without them it is the game
// as a player gets it, starting at the title.
class JellomereApplication : public GameApplication, public PlayProbe {
public:
    // Where a dialog asked for with --dialog stands over the play.
    static constexpr int kDialogZOrder = 12;

    explicit JellomereApplication(const AppOptions& options);

    int movesMade() const override;
    bool cellCentre(int row, int col, engine::Vec2* design) const override;
    int cellKind(int row, int col) const override;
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
    // Once the play of the level opened runs: logs where the cells of its board are and
    // shows the dialog asked for over it.
    void onFirstPlay(int number);
    void showRequestedDialog();

    int mRequestedLevel = 0;
    std::string mRequestedDialog;
    bool mHasSeed = false;
    uint32_t mSeed = 0;
};
