#pragma once

#include "game/level/ExplosionReason.h"

class CandySprite;

// What a cell asks of the pieces standing on it or covering it. The level data cannot see
// the piece classes (they live above it), so `CandySprite` implements this and the piece
// module defines `asCellPiece`; a cell only ever talks to its pieces through it.
class CellPiece {
public:
    virtual bool explode(ExplosionReason reason) = 0;
    virtual bool isExplodableByNeighbor() = 0;
    virtual bool getPropagating() = 0;
    virtual void setPropagating(bool propagating) = 0;
    // Told to explode or already dead: such a piece takes no further hits.
    virtual bool isDying() const = 0;
    // The piece's kind (CandyAndTargetID number).
    virtual int getKind() const = 0;

protected:
    ~CellPiece() = default;
};

// Defined next to CandySprite (a plain upcast).
CellPiece* asCellPiece(CandySprite* piece);
