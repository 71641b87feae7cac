/*
 * Registers the debugging and testing types by their full names under "Host.". Each Add names a
 * type that has its own Describe function beside its code, where its fields and methods are
 * listed, so a new type in these headers needs both.
 */
#include "devtools/Types.h"

#include "devtools/AdapterTest.h"
#include "devtools/Aids.h"
#include "devtools/KeyTests.h"
#include "devtools/PointerTests.h"
#include "engine/reflect/Type.h"

namespace host {

void RegisterDevtoolsTypes(Registry& registry)
{
    registry.Add<FingerTest>("Host.FingerTest");
    registry.Add<GraphTest>("Host.GraphTest");
    registry.Add<WorldTest>("Host.WorldTest");
    registry.Add<ChapterTest>("Host.ChapterTest");
    registry.Add<AnimationTest>("Host.AnimationTest");
    registry.Add<AdapterTest>("Host.AdapterTest");
    // Not a component: it is registered for its static method.
    registry.Add<CustomHierarchyMenu>("Host.CustomHierarchyMenu");
    registry.Add<DebugSpriteSize>("Host.DebugSpriteSize");
    registry.Add<CanvasRebuildCheck>("Host.CanvasRebuildCheck");
    registry.Add<SortingOP>("Host.SortingOP");
    registry.Add<CursorSimulator>("Host.CursorSimulator");
    registry.Add<ShowCollider>("Host.ShowCollider");
    registry.Add<UpdateInspectorValue>("Host.UpdateInspectorValue");
}

} // namespace host
