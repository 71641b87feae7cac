/*
 * Registers the int instantiation of Serializable2DList, under a name that leaves the element type
 * out.
 */
#include "host/support/Types.h"

#include "host/support/ContainerDescriptions.h"

namespace host {

void RegisterHostSupportTypes(Registry& registry)
{
    registry.Add<Serializable2DList<int>>("Host.Serializable2DList");
}

} // namespace host
