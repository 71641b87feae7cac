#pragma once

#include "engine/scene/Entity.h"

#include <any>
#include <string_view>

namespace engine {

/// Something shared that usually comes from a file: a picture, a sound, a material, a table of data. One from a bundle
/// is destroyed when that is unloaded; one made at run time goes with its last holder.
///
/// A class says how it is read in its description, and in no other way:
/// - A JSON file names its class under "type", and the other members are its stored fields.
/// - For any other file, the class that was asked for describes a private static method "Import", which takes an
///   AssetFile& and returns a Ref to the new asset, an empty one for a file that holds another class of asset, or
///   raises. If "<file>.json" lies beside it, the members under the
///   class's short name there are then set as stored fields. The after-load hook runs last either way.
class Asset : public Entity {
public:
    /// The file's name without its last extension, unless something set another.
    const std::string& GetName() const override { return m_Name; }
    void SetName(std::string name) override { m_Name = std::move(name); }
    void DestroyNow() override { MarkDestroyed(); }

    /// What "<file>#<name>" refers to, such as one sprite of an atlas.
    virtual Ref<Asset> FindPart(std::string_view /*name*/) { return nullptr; }

private:
    friend void Describe(Type<Asset>&);

    std::string m_Name;
};

/// The file that an asset is being imported from.
class AssetFile : public Object {
public:
    virtual const std::string& GetPath() const = 0;
    virtual std::string ReadBytes() const = 0;
    /// What a worker has decoded of the file ahead (see DecodeAhead), once: empty when nothing was, or it has been
    /// taken. Raises what the decoder raised.
    virtual std::any TakeDecoded() = 0;

    /// The same file as another class of asset, shared with everyone else who asks for that: a sprite's texture.
    /// Raises when that import does.
    virtual Ref<Entity> LoadAs(const TypeInfo& type) = 0;

    template<class T>
    Ref<T> LoadAs()
    {
        return LoadAs(ObjectType<T>()).template As<T>();
    }
};

/// The body of an import that a worker may have done ahead (see DecodeAhead): takes its result when there is one, and
/// decodes the bytes with `decode` when there is not. `make` turns either into the asset.
template<class Decoded, class Make>
auto ImportDecoded(AssetFile& file, Decoded (*decode)(std::string_view), Make make)
{
    std::any ahead = file.TakeDecoded();
    if (auto* decoded = std::any_cast<Decoded>(&ahead))
        return make(std::move(*decoded));
    return make(decode(file.ReadBytes()));
}

} // namespace engine
