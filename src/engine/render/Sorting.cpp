/*
 * Turns sorting layer names into ids and back, and keeps unknown ids out of a Sortable's level.
 * The names sit in one system, filled from the game setting when it is constructed, and NameToID,
 * IDToName and SetSortingLayerID all ask it. A sorting group puts itself on the Stage's roster
 * when enabled and takes itself off when disabled.
 */
#include "engine/render/Sorting.h"

#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/render/Stage.h"
#include "engine/scene/Application.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

class SortingLayers : public System {
public:
    explicit SortingLayers(World& world)
    {
        const Json& setting = world.Get<Application>().GetGameSetting("sortingLayers");
        // Without the setting the four built-in names stay. A malformed list leaves them too, but
        // logs an error.
        if (setting.is_null())
            return;
        if (setting.is_array() && std::ranges::all_of(setting, &Json::is_string) &&
            std::find(setting.begin(), setting.end(), "Default") != setting.end())
            m_Names = setting.get<std::vector<std::string>>();
        else
            LogError("game.json: \"sortingLayers\" must be a list of names with \"Default\" among them");
    }

    // With the built-in names "UI" gives 3 - 0 = 3. In a list of "Back", "Default" the name "Back"
    // gives 0 - 1 = -1, so a negative id is valid and a missing name needs the empty optional.
    std::optional<int> FindId(std::string_view name) const
    {
        const int place = PlaceOf(name);
        return place < std::ssize(m_Names) ? std::optional(place - PlaceOf("Default")) : std::nullopt;
    }

    const std::string* FindName(int id) const
    {
        // Widened first, so that an id near the limits of int cannot overflow in the addition.
        const std::int64_t place = std::int64_t{id} + PlaceOf("Default");
        return place >= 0 && place < std::ssize(m_Names) ? &m_Names[place] : nullptr;
    }

private:
    // Gives the number of names when there is no match, and the first place when a name occurs
    // twice. "Default" is found in any list the constructor accepts, which both lookups rely on.
    int PlaceOf(std::string_view name) const
    {
        return static_cast<int>(std::ranges::find(m_Names, name) - m_Names.begin());
    }

    std::vector<std::string> m_Names{"Default", "GameStage", "GameStageWindow", "UI"};
};

} // namespace

int SortingLayer::NameToID(std::string_view name)
{
    const std::optional<int> id = GetSystem<SortingLayers>().FindId(name);
    if (!id && !name.empty())
        LogWarning("no sorting layer is named \"{}\"", name);
    return id.value_or(0);
}

std::string SortingLayer::IDToName(int id)
{
    const std::string* name = GetSystem<SortingLayers>().FindName(id);
    return name ? *name : "";
}

void Sortable::SetSortingLayerID(int id)
{
    // Checked before the assignment, so a refused id leaves the old layer in place.
    if (!GetSystem<SortingLayers>().FindName(id))
        throw Fault("no sorting layer has the id {}", id);
    m_Level.layer = id;
}

void SortingGroup::OnEnable()
{
    GetSystem<Stage>().groups.Add(*this);
}

void SortingGroup::OnDisable()
{
    GetSystem<Stage>().groups.Remove(*this);
}

void Describe(Type<SortingLayer>& type)
{
    type.Summary("The sorting layers, back to front, from game.json.");
    type.StaticMethod("NameToID", &SortingLayer::NameToID);
    type.StaticMethod("IDToName", &SortingLayer::IDToName);
}

void Describe(Type<Sortable>& type)
{
    type.Summary("A component with a sorting layer and an order within it.");
    type.Base<Component>();
    type.Property("sortingLayerName", &Sortable::GetSortingLayerName, &Sortable::SetSortingLayerName).Stored();
    type.Property("sortingLayerID", &Sortable::GetSortingLayerID, &Sortable::SetSortingLayerID);
    type.Property("sortingOrder", &Sortable::GetSortingOrder, &Sortable::SetSortingOrder).Stored();
}

void Describe(Type<SortingGroup>& type)
{
    type.Summary("Sorts what is drawn on its object and below among itself, and then as one thing.");
    type.Base<Sortable>();
    type.OnePerObject();
}

} // namespace engine
