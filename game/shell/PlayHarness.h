#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/shell/PlaySceneHost.h"

class Board;
class Level;
class TargetBar;

// A level played without the play scene: the board and the target bar for one level record
// in a scene of their own, the play flags, and the end of the level. It stands in for the
// play scene towards the board (PlaySceneHost), so the board plays here exactly as it will
// there; what the scene adds around the play (dialogs, extra moves, rewards) is not here:
// running out of moves ends the level as lost.
//
// Tests and the replay tool drive it with taps on cells and by stepping the director.
class PlayHarness : public engine::Layer, public PlaySceneHost {
public:
    enum class Outcome { Playing, Won, Lost };

    static constexpr float kFrameSeconds = 1.0f / 60;
    enum ZOrder { kZBackground = 0, kZBoard = 1, kZTargetBar = 7, kZLightening = 12 };
    static constexpr const char* kBackgroundImage = "images/background/bg_ig_1.jpg";

    // A scene holding a harness for `level`; the level manager's current level when null.
    // Null when there is no level or its board cannot be built.
    static engine::Scene* createScene(Level* level = nullptr);
    // The harness of the running play, or null.
    static PlayHarness* getInstance() { return _instance; }

    PlayHarness();
    ~PlayHarness() override;
    // Starts a fresh play of `level` (its moves and goals are reset) and builds the board and
    // the bar. False when the board cannot be built.
    bool initWithLevel(Level* level);

    // Play starts when the scene's entering transition has finished, as in the play scene.
    void onEnterTransitionDidFinish() override;
    // Shows the result once the level is over and bonus time has run.
    void update(float dt) override;

    void startGame();
    void pauseGame();
    void resumeGame();

    // ---- what the board asks of its scene ------------------------------------------------
    // No extra moves to offer: the level is lost.
    void setGameFailed() override;
    engine::Node* getLighteningLayer() override { return mLighteningLayer; }

    // ---- driving a play -----------------------------------------------------------------
    // The board is idle, no piece is still flying to a goal (its arrival may end the level),
    // the board has had a whole frame step like that to check for the end of the level, and
    // it takes a tap.
    bool isWaitingForTap() const;
    // A finger touching the centre of cell (row, col) and lifting. True when it spent a move.
    bool tap(int row, int col);
    // The same at a point of the scene.
    bool tapAt(const engine::Vec2& world);
    // Steps the director one frame of kFrameSeconds at a time until the board waits for a
    // tap, the level is over, or `maxFrames` frames have passed. Returns the frames stepped.
    int playUntilWaiting(int maxFrames);

    Outcome getOutcome() const { return mOutcome; }
    Board* getBoard() const { return mBoard; }
    TargetBar* getTargetBar() const { return mTargetBar; }
    Level* getLevel() const { return mLevel; }

private:
    void addBackground();
    static PlayHarness* _instance;

    // Idle with nothing in flight, and the level neither won nor lost.
    bool isQuiet() const;

    Level* mLevel = nullptr;
    Board* mBoard = nullptr;
    TargetBar* mTargetBar = nullptr;
    engine::Node* mLighteningLayer = nullptr;
    Outcome mOutcome = Outcome::Playing;
    // Frame steps in a row that ended quiet.
    int mQuietFrames = 0;
};
