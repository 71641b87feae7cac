#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/assets/StoredFields.h"
#include "engine/scene/World.h"

namespace engine {

/// Every store that a path in a file can lead to: the loaded bundles', and that of Resources.
class AssetLibrary : public System {
public:
    explicit AssetLibrary(World& world);

    AssetStore& GetResources() const { return *m_Resources; }

    /// It takes part until it is closed.
    void Add(AssetStore& store);

    /// The first store that offers the path: `near` if given, then those added, then Resources. Raises when none does.
    AssetStore& Locate(std::string_view path, AssetStore* near) const;
    /// The path that the asset was loaded by.
    std::optional<std::string> FindPath(const Entity& asset) const;

    /// Counts one level of nesting. One count serves all files, since one is read from the middle of another.
    DepthLimit Descend() { return {m_Depth, kDeepest, "files and values"}; }

    /// Calls `read`, which sets `asset` before it reads the fields, so that files may refer to each other in a circle.
    /// If it raises, the asset is destroyed, and with it whatever was loaded meanwhile and may refer to it.
    void Fill(Ref<Entity>& asset, const std::function<void()>& read);
    /// To be told of every asset that is handed out a second time, since it may be one that is still being filled.
    void NoteShared(const Ref<Entity>& asset);

    void Shutdown() override;

private:
    static constexpr int kDeepest = 400;

    struct Filling {
        const Ref<Entity>* asset;
        bool shared = false;
        /// Where the assets that were loaded on its behalf begin in m_Filled.
        std::size_t firstNested;
    };

    std::vector<Ref<AssetStore>> GetStores() const;
    void EndFilling();

    Ref<AssetStore> m_Resources;
    std::vector<Ref<AssetStore>> m_Added;
    int m_Depth = 0;
    std::vector<Filling> m_Filling;    // The outermost first.
    std::vector<Ref<Entity>> m_Filled; // Since the outermost began.
};

/// Takes every reference for the path of an asset, and looks in `near` first.
ReferenceReader AssetsNear(AssetStore* near);

/// For a loaded asset, a template, or a component of a template's root. Raises for anything else.
Reference ReferToAsset(Entity& entity);

/// The index of the component among its object's components of that class.
int GetComponentIndex(const Component& component);
/// The component that the reference picks from the object, or the object itself. Raises when there is none.
Ref<Entity> PickFrom(SceneObject& object, const Reference& reference);

} // namespace engine
