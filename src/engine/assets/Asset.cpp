/*
 * Tells the reflection system that Asset is an Entity, and adds a summary.
 */
#include "engine/assets/Asset.h"

#include "engine/reflect/Type.h"

namespace engine {

void Describe(Type<Asset>& type)
{
    type.Summary("Something shared that usually comes from a file: a picture, a sound, a material, a table of data.");
    type.Base<Entity>();
}

} // namespace engine
