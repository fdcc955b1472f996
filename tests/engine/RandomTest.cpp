#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Random.h"

// A seeded run repeats: the engine's ranges and both C generators the game draws
// from (rand and lrand48) give the same sequence again after the same seed.
TEST(Random, SeedRepeatsEveryGeneratorAndRangesStayInBounds)
{
    auto draw = [] {
        std::vector<long> out;
        for (int i = 0; i < 20; ++i)
        {
            out.push_back(engine::random(0, 10));
            out.push_back(std::rand());
            out.push_back(lrand48());
            out.push_back(static_cast<long>(engine::rand_0_1() * 1e6f));
        }
        return out;
    };
    engine::seedRandom(1234);
    const std::vector<long> first = draw();
    engine::seedRandom(1234);
    EXPECT_EQ(draw(), first);

    engine::seedRandom(7);
    for (int i = 0; i < 2000; ++i)
    {
        const int n = engine::random(2, 5);
        EXPECT_GE(n, 2);
        EXPECT_LE(n, 5);
        EXPECT_EQ(engine::random(3, 3), 3);
        const float r = engine::random(0.25f, 0.5f);
        EXPECT_GE(r, 0.25f);
        EXPECT_LT(r, 0.5f);
    }
}
