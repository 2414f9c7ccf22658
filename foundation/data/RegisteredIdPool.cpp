/*
 * Packs id copies one after another into blocks, and counts live and released bytes to tell when
 * compaction pays.
 */
#include "foundation/data/RegisteredIdPool.h"

#include <algorithm>
#include <cstring>

namespace DataEditor {

std::string_view RegisteredIdPool::Store(std::string_view id)
{
    if (id.size() > m_left)
    {
        // An id longer than a block gets one of exactly its size; the previous block's unused tail
        // is given up.
        const size_t size = std::max(c_blockSize, id.size());
        m_blocks.push_back(std::unique_ptr<char[]>(new char[size]));
        m_next = m_blocks.back().get();
        m_left = size;
    }
    std::memcpy(m_next, id.data(), id.size());
    const std::string_view copy(m_next, id.size());
    m_next += id.size();
    m_left -= id.size();
    m_live += id.size();
    return copy;
}

void RegisteredIdPool::Release(std::string_view id)
{
    m_live -= std::min(m_live, id.size());
    m_released += id.size();
}

bool RegisteredIdPool::WantsCompaction() const
{
    // With 70000 bytes released, 60000 live bytes ask for compaction and 80000 do not.
    return m_released > c_blockSize && m_released > m_live;
}

void RegisteredIdPool::Clear()
{
    m_blocks.clear();
    m_next = nullptr;
    m_left = 0;
    m_live = 0;
    m_released = 0;
}

}  // namespace DataEditor
