#pragma once

#include "engine/scene/Entity.h"
#include "engine/scene/Routine.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class BundleRequest;
class BundleStore;

struct BundleSource {
    std::filesystem::path file;
    /// Where in the file the bundle's data begins.
    std::uint64_t offset = 0;
    /// Set it for a file that is not trusted. A bundle that holds scripts then opens only if it has this name and is
    /// signed with the package's key.
    std::optional<std::string> signedAs;
    /// Set, the bundle opens only if its data records this name.
    std::optional<std::string> name;
};

/// An archive of assets. It stays loaded, held by the world, until it is unloaded.
class AssetBundle final : public Entity {
public:
    /// Logs one error and gives nothing when the file is no sound bundle (one of another name than the source asks
    /// for, or with an entry whose name is no asset path, is none), or one of its name is loaded already.
    static Ref<AssetBundle> Open(const BundleSource& source);
    /// The same in the next frame, whether or not anyone still waits.
    static Ref<BundleRequest> OpenAsync(BundleSource source);

    /// In the order opened.
    static std::vector<Ref<AssetBundle>> GetAllLoaded();
    static Ref<AssetBundle> FindLoaded(std::string_view name);

    AssetBundle(std::string name, const Ref<BundleStore>& store);

    /// The name that the data records, whatever the file is called.
    const std::string& GetName() const override { return m_Name; }
    /// Raises.
    void SetName(std::string name) override;

    bool Contains(std::string_view path) const;
    /// Sorted.
    std::vector<std::string> GetAssetPaths() const;

    /// As Resources::Load.
    Ref<Entity> LoadAsset(std::string_view path, const TypeInfo& type);

    template<class T>
    Ref<T> LoadAsset(std::string_view path)
    {
        return LoadAsset(path, ObjectType<T>()).template As<T>();
    }

    /// Destroys the bundle and every asset loaded from it. Copies made of its templates stay.
    void Unload();
    void DestroyNow() override { Unload(); }

private:
    friend void Describe(Type<AssetBundle>&);

    std::string m_Name;
    Ref<BundleStore> m_Store;
};

class BundleRequest final : public Operation {
public:
    explicit BundleRequest(BundleSource source) : m_Source(std::move(source)) {}

    bool IsDone() const override { return m_Done; }
    /// Empty until it is done, and when the bundle did not open.
    const Ref<AssetBundle>& GetBundle() const { return m_Bundle; }

private:
    friend class LoadedBundles;

    BundleSource m_Source;
    Ref<AssetBundle> m_Bundle;
    bool m_Done = false;
};

} // namespace engine
