/*
 * Describes an asset that keeps a file's bytes unchanged and decodes them to text anew on each
 * GetText call.
 */
#include "engine/assets/TextAsset.h"

#include "engine/core/Utf8.h"
#include "engine/reflect/Type.h"

namespace engine {

std::string TextAsset::GetText() const
{
    return DecodeTextFile(m_Bytes);
}

void Describe(Type<TextAsset>& type)
{
    type.Summary("Any file as it is, a JSON file too.");
    type.Base<Asset>();
    type.Constructor<std::string>();
    type.Property("text", &TextAsset::GetText);
    type.Property("bytes", &TextAsset::GetBytes);
    type.StaticMethod("Import", [](AssetFile& file) { return New<TextAsset>(file.ReadBytes()); }).Private();
}

} // namespace engine
