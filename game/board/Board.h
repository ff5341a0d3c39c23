#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/board/CandyList.h"
#include "game/board/ExplosionQueue.h"
#include "game/board/List.h"
#include "game/board/PieceKeeper.h"
#include "game/level/BoardAnimationType.h"
#include "game/level/BoosterType.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/Cell.h"
#include "game/level/ConvertTo.h"
#include "game/level/ExplosionAnimType.h"
#include "game/level/ExplosionReason.h"
#include "game/level/Level.h"

namespace engine {
class ActionTimeline;
class Event;
class FiniteTimeAction;
class GLProgramState;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class BoosterButton;
class CandySprite;
class SpawnManager;

// Ownership: the board holds one counted reference on every piece dealt to it (its
// PieceKeeper takes it from the factory and drops it 2 s after the piece has left the
// board, or when the board goes), and the explosion queue owns its groups, each of which
// holds a counted reference on its own pieces while it waits.
//
// The play field: the grid of cells of the open level, the pieces on them, the fall paths,
// the explosion queue and the turn state. One board is current at a time.
//
// The class is split over files by concern: Board.cpp (instance, construction,
// destruction), BoardSetup.cpp (building from a level, filling, coordinates),
// BoardBorder.cpp (the outline) and BoardEffects.cpp (effect nodes); the turn cycle,
// groups, explosions, combinations, gravity, boosters, bonus time and hints have files of
// their own.
class Board : public engine::Layer {
public:
    // The turn state, written only through setState (the states and their transitions are
    // in docs/architecture.md). The log names states by these numbers.
    enum class TurnState {
        None = 0,
        Explode = 2,
        Settle = 3,
        Ended = 5,
        Busy = 6,
        Idle = 7,
        Surface = 8,
        Stopped = 10,
    };
    static constexpr TurnState StateNone = TurnState::None;
    static constexpr TurnState StateExplode = TurnState::Explode;
    static constexpr TurnState StateSettle = TurnState::Settle;
    static constexpr TurnState StateEnded = TurnState::Ended;
    static constexpr TurnState StateBusy = TurnState::Busy;
    static constexpr TurnState StateIdle = TurnState::Idle;
    static constexpr TurnState StateSurface = TurnState::Surface;
    static constexpr TurnState StateStopped = TurnState::Stopped;

    static constexpr int kRows = Level::kRows;
    static constexpr int kCols = Level::kCols;
    static constexpr int kMaxPaths = 18;
    static constexpr int kMaxPathLength = 10;
    static constexpr float kBaseCellSize = 81;
    // Where the board stands in the play scene: the play area's centre raised by 50.
    static constexpr float kPositionX = 384;
    static constexpr float kPositionY = 728;
    static constexpr const char* kLayoutFile = "effect/board_effect.csb";
    // The frame timer that counts the pieces that have left down to their release.
    static constexpr const char* kPieceKeeperKey = "piece-keeper";

    // The current board; a new one (autoreleased) when there is none.
    static Board* getInstance();
    // The current board, or null; never makes one.
    static Board* getCurrent() { return _instance; }
    static Board* create();

    Board();
    ~Board() override;
    bool init() override;

    // ---- set-up -----------------------------------------------------------------------
    bool initWithLevel(Level* level);
    void initFill();
    CandySprite* addNewCandy(int row, int col, CandyAndTargetID kind, int param, int facing);
    void addChildCandy(CandySprite* candy);
    CandySprite* getReservedCandy(int row, int col);
    engine::Vec2 getCellPos(float row, float col) const;
    // x, y in board coordinates; null outside the play area and on void cells.
    Cell* getTouchCell(float x, float y);
    engine::Vec2 touchPosToCellPos(float x, float y);
    void setCurrentBooster(BoosterButton* button);
    void preloadResources();
    // The outline around the playable cells.
    void setBorders();

    // ---- groups -----------------------------------------------------------------------
    void findSamePath(int row, int col, List<CandySprite*>& group);
    bool canBeExplode(List<CandySprite*>& group);
    // canBeExplode of the group findSamePath finds from this cell's piece, decided from the
    // piece and its four neighbours alone: the board asks it for every cell every idle frame.
    bool tapWouldBlast(int row, int col) const;

    // ---- turn cycle ---------------------------------------------------------------------
    TurnState getState() const { return mState; }
    // Frame steps the board has been given since its play started, leaving out those of a
    // halted play (GameState::_isPaused): the clock of play recordings.
    int getFrameSteps() const { return mFrameSteps; }
    // Called for every touch the board takes while it waits for a tap, before the touch
    // acts, with the cell under it (null off the cells). Recordings listen here.
    void setTouchObserver(std::function<void(const Cell*)> observer) {
        mTouchObserver = std::move(observer);
    }
    // The one writer of the turn state. A change the turn cycle does not know is logged
    // (and made all the same, so that the play goes on).
    void setState(TurnState next);
    // Whether the turn cycle ever goes from `from` to `to`; staying in a state always is.
    static bool isTransitionAllowed(TurnState from, TurnState to);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void explodeCandies();
    void prepareTurn();
    bool checkGameEnd();
    void notifyCandyMoveStart(CandySprite* candy, Cell* cell);
    void notifyCandyMoveEnd(CandySprite* candy, Cell* cell);
    void notifyExplodingCandyStart(CandySprite* candy);
    void notifyExplodingCandyEnd(CandySprite* candy);
    void playSwapAnimation(CandySprite* a, CandySprite* b, const std::function<void()>& callback,
                           float duration);
    void swapCandiesInternal(CandySprite* a, CandySprite* b);
    void remainMoveAlarmShowed();

    // ---- hints and reshuffle ------------------------------------------------------------
    void showHints();
    int showHintAnimation();
    int clearHints();
    // Whether some tap would blast. Asked on every idle frame: the cell that answered last
    // time is asked first, and the board is searched only when it no longer would.
    bool canExplodeCandies();
    void shakeCandies();

    // ---- explosions ---------------------------------------------------------------------
    void explodeCandyList(CandyList& group);
    bool explodeCandyByFunction(CandySprite* candy, ExplosionReason reason, ConvertTo convert,
                                CandySprite* origin, int bonus);
    void explodeCandy(CandySprite* candy, ExplosionReason reason, ConvertTo convert,
                      CandySprite* origin);
    CandySprite* convertCandy(CandySprite* candy, ConvertTo convert, CandySprite* origin,
                              bool refreshImage);
    int addAliveCandyAt(int row, int col, List<CandySprite*>& list, bool unique, float delay,
                        bool flag);
    int getAliveCandiesAtRow(int row, int col, List<CandySprite*>& list, bool withCentre,
                             float delay, bool flag);
    int getAliveCandiesAtCol(int row, int col, List<CandySprite*>& list, bool withCentre,
                             float delay, bool flag);
    int getAliveCandiesAtCross(int row, int col, List<CandySprite*>& list);
    int getAliveCandiesAtBigCross(int row, int col, List<CandySprite*>& list);
    int getAliveCandies(const std::function<bool(int)>& filter, List<CandySprite*>& list);
    int getAliveCandies2(const std::function<bool(CandySprite*)>& filter, List<CandySprite*>& list);
    int getAliveCandies3(const std::function<bool(CandySprite*)>& filter, List<CandySprite*>& list);

    // ---- combinations -------------------------------------------------------------------
    bool explodeSpecialCandyList(CandyList& group, int bonus);
    // Takes `targets` over: they become the blast group in the queue.
    bool explodeFiveCandy(CandyList& group, ExplosionReason reason,
                          std::unique_ptr<CandyList> targets, int bonus, ConvertTo convert,
                          bool everything);
    void showMoveAndMergeEffect(ExplosionAnimType anim, CandyList& group, CandySprite* first,
                                CandyList* wave1, CandyList* wave2, bool withEffect);

    // ---- gravity ------------------------------------------------------------------------
    bool dropCandies();

    // ---- boosters -----------------------------------------------------------------------
    bool canUseBooster();
    bool useBooster();
    // Ends the use of the current booster: spends it and lets the bar show that.
    virtual void onDeathBooster();

    // ---- bonus time and effects ---------------------------------------------------------
    void startBonusTime();
    void changeBoardSurface();
    // Gives the piece on a cell the kind `kind` in place: the same look and state that
    // addNewCandy would give a new piece there, without making one and retiring the old.
    // False (nothing changed) when the kind needs another class of piece.
    bool restylePiece(CandySprite* candy, CandyAndTargetID kind);
    Cell* getFrozenMakableCell();
    void increaseFrozenCount();
    // Shows `effect` at `position` on the front layer for `lifetime` seconds. The flag and
    // the callback are not used; they keep the call shape of showEffectDelay.
    void showEffect(engine::Node* effect, const engine::Vec2& position, float lifetime, float scale,
                    bool flag = false, const std::function<void()>& callback = nullptr);
    // The same after `delay` seconds; `callback` runs when the lifetime is over.
    void showEffectDelay(engine::Node* effect, const engine::Vec2& position, float delay,
                         float lifetime, float scale, bool flag = false,
                         const std::function<void()>& callback = nullptr);
    void showScoreLabel(int score, const engine::Vec2& position, int colorIndex);
    void playSelfAnimation(BoardAnimationType type);
    void setBlur(engine::Sprite* sprite, bool on);

    // A piece made for this board: the board holds a reference on it from now on.
    void keepPiece(CandySprite* candy);
    // A piece has left the board: it drops its reference once the callbacks already queued
    // for the piece have had time to run (2 s) and the pending list no longer points at
    // it, at the latest when the board goes.
    void retirePiece(CandySprite* candy);
    const PieceKeeper& getPieceKeeper() const { return mPieceKeeper; }

    // turn cycle, gravity, hints, bonus
    // The frame step. It runs, and the board takes touches, once the play scene's entering
    // transition has finished.
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    // Set once the touch listener and the frame step are registered.
    bool mPlayStarted = false;
    // end of turn cycle, gravity, hints, bonus

    // explosions and combinations
    // Appends `group` to the explosion queue, which owns it from then on.
    void queueExplosion(std::unique_ptr<CandyList> group);
    // end of explosions and combinations

    // ---- state (fields in the order of the board's data model) --------------------------
    float mScale = 1;
    SpawnManager* mSpawnManager = nullptr;
    Level* mLevel = nullptr;
    int mRows = 0;
    int mCols = 0;
    engine::Node* mRootNode = nullptr;
    engine::Node* mCandyLayer = nullptr;
    engine::Node* mTileLayer = nullptr;
    engine::Node* mFrontLayer = nullptr;
    engine::Node* mEffectLayer = nullptr;
    engine::Node* mPaperLayer = nullptr;
    engine::Node* mLockLayer = nullptr;
    engine::Node* mMarkLayer = nullptr;
    engine::Node* mTopEffectLayer = nullptr;
    engine::Node* mOverlayLayer = nullptr;
    Cell mCells[kRows][kCols];
    // mPaths[step][path], step 0 the lowest cell of the path.
    Cell* mPaths[kMaxPathLength][kMaxPaths] = {};
    int mPathLengths[kMaxPaths] = {};
    engine::Vec2 mOrigin;
    engine::Size mCellSize;
    engine::Size mCellSizeCopy;
    engine::Size mSmallCellSize;
    float mSmallScale = 0.9f;
    List<CandySprite*> mSurfaceList;
    // The pieces the surface pass restyled or dealt, in that order: they go behind the
    // other pieces in one reorder at the end of the pass.
    std::vector<engine::Node*> mRestyled;
    // The actions of the fall being started (CandySprite::startMove), kept for its storage.
    std::vector<engine::FiniteTimeAction*> mFallActions;
    // The cell whose tap blasted at the last move check (row * kCols + col), or -1.
    int mLastBlastCell = -1;
    // The cell whose piece kept the last gravity step waiting (see dropCandies): asked
    // first on the next frame, as it is most often still busy.
    int mLastBusyCell = 0;
    List<CandySprite*> mFrozenMakers{80};
    ExplosionQueue mExplodeQueue;
    List<CandySprite*> mHintCandies{80};
    List<CandySprite*> mPendingList{80};
    int mMovingCount = 0;
    int mExplodingCount = 0;
    int mTargetCount = 0;
    int mTargetKinds[Level::kMaxTargets] = {};
    float mIdleTime = 0;
    int mFrameSteps = 0;
    std::function<void(const Cell*)> mTouchObserver;
    bool mRemainAlarmShown = false;
    Cell* mTouchCell = nullptr;
    BoosterButton* mCurrentBooster = nullptr;
    bool mBoosterSelected = false;
    int mPathCount = 0;

    // Turn bookkeeping.
    bool mTurnPrepared = false;
    bool mFirstSettleDone = false;
    bool mFrozenHitThisTurn = false;
    // Reshuffles since the last tap that was played; bounded by kMaxReshufflesWithoutTap.
    int mReshufflesSinceTap = 0;
    static constexpr int kMaxReshufflesWithoutTap = 3;
    // The log has said once that the level's drop source cannot stand on a cell.
    bool mLayerSourceReported = false;

    // Visited marks of the group searches, one per cell (row * kCols + col).
    unsigned char CheckPath[kRows * kCols] = {};
    // While on, every piece added through addChildCandy is blurred and remembered here so
    // that the end of the whole-board animation can restore it.
    bool mBlurMode = false;
    List<CandySprite*> mBlurredCandies;

private:
    static Board* _instance;

    void computeGeometry();
    bool loadLayout();
    void createLayers();
    void copyCells();
    void pairPortals();
    void rankColumns();
    void buildFallPaths();
    void drawCells();
    void drawCell(Cell& cell);
    CandySprite* addLayerPiece(Cell& cell, CandyAndTargetID kind, engine::Node* layer);
    void addMarker(const char* frame, const engine::Vec2& position, float scaleX);
    void addPortalMarker(CandyAndTargetID kind, const engine::Vec2& position);
    // Scales `node` so that its content fills one cell.
    void fitToCell(engine::Node* node) const;

    // Cells of each column from the bottom up, playable cells only.
    Cell* mColumnCells[kCols][kRows] = {};
    int mColumnCounts[kCols] = {};
    engine::ActionTimeline* mTimeline = nullptr;
    PieceKeeper mPieceKeeper;
    // Whether the pending list still points at a piece, asked by the keeper's countdown on
    // every frame: made once here rather than for each frame.
    std::function<bool(const CandySprite*)> mPendingHolds;
    TurnState mState = TurnState::None;
};
