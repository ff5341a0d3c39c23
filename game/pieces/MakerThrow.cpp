/*
 * Carries a thrown product from a maker to a cell. takeHit picks the cell, claim marks it taken,
 * launch makes the hop, and replacePiece seats the landed product and lifts the reservation that
 * claim set. Nothing is stored here between the steps; the state lives in the pieces' flags and
 * the cell's mReserved.
 */
#include "game/pieces/MakerThrow.h"

#include <utility>

#include "engine/actions/InstantActions.h"
#include "engine/actions/JumpActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "game/board/Board.h"
#include "game/level/Cell.h"
#include "game/pieces/CandySprite.h"

Cell* MakerThrow::takeHit(CandySprite& maker, CandyAndTargetID product, bool landsOnPiece) {
    // A maker can be hit again at once: it never dies.
    maker.mExploding = false;
    maker.mDead = false;
    // The flags are reset before this and the later returns, so a maker that throws nothing can
    // still be hit again.
    if (maker.mBoard == nullptr) {
        return nullptr;
    }
    Cell* target = maker.getMakerTargetCell(product);
    if (target == nullptr) {
        return nullptr;
    }
    if (landsOnPiece && target->mCandy != nullptr && target->mCandy->mDead) {
        return nullptr;
    }
    return target;
}

void MakerThrow::claim(Cell& target) {
    if (CandySprite* piece = target.mCandy) {
        // mDead also makes takeHit turn this cell down for another product that lands on a piece.
        piece->mDead = true;
        piece->mExploding = true;
    }
    target.mReserved = true;
}

void MakerThrow::launch(CandySprite& product, const Cell& target, float duration,
                        std::function<void()> landed) {
    product.runAction(
        engine::Sequence::create(engine::JumpTo::create(duration, target.mPosition, kJumpHeight, 1),
                                 engine::CallFunc::create(std::move(landed))));
}

void MakerThrow::moveToLayer(CandySprite& piece, engine::Node* layer) {
    if (layer == nullptr || piece.getParent() == layer) {
        return;
    }
    // The board's reference keeps the piece alive between the two parents.
    // No clean-up: the piece's own animation and actions go on on the new layer.
    piece.removeFromParentAndCleanup(false);
    layer->addChild(&piece);
}

void MakerThrow::replacePiece(CandySprite& product, Cell& target) {
    product.mCell = &target;
    CandySprite* old = target.mCandy;
    // A product that already holds the cell must not be removed and retired as its own
    // predecessor.
    if (old != nullptr && old != &product) {
        old->removeFromParent();
        if (product.mBoard != nullptr) {
            product.mBoard->retirePiece(old);
        }
    }
    target.place(&product);
    target.mReserved = false;
}
