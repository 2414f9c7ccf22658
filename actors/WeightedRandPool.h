#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A weighted draw without replacement: index i comes out exactly weights[i] times in every cycle of
// draws, in random order; once the pool is empty it fills again.
class WeightedRandPool
{
public:
    // Index i is held as many times as its weight (none for a weight of 0 or less), in index order.
    void Init(std::span<const int32_t> weights);
    // -1 for a pool that holds nothing.
    int32_t GetRandomIndex();

    std::vector<int32_t> m_indexes;
    int32_t m_totalWeight = 0;
    int32_t m_numLeft = 0;
};
