/*
 * Checks growth, order, bounds handling and copying of the pointer list, then the defaults and
 * cloning of the candy group built on it. Pieces are made-up addresses from piece(), so nothing
 * here may dereference them. Each test builds its own lists and shares no state with the others.
 */
#include <gtest/gtest.h>

#include "game/board/CandyList.h"
#include "game/board/List.h"

namespace {

// Stand-ins for pieces: the lists only ever compare and copy the pointers.
CandySprite* piece(int n) {
    // Distinct numbers give distinct addresses, so piece(3) is address 48. piece(0) comes out as a
    // null pointer, which the insert test stores like any other element.
    return reinterpret_cast<CandySprite*>(static_cast<uintptr_t>(n) * 16);
}

TEST(BoardListTest, StartsWithTheRoomAskedForOrEight) {
    EXPECT_EQ(List<CandySprite*>().capacity(), 8);
    EXPECT_EQ(List<CandySprite*>(0).capacity(), 8);
    EXPECT_EQ(List<CandySprite*>(-3).capacity(), 8);
    EXPECT_EQ(List<CandySprite*>(20).capacity(), 20);
    EXPECT_EQ(List<CandySprite*>(20).count(), 0);
}

TEST(BoardListTest, GrowsByEightKeepingOrder) {
    List<CandySprite*> list(3);
    for (int i = 1; i <= 12; ++i) {
        list.add(piece(i));
        // A full list gains eight places: the fourth add takes 3 to 11 and the twelfth takes 11 to
        // 19.
        EXPECT_EQ(list.capacity(), i <= 3 ? 3 : i <= 11 ? 11 : 19);
    }
    ASSERT_EQ(list.count(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(list[i], piece(i + 1));
    }
    // The new room reads as empty.
    EXPECT_EQ(list.get(12), nullptr);
    EXPECT_EQ(list.get(-1), nullptr);
}

TEST(BoardListTest, RemovalShiftsTheLaterElementsDown) {
    List<CandySprite*> list;
    for (int i = 1; i <= 5; ++i) {
        list.add(piece(i));
    }
    list.add(piece(2));
    EXPECT_TRUE(list.remove(piece(2)));  // the first occurrence only
    EXPECT_TRUE(list.removeAt(0));
    // Two removals leave four elements, so index 4 is one past the end. The list went from
    // 1,2,3,4,5,2 to 1,3,4,5,2 to 3,4,5,2.
    EXPECT_FALSE(list.removeAt(4));
    EXPECT_FALSE(list.remove(piece(9)));
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list[0], piece(3));
    EXPECT_EQ(list[1], piece(4));
    EXPECT_EQ(list[2], piece(5));
    EXPECT_EQ(list[3], piece(2));
    EXPECT_EQ(list.indexOf(piece(5)), 2);
    EXPECT_TRUE(list.contains(piece(2)));
    EXPECT_FALSE(list.contains(piece(1)));
}

TEST(BoardListTest, InsertAndSetKeepTheRestInPlace) {
    List<CandySprite*> list(2);
    list.add(piece(1));
    list.add(piece(3));
    list.insert(1, piece(2));
    // An index past the end appends and a negative one goes to the front, so neither is refused.
    list.insert(99, piece(4));
    list.insert(-5, piece(0));
    ASSERT_EQ(list.count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i], piece(i));
    }
    EXPECT_TRUE(list.set(4, piece(7)));
    // Setting only replaces; unlike insert it does not extend the list at index 5.
    EXPECT_FALSE(list.set(5, piece(7)));
    EXPECT_EQ(list.last(), piece(7));
    EXPECT_EQ(list.first(), piece(0));
}

TEST(BoardListTest, CopiesAreIndependent) {
    List<CandySprite*> list;
    list.add(piece(1));
    List<CandySprite*> copy = list;
    copy.add(piece(2));
    // Clearing the source after the copy shows that the two do not share storage.
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.capacity(), 8);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_EQ(copy[0], piece(1));
    list = copy;
    EXPECT_EQ(list.count(), 2);
}

TEST(BoardCandyListTest, Constructors) {
    CandyList empty(0);
    EXPECT_EQ(empty.mCandies.capacity(), 8);
    EXPECT_EQ(empty.mCandies.count(), 0);
    EXPECT_EQ(empty.mDelay, 0);
    EXPECT_EQ(empty.mReason, ReasonBlast);
    EXPECT_FALSE(empty.mFromTap);
    EXPECT_FALSE(empty.mDone);
    EXPECT_EQ(CandyList(90).mCandies.capacity(), 90);

    CandyList single(piece(4), 0.25f, ReasonSpecial);
    ASSERT_EQ(single.mCandies.count(), 1);
    EXPECT_EQ(single.mCandies[0], piece(4));
    EXPECT_FLOAT_EQ(single.mDelay, 0.25f);
    EXPECT_EQ(single.mReason, ReasonSpecial);
}

TEST(BoardCandyListTest, CloneKeepsReasonAndPiecesButNotDelayOrFlags) {
    CandyList group(4);
    // Six pieces outgrow the four places asked for, so the clone is taken from a list that has
    // already grown.
    for (int i = 1; i <= 6; ++i) {
        group.mCandies.add(piece(i));
    }
    group.mDelay = 0.7f;
    group.mReason = ReasonBoosterSingle;
    group.mFromTap = true;
    group.mDone = true;
    std::unique_ptr<CandyList> copy = group.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mReason, ReasonBoosterSingle);
    EXPECT_EQ(copy->mDelay, 0);
    EXPECT_FALSE(copy->mFromTap);
    EXPECT_FALSE(copy->mDone);
    ASSERT_EQ(copy->mCandies.count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(copy->mCandies[i], piece(i + 1));
    }
    group.mCandies.clear();
    EXPECT_EQ(copy->mCandies.count(), 6);
}

}  // namespace
