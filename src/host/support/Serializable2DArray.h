#pragma once

#include "host/support/Host.h"

// The stealth map's grid is host::Serializable2DArray.
namespace host::containers {

/// A grid of fixed size, stored row by row with its counts. It is held and registered as Serializable2DList is.
template<class T>
class Serializable2DArray final : public Object {
public:
    static constexpr int kMostElements = 1 << 24;

    Serializable2DArray() = default;
    Serializable2DArray(int row, int col) : m_Row(row), m_Col(col), m_Data(CountElements(row, col)) {}

    int GetRow() const { return m_Row; }
    int GetCol() const { return m_Col; }

    decltype(auto) At(int x, int y)
    {
        CheckIndex(x, m_Row);
        CheckIndex(y, m_Col);
        return m_Data[x * m_Col + y];
    }

    void BeforeStore()
    {
        m_StoredRow = m_Row;
        m_StoredCol = m_Col;
        serializedArray = List<T>(m_Data);
    }

    /// Raises, and keeps the grid as it was, when the counts ask for more elements than are stored.
    void AfterLoad()
    {
        const int count = CountElements(m_StoredRow, m_StoredCol);
        if (count > 0)
            CheckIndex(count - 1, serializedArray.Items().size());
        m_Data.assign(serializedArray.Items().begin(), serializedArray.Items().begin() + count);
        m_Row = m_StoredRow;
        m_Col = m_StoredCol;
    }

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

    int m_Row = 0;
    int m_Col = 0;
    std::vector<T> m_Data;
    // Apart from the working counts, so that a load that fails cannot leave those at odds with the data.
    int m_StoredRow = 0;
    int m_StoredCol = 0;
};

} // namespace host::containers
