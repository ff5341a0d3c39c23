/*
 * Builds the outline drawn round one playable cell out of border sprites hung on a node. The eight
 * neighbour flags are stored first; edges are then placed from the four straight flags, and each
 * corner is chosen from its diagonal flag together with the two sides that meet there. Corner
 * tables share one index, so picture, point and direction for a corner are read with the same
 * number. Pieces are placed round a square reaching 20 units from the node's origin and anchored
 * so that they extend outwards from it.
 */
#include "game/board/BorderCell.h"

#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"

using engine::Vec2;

namespace {

constexpr int kCornerCount = 4;

// The frames of BorderCell::Frames, by index.
enum FrameIndex {
    // These values index both the name table and Frames::frame, so a picture added or moved here
    // must be added or moved at the same place there, and Frames::kCount must match.
    kBorders1,
    kBorders2,
    kBorders3,
    kBorders4,
    kBorders6,
    kBorders7,
    kBorders8,
    kBorders9,
    kInterior1,
    kInterior3,
    kInterior7,
    kInterior9,
    kCross1,
    kCross2,
    // Marks a corner without a picture; it must be tested for before it is used as an index.
    kNoFrame = -1,
};
const char* const kFrameNames[BorderCell::Frames::kCount] = {
    "images/plist/borders/borders_1.png",          "images/plist/borders/borders_2.png",
    "images/plist/borders/borders_3.png",          "images/plist/borders/borders_4.png",
    "images/plist/borders/borders_6.png",          "images/plist/borders/borders_7.png",
    "images/plist/borders/borders_8.png",          "images/plist/borders/borders_9.png",
    "images/plist/borders/interior_borders_1.png", "images/plist/borders/interior_borders_3.png",
    "images/plist/borders/interior_borders_7.png", "images/plist/borders/interior_borders_9.png",
    "images/plist/borders/cross_border_1.png",     "images/plist/borders/cross_border_2.png",
};

// Per corner, in the order up-left, up-right, down-right, down-left.
const Vec2 kCornerPoints[kCornerCount] = {{-20, 20}, {20, 20}, {20, -20}, {-20, -20}};
// The x and y steps from the cell to the diagonal neighbour, y pointing up; each point above is
// its step times 20.
const int kCornerDirections[kCornerCount][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
const int kOuterCorners[kCornerCount] = {kBorders7, kBorders9, kBorders3, kBorders1};
const int kInnerCorners[kCornerCount] = {kInterior7, kInterior9, kInterior3, kInterior1};
// The top or bottom edge picture that meets each corner; the next table gives the left or right
// one.
const int kVerticalEdges[kCornerCount] = {kBorders8, kBorders8, kBorders2, kBorders2};
const int kHorizontalEdges[kCornerCount] = {kBorders4, kBorders6, kBorders6, kBorders4};
// Only the upper corners have a piece for a diagonal notch between two outside sides.
const int kCrossCorners[kCornerCount] = {kCross1, kCross2, kNoFrame, kNoFrame};

// The outline pieces of one cell: edges, corners, and the empty base the others sit on.
constexpr size_t kMostPieces = 13;

}  // namespace

BorderCell::Frames BorderCell::lookUpFrames() {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    // The cache does not read a sheet it already holds.
    cache.addSpriteFramesWithFile(kSheet);
    Frames frames;
    for (int i = 0; i < Frames::kCount; ++i) {
        frames.frame[i] = cache.getSpriteFrameByName(kFrameNames[i]);
    }
    return frames;
}

BorderCell* BorderCell::create(int upLeft, int up, int upRight, int right, int downRight, int down,
                               int downLeft, int left) {
    return create(upLeft, up, upRight, right, downRight, down, downLeft, left, lookUpFrames());
}

BorderCell* BorderCell::create(int upLeft, int up, int upRight, int right, int downRight, int down,
                               int downLeft, int left, const Frames& frames) {
    auto* cell = new BorderCell();
    // The cell is not autoreleased yet, so a failed one has to be deleted by hand.
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->mUpLeft = upLeft;
    cell->mUp = up;
    cell->mUpRight = upRight;
    cell->mRight = right;
    cell->mDownRight = downRight;
    cell->mDown = down;
    cell->mDownLeft = downLeft;
    cell->mLeft = left;
    // The most pieces come when only the four diagonals are outside: the base plus three at each
    // corner, 1 + 4 * 3 = 13.
    cell->mChildren.reserve(kMostPieces);
    cell->addPiece(nullptr, Vec2::ANCHOR_MIDDLE, Vec2::ZERO);
    cell->addEdges(frames);
    for (int corner = 0; corner < kCornerCount; ++corner) {
        cell->addCorner(corner, frames);
    }
    // The caller gets an autoreleased node and must add it to a parent or retain it to keep it.
    cell->autorelease();
    return cell;
}

BorderCell::BorderCell() = default;

// Builds the same outline on a node that already exists. Pieces are added without removing earlier
// ones, so a second call, or a call on a cell from create, would double the outline.
bool BorderCell::initWithBorderInfo(int upLeft, int up, int upRight, int right, int downRight,
                                    int down, int downLeft, int left, bool flag1, bool flag2,
                                    bool flag3) {
    (void)flag1;
    (void)flag2;
    (void)flag3;
    const Frames frames = lookUpFrames();
    // The flags must be set before the pieces are added, because the edge and corner steps read
    // them from the members.
    mUpLeft = upLeft;
    mUp = up;
    mUpRight = upRight;
    mRight = right;
    mDownRight = downRight;
    mDown = down;
    mDownLeft = downLeft;
    mLeft = left;

    addPiece(nullptr, Vec2::ANCHOR_MIDDLE, Vec2::ZERO);
    addEdges(frames);
    for (int corner = 0; corner < kCornerCount; ++corner) {
        addCorner(corner, frames);
    }
    return true;
}

int BorderCell::getNeiborValue(int dx, int dy) const {
    if (dy == 1) {
        return dx == -1 ? mUpLeft : dx == 0 ? mUp : dx == 1 ? mUpRight : 0;
    }
    if (dy == 0) {
        return dx == -1 ? mLeft : dx == 1 ? mRight : 0;
    }
    if (dy == -1) {
        return dx == -1 ? mDownLeft : dx == 0 ? mDown : dx == 1 ? mDownRight : 0;
    }
    return 0;
}

void BorderCell::addEdges(const Frames& frames) {
    // Each edge starts at one corner and runs along its side: the top one has its lower left at
    // (-20, 20), so it runs right and lies above the cell.
    if (mUp) {
        addPiece(frames.frame[kBorders8], Vec2(0, 0), Vec2(-20, 20));
    }
    if (mRight) {
        addPiece(frames.frame[kBorders6], Vec2(0, 1), Vec2(20, 20));
    }
    if (mDown) {
        addPiece(frames.frame[kBorders2], Vec2(1, 1), Vec2(20, -20));
    }
    if (mLeft) {
        addPiece(frames.frame[kBorders4], Vec2(1, 0), Vec2(-20, -20));
    }
}

void BorderCell::addCorner(int corner, const Frames& frames) {
    float dx = static_cast<float>(kCornerDirections[corner][0]);
    float dy = static_cast<float>(kCornerDirections[corner][1]);
    bool diagonal = getNeiborValue(kCornerDirections[corner][0], kCornerDirections[corner][1]);
    bool side = getNeiborValue(kCornerDirections[corner][0], 0);
    bool vertical = getNeiborValue(0, kCornerDirections[corner][1]);
    const Vec2& point = kCornerPoints[corner];
    // Turns the direction into the anchor that puts the piece outside the cell: up-left, with dx
    // -1 and dy 1, gives (1, 0), so the piece's lower right touches (-20, 20).
    Vec2 anchor((1 - dx) / 2, (1 - dy) / 2);

    engine::SpriteFrame* const* frame = frames.frame;
    if (diagonal && side && vertical) {
        addPiece(frame[kOuterCorners[corner]], anchor, point);
    } else if (diagonal && side) {
        // The side is outside but the cell above or below is not, so the left or right edge is
        // carried on past the corner, at three quarters of its length.
        addPiece(frame[kHorizontalEdges[corner]], anchor, point)->setScaleY(0.75f);
    } else if (diagonal && vertical) {
        addPiece(frame[kVerticalEdges[corner]], anchor, point)->setScaleX(0.575f);
    } else if (diagonal) {
        // A hole touching only at this corner: a rounded inner corner, closed off by short
        // stubs of the two edges that meet there.
        addPiece(frame[kInnerCorners[corner]], anchor, point);
        // The anchor lies beyond the picture to push the stub clear of the inner corner. For dy 1
        // it is (1 - 5) / 2 = -2, which at scale 0.5 starts the stub one unscaled picture height
        // above the point. Changing the scale alone would move the stub as well.
        addPiece(frame[kHorizontalEdges[corner]], Vec2((1 - dx) / 2, (1 - 5 * dy) / 2), point)
            ->setScaleY(0.5f);
        // The same shift sideways: for dx 1 the anchor is about -6.67, and times 0.15 that is one
        // unscaled picture width.
        addPiece(frame[kVerticalEdges[corner]], Vec2((1 - 43 * dx / 3) / 2, (1 - dy) / 2), point)
            ->setScaleX(0.15f);
    } else if (side && vertical && kCrossCorners[corner] != kNoFrame) {
        addPiece(frame[kCrossCorners[corner]], anchor, point);
    }
}

engine::Node* BorderCell::addPiece(engine::SpriteFrame* frame, const Vec2& anchor,
                                   const Vec2& position) {
    engine::Sprite* piece = nullptr;
    if (frame != nullptr) {
        piece = engine::Sprite::createWithSpriteFrame(frame);
    }
    // A missing picture still gives a sprite, so callers can set a scale on the result without a
    // check.
    if (piece == nullptr) {
        piece = engine::Sprite::create();
    }
    piece->setAnchorPoint(anchor);
    piece->setPosition(position);
    addChild(piece);
    return piece;
}
