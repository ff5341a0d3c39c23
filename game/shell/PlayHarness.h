#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class Board;
class GamePlayScene;
class Level;
class TargetBar;

// Drives a real play scene headless, for tests and the replay tool: taps on cells, frames
// stepped on the director, and the player's answer to the extra-moves offer. Every rule of
// the play is the scene's; this only presses what a player would press.
//
// Ownership: a child of the play scene it drives, so both go together.
class PlayHarness : public engine::Node {
public:
    enum class Outcome { Playing, Won, Lost };

    static constexpr float kFrameSeconds = 1.0f / 60;

    // An engine scene with a play scene for `level` (the level manager's current level when
    // null) and a harness driving it. Null when there is no level or its board cannot be
    // built.
    static engine::Scene* createScene(Level* level = nullptr);
    // The harness of the running play, or null.
    static PlayHarness* getInstance() { return _instance; }

    PlayHarness();
    ~PlayHarness() override;
    bool initWithScene(GamePlayScene* scene);

    // What the player does when offered extra moves.
    enum class MovesOffer {
        TurnDown,      // close the offer (the default)
        BuyWithCoins,  // pay with coins whenever there are enough, otherwise turn it down
        Wait,          // leave it open for someone else (a test) to answer
    };
    void setMovesOffer(MovesOffer answer) { mMovesOffer = answer; }
    // As a recorded player did: takes the first `count` offers (given the coins they cost
    // when short) and turns down the rest, whatever setMovesOffer says. -1 leaves it to that.
    void setOffersToTake(int count) { mOffersToTake = count; }
    // Answers the offer once it has come in, and counts quiet frames.
    void update(float dt) override;

    // The board is idle, no piece is still flying to a goal (its arrival may end the level),
    // the board has had a whole frame step like that to check for the end of the level, and
    // it takes a tap.
    bool isWaitingForTap() const;
    // A finger touching the centre of cell (row, col) and lifting. True when it spent a move.
    bool tap(int row, int col);
    // The same at a point of the screen.
    bool tapAt(const engine::Vec2& world);
    // Steps the director one frame of kFrameSeconds at a time until the board waits for a
    // tap, the level is over and its result has been shown, or `maxFrames` frames have
    // passed. Returns the frames stepped.
    int playUntilWaiting(int maxFrames);

    // Won or lost from the moment the scene starts showing the result.
    Outcome getOutcome() const;
    // The result step has run: coins paid, progress recorded, dialog up when it can be.
    bool isResultShown() const;

    GamePlayScene* getScene() const { return mScene; }
    Board* getBoard() const;
    TargetBar* getTargetBar() const;
    Level* getLevel() const;
    engine::Node* getLighteningLayer() const;
    void pauseGame();
    void resumeGame();

private:
    static PlayHarness* _instance;

    // Idle with nothing in flight, and the level neither won nor lost.
    bool isQuiet() const;
    void answerMovesOffer();

    GamePlayScene* mScene = nullptr;  // the parent
    MovesOffer mMovesOffer = MovesOffer::TurnDown;
    int mOffersToTake = -1;
    // Frame steps in a row that ended quiet.
    int mQuietFrames = 0;
};
