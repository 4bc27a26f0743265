// Which level shows which segment, for a player who has seen how much.
#include <gtest/gtest.h>

#include <ostream>

#include "tutorial/LvlStep.h"

namespace {

struct SegmentCase {
    int level, stored;
    // When this is 0 the test returns before it compares custom, so the false in those rows is
    // only a filler.
    int firstStep;  // 0: nothing to show
    bool custom;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SegmentCase. A case then prints as level4_stored8 instead of raw bytes.
void PrintTo(const SegmentCase& k, std::ostream* os) {
    *os << "level" << k.level << "_stored" << k.stored;
}

class Unseen : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(Unseen, ShowsTheSegmentOnlyUntilItsFirstStepIsStored) {
    const SegmentCase& k = GetParam();
    const auto seg = TutorialSegments::Unseen(k.level, k.stored);
    if (k.firstStep == 0) {
        EXPECT_FALSE(seg);
        return;
    }
    // This must be an ASSERT: the lines below dereference seg.
    ASSERT_TRUE(seg);
    EXPECT_EQ(seg->step, k.firstStep);
    EXPECT_EQ(seg->isCustomMatch, k.custom);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Unseen,
    ::testing::Values(SegmentCase{1, 0, 1, true}, SegmentCase{1, 8, 0, false},
                      SegmentCase{2, 0, 0, false}, SegmentCase{4, 8, 10, true},
                      SegmentCase{4, 15, 0, false}, SegmentCase{5, 15, 17, false},
                      SegmentCase{5, 19, 0, false}, SegmentCase{12, 19, 21, true},
                      SegmentCase{12, 26, 0, false}, SegmentCase{13, 0, 0, false},
                      // Only the stored step counts, not how it got there.
                      SegmentCase{4, 0, 10, true}, SegmentCase{12, 9, 21, true}));

// The end step still belongs to its segment: level 1 runs from step 1 to 9 and stores 8, and Of(9)
// still gives level 1. Steps run from 1 to 27, so 0 and 28 lie just outside and give nothing.
TEST(SegmentTable, EachSegmentStoresOneLessThanItsEndStep) {
    EXPECT_EQ(TutorialSegments::StoredWhenEnded(1), 8);
    EXPECT_EQ(TutorialSegments::StoredWhenEnded(10), 15);
    EXPECT_EQ(TutorialSegments::StoredWhenEnded(17), 19);
    EXPECT_EQ(TutorialSegments::StoredWhenEnded(21), 26);
    EXPECT_EQ(TutorialSegments::Of(17)->lvl, 5);
    EXPECT_EQ(TutorialSegments::Of(9)->lvl, 1);
    EXPECT_EQ(TutorialSegments::Of(27)->lvl, 12);
    EXPECT_FALSE(TutorialSegments::Of(0));
    EXPECT_FALSE(TutorialSegments::Of(28));
}

}  // namespace
