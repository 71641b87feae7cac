#include "host/LuaBehaviour.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/script/LuaEnvironment.h"
#include "host/GameLaunch.h"
#include "host/Variable.h"
#include "input_ui/UISortingLayer.h"

namespace host {
namespace {

Ref<Table> GetOrAddTable(Table& owner, std::string_view key)
{
    auto table = owner.Get<Ref<Table>>(key);
    if (!table) {
        table = GameLaunch::GetInstance()->getLuaEnv()->NewTable();
        owner.Set(key, table);
    }
    return table;
}

void Fill(Table& table, const std::vector<Ref<Variable>>& variables)
{
    const Ref<Table> nodes = GetOrAddTable(table, "nodes");
    const Ref<Table> comps = GetOrAddTable(table, "comps");
    for (const Ref<Variable>& variable : variables) {
        const std::string_view name = Trim(variable->name);
        const Value value = variable->GetValue();
        if (!value.IsNil() && !name.empty())
            (value.AsObject().As<SceneObject>() ? nodes : comps)->Set(name, value);
    }
}

Ref<Callable> FindFunction(const Table& table, const char* name)
{
    return table.GetValue(name).AsObject().As<Callable>();
}

} // namespace

void LuaBehaviour::Bind(const Ref<Table>& table)
{
    if (!table || table == metatable)
        return;
    UnBind();
    metatable = table;
    if (variables)
        Fill(*table, variables->GetVariables());
    m_OnDestroy = Callback<void(Ref<Table>)>(FindFunction(*table, "OnDestroy"));
    m_OnStart = Callback<void()>(FindFunction(*table, "OnStart"));
}

void LuaBehaviour::UnBind()
{
    metatable = nullptr;
    m_OnDestroy = nullptr;
    m_OnStart = nullptr;
}

void LuaBehaviour::RefreshOrderBelow(const SceneObject& object)
{
    const Ref<UISortingLayer> own = object.GetComponent<UISortingLayer>();
    if (!own)
        return;
    for (const Ref<UISortingLayer>& layer : object.GetComponentsInChildren<UISortingLayer>(Inactive::Include)) {
        if (layer != own)
            layer->SetBaseOrder(own->GetOrder());
    }
}

void LuaBehaviour::OnStart()
{
    if (startRefreshSorting)
        RefreshOrder();
    m_OnStart.CallIfSet();
}

void LuaBehaviour::OnDestroy()
{
    Guarded("OnDestroy", [this] { m_OnDestroy.CallIfSet(metatable); });
    UnBind();
}

void Describe(Type<LuaBehaviour>& type)
{
    type.Summary("Lets a script's table take over an object, with the values that the scene has set for it.");
    type.Base<Component>();
    type.OnePerObject();
    type.Field("startRefreshSorting", &LuaBehaviour::startRefreshSorting);
    type.Field("variables", &LuaBehaviour::variables);
    type.Field("sortingOrder", &LuaBehaviour::sortingOrder).Private();
    type.Field("sortingLayerName", &LuaBehaviour::sortingLayerName).Private();
    type.Field("StartRefreshSorting", &LuaBehaviour::startRefreshSorting).NotStored();
    type.Field("SortingOrder", &LuaBehaviour::sortingOrder).NotStored().ReadOnly();
    type.Field("SortingLayerName", &LuaBehaviour::sortingLayerName).NotStored().ReadOnly();
    type.Method("Bind", &LuaBehaviour::Bind);
    type.Method("UnBind", &LuaBehaviour::UnBind);
    type.Method("GetLuaTable", &LuaBehaviour::GetLuaTable);
    type.Method("RefreshOrder", &LuaBehaviour::RefreshOrder);
    type.StaticMethod("RefreshOrder", &LuaBehaviour::RefreshOrderBelow);
}

} // namespace host
