#pragma once

#include "engine/reflect/Table.h"
#include "support/Host.h"

namespace host {

class VariableArray;

/// Lets a script's table take over an object: the table gets the named values that the scene has set here, its
/// "OnStart" is called in the component's first frame if it is bound by then, and its "OnDestroy" at the end.
class LuaBehaviour final : public Component {
public:
    /// Puts scene objects into the table's "nodes" and all other values into its "comps", making either if need be.
    /// Nothing happens for the table that is bound already.
    void Bind(const Ref<Table>& table);
    void UnBind();
    const Ref<Table>& GetLuaTable() const { return metatable; }

    void RefreshOrder() { RefreshOrderBelow(GetSceneObject()); }
    /// Makes the order of the object's own UISortingLayer the base of all those below it.
    static void RefreshOrderBelow(const SceneObject& object);

    void OnStart() override;
    void OnDestroy() override;

    bool startRefreshSorting = true;
    Ref<VariableArray> variables;

private:
    friend void Describe(Type<LuaBehaviour>&);

    Ref<Table> metatable;
    Callback<void(Ref<Table>)> m_OnDestroy;
    Callback<void()> m_OnStart;
    // These two are only for the scripts to read.
    int sortingOrder = 0;
    std::string sortingLayerName;
};

} // namespace host
