#include "game/board/BorderCell.h"

#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"

using engine::Vec2;

namespace {

constexpr int kCornerCount = 4;

// Per corner, in the order up-left, up-right, down-right, down-left.
const Vec2 kCornerPoints[kCornerCount] = {{-20, 20}, {20, 20}, {20, -20}, {-20, -20}};
const int kCornerDirections[kCornerCount][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
const char* const kOuterCorners[kCornerCount] = {
    "images/plist/borders/borders_7.png", "images/plist/borders/borders_9.png",
    "images/plist/borders/borders_3.png", "images/plist/borders/borders_1.png"};
const char* const kInnerCorners[kCornerCount] = {
    "images/plist/borders/interior_borders_7.png", "images/plist/borders/interior_borders_9.png",
    "images/plist/borders/interior_borders_3.png", "images/plist/borders/interior_borders_1.png"};
const char* const kVerticalEdges[kCornerCount] = {
    "images/plist/borders/borders_8.png", "images/plist/borders/borders_8.png",
    "images/plist/borders/borders_2.png", "images/plist/borders/borders_2.png"};
const char* const kHorizontalEdges[kCornerCount] = {
    "images/plist/borders/borders_4.png", "images/plist/borders/borders_6.png",
    "images/plist/borders/borders_6.png", "images/plist/borders/borders_4.png"};
// Only the upper corners have a piece for a diagonal notch between two outside sides.
const char* const kCrossCorners[kCornerCount] = {"images/plist/borders/cross_border_1.png",
                                                 "images/plist/borders/cross_border_2.png", nullptr,
                                                 nullptr};

}  // namespace

BorderCell* BorderCell::create(int upLeft, int up, int upRight, int right, int downRight, int down,
                               int downLeft, int left) {
    auto* cell = new BorderCell();
    if (!cell->init() || !cell->initWithBorderInfo(upLeft, up, upRight, right, downRight, down,
                                                   downLeft, left, false, false, false)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

BorderCell::BorderCell() {
    // Loaded once; the cache does not read a sheet it already holds.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
}

bool BorderCell::initWithBorderInfo(int upLeft, int up, int upRight, int right, int downRight,
                                    int down, int downLeft, int left, bool flag1, bool flag2,
                                    bool flag3) {
    (void)flag1;
    (void)flag2;
    (void)flag3;
    mUpLeft = upLeft;
    mUp = up;
    mUpRight = upRight;
    mRight = right;
    mDownRight = downRight;
    mDown = down;
    mDownLeft = downLeft;
    mLeft = left;

    addPiece(nullptr, Vec2::ANCHOR_MIDDLE, Vec2::ZERO);
    addEdges();
    for (int corner = 0; corner < kCornerCount; ++corner) {
        addCorner(corner);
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

void BorderCell::addEdges() {
    if (mUp) {
        addPiece("images/plist/borders/borders_8.png", Vec2(0, 0), Vec2(-20, 20));
    }
    if (mRight) {
        addPiece("images/plist/borders/borders_6.png", Vec2(0, 1), Vec2(20, 20));
    }
    if (mDown) {
        addPiece("images/plist/borders/borders_2.png", Vec2(1, 1), Vec2(20, -20));
    }
    if (mLeft) {
        addPiece("images/plist/borders/borders_4.png", Vec2(1, 0), Vec2(-20, -20));
    }
}

void BorderCell::addCorner(int corner) {
    float dx = static_cast<float>(kCornerDirections[corner][0]);
    float dy = static_cast<float>(kCornerDirections[corner][1]);
    bool diagonal = getNeiborValue(kCornerDirections[corner][0], kCornerDirections[corner][1]);
    bool side = getNeiborValue(kCornerDirections[corner][0], 0);
    bool vertical = getNeiborValue(0, kCornerDirections[corner][1]);
    const Vec2& point = kCornerPoints[corner];
    Vec2 anchor((1 - dx) / 2, (1 - dy) / 2);

    if (diagonal && side && vertical) {
        addPiece(kOuterCorners[corner], anchor, point);
    } else if (diagonal && side) {
        addPiece(kHorizontalEdges[corner], anchor, point)->setScaleY(0.75f);
    } else if (diagonal && vertical) {
        addPiece(kVerticalEdges[corner], anchor, point)->setScaleX(0.575f);
    } else if (diagonal) {
        // A hole touching only at this corner: a rounded inner corner, closed off by short
        // stubs of the two edges that meet there.
        addPiece(kInnerCorners[corner], anchor, point);
        addPiece(kHorizontalEdges[corner], Vec2((1 - dx) / 2, (1 - 5 * dy) / 2), point)
            ->setScaleY(0.5f);
        addPiece(kVerticalEdges[corner], Vec2((1 - 43 * dx / 3) / 2, (1 - dy) / 2), point)
            ->setScaleX(0.15f);
    } else if (side && vertical && kCrossCorners[corner] != nullptr) {
        addPiece(kCrossCorners[corner], anchor, point);
    }
}

engine::Node* BorderCell::addPiece(const char* frame, const Vec2& anchor, const Vec2& position) {
    engine::Sprite* piece = nullptr;
    if (frame != nullptr &&
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame) != nullptr) {
        piece = engine::Sprite::createWithSpriteFrameName(frame);
    }
    if (piece == nullptr) {
        piece = engine::Sprite::create();
    }
    piece->setAnchorPoint(anchor);
    piece->setPosition(position);
    addChild(piece);
    return piece;
}
