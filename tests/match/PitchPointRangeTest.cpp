// Where the computer pitches a new ball: the box in front of the batsman for
// each hand, and a marker too big for the box gives its lower bound instead of
// a division by zero.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "match/PitchPointRange.h"

TEST(PitchPointRangeTest, PointsStayInTheBoxForEitherHand)
{
    engine::seedRandom(3);
    const engine::Size window(1280, 720);
    const engine::Size marker(60, 30);
    for (bool rightHander : {true, false})
    {
        PitchPointRange r = aiPitchPointRange(window, rightHander, marker, 720 / 2 + 200 - 30);
        EXPECT_EQ(r.xMin, rightHander ? 565 : 590);
        EXPECT_EQ(r.xMax, rightHander ? 690 : 715);
        EXPECT_EQ(r.yMin, 425);
        EXPECT_EQ(r.yMax, 530);
        for (int i = 0; i < 200; ++i)
        {
            engine::Vec2 p = drawAiPitchPoint(r);
            EXPECT_GE(p.x, r.xMin);
            EXPECT_LT(p.x, r.xMax);
            EXPECT_GE(p.y, r.yMin);
            EXPECT_LT(p.y, r.yMax);
        }
    }
}

TEST(PitchPointRangeTest, AMarkerTooBigForTheBoxPitchesAtItsLowerBound)
{
    const engine::Size window(1280, 720);
    const engine::Size marker(60, 120);
    PitchPointRange r = aiPitchPointRange(window, true, marker, 720 / 2 + 200 - 120);
    ASSERT_LE(r.yMax - r.yMin, 0);
    engine::Vec2 p = drawAiPitchPoint(r);
    EXPECT_EQ(p.y, r.yMin);
}
