#pragma once

#include "engine/assets/PackageFiles.h"
#include "engine/reflect/Map.h"
#include "support/Host.h"

namespace engine {
class AssetBundle;
struct BundleSource;
} // namespace engine

namespace host {

/// Opens bundles, hands out their assets, and unloads them by count.
///
/// A bundle is loaded under its file name, which the hash table gives for its plain name; "mapped" below means that
/// the name goes through that table. However it is opened, a bundle must record the name that it is opened by, and a
/// bundle of scripts from outside the package must be signed.
/// A failure to open gives nothing or false, and the manager itself logs nothing: the engine logs why a file that it
/// tried could not be opened, and a name that leads out of the bundle folder is refused before any file is tried.
class ResourceManager : public Component {
public:
    using LoadedCallback = Callback<void(bool), Named<"isSuccess">>;
    using ParseDelegate = Callback<void(const std::string&), Named<"text">>;
    using ProgressCallback = Callback<void(float), Named<"progress">>;

    /// For the scripts' own use.
    static inline std::string version;
    /// By file name. The scripts raise the counts; the host only lowers them.
    static Map<std::string, int> dicABRef;
    /// The file name of each plain name.
    Map<std::string, std::string> dicAssetBundleHash;
    /// The scripts fill it; the host only lists it and removes from it.
    Map<std::string, Ref<AssetBundle>> dicAssetBundle;
    /// What a story's folder below "Res" matches, as the path rule reads it on each call.
    std::string storyPattern{kStoryPattern};

    static Ref<ResourceManager> GetInstance() { return m_Instance.Lock(); }

    static bool IsABModel() { return true; }
    static bool IsAssetBundleModel() { return true; }
    static bool IsWebGL() { return false; }
    static bool IsDynamicModel() { return false; }

    /// Enters each "file" of the array "data" under the text before its first "_". Raises for a malformed text and for
    /// a key that is there already; what was entered before that stays.
    void DealAssetBundleHash(const std::optional<std::string>& jsonstr);
    std::string GetAssetBundleHashName(const std::string& abName) const;
    static Ref<AssetBundle> GetAssetBundleByName(std::string_view abName);
    static std::string GenerateAssetBundleInsertString(std::string_view assetBundleName);

    /// Not mapped. These two open any path, and fail for a bundle that is loaded already.
    Ref<AssetBundle> LoadFromFile(const std::string& abName, const std::string& filePath);
    void LoadDynamicAssetBundleAsync(const std::string& abName, const std::string& path, LoadedCallback cb);

    /// Not mapped.
    void LoadAssetBundleInPackage(const std::string& abName);
    /// Mapped, as are the next two, which prefer a downloaded copy. For a bundle that is loaded, `cb` runs within the
    /// call. `progressCb` is never called.
    void LoadAssetBundleAsyncInPackage(const std::string& assetBundleName, LoadedCallback cb);
    Ref<AssetBundle> LoadAssetBundlePreferPersist(const std::string& abName);
    void LoadAssetBundleAsyncPreferPersist(const std::string& abName, LoadedCallback cb,
                                           const ProgressCallback& progressCb);

    /// Raises for a path that names no bundle.
    Ref<Entity> LoadAsset(const std::string& path, const TypeInfo& type) const;
    /// Mapped, in lower case. Loads no bundle: one that is missing is reported to the analytics services.
    Ref<Entity> LoadAsset(const std::string& path, const std::string& assetBundleName, const TypeInfo& type) const;

    template<class T>
    Ref<T> LoadAsset(const std::string& path, const std::string& assetBundleName) const
    {
        return LoadAsset(path, assetBundleName, ObjectType<T>()).template As<T>();
    }

    /// Whether the path's bundle is loaded and holds it.
    bool IsFileExist(const std::string& path) const;

    /// Not mapped. Lowers the count, and at 0 unloads the bundle and destroys its assets.
    void UnloadAssetBundle(const std::string& assetBundleName, bool isRemoveAb);

    void DumpAssetBundles() const;
    static void DumpABRef();
    void DumpAllAssetBundle() const;

    /// `path` is a web address, an absolute path, or relative to the package root. A failed read gives "".
    void ReadStreamAssetFile(const std::string& path, ParseDelegate cb);

    void OnCreate() override;

private:
    friend void Describe(Type<ResourceManager>&);

    enum class Prefer { Package, Persistent };

    std::optional<std::string> GetAssetBundleNameByPath(std::string_view path) const
    {
        return engine::GetAssetBundleNameByPath(path, storyPattern);
    }

    /// Nothing for a name that would lead out of the bundle folder.
    static std::optional<BundleSource> Locate(const std::string& fileName, Prefer prefer);
    static Ref<AssetBundle> Load(const std::string& fileName, Prefer prefer);
    void LoadAsync(const std::string& fileName, Prefer prefer, LoadedCallback cb);
    Routine LoadFromFileAsync(std::optional<BundleSource> source, LoadedCallback cb);

    static void IncreaseABRef(const std::string& abName);
    /// Gives what is left.
    static int DecreaseABRef(const std::string& abName);
    static void ResetABRef(const std::string& abName);

    static inline WeakRef<ResourceManager> m_Instance;
};

} // namespace host
