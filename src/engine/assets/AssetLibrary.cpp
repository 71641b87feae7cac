/*
 * Finds the store that offers a path, asking the added stores in order and then Resources, and
 * turns references into assets and back. AssetsNear resolves a reference with Locate and PickFrom;
 * ReferToAsset makes one with FindPath and GetComponentIndex. Fill encloses the reading of an
 * asset and keeps track of those filled within it, so that a failure can take them along.
 */
#include "engine/assets/AssetLibrary.h"

#include "engine/assets/ResourceStore.h"

namespace engine {
namespace {

// In the object's own order, with classes derived from the type included. GetComponentIndex and
// PickFrom both count in this list, so an index that one gives out leads the other to the same
// component.
std::vector<Ref<Component>> GetComponentsOfType(const SceneObject& object, const TypeInfo& type)
{
    std::vector<Ref<Component>> components = object.GetAllComponents();
    std::erase_if(components, [&](const Ref<Component>& component) { return !component->GetType().IsA(type); });
    return components;
}

} // namespace

AssetLibrary::AssetLibrary(World&) : m_Resources(New<ResourceStore>()) {}

void AssetLibrary::Add(AssetStore& store)
{
    std::erase(m_Added, nullptr);
    m_Added.emplace_back(store);
}

std::vector<Ref<AssetStore>> AssetLibrary::GetStores() const
{
    std::vector<Ref<AssetStore>> stores = m_Added;
    stores.push_back(m_Resources);
    std::erase(stores, nullptr);
    return stores;
}

AssetStore& AssetLibrary::Locate(std::string_view path, AssetStore* near) const
{
    // Asked before all others, so it wins even where a store that was added earlier offers the
    // same path.
    if (near && near->Offers(path))
        return *near;
    for (const Ref<AssetStore>& store : GetStores()) {
        if (store->Offers(path))
            return *store;
    }
    throw Fault("\"{}\" is neither in a loaded bundle nor in Resources", path);
}

std::optional<std::string> AssetLibrary::FindPath(const Entity& asset) const
{
    for (const Ref<AssetStore>& store : GetStores()) {
        if (std::optional<std::string> path = store->FindPath(asset))
            return path;
    }
    return std::nullopt;
}

void AssetLibrary::Fill(Ref<Entity>& asset, const std::function<void()>& read)
{
    const DepthLimit limit = Descend();
    // The entry points to the caller's Ref, since that may be set only while `read` runs, and
    // NoteShared looks at what it holds by then. firstNested is where the assets filled within
    // this one begin in m_Filled.
    m_Filling.push_back({.asset = &asset, .firstNested = m_Filled.size()});
    try {
        read();
    } catch (const std::exception&) {
        // Once this asset was noted as shared, those filled within it may refer to it, so they go
        // too: with firstNested 2 and five entries in m_Filled, entries 2, 3 and 4. They are
        // copied out first because EndFilling may clear the list.
        std::vector<Ref<Entity>> spoilt{std::exchange(asset, nullptr)};
        if (m_Filling.back().shared)
            spoilt.insert(spoilt.end(), m_Filled.begin() + m_Filling.back().firstNested, m_Filled.end());
        EndFilling();
        for (const Ref<Entity>& each : spoilt)
            DestroyImmediate(each);
        throw;
    }
    // Recorded for the fills around this one, which may still fail.
    if (asset)
        m_Filled.push_back(asset);
    EndFilling();
}

void AssetLibrary::EndFilling()
{
    m_Filling.pop_back();
    // Kept until the outermost fill ends, because the outer ones still index into the list with
    // firstNested.
    if (m_Filling.empty())
        m_Filled.clear();
}

void AssetLibrary::NoteShared(const Ref<Entity>& asset)
{
    // Looks through the outer fills as well, since an asset nested several levels down may refer
    // to one of those.
    for (Filling& filling : m_Filling)
        filling.shared |= *filling.asset == asset;
}

void AssetLibrary::Shutdown()
{
    for (const Ref<AssetStore>& store : GetStores())
        store->Close();
}

ReferenceReader AssetsNear(AssetStore* near)
{
    return [near](const Reference& reference) {
        // A component is reached through its object: the path loads the scene object, and PickFrom
        // then takes the component out of it.
        const bool isComponent = reference.type->IsA(ObjectType<Component>());
        AssetStore& store = GetSystem<AssetLibrary>().Locate(reference.path, near);
        const Ref<Entity> asset = store.Load(reference.path, isComponent ? ObjectType<SceneObject>() : *reference.type);
        if (!asset)
            throw Fault("\"{}\" gives no {}", reference.path, reference.type->name);
        return isComponent ? PickFrom(*asset.As<SceneObject>(), reference) : asset;
    };
}

Reference ReferToAsset(Entity& entity)
{
    const auto* component = dynamic_cast<Component*>(&entity);
    const auto path = GetSystem<AssetLibrary>().FindPath(component ? component->GetSceneObject() : entity);
    if (!path)
        throw Fault("{} is not in this file, and has none of its own", entity.ToString());
    return {*path, &entity.GetType(), component ? GetComponentIndex(*component) : 0};
}

int GetComponentIndex(const Component& component)
{
    const auto alike = GetComponentsOfType(component.GetSceneObject(), component.GetType());
    return static_cast<int>(std::find(alike.begin(), alike.end(), &component) - alike.begin());
}

Ref<Entity> PickFrom(SceneObject& object, const Reference& reference)
{
    // A reference to the object's own class or a base of it, such as Entity, means the object
    // itself, and its index is ignored.
    if (object.GetType().IsA(*reference.type))
        return object;
    // Every component is of this base class, so the reference is refused rather than answered with
    // whichever comes first.
    if (reference.type == &ObjectType<Component>())
        throw Fault(R"(say which component: {{"type": ..., "path": "{}"}})", reference.path);
    const auto components = GetComponentsOfType(object, *reference.type);
    if (reference.index < 0 || reference.index >= std::ssize(components))
        throw Fault("\"{}\" has no {}{}", reference.path, reference.type->name,
                    reference.index == 0 ? "" : fmt::format(" of index {}", reference.index));
    return components[reference.index];
}

} // namespace engine
