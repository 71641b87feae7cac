#include "support/Types.h"

#include "support/ContainerDescriptions.h"
#include "support/Stack.h"

namespace host {

void RegisterHostSupportTypes(Registry& registry)
{
    registry.Add<AnyStack>("Host.Stack");
    registry.Add<Serializable2DList<int>>("Host.Serializable2DList");
}

} // namespace host
