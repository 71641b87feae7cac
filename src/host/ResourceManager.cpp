#include "host/ResourceManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageFiles.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Application.h"
#include "host/Util.h"
#include "services/AmplitudeManager.h"
#include "services/FirebaseManager.h"

namespace host {
namespace {

namespace fs = std::filesystem;

/// A persistent root that was put inside the package's folder still holds downloads, not what was shipped.
bool IsShipped(const fs::path& realFile)
{
    const ApplicationInfo& info = GetSystem<Application>().GetInfo();
    return IsWithin(realFile, info.packageRoot) &&
           !(IsWithin(realFile, info.persistentRoot) && IsWithin(info.persistentRoot, info.packageRoot));
}

/// A file that is trusted is opened by its real path, the very one that was checked. Either way the data must record
/// the name that it is opened by.
BundleSource MakeSource(const std::string& fileName, const fs::path& file)
{
    const std::size_t offset = GetBundlePrefix(fileName).size();
    std::error_code error;
    const fs::path realFile = fs::canonical(file, error);
    if (!error && IsShipped(realFile))
        return {.file = realFile, .offset = offset, .name = fileName};
    return {.file = file, .offset = offset, .signedAs = fileName, .name = fileName};
}

template<class T>
T GetMember(const Value& object, const std::string& name)
{
    return FromValue<T>(FromValue<Dictionary>(object).At(name));
}

void ReportMissingBundle(const std::string& fileName, const std::string& path)
{
    const std::string event = "cant_find_ab";
    if (const Ref<FirebaseManager> sink = FirebaseManager::GetInstance())
        sink->LogEvent(event, std::vector<EventParameter>{{"assetBundleName", fileName}, {"path", path}});
    if (const Ref<AmplitudeManager> sink = AmplitudeManager::GetInstance())
        sink->LogEvent(event, Dictionary{{"assetBundleName", fileName}, {"path", path}});
}

} // namespace

Map<std::string, int> ResourceManager::dicABRef;

void ResourceManager::OnCreate()
{
    m_Instance = Ref<ResourceManager>(this);
    GetSceneObject().KeepAcrossScenes();
}

void ResourceManager::DealAssetBundleHash(const std::optional<std::string>& jsonstr)
{
    if (!jsonstr || jsonstr->empty()) {
        LogInfo("===========DealAssetBundleHash jsonstr = ");
        return;
    }
    const auto elements = GetMember<List<Value>>(ParseJsonValue(*jsonstr), "data");
    for (const Value& element : elements) {
        const auto file = GetMember<std::string>(element, "file");
        const std::string key = file.substr(0, file.find('_'));
        dicAssetBundleHash.Add(key, file);
        LogInfo("key = {} value = {}", key, file);
    }
}

std::string ResourceManager::GetAssetBundleHashName(const std::string& abName) const
{
    const std::string* fileName = dicAssetBundleHash.Find(abName);
    return fileName ? *fileName : abName;
}

Ref<AssetBundle> ResourceManager::GetAssetBundleByName(std::string_view abName)
{
    return AssetBundle::FindLoaded(abName);
}

std::string ResourceManager::GenerateAssetBundleInsertString(std::string_view assetBundleName)
{
    return GetBundlePrefixDigits(assetBundleName);
}

std::optional<BundleSource> ResourceManager::Locate(const std::string& fileName, Prefer prefer)
{
    if (!StaysInsideFolder(fileName))
        return std::nullopt;
    const fs::path relative = fs::path(kBundleFolder) / fileName;
    const fs::path downloaded = Util::GetPersistDataPath() / relative;
    const bool useDownloaded = prefer == Prefer::Persistent && Util::IsFileExist(downloaded);
    return MakeSource(fileName, useDownloaded ? downloaded : Util::GetStreamAssetPath() / relative);
}

Ref<AssetBundle> ResourceManager::Load(const std::string& fileName, Prefer prefer)
{
    if (Ref<AssetBundle> loaded = GetAssetBundleByName(fileName))
        return loaded;
    const std::optional<BundleSource> source = Locate(fileName, prefer);
    return source ? AssetBundle::Open(*source) : nullptr;
}

void ResourceManager::LoadAsync(const std::string& fileName, Prefer prefer, LoadedCallback cb)
{
    if (GetAssetBundleByName(fileName))
        cb.CallIfSet(true);
    else
        StartRoutine(LoadFromFileAsync(Locate(fileName, prefer), std::move(cb)));
}

Routine ResourceManager::LoadFromFileAsync(std::optional<BundleSource> source, LoadedCallback cb)
{
    Ref<BundleRequest> request;
    if (source) {
        request = AssetBundle::OpenAsync(*source);
        co_await request;
    } else {
        co_await NextFrame();
    }
    cb.CallIfSet(request && request->GetBundle());
}

Ref<AssetBundle> ResourceManager::LoadFromFile(const std::string& abName, const std::string& filePath)
{
    return AssetBundle::Open(MakeSource(abName, filePath));
}

void ResourceManager::LoadDynamicAssetBundleAsync(const std::string& abName, const std::string& path, LoadedCallback cb)
{
    StartRoutine(LoadFromFileAsync(MakeSource(abName, path), std::move(cb)));
}

void ResourceManager::LoadAssetBundleInPackage(const std::string& abName)
{
    Load(abName, Prefer::Package);
}

void ResourceManager::LoadAssetBundleAsyncInPackage(const std::string& assetBundleName, LoadedCallback cb)
{
    LoadAsync(GetAssetBundleHashName(assetBundleName), Prefer::Package, std::move(cb));
}

Ref<AssetBundle> ResourceManager::LoadAssetBundlePreferPersist(const std::string& abName)
{
    return Load(GetAssetBundleHashName(abName), Prefer::Persistent);
}

void ResourceManager::LoadAssetBundleAsyncPreferPersist(const std::string& abName, LoadedCallback cb,
                                                        const ProgressCallback& /*progressCb*/)
{
    LoadAsync(GetAssetBundleHashName(abName), Prefer::Persistent, std::move(cb));
}

Ref<Entity> ResourceManager::LoadAsset(const std::string& path, const TypeInfo& type) const
{
    const std::optional<std::string> name = GetAssetBundleNameByPath(path);
    if (!name)
        throw Fault("the path \"{}\" names no bundle", path);
    return LoadAsset(path, *name, type);
}

Ref<Entity> ResourceManager::LoadAsset(const std::string& path, const std::string& assetBundleName,
                                       const TypeInfo& type) const
{
    const std::string fileName = GetAssetBundleHashName(ToLowerUnicode(assetBundleName));
    if (const Ref<AssetBundle> bundle = GetAssetBundleByName(fileName))
        return bundle->LoadAsset(path, type);
    ReportMissingBundle(fileName, path);
    return nullptr;
}

bool ResourceManager::IsFileExist(const std::string& path) const
{
    const std::optional<std::string> name = GetAssetBundleNameByPath(path);
    const Ref<AssetBundle> bundle = name ? GetAssetBundleByName(GetAssetBundleHashName(*name)) : nullptr;
    return bundle && bundle->Contains(path);
}

void ResourceManager::UnloadAssetBundle(const std::string& assetBundleName, bool isRemoveAb)
{
    if (DecreaseABRef(assetBundleName) != 0)
        return;
    if (const Ref<AssetBundle> bundle = GetAssetBundleByName(assetBundleName))
        bundle->Unload();
    if (isRemoveAb)
        dicAssetBundle.Remove(assetBundleName);
}

void ResourceManager::IncreaseABRef(const std::string& abName)
{
    int& count = dicABRef.GetOrAdd(abName);
    count = ToInt(count + 1.0);
}

int ResourceManager::DecreaseABRef(const std::string& abName)
{
    int& count = dicABRef.GetOrAdd(abName);
    if (count > 0)
        --count;
    return count;
}

void ResourceManager::ResetABRef(const std::string& abName)
{
    if (int* count = dicABRef.Find(abName))
        *count = 0;
}

void ResourceManager::DumpAssetBundles() const
{
    LogInfo("----------Begin to Dump");
    for (const auto& [name, bundle] : dicAssetBundle)
        LogInfo("abName = {}", name);
    LogInfo("----------End to Dump");
}

void ResourceManager::DumpABRef()
{
    LogInfo("dumpABRef: ");
    for (const auto& [name, count] : dicABRef) {
        if (count != 0)
            LogInfo("+++++++{0} ref is {1}+++++++", name, count);
    }
}

void ResourceManager::DumpAllAssetBundle() const
{
    for (const Ref<AssetBundle>& bundle : AssetBundle::GetAllLoaded())
        LogInfo("assetbundle:{}", bundle->GetName());
}

void ResourceManager::ReadStreamAssetFile(const std::string& path, ParseDelegate cb)
{
    StartRoutine(Util::ReadAcrossFrames(path, [cb](const std::string& text) { cb.CallIfSet(text); }));
}

void Describe(Type<ResourceManager>& type)
{
    type.Summary("Opens bundles, hands out their assets, and unloads them by count.");
    using Self = ResourceManager;
    using Text = const std::string&;

    type.Base<Component>();
    type.StaticField("version", &Self::version);
    type.StaticField("dicABRef", &Self::dicABRef);
    type.Field("dicAssetBundleHash", &Self::dicAssetBundleHash).NotStored();
    type.Field("dicAssetBundle", &Self::dicAssetBundle).NotStored();
    type.Field("storyPattern", &Self::storyPattern).NotStored();
    type.StaticMethod("GetInstance", &Self::GetInstance);
    type.StaticMethod("IsABModel", &Self::IsABModel);
    type.StaticMethod("IsAssetBundleModel", &Self::IsAssetBundleModel);
    type.StaticMethod("IsWebGL", &Self::IsWebGL);
    type.StaticMethod("IsDynamicModel", &Self::IsDynamicModel);
    type.Method("DealAssetBundleHash", &Self::DealAssetBundleHash);
    type.Method("GetAssetBundleHashName", &Self::GetAssetBundleHashName);
    type.StaticMethod("GetAssetBundleByName", &Self::GetAssetBundleByName);
    type.StaticMethod("GenerateAssetBundleInsertString", &Self::GenerateAssetBundleInsertString);
    type.Method("LoadFromFile", &Self::LoadFromFile);
    type.Method("LoadDynamicAssetBundleAsync", &Self::LoadDynamicAssetBundleAsync);
    type.Method("LoadAssetBundleInPackage", &Self::LoadAssetBundleInPackage);
    type.Method("LoadAssetBundleAsyncInPackage", &Self::LoadAssetBundleAsyncInPackage);
    type.Method("LoadAssetBundlePreferPersist", &Self::LoadAssetBundlePreferPersist);
    type.Method("LoadAssetBundleAsyncPreferPersist", &Self::LoadAssetBundleAsyncPreferPersist);
    type.Method("LoadAsset", [](Self& self, Text path, const TypeInfo& as) { return self.LoadAsset(path, as); });
    type.Method("LoadAsset", [](Self& self, Text path, Text bundle, const TypeInfo& as) {
        return self.LoadAsset(path, bundle, as);
    });
    type.Method("IsFileExist", &Self::IsFileExist);
    type.Method("UnloadAssetBundle", &Self::UnloadAssetBundle);
    type.Method("DumpAssetBundles", &Self::DumpAssetBundles);
    type.StaticMethod("DumpABRef", &Self::DumpABRef);
    type.Method("DumpAllAssetBundle", &Self::DumpAllAssetBundle);
    type.Method("ReadStreamAssetFile", &Self::ReadStreamAssetFile);
    type.StaticMethod("IncreaseABRef", &Self::IncreaseABRef).Private();
    type.StaticMethod("ResetABRef", &Self::ResetABRef).Private();
}

} // namespace host
