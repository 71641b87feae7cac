#pragma once

#include "support/Host.h"

namespace host {

/// Rows of varying length, stored flat. A field holds one as `Ref<Serializable2DList<T>>`, made with New. Each element
/// type needs registering (ContainerDescriptions.h); RegisterHostSupportTypes does it for int.
template<class T>
class Serializable2DList final : public Object {
public:
    int Count() const { return data.Count(); }
    /// The row itself, not a copy.
    List<T>& operator[](int x) const { return data[x]; }
    decltype(auto) At(int x, int y) const { return data[x][y]; }

    void Add(const List<T>& item) { data.Add(item); }
    void RemoveAt(int index) { data.RemoveAt(index); }

    void BeforeStore()
    {
        serializedArray = List<T>();
        dimensions = List<int>();
        for (const List<T>& row : data) {
            dimensions.Add(row.Count());
            for (const T& element : row)
                serializedArray.Add(element);
        }
    }

    /// Raises when the lengths ask for more elements than are stored.
    void AfterLoad()
    {
        const List<List<T>> rows;
        int next = 0;
        for (const int length : dimensions) {
            const List<T> row;
            for (int y = 0; y < length; ++y)
                row.Add(serializedArray[next++]);
            rows.Add(row);
        }
        data = rows;
    }

    List<List<T>> data;
    // The stored form, which is current only just after a store or a load.
    List<T> serializedArray;
    List<int> dimensions;
};

} // namespace host
