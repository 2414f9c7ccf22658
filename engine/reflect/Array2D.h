#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace QuorvEngine {

// A rectangular two-dimensional array, rows by columns, stored row by row. Elements start at their
// default value; an absent element of a pointer type is null.
template <class T>
class Array2D
{
public:
    Array2D() = default;
    Array2D(int32_t rows, int32_t columns) { Resize(rows, columns); }

    int32_t rows() const { return m_rows; }
    int32_t columns() const { return m_columns; }
    bool empty() const { return m_rows == 0 || m_columns == 0; }

    // Starts over with rows * columns default elements.
    void Resize(int32_t rows, int32_t columns)
    {
        m_rows = rows < 0 ? 0 : rows;
        m_columns = columns < 0 ? 0 : columns;
        m_cells.clear();
        m_cells.resize(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns));
    }

    bool InRange(int32_t row, int32_t column) const
    {
        return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
    }
    T& operator()(int32_t row, int32_t column) { return m_cells[Index(row, column)]; }
    const T& operator()(int32_t row, int32_t column) const { return m_cells[Index(row, column)]; }

    const std::vector<T>& cells() const { return m_cells; }

    bool operator==(const Array2D& other) const
    {
        return m_rows == other.m_rows && m_columns == other.m_columns && m_cells == other.m_cells;
    }

private:
    size_t Index(int32_t row, int32_t column) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
    }

    int32_t m_rows = 0;
    int32_t m_columns = 0;
    std::vector<T> m_cells;
};

}  // namespace QuorvEngine
