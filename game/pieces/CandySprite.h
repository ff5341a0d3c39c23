#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Sprite.h"
#include "game/board/PieceKeeper.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/CellPiece.h"
#include "game/level/ExplosionAnimType.h"
#include "game/level/ExplosionReason.h"
#include "game/pieces/GoalFlight.h"

class Board;
class CandyPath;
class Cell;

// The base of every piece on the board: plain colour pieces, specials, obstacles, makers,
// collectables and the layer pieces that cover a cell. Kinds differ through the constant
// answers of the property operations and a few overrides; the board's rules ask those,
// never the class.
//
// Ownership: see Board.h. The board holds a reference on every piece made for it; when the
// piece leaves the board for good it is taken off its layer and the board drops that
// reference two seconds later, so callbacks already queued for the piece can still run.
class CandySprite : public engine::Sprite, public CellPiece {
    JM_REF_KIND(CandySprite, engine::Sprite);

public:
    using Callback = std::function<void()>;

    // Seconds a piece that has left the board stays alive for queued callbacks.
    static constexpr float kReleaseDelay = PieceKeeper::kReleaseDelay;
    // The flight to a goal icon.
    static constexpr float kFlightDuration = GoalFlight::kDuration;
    static constexpr float kFlightScaleDuration = GoalFlight::kScaleDuration;
    static constexpr float kFlightScale = GoalFlight::kScale;
    // Frame shown behind the piece's own picture in the backed form.
    static constexpr const char* kBackedFrame = "images/plist/candy2/candy_bg_01.png";
    static constexpr const char* kLayoutAnimation = "animation0";
    // Tag of the timeline that animates a piece's layout, run on the layout's root.
    static constexpr int kImageTimelineTag = 1;

    CandySprite();
    ~CandySprite() override;

    // ---- virtual operations, in slot order ----------------------------------------------
    virtual bool initWithType(CandyAndTargetID kind, Board* board);
    virtual void setType(CandyAndTargetID kind);
    bool explode(ExplosionReason reason) override;
    virtual void explodeSelf(bool unused, bool first);
    virtual void onNeighborExplosion(CandySprite* neighbor, ExplosionReason reason);
    bool isExplodableByNeighbor() override { return false; }
    virtual bool isFixed() { return false; }
    virtual bool isExplodable() { return true; }
    virtual bool isMovable() { return true; }
    virtual bool isEffectiveToNeighbors() { return false; }
    virtual void resetForMove();
    virtual void updateImage(bool backed);
    bool getPropagating() override { return mPropagating; }
    void setPropagating(bool propagating) override { mPropagating = propagating; }
    virtual void playExplosionAnimation(Callback callback);
    virtual void onDeath(bool first, bool keepCell);
    // The board's end-of-turn step for this piece. True when the piece's time has run out
    // (a time bomb at 0), which loses the level.
    virtual bool onTurnEnd() { return false; }
    // Start value of a piece that counts something down (a time bomb's moves); the level's
    // piece parameter. Pieces that count nothing ignore it.
    virtual void setCounter(int value) { (void)value; }

    // ---- the rest of the base ------------------------------------------------------------
    bool isDying() const override { return mExploding || mDead; }
    int getKind() const override { return mType; }
    // A piece that flew to goal mTargetIndex has arrived there.
    void notifyTargetBar();
    // Where a maker sends `product`: a random qualifying cell, or null.
    Cell* getMakerTargetCell(CandyAndTargetID product);
    // Runs the movement path toward `cell`; false without a path. Defined next to the
    // path itself, with the board's gravity.
    bool startMove(Cell* cell, bool withSound);
    // Ends a move cut short (the piece leaves the board on its way): the board stops
    // counting it as moving.
    void stopMoving();
    // Tag of the movement path's action.
    static constexpr int kMoveTag = 0x4d0e;

    // ---- fields, in the order of the piece's data model ---------------------------------
    CandyAndTargetID mType = CandyNone;
    Board* mBoard = nullptr;
    ExplosionAnimType mAnimType = AnimDie;
    CandyPath* mPath = nullptr;
    bool mExploding = false;
    bool mMoving = false;
    Cell* mCell = nullptr;
    int mTargetIndex = 0;
    bool mDead = false;
    bool mPropagating = false;
    int mFacing = 1;

protected:
    // The goal this piece flies to when it dies: the first open goal it counts for, among
    // the jewel goals only or among all but the jewel goals. -1 for none.
    int findGoal(bool jewelGoalsOnly) const;
    // Moves the piece to the board's front layer and flies it to the icon of goal `index`;
    // notifyTargetBar runs on arrival. False when there is nowhere to fly to.
    bool flyToGoal(int index);
    // The first steps of the base death: the piece stops standing on its cell.
    void leaveCell(bool keepCell);
    // The end of the base death after the cell is dealt with: flight or removal.
    void finishDeath(bool jewelGoalsOnly, bool refreshImage);
    // Takes the piece off its layer and drops the board's reference a little later.
    void leaveBoard();
    // Shows the frame or layout of table entry mType, in plain or backed form.
    void showTableImage(bool backed);
    // Shows layout `file` centred on the piece, playing its animation; null when the
    // layout cannot be read.
    engine::Node* showLayout(const std::string& file, bool loop);
    void showFrame(const std::string& frameName);
};

// A cell talks to its pieces through CellPiece (declared with the level data).
CellPiece* asCellPiece(CandySprite* piece);
