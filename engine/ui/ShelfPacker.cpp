#include "engine/ui/ShelfPacker.h"

#include <cstddef>

namespace QuorvEngine {

void ShelfPacker::Reset(int32_t width, int32_t height)
{
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    m_top = 0;
    m_shelves.clear();
}

bool ShelfPacker::Insert(int32_t width, int32_t height, int32_t& x, int32_t& y)
{
    if (width < 0 || height < 0 || width > m_width || height > m_height)
        return false;
    // The best shelf wastes the least height; shelves much taller than the rectangle are left for
    // taller ones.
    Shelf* best = nullptr;
    for (Shelf& shelf : m_shelves)
        if (shelf.height >= height && m_width - shelf.used >= width && shelf.height <= height * 2 + 2 &&
            (best == nullptr || shelf.height < best->height))
            best = &shelf;
    if (best == nullptr && m_height - m_top >= height)
    {
        best = &m_shelves.emplace_back(Shelf{m_top, height, 0});
        m_top += height;
    }
    // Out of room for a new shelf: any shelf that takes it will do.
    for (size_t i = 0; best == nullptr && i < m_shelves.size(); ++i)
        if (m_shelves[i].height >= height && m_width - m_shelves[i].used >= width)
            best = &m_shelves[i];
    if (best == nullptr)
        return false;
    x = best->used;
    y = best->y;
    best->used += width;
    return true;
}

}  // namespace QuorvEngine
