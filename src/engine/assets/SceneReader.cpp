/*
 * Turns the JSON of scenes and templates into trees of objects. ReadScene and ReadTemplate each
 * use one TreeReader: building creates the objects, applies their settings and notes each listed
 * component as an entry, and Finish then runs the hooks and reads the fields over those entries.
 * Templates are expanded recursively on the way, and their JSON is kept as long as the reader
 * lives. The entries point into the JSON and the scopes, so the JSON handed in must outlive
 * Finish.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ObjectPaths.h"
#include "engine/assets/Place.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Files.h"
#include "engine/scene/Application.h"

#include <nlohmann/json.hpp>

#include <deque>

namespace engine {
namespace {

// Turning down unknown members makes a misspelt one a Fault instead of a setting that silently
// does nothing.
void CheckMembers(const Json& json, std::initializer_list<std::string_view> known)
{
    if (!json.is_object())
        throw Fault("expected an object, got {}", json.type_name());
    for (const auto& member : json.items()) {
        if (std::ranges::count(known, member.key()) == 0)
            throw Fault("unknown member \"{}\"; there are {}", member.key(), fmt::join(known, ", "));
    }
}

template<class Read>
void IfPresent(const Json& json, const char* name, Read read)
{
    if (const auto member = json.find(name); member != json.end())
        At(name, [&] { read(*member); });
}

/// Empty when the member is missing.
std::span<const Json> GetList(const Json& json, const char* name)
{
    const auto member = json.find(name);
    if (member == json.end())
        return {};
    if (!member->is_array())
        throw Fault("{}: expected a list, got {}", name, member->type_name());
    return member->get_ref<const Json::array_t&>();
}

int ReadLayer(const Json& json)
{
    if (!json.is_string())
        return ReadValue<int>(json);
    const int layer = World::Current().GetLayers().NameToLayer(json.get<std::string>());
    if (layer < 0)
        throw Fault("no layer is named {}", WriteJson(json));
    return layer;
}

// May run several times for one object: for a template's node, then the instance's, then an
// override. A missing member changes nothing, so the last one that has a member wins.
void ReadSettings(SceneObject& object, const Json& node)
{
    Transform& transform = object.GetTransform();
    IfPresent(node, "name", [&](const Json& json) { object.SetName(ReadValue<std::string>(json)); });
    IfPresent(node, "layer", [&](const Json& json) { object.SetLayer(ReadLayer(json)); });
    IfPresent(node, "active", [&](const Json& json) { object.SetActive(ReadValue<bool>(json)); });
    IfPresent(node, "position",
              [&](const Json& json) { transform.SetLocalPosition(ReadValue(json, transform.GetLocalPosition())); });
    IfPresent(node, "rotation", [&](const Json& json) {
        // A single number turns about z: 90 gives (0, 0, 90).
        transform.SetLocalEulerAngles(json.is_number() ? Vector3(0, 0, ReadValue<float>(json))
                                                       : ReadValue<Vector3>(json));
    });
    IfPresent(node, "scale",
              [&](const Json& json) { transform.SetLocalScale(ReadValue(json, transform.GetLocalScale())); });
}

// Extends a place for messages: "Hall.json: /" and "Door" give "Hall.json: /Door", and "Lamp" then
// gives "Hall.json: /Door/Lamp". A step is cut to 100 characters, since a file can hold a name of
// any length.
std::string JoinPlace(const std::string& parent, std::string_view step)
{
    return fmt::format("{}{}{:.100}", parent, parent.ends_with('/') ? "" : "/", step);
}

std::string GetChildPlace(const std::string& parent, const Json& node, std::size_t index)
{
    // The node has not been checked yet. contains() is false for anything but an object, so a bad
    // node is still named by its index, as "[2]".
    const bool named = node.contains("name") && node["name"].is_string();
    return JoinPlace(parent, named ? node["name"].get<std::string>() : fmt::format("[{}]", index));
}

/// Reads a tree in two passes: every object and component is made first, so that a field can refer to any of them.
/// An instance of a template is that file read again in its place, with the instance's own members read on top.
class TreeReader {
public:
    void BuildScene(const Json& json, const std::string& path, std::vector<Ref<SceneObject>>& roots)
    {
        const std::span<const Json> nodes = At(path, [&] {
            CheckMembers(json, {"objects"});
            return GetList(json, "objects");
        });
        // Paid before anything is made, so a huge list fails before it takes memory.
        At(path, [&] { Spend(nodes.size() * kCostOfAnObject); });
        for (std::size_t i = 0; i < nodes.size(); ++i)
            roots.emplace_back(SceneObject::CreateDormant(kDefaultName));
        // Needs the full list of roots, so that a field in one root can name an object under
        // another.
        const Scope& scope = m_Scopes.emplace_back(Scope{ObjectPaths(roots), nullptr});
        for (std::size_t i = 0; i < nodes.size(); ++i)
            Build(*roots[i], nodes[i], scope, GetChildPlace(path + ": /", nodes[i], i));
    }

    // Serves the root of a reading and every nested instance alike. Each call gets a scope of its
    // own, so a template's paths are looked up within that instance and not in the scene around
    // it.
    void BuildTemplate(SceneObject& root, const Json& json, const std::string& path, AssetStore* store)
    {
        Build(root, json, m_Scopes.emplace_back(Scope{ObjectPaths(root), store}), path + ": /");
    }

    // Each step goes over all entries before the next begins, as a hook or a field may involve
    // other components. An instance's entries come after its template's, so its fields are read on
    // top.
    void Finish(std::span<const Ref<SceneObject>> roots)
    {
        for (const Entry& entry : m_Entries)
            At(entry.place, [&] { entry.component->GetSceneObject().AddRequiredComponents(); });
        RunHook(&TypeInfo::RunBeforeStore);
        for (const Entry& entry : m_Entries)
            At(entry.place, [&] { ReadEntry(entry); });
        RunHook(&TypeInfo::RunAfterLoad);
        if (World::Current().HasEditAids())
            Validate(roots);
    }

private:
    // A few small templates, each with many instances of the next, could otherwise ask for any amount of memory.
    static constexpr std::size_t kBudget = 256 << 20;
    // Charged for each object and each component entry. With a budget of 256 MiB, 262144 objects
    // alone use it up.
    static constexpr std::size_t kCostOfAnObject = 1024;
    static constexpr std::size_t kMostComponents = 256;
    static constexpr const char* kDefaultName = "Object";

    /// What the paths in one reading of one file mean.
    struct Scope {
        ObjectPaths objects;
        AssetStore* store;
    };

    // A template file, parsed once for the whole reading. Entries point into `json`, so it must
    // not be replaced while the reader lives.
    struct TemplateFile {
        Json json;
        std::size_t size = 0;
        bool beingBuilt = false;
    };

    /// One entry of a "components" list. A component has several when an instance overrides it.
    struct Entry {
        Ref<Component> component;
        const Json* fields;
        // The scope of the file that the entry stands in, which for an override is the instance's
        // and not the template's.
        const Scope* scope;
        std::string place;
        // Whether the component was there before this entry; if so, its hooks are not run for this
        // one.
        bool isOverride;
    };

    void Spend(std::size_t cost)
    {
        m_Spent += cost;
        if (m_Spent > kBudget)
            throw Fault("the tree is too large");
    }

    // The template comes first, then the node's own members, then its overrides, each on top of
    // what is there. Overrides must be last, as their paths lead to objects that the earlier steps
    // make.
    void Build(SceneObject& object, const Json& node, const Scope& scope, const std::string& place)
    {
        At(place, [&] {
            CheckMembers(node, {"name", "layer", "active", "position", "rotation", "scale", "components", "children",
                                "template", "overrides"});
            IfPresent(node, "template", [&](const Json& path) { Expand(object, ReadValue<std::string>(path), scope); });
        });
        Apply(object, node, scope, place);
        BuildOverrides(object, node, scope, place);
    }

    void Expand(SceneObject& object, const std::string& path, const Scope& scope)
    {
        const DepthLimit limit = GetSystem<AssetLibrary>().Descend();
        AssetStore& store = GetSystem<AssetLibrary>().Locate(path, scope.store);
        // Keyed by the store too, as the same path can be another file in another store. A map's
        // elements stay in place when others are added, so `file` stays valid while nested
        // templates are read.
        TemplateFile& file = m_Templates[{&store, path}];
        if (file.size == 0) {
            std::size_t size = 0;
            Json json = At(path, [&] { return store.ReadJson(path, &size); });
            file = {std::move(json), size};
        }
        // If Lamp.json has a child made from Lamp.json, the inner call finds the mark set and
        // raises. Two lamps side by side are allowed, as the mark is cleared after each.
        if (std::exchange(file.beingBuilt, true))
            throw Fault("{} contains itself", path);
        // Charged for each instance, not just for the first read, since each one is built in full.
        Spend(file.size);
        // Set before the build, so that a "name" in the template or on the instance replaces it.
        object.SetName(GetAssetName(path));
        BuildTemplate(object, file.json, path, &store);
        file.beingBuilt = false;
    }

    void BuildOverrides(SceneObject& object, const Json& node, const Scope& scope, const std::string& place)
    {
        const auto overrides = node.find("overrides");
        if (overrides == node.end())
            return;
        if (!overrides->is_object())
            throw Fault("{}: overrides: expected an object with a member for each path", place);
        for (const auto& member : overrides->items()) {
            const std::string targetPlace = JoinPlace(place, member.key());
            // No "name": the template's own references go by it.
            SceneObject& target = At(targetPlace, [&]() -> SceneObject& {
                CheckMembers(member.value(),
                             {"layer", "active", "position", "rotation", "scale", "components", "children"});
                return ObjectPaths(object).Find(object, member.key());
            });
            Apply(target, member.value(), scope, targetPlace);
        }
    }

    void Apply(SceneObject& object, const Json& node, const Scope& scope, const std::string& place)
    {
        const DepthLimit limit = GetSystem<AssetLibrary>().Descend();
        const std::span<const Json> children = At(place, [&] {
            ReadSettings(object, node);
            AddComponents(object, GetList(node, "components"), scope, place);
            return GetList(node, "children");
        });
        for (std::size_t i = 0; i < children.size(); ++i) {
            const std::string childPlace = GetChildPlace(place, children[i], i);
            SceneObject& child = At(childPlace, [&]() -> SceneObject& {
                Spend(kCostOfAnObject);
                return SceneObject::Create(kDefaultName, object.GetTransform());
            });
            // Set before the child is built, so that it keeps its parent's layer unless its own
            // node or template gives another.
            child.SetLayer(object.GetLayer());
            Build(child, children[i], scope, childPlace);
        }
    }

    /// The nth entry of a class stands for the object's nth component of it, which is added if there is none yet.
    void AddComponents(SceneObject& object, std::span<const Json> list, const Scope& scope, const std::string& place)
    {
        // The components that no entry of this list has claimed yet. With two of a class present
        // and three entries for it, the first two entries override them in order and the third
        // adds a new one.
        std::vector<Ref<Component>> unclaimed = object.GetAllComponents();
        if (unclaimed.size() + list.size() > kMostComponents)
            throw Fault("too many components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            At(fmt::format("components[{}]", i), [&] {
                const TypeInfo& type = ReadClass(list[i]);
                const auto present = std::ranges::find(unclaimed, &type, [](auto& each) { return &each->GetType(); });
                const bool isOverride = present != unclaimed.end();
                const Ref<Component> component = isOverride ? *present : Ref<Component>(object.AddComponentAlone(type));
                std::erase(unclaimed, component);
                m_Entries.push_back(
                    {component, &list[i], &scope, fmt::format("{}: {}", place, type.GetShortName()), isOverride});
                Spend(kCostOfAnObject + place.size());
            });
        }
    }

    static void ReadEntry(const Entry& entry)
    {
        ReadFields(*entry.component, *entry.fields, TypeMember::NamesClass, [&](const Reference& reference) {
            // A template is asked for as a scene object, so only the end of its path tells it from
            // an object in the tree.
            if (reference.type->IsA(ObjectType<Asset>()) || reference.path.ends_with(".json"))
                return AssetsNear(entry.scope->store)(reference);
            return PickFrom(entry.scope->objects.Find(entry.component->GetSceneObject(), reference.path), reference);
        });
    }

    void RunHook(void (TypeInfo::*hook)(void*) const)
    {
        for (const Entry& entry : m_Entries) {
            // A hook may have destroyed a component further on, so an entry can be empty.
            // Overrides are skipped so that a component with several entries does not get the hook
            // again.
            if (Object* component = entry.component.GetObject(); component && !entry.isOverride)
                At(entry.place, [&] { (component->GetType().*hook)(component); });
        }
    }

    static void Validate(std::span<const Ref<SceneObject>> roots)
    {
        // Collected up front, since OnValidate may change the tree. A component that is gone when
        // its turn comes is skipped.
        std::vector<Ref<Component>> components;
        for (const Ref<SceneObject>& root : roots)
            std::ranges::move(root->GetComponentsInChildren<Component>(Inactive::Include), back_inserter(components));
        for (const Ref<Component>& component : components) {
            if (component)
                component->Guarded("OnValidate", [&] { component->OnValidate(); });
        }
    }

    // A deque, because the entries and the calls under way refer to its elements, which adding at
    // the end does not move.
    std::deque<Scope> m_Scopes;
    std::map<std::pair<const AssetStore*, std::string>, TemplateFile> m_Templates;
    std::vector<Entry> m_Entries;
    std::size_t m_Spent = 0;
};

// "Hall" gives "Scenes/Hall.json". A name that leads out of the folder raises, in HasPackagedScene
// too.
std::string GetScenePath(const std::string& name)
{
    if (!StaysInsideFolder(name))
        throw Fault("\"{}\" is no name for a scene", name);
    return fmt::format("Scenes/{}.json", name);
}

} // namespace

std::vector<Ref<SceneObject>> ReadPackagedScene(const std::string& name)
{
    const std::string path = GetScenePath(name);
    const std::string text = ReadFile(GetSystem<Application>().GetInfo().packageRoot / path);
    return ReadScene(At(path, [&] { return ParseJson(text); }), path);
}

bool HasPackagedScene(const std::string& name)
{
    return std::filesystem::exists(GetSystem<Application>().GetInfo().packageRoot / GetScenePath(name));
}

std::vector<Ref<SceneObject>> ReadScene(const Json& json, const std::string& path)
{
    // Declared outside the try, so that the roots made before a fault can be destroyed.
    std::vector<Ref<SceneObject>> roots;
    try {
        TreeReader reader;
        reader.BuildScene(json, path, roots);
        reader.Finish(roots);
    } catch (const std::exception&) {
        for (const Ref<SceneObject>& root : roots)
            DestroyImmediate(root);
        throw;
    }
    // A hook may have destroyed a root; its empty Ref is not handed out.
    std::erase(roots, nullptr);
    return roots;
}

// Unlike ReadScene, this destroys nothing after a Fault: `root` is the caller's object and may be
// left half filled.
void ReadTemplate(SceneObject& root, const Json& json, const std::string& path, AssetStore* store)
{
    TreeReader reader;
    reader.BuildTemplate(root, json, path, store);
    reader.Finish(std::array{Ref<SceneObject>(root)});
}

} // namespace engine
