/*
 * Draws from a flat list of repeated indexes, of which only the first m_numLeft are still to come
 * in this cycle.
 */
#include "actors/WeightedRandPool.h"

#include <utility>

#include "engine/core/Random.h"

void WeightedRandPool::Init(std::span<const int32_t> weights)
{
    m_indexes.clear();
    m_totalWeight = 0;
    for (size_t i = 0; i < weights.size(); ++i)
    {
        m_totalWeight += weights[i];
        // Weights {2, 0, 1} give the list 0, 0, 2 and so three draws a cycle.
        for (int32_t n = 0; n < weights[i]; ++n)
            m_indexes.push_back(static_cast<int32_t>(i));
    }
    m_numLeft = static_cast<int32_t>(m_indexes.size());
}

int32_t WeightedRandPool::GetRandomIndex()
{
    if (m_indexes.empty())
        return -1;
    const int32_t position = QuorvEngine::Random::Range(0, m_numLeft);
    const int32_t index = m_indexes[position];
    // The pick trades places with the last live entry and drops behind the live part. Nothing is
    // removed, so a refill only resets m_numLeft.
    std::swap(m_indexes[position], m_indexes[m_numLeft - 1]);
    if (--m_numLeft <= 0)
        m_numLeft = static_cast<int32_t>(m_indexes.size());
    return index;
}
