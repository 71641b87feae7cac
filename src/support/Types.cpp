#include "support/Types.h"

#include "support/ContainerDescriptions.h"

namespace host {

void RegisterHostSupportTypes(Registry& registry)
{
    registry.Add<Serializable2DList<int>>("Host.Serializable2DList");
}

} // namespace host
