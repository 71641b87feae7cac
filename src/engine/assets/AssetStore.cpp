/*
 * Turns the files of a store into assets and keeps them in m_Assets, so that a later request gets
 * the same object. Load splits off a part's name and chooses between plain JSON and the Import
 * method of the wanted type; LoadFile looks in m_Assets and otherwise has AssetLibrary::Fill run
 * LoadJson or Import on the new slot. Both set the slot before they read any fields, since those
 * fields may lead back here through AssetsNear. Errors travel as raised faults, which only
 * LoadOrLog turns into a log entry.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/DecodeAhead.h"
#include "engine/assets/Place.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Work.h"
#include "engine/reflect/Registry.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

class StoredFile final : public AssetFile {
public:
    StoredFile(AssetStore& store, std::string path) : m_Store(store), m_Path(std::move(path)) {}

    const std::string& GetPath() const override { return m_Path; }
    std::string ReadBytes() const override { return GetStore().Read(m_Path); }
    std::any TakeDecoded() override { return GetStore().TakeDecoded(m_Path); }
    Ref<Entity> LoadAs(const TypeInfo& type) override { return GetStore().Load(m_Path, type); }

private:
    AssetStore& GetStore() const
    {
        // An importer may keep the file and read it later, by which time the store may have been
        // closed.
        if (!m_Store)
            throw Fault("{} has been unloaded", m_Path);
        return *m_Store;
    }

    Ref<AssetStore> m_Store;
    std::string m_Path;
};

/// A template also stands for the components of its root.
Ref<Entity> AsType(const Ref<Entity>& asset, const TypeInfo& type)
{
    if (asset && asset->GetType().IsA(type))
        return asset;
    // A component class asked of a template gives the component on its root, so the result may
    // differ from the object that m_Assets holds.
    if (const auto root = asset.As<SceneObject>(); root && type.IsA(ObjectType<Component>()))
        return root->GetComponent(type);
    return nullptr;
}

/// What a worker made of a JSON file.
struct ParsedJson {
    Json json;
    std::size_t textSize;
};

void RunAfterLoad(Object& asset)
{
    asset.GetType().RunAfterLoad(&asset);
    // Guarded, so that an OnValidate that raises is logged and does not fail the load.
    if (World::Current().HasEditAids() && asset.GetType().FindMethod("OnValidate"))
        Guard(asset.ToString(), [&] { CallByName(asset, "OnValidate"); });
}

} // namespace

void ParseJsonAhead()
{
    // A parsed file takes several times the memory of its text. A large one is more likely data that is read as text,
    // whose parse would only be held.
    constexpr std::size_t kLargest = std::size_t{1} << 20;
    constexpr std::size_t kGrowth = 8;
    DecodeAhead(".json", {[](std::string_view text) {
                              // The raise only leaves the file to its import, where ReadJson
                              // parses it.
                              if (text.size() > kLargest)
                                  throw Fault("too large to parse ahead");
                              // An estimate that the result repeats, so that it needs no more room
                              // than was set aside: 100,000 bytes of text are charged as 800,000.
                              return kGrowth * text.size();
                          },
                          [](std::string_view text) {
                              return AheadDecoded{ParsedJson{ParseJson(text), text.size()}, kGrowth * text.size()};
                          }});
}

std::string GetAssetName(std::string_view path)
{
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    const std::string_view file = path.substr(path.rfind('/') + 1);
    return std::string(file.substr(0, file.rfind('.')));
}

std::string_view AssetStore::FileOf(std::string_view path) const
{
    const std::size_t mark = path.rfind('#');
    // A file whose own name contains "#" goes before a part: "Atlas.png#icon" is the file
    // "Atlas.png" only if no file has the full name.
    return mark == path.npos || HasFile(path) ? path : path.substr(0, mark);
}

Ref<Entity> AssetStore::Load(std::string_view path, const TypeInfo& type)
{
    const std::string_view file = FileOf(path);
    // A JSON file that is asked for as text goes through the importer like any other file.
    const bool isJson = file.ends_with(".json") && &type != &ObjectType<TextAsset>();
    const Method* importer = isJson ? nullptr : type.FindMethod("Import", true);
    if (!isJson && !importer)
        return nullptr;

    // The class that declares Import, not the one asked for, so types that share an importer share
    // the asset, while another importer makes its own from the same file.
    const std::string importedAs = importer ? importer->owner->name : "";
    const Ref<Entity> whole = LoadFile({std::string(file), importedAs}, importer);
    if (file == path)
        return AsType(whole, type);
    const Ref<Asset> container = whole.As<Asset>();
    const Ref<Entity> part = container ? container->FindPart(path.substr(file.size() + 1)) : nullptr;
    // Load does not look this entry up, as it asks the container each time; it lets FindPath name
    // the part and Close destroy it.
    if (part)
        m_Assets[{std::string(path), importedAs}] = part;
    return AsType(part, type);
}

Ref<Entity> AssetStore::LoadOrLog(std::string_view path, const TypeInfo& type)
{
    Ref<Entity> asset;
    const std::string place = GetPlace();
    Guard("Cannot load an asset",
          [&] { asset = place.empty() ? Load(path, type) : At(place, [&] { return Load(path, type); }); });
    return asset;
}

Ref<Entity> AssetStore::LoadFile(const Key& key, const Method* importer)
{
    AssetLibrary& library = GetSystem<AssetLibrary>();
    // An empty slot counts as not loaded: its asset was destroyed, or its import gave nothing.
    if (const auto found = m_Assets.find(key); found != m_Assets.end() && found->second) {
        library.NoteShared(found->second);
        return found->second;
    }
    if (!HasFile(key.first))
        return nullptr;

    // Nested loads may add entries while this one is filled; a std::map keeps references to its
    // elements valid meanwhile.
    Ref<Entity>& asset = m_Assets[key];
    library.Fill(asset, [&] { importer ? Import(key.first, *importer, asset) : LoadJson(key.first, asset); });
    return asset;
}

void AssetStore::LoadJson(const std::string& path, Ref<Entity>& asset)
{
    const Json json = At(path, [&] { return ReadJson(path); });
    if (!json.contains("type")) {
        const WorkScope work(WorkKind::TemplateRead, path);
        SceneObject& root = SceneObject::CreateDormant(GetAssetName(path));
        // Set before the template is read, so that a reference back to this path finds the root.
        asset = root;
        return ReadTemplate(root, json, path, this);
    }
    At(path, [&] {
        const TypeInfo& type = ReadClass(json);
        if (!type.IsA(ObjectType<Asset>()))
            throw Fault("{} is no asset", type.name);
        asset = type.Create().AsObject().As<Entity>();
        asset->SetName(GetAssetName(path));
        Object& object = *asset;
        // The order matters: the callback before any field is stored, then the fields, then
        // RunAfterLoad, which sees them all.
        type.RunBeforeStore(&object);
        ReadFields(object, json, TypeMember::NamesClass, AssetsNear(this));
        RunAfterLoad(object);
    });
}

void AssetStore::Import(const std::string& path, const Method& importer, Ref<Entity>& asset)
{
    At(path, [&] {
        std::array arguments{Value(New<StoredFile>(*this, path))};
        asset = importer.Choose(arguments, Caller::Engine).Call(nullptr, arguments).AsObject().As<Entity>();
        // A name that the importer gave is kept.
        if (asset && asset->GetName().empty())
            asset->SetName(GetAssetName(path));
    });
    if (!asset)
        return;
    Object& object = *asset;
    At(path, [&] { object.GetType().RunBeforeStore(&object); });
    // "Wave.wav" has its settings in "Wave.wav.json". They are read before RunAfterLoad, so that
    // it sees them.
    if (const std::string sideCar = path + ".json"; HasFile(sideCar))
        At(sideCar, [&] { ReadSideCar(sideCar, *asset, *importer.owner); });
    At(path, [&] { RunAfterLoad(object); });
}

Json AssetStore::ReadJson(const std::string& path, std::size_t* textSize)
{
    std::any ahead = TakeDecoded(path);
    // Null when no worker's result was there; the text is then read and parsed here.
    ParsedJson* parsed = std::any_cast<ParsedJson>(&ahead);
    const std::string text = parsed ? std::string() : Read(path);
    if (textSize)
        *textSize = parsed ? parsed->textSize : text.size();
    return parsed ? std::move(parsed->json) : ParseJson(text);
}

void AssetStore::ReadSideCar(const std::string& path, Entity& asset, const TypeInfo& importedAs)
{
    const Json json = ReadJson(path);
    if (!json.is_object())
        throw Fault("expected an object with a member for each class");
    for (const auto& member : json.items()) {
        // Members for other classes are skipped, since the file may be imported as one of those
        // too, but each must name a known type, so that a misspelt one is noticed.
        if (member.key() == importedAs.GetShortName())
            At(member.key(), [&] { ReadFields(asset, member.value(), TypeMember::IsField, AssetsNear(this)); });
        else if (!World::Current().GetRegistry().Find(member.key()))
            throw Fault("unknown type \"{}\"", member.key());
    }
}

std::optional<std::string> AssetStore::FindPath(const Entity& asset) const
{
    for (const auto& [key, loaded] : m_Assets) {
        if (loaded == &asset)
            return key.first;
    }
    return std::nullopt;
}

void AssetStore::Close()
{
    // Each slot is emptied before its asset is destroyed; the entries stay, so the loop's iterator
    // remains valid.
    for (auto& [key, asset] : m_Assets)
        DestroyImmediate(std::exchange(asset, nullptr));
    MarkDestroyed();
}

} // namespace engine
