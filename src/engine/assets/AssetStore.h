#pragma once

#include "engine/core/Json.h"
#include "engine/scene/Entity.h"

#include <any>
#include <map>
#include <optional>
#include <string_view>

namespace engine {

struct Method;

/// A set of files, and the assets that have been made from them.
class AssetStore : public Object {
public:
    virtual bool HasFile(std::string_view path) const = 0;
    /// Raises when it cannot.
    virtual std::string Read(std::string_view path) const = 0;
    /// As AssetFile::TakeDecoded.
    virtual std::any TakeDecoded(std::string_view /*path*/) { return {}; }

    /// Parsed by a worker ahead where it could be, else here, with the size of its text when asked. Raises when it
    /// cannot be read or parsed.
    Json ReadJson(const std::string& path, std::size_t* textSize = nullptr);

    /// Also takes "file#part", for which it is the file that counts.
    bool Offers(std::string_view path) const { return HasFile(FileOf(path)); }

    /// The same object every time, until that is destroyed. Empty when there is no such file or it is of another
    /// class; raises when it cannot be read.
    Ref<Entity> Load(std::string_view path, const TypeInfo& type);
    /// The same, but logs instead of raising, with the store's place before the path.
    Ref<Entity> LoadOrLog(std::string_view path, const TypeInfo& type);

    /// What a message names the store by, before the path of one of its files; empty for none.
    virtual std::string GetPlace() const { return {}; }

    /// The path that it was loaded by.
    std::optional<std::string> FindPath(const Entity& asset) const;

    /// Destroys the assets, and then the store.
    void Close();

private:
    /// A path, and the name of the class that imports it if one does.
    using Key = std::pair<std::string, std::string>;

    std::string_view FileOf(std::string_view path) const;
    Ref<Entity> LoadFile(const Key& key, const Method* importer);
    void LoadJson(const std::string& path, Ref<Entity>& asset);
    void Import(const std::string& path, const Method& importer, Ref<Entity>& asset);
    void ReadSideCar(const std::string& path, Entity& asset, const TypeInfo& importedAs);

    std::map<Key, Ref<Entity>> m_Assets;
};

/// From now on, the JSON files of a bundle are parsed on workers once it opens, as its pictures are decoded.
void ParseJsonAhead();

/// The file's name without its last extension: "Wave.v2" for "Audio/Wave.v2.wav", "Door.lua" for
/// "Scripts/Door.lua.txt".
std::string GetAssetName(std::string_view path);

} // namespace engine
