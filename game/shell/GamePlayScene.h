#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/events/KeyCode.h"
#include "game/dialogs/ScaledLayer.h"
#include "game/shell/PlaySceneHost.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class Node;
class Scene;
}  // namespace engine

class Board;
class BoosterBar;
class GameData;
class GamePauseDialog;
class Level;
class LevelManager;
class Popup;
class SpawnManager;
class TargetBar;

// The scene one level is played in. It builds the board and the bars for the level
// manager's current level, owns the play flags the board obeys (GameState), pauses and
// resumes, offers extra moves when the moves run out, and at the end shows the result, pays
// the star coins, records the progress and leaves. Desktop, web and the headless tools all
// play inside it.
//
// Ownership: the engine scene holds this layer; the layer holds the board, the bars and the
// dialogs as children, and one extra reference to the pause dialog so that it can be shown
// again.
class GamePlayScene : public pro::ScaledLayer, public PlaySceneHost {
    JM_REF_KIND(GamePlayScene, pro::ScaledLayer);

public:
    enum ZOrder {
        kZBackground = 0,
        kZBoard = 1,
        kZBoosterBar = 7,
        kZTargetBar = 7,
        kZLightening = 12,
        kZDialog = 12,
    };
    static constexpr const char* kBackgroundImage = "images/background/bg_ig_1.jpg";
    static constexpr const char* kPauseButtonName = "btn_pause";
    static constexpr int kExtraMoves = 5;
    static constexpr float kResultDelay = 0.3f;
    static constexpr float kRestartFade = 1.0f;
    static constexpr float kLeaveFade = 0.5f;
    // Levels up to this one show the interstitial of a lost level before its dialog.
    static constexpr int kEarlyInterstitialLastLevel = 9;

    // How the player leaves the scene.
    enum class Exit { None, Restart, Home, NextLevel };
    // Builds and shows what comes after the play; `fadeSeconds` is the length of the fade.
    using ExitHandler = std::function<void(Exit exit, float fadeSeconds)>;

    // An engine scene holding a new play scene for `level` (the level manager's current
    // level when null). Null when there is no level or its board cannot be built.
    static engine::Scene* createScene(Level* level = nullptr);
    // The running play scene, or null.
    static GamePlayScene* getInstance() { return _instance; }
    // Where the scene goes when it is left, in place of the level map it fades to without
    // one (tests and tools that play levels outside the map set one).
    static void setExitHandler(ExitHandler handler);

    static GamePlayScene* _instance;
    // The empty layer the bonus lines fly on, above the board and the bars.
    static engine::Node* _lighteningLayer;

    GamePlayScene();
    ~GamePlayScene() override;
    // Starts a fresh play of `level` and builds everything. False when the board cannot be
    // built.
    bool initWithLevel(Level* level);

    void onEnterTransitionDidFinish() override;
    // The result check: once the level is over and bonus time has run, the result shows.
    void update(float dt) override;

    void startGame();
    void pauseGame(bool showDialog);
    void resumeGame();
    void showPauseDlg();
    // Shows `dialog` on the scene with its own way in; a null dialog is ignored.
    void showPopup(Popup* dialog);
    void showResultDlg();
    void restartGame();
    void endGame();
    void startNextLevel();

    // ---- what the board asks of its scene ------------------------------------------------
    // The moves are used up (or the play is lost): offers five more moves, or ends the level.
    void setGameFailed() override;
    engine::Node* getLighteningLayer() override { return _lighteningLayer; }

    // ---- the state of this play, for the apps and the tools ------------------------------
    enum class Result { None, Won, Lost };
    // Won or lost once the result sequence has started.
    Result getResult() const { return mResult; }
    // True once the result dialog's step has run (coins paid, progress recorded).
    bool isResultShown() const { return mResultShown; }
    // Extra moves bought in this play, and how often they were offered.
    int getMovesBought() const { return mMovesBought; }
    int getMovesOffers() const { return mMovesOffers; }
    // Coins paid for the stars of this play.
    int getStarReward() const { return mStarReward; }
    // How the player left, None while the scene is still playing.
    Exit getExit() const { return mExit; }
    Board* getBoard() const { return mBoard; }
    TargetBar* getTargetBar() const { return mTargetBar; }
    BoosterBar* getBoosterBar() const { return mBoosterBar; }
    Level* getLevel() const { return mLevel; }
    engine::Node* getPauseButton() const { return mPauseButton; }
    GamePauseDialog* getPauseDialog() const { return mPauseDialog.get(); }
    Popup* getResultDialog() const { return mResultDialog.get(); }

    Level* mLevel = nullptr;                // not owned: the level manager's record
    LevelManager* mLevelManager = nullptr;  // process-wide
    SpawnManager* mSpawnManager = nullptr;  // process-wide
    GameData* mGameData = nullptr;          // process-wide
    Board* mBoard = nullptr;                // child
    TargetBar* mTargetBar = nullptr;        // child
    BoosterBar* mBoosterBar = nullptr;      // child
    engine::RefPtr<GamePauseDialog> mPauseDialog;
    engine::Node* mPauseButton = nullptr;  // inside the target bar

private:
    void createChilds();
    void addBackground();
    void bindPauseButton();
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onMovesOfferClosed(bool bought);
    void showLostResult();
    void showWonResult(int adsChoice);
    // Removes the dialog without its way out.
    static void dismissAtOnce(Popup* dialog);
    void revealNextButton(engine::Node* button, int stars, bool interstitial);
    void leave(Exit exit, float fadeSeconds);

    static ExitHandler _exitHandler;

    // Runs the delayed result step: the scene itself is paused by then.
    engine::Node* mResultClock = nullptr;  // child
    // The win or lose dialog once made: a child while shown, kept until the scene goes.
    engine::RefPtr<Popup> mResultDialog;
    engine::EventListenerKeyboard* mKeyListener = nullptr;  // held by the dispatcher
    Result mResult = Result::None;
    bool mResultShown = false;
    int mMovesBought = 0;
    int mMovesOffers = 0;
    int mStarReward = 0;
    Exit mExit = Exit::None;
};
