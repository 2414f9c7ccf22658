#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace DataEditor {

// The registry's copies of the ids objects were registered under, packed into large blocks so that a
// registration costs no allocation of its own. A copy stays where it is until the pool is emptied or
// compacted; released copies are only counted, and Compact moves the live ones into fresh blocks once
// the released ones outweigh them.
class RegisteredIdPool
{
public:
    std::string_view Store(std::string_view id);
    void Release(std::string_view id);
    // Whether enough released text has gathered for a compaction to pay.
    bool WantsCompaction() const;
    // Forgets every copy. Views handed out before must not be used any more.
    void Clear();

private:
    static constexpr size_t c_blockSize = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    size_t m_left = 0;
    size_t m_live = 0;
    size_t m_released = 0;
};

}  // namespace DataEditor
