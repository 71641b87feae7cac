#pragma once

#include "support/Host.h"

// The stealth map's grid is host::Serializable2DArray.
namespace host::containers {

/// A grid of fixed size, stored row by row with its counts. It is held and registered as Serializable2DList is.
template<class T>
class Serializable2DArray final : public Object {
public:
    static constexpr int kMostElements = 1 << 24;

    Serializable2DArray() = default;
    Serializable2DArray(int row, int col) : data(CountElements(row, col)), _row(row), _col(col) {}

    int GetRow() const { return _row; }
    int GetCol() const { return _col; }

    decltype(auto) At(int x, int y)
    {
        CheckIndex(x, _row);
        CheckIndex(y, _col);
        return data[x * _col + y];
    }

    void BeforeStore()
    {
        m_StoredRow = _row;
        m_StoredCol = _col;
        serializedArray = List<T>(data);
    }

    /// Raises, and keeps the grid as it was, when the counts ask for more elements than are stored.
    void AfterLoad()
    {
        const int count = CountElements(m_StoredRow, m_StoredCol);
        if (count > 0)
            CheckIndex(count - 1, serializedArray.Items().size());
        data.assign(serializedArray.Items().begin(), serializedArray.Items().begin() + count);
        _row = m_StoredRow;
        _col = m_StoredCol;
    }

    /// Row by row. Its length must stay as it is.
    std::vector<T> data;
    /// Current only just after a store or a load.
    List<T> serializedArray;

private:
    template<class U>
    friend void Describe(Type<Serializable2DArray<U>>&);

    static int CountElements(int row, int col)
    {
        if (row < 0 || col < 0 || std::int64_t{row} * col > kMostElements)
            throw Fault("an array of {} by {} elements is out of range", row, col);
        return row * col;
    }

    int _row = 0;
    int _col = 0;
    // Apart from the working counts, so that a load that fails cannot leave those at odds with the data.
    int m_StoredRow = 0;
    int m_StoredCol = 0;
};

} // namespace host::containers
