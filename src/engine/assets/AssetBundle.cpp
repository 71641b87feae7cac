/*
 * Opens archives as bundles and keeps the open ones in LoadedBundles. OpenOrRaise runs the checks,
 * wraps the archive in a BundleStore, adds that to the AssetLibrary so that paths are looked up in
 * it, and lists the new AssetBundle; Open turns a raise into a logged error and an empty result.
 * OpenAsync only queues a request, which the Dispatch phase of a later frame serves through the
 * same Open. Unload takes the bundle off the list, closes its store and marks it destroyed.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/BundleData.h"
#include "engine/assets/DecodeAhead.h"
#include "engine/core/Files.h"
#include "engine/core/Work.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Application.h"

namespace engine {

// Serves the files of one archive to the asset library. The entry that records the bundle's name
// is no asset, so HasFile denies it and GetPaths leaves it out.
class BundleStore final : public AssetStore {
public:
    // m_Ahead is built from GetPaths and from a reader that shares the archive, so m_Archive must
    // be set by then. Members are set in the order of their declaration, which has to stay as it
    // is.
    BundleStore(ZipReader archive, std::string place)
        : m_Archive(std::make_shared<const ZipReader>(std::move(archive))),
          m_Place(std::move(place)),
          m_Ahead(GetPaths(), [archive = m_Archive](std::string_view path) { return archive->Read(path); })
    {
    }

    bool HasFile(std::string_view path) const override { return path != kBundleNameEntry && m_Archive->Has(path); }
    std::string Read(std::string_view path) const override { return m_Archive->Read(path); }
    std::string GetPlace() const override { return m_Place; }
    std::any TakeDecoded(std::string_view path) override { return m_Ahead.Take(path); }

    std::vector<std::string> GetPaths() const
    {
        std::vector<std::string> paths = m_Archive->GetNames();
        std::erase(paths, kBundleNameEntry);
        return paths;
    }

    void Close()
    {
        m_Ahead.Stop();
        AssetStore::Close();
    }

private:
    std::shared_ptr<const ZipReader> m_Archive; // The workers that decode ahead read it too.
    std::string m_Place;
    AheadResults m_Ahead;
};

class LoadedBundles : public System {
public:
    explicit LoadedBundles(World& world) : m_Clock(world.GetClock())
    {
        world.Schedule(Phase::Dispatch, [this] { ServeRequests(); });
    }

    void Request(const Ref<BundleRequest>& request) { m_Requests.emplace_back(m_Clock.GetFrameCount(), request); }

    void Shutdown() override
    {
        m_Requests.clear();
        // Goes through a copy, because a bundle's DestroyNow is Unload, which erases it from the
        // list.
        for (const Ref<AssetBundle>& bundle : std::vector(bundles))
            DestroyImmediate(bundle);
    }

    std::vector<Ref<AssetBundle>> bundles;

private:
    void ServeRequests()
    {
        // Requests stand in the order of their frames, so the first one of the present frame ends
        // the loop: one made in frame 10 is served in 11 at the earliest. This also holds back a
        // request that is made while others are being served.
        for (; !m_Requests.empty() && m_Requests.front().first < m_Clock.GetFrameCount(); m_Requests.pop_front()) {
            BundleRequest& request = *m_Requests.front().second;
            request.m_Bundle = AssetBundle::Open(request.m_Source);
            // Set even when the bundle did not open, so that whoever waits goes on in either case.
            request.m_Done = true;
        }
    }

    const Clock& m_Clock;
    std::deque<std::pair<int, Ref<BundleRequest>>> m_Requests; // Each with the frame it was made in.
};

namespace {

namespace fs = std::filesystem;

std::string ReadName(const ZipReader& archive)
{
    if (!archive.Has(kBundleNameEntry))
        throw Fault("it records no name");
    return archive.Read(kBundleNameEntry);
}

/// The archive is kept in memory: the file could be changed once it has been checked.
ZipReader OpenVerified(const BundleSource& source)
{
    const fs::path keyFile = GetSystem<Application>().GetInfo().packageRoot / kPublicKeyFile;
    if (!fs::exists(keyFile))
        throw Fault("it holds scripts, and the package has no key to check a signature with");
    // Asked before the read, since the whole file goes into memory next. The shift turns bytes
    // into MiB for the message.
    if (fs::file_size(source.file) > ZipReader::kLargestEntry)
        throw Fault("it holds scripts and is larger than {} MiB", ZipReader::kLargestEntry >> 20);

    std::string data = ReadFile(source.file);
    // What lies before the offset is no part of the bundle, so the signature is checked, and the
    // archive opened, from there on.
    data.erase(0, source.offset);
    CheckSignature(data, ReadFile(keyFile));
    ZipReader archive(std::move(data));
    // A matching signature is not enough: a bundle signed under the name "a" must not open where
    // "b" is expected. OpenOrRaise comes here only with signedAs set, so it can be dereferenced.
    if (const std::string name = ReadName(archive); name != source.signedAs)
        throw Fault(R"(its signature is for "{}", not for "{}")", name, *source.signedAs);
    return archive;
}

Ref<AssetBundle> OpenOrRaise(const BundleSource& source)
{
    ZipReader archive(source.file, source.offset);
    // The verified archive replaces the one read from the file, so that the name, the paths and
    // all later reads come from the bytes whose signature was checked.
    if (source.signedAs && HoldsScripts(archive))
        archive = OpenVerified(source);
    std::string name = ReadName(archive);
    if (source.name && name != *source.name)
        throw Fault(R"(it records the name "{}", not "{}")", name, *source.name);
    CheckAssetPaths(archive);
    if (AssetBundle::FindLoaded(name))
        throw Fault("a bundle named \"{}\" is loaded already", name);

    // Nothing is added before the checks have passed, so a refused archive leaves the library and
    // the list as they were.
    const Ref<BundleStore> store =
        New<BundleStore>(std::move(archive), fmt::format(R"(the bundle "{}" at {})", name, source.file.string()));
    GetSystem<AssetLibrary>().Add(*store);
    return GetSystem<LoadedBundles>().bundles.emplace_back(New<AssetBundle>(std::move(name), store));
}

} // namespace

Ref<AssetBundle> AssetBundle::Open(const BundleSource& source)
{
    const WorkScope work(WorkKind::BundleOpen, source.file.filename().string());
    // Stays empty when OpenOrRaise raises, as the assignment is then never reached.
    Ref<AssetBundle> bundle;
    Guard("Cannot open the bundle " + source.file.string(), [&] { bundle = OpenOrRaise(source); });
    return bundle;
}

Ref<BundleRequest> AssetBundle::OpenAsync(BundleSource source)
{
    const Ref<BundleRequest> request = New<BundleRequest>(std::move(source));
    GetSystem<LoadedBundles>().Request(request);
    return request;
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoaded()
{
    return GetSystem<LoadedBundles>().bundles;
}

Ref<AssetBundle> AssetBundle::FindLoaded(std::string_view name)
{
    for (const Ref<AssetBundle>& bundle : GetSystem<LoadedBundles>().bundles) {
        if (bundle->m_Name == name)
            return bundle;
    }
    return nullptr;
}

AssetBundle::AssetBundle(std::string name, const Ref<BundleStore>& store) : m_Name(std::move(name)), m_Store(store) {}

void AssetBundle::SetName(std::string)
{
    // FindLoaded tells bundles apart by name, and OpenOrRaise refuses a second one of the same
    // name. Renaming would get round that.
    throw Fault("a bundle cannot be renamed");
}

bool AssetBundle::Contains(std::string_view path) const
{
    return m_Store->HasFile(path);
}

std::vector<std::string> AssetBundle::GetAssetPaths() const
{
    return m_Store->GetPaths();
}

Ref<Entity> AssetBundle::LoadAsset(std::string_view path, const TypeInfo& type)
{
    return m_Store->LoadOrLog(path, type);
}

void AssetBundle::Unload()
{
    std::erase(GetSystem<LoadedBundles>().bundles, this);
    // The member is emptied before the store closes, so a second Unload, or DestroyNow after it,
    // finds no store to close again.
    if (const Ref<BundleStore> store = std::exchange(m_Store, nullptr))
        store->Close();
    MarkDestroyed();
}

void Describe(Type<AssetBundle>& type)
{
    type.Summary("An archive of assets, loaded until it is unloaded.");
    // Scripts open bundles through the host only, which knows when a signature is needed.
    type.Base<Entity>();
    type.StaticMethod("GetAllLoaded", &AssetBundle::GetAllLoaded);
    type.Method("Contains", &AssetBundle::Contains);
    type.Method("GetAssetPaths", &AssetBundle::GetAssetPaths);
    type.Method("LoadAsset", [](AssetBundle& bundle, std::string_view path, const TypeInfo& as) {
        return bundle.LoadAsset(path, as);
    });
    type.Method("Unload", &AssetBundle::Unload);
}

} // namespace engine
