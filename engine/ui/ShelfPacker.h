#pragma once

#include <cstdint>
#include <vector>

namespace QuorvEngine {

// Packs rectangles into a square-ish area in rows ("shelves"): a rectangle goes on the first shelf that
// is tall enough and has room left, else on a new shelf above the last. Good for glyphs, which come in
// a few heights.
class ShelfPacker
{
public:
    ShelfPacker() = default;
    ShelfPacker(int32_t width, int32_t height) { Reset(width, height); }

    // Forgets every placed rectangle and takes a new area.
    void Reset(int32_t width, int32_t height);
    // The bottom-left corner of a free spot for a rectangle of that size; false when none is left.
    bool Insert(int32_t width, int32_t height, int32_t& x, int32_t& y);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

private:
    struct Shelf
    {
        int32_t y;
        int32_t height;
        int32_t used;
    };
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_top = 0;  // where the next shelf starts
    std::vector<Shelf> m_shelves;
};

}  // namespace QuorvEngine
