/*
 * Registers the two-dimensional containers with reflection, for whichever element type a .cpp
 * instantiates them with. Both descriptions name the fields to be stored and hook BeforeStore and
 * AfterLoad, so that the container can convert between its working form and its stored form.
 */
#pragma once

#include "engine/reflect/Type.h"
#include "support/Serializable2DArray.h"
#include "support/Serializable2DList.h"

// For the .cpp that registers a container of some element type.

namespace host {

template<class T>
void Describe(Type<Serializable2DList<T>>& type)
{
    type.Summary("Rows of varying length, stored as one flat list.");
    using Rows = Serializable2DList<T>;
    // `type` depends on T, so the word `template` is needed for the explicit argument list to
    // parse.
    type.template Constructor<>();
    // The rows themselves stay out of storage; the two fields below are stored in their place.
    type.Field("data", &Rows::data).NotStored();
    type.Field("serializedArray", &Rows::serializedArray).HideInEditor();
    type.Field("dimensions", &Rows::dimensions).HideInEditor();
    type.Property("Count", &Rows::Count);
    type.Indexer([](Rows& rows, int x) { return rows[x]; }, [](Rows& rows, int x, List<T> row) { rows[x] = row; });
    type.Method("Add", &Rows::Add);
    type.Method("RemoveAt", &Rows::RemoveAt);
    type.BeforeStore(&Rows::BeforeStore);
    type.AfterLoad(&Rows::AfterLoad);
}

namespace containers {

template<class T>
void Describe(Type<Serializable2DArray<T>>& type)
{
    using Grid = Serializable2DArray<T>;
    type.template Constructor<int, int>();
    type.Field("_row", &Grid::m_StoredRow).Private();
    type.Field("_col", &Grid::m_StoredCol).Private();
    type.Field("serializedArray", &Grid::serializedArray);
    type.Property("row", &Grid::GetRow);
    type.Property("col", &Grid::GetCol);
    type.Method("Get", [](Grid& grid, int x, int y) -> T { return grid.At(x, y); });
    // Set writes through what At returns, so At must give access to the element itself, not a
    // copy.
    type.Method("Set", [](Grid& grid, int x, int y, const T& element) { grid.At(x, y) = element; });
    type.BeforeStore(&Grid::BeforeStore);
    type.AfterLoad(&Grid::AfterLoad);
}

} // namespace containers
} // namespace host
