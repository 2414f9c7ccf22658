/*
 * Checks that a weighted pool hands out each index exactly as often as its weight in every full
 * round, whatever the order.
 */
#include "actors/WeightedRandPool.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Random.h"

TEST(WeightedRandPoolTest, EveryCycleGivesEachIndexItsWeight)
{
    QuorvEngine::Random::InitState(7);
    WeightedRandPool pool;
    const std::array<int32_t, 4> weights = {3, 0, 1, -2};
    pool.Init(weights);
    // 3 + 0 + 1 - 2 = 2, yet four draws are left, because zero and negative weights add no
    // entries.
    EXPECT_EQ(pool.m_totalWeight, 2) << "the sum of the weights as given";
    EXPECT_EQ(pool.m_numLeft, 4);
    EXPECT_EQ(pool.m_indexes, (std::vector<int32_t>{0, 0, 0, 2}));

    // Each round uses up all four entries, so later rounds need a refill.
    for (int cycle = 0; cycle < 5; ++cycle)
    {
        std::array<int32_t, 4> drawn{};
        for (int i = 0; i < 4; ++i)
        {
            const int32_t index = pool.GetRandomIndex();
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 4);
            ++drawn[index];
        }
        EXPECT_EQ(drawn, (std::array<int32_t, 4>{3, 0, 1, 0})) << "cycle " << cycle;
    }

    WeightedRandPool empty;
    empty.Init(std::array<int32_t, 2>{0, 0});
    EXPECT_EQ(empty.GetRandomIndex(), -1);
}
