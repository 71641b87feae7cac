#include "engine/assets/Asset.h"

#include "engine/reflect/Type.h"

namespace engine {

void Describe(Type<Asset>& type)
{
    type.Base<Entity>();
}

} // namespace engine
