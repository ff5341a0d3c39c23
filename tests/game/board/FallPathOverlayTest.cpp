// The --show-paths overlay: one stretch per fall of a path, none across a portal's jump, an
// entry arrow above each path's top, and a number on every portal cell.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/board/FallPathOverlay.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

using FallPathOverlayTest = BoardTest;

TEST_F(FallPathOverlayTest, DrawsEveryFallAndNoPortalJump) {
    // 4 x 3: column 0 falls through exit 1 at row 2 into the entrance at the top of column 2.
    auto level = makeLevel(4, 3, {{0, 0, 1000}, {0, 0, 0}, {10, 0, 0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    FallPathOverlay* overlay = FallPathOverlay::attachTo(board);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), board->mRootNode);

    auto at = [&](float row, float col) { return board->getCellPos(row, col); };
    auto has = [&](engine::Vec2 from, engine::Vec2 to) {
        const auto& s = overlay->segments();
        return std::any_of(s.begin(), s.end(), [&](const FallPathOverlay::Segment& seg) {
            return seg.from.fuzzyEquals(from, 0.01f) && seg.to.fuzzyEquals(to, 0.01f);
        });
    };
    const std::vector<std::pair<engine::Vec2, engine::Vec2>> expected = {
        // Column 0 up to its exit, then on above the entrance: nothing above it but the entry.
        {at(-0.5f, 2), at(0, 2)},
        {at(2, 0), at(3, 0)},
        // Column 1, plain.
        {at(-0.5f, 1), at(0, 1)},
        {at(0, 1), at(1, 1)},
        {at(1, 1), at(2, 1)},
        {at(2, 1), at(3, 1)},
        // Column 2 below its entrance, fed from above its top cell (row 1).
        {at(0.5f, 2), at(1, 2)},
        {at(1, 2), at(2, 2)},
        {at(2, 2), at(3, 2)},
        // The cells above the exit, a path of their own.
        {at(-0.5f, 0), at(0, 0)},
        {at(0, 0), at(1, 0)},
    };
    EXPECT_EQ(overlay->segments().size(), expected.size());
    for (const auto& [from, to] : expected) {
        EXPECT_TRUE(has(from, to))
            << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
    }
    EXPECT_FALSE(has(at(0, 2), at(2, 0)));
    EXPECT_EQ(overlay->labelCount(), 2);
}

TEST_F(FallPathOverlayTest, APlainBoardHasNoNumbers) {
    auto level = makeLevel(2, 2);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    FallPathOverlay* overlay = FallPathOverlay::create(*board);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->segments().size(), 4u);
    EXPECT_EQ(overlay->labelCount(), 0);
    EXPECT_EQ(FallPathOverlay::attachTo(nullptr), nullptr);
}

}  // namespace
}  // namespace boardtest
