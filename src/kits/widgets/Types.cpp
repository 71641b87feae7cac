/*
 * Adds seven widget types to the registry that the caller passes, each under a name of its own
 * that starts with "Engine."; ItemView goes in ahead of ListView and GridView.
 */
#include "kits/widgets/Types.h"

#include "engine/reflect/Type.h"
#include "kits/widgets/ItemViews.h"
#include "kits/widgets/LogViewer.h"
#include "kits/widgets/Typewriter.h"
#include "kits/widgets/VideoPlayer.h"

namespace engine {

void RegisterWidgetsTypes(Registry& registry)
{
    registry.Add<Typewriter>("Engine.Typewriter");
    registry.Add<LogViewer>("Engine.LogViewer");
    registry.Add<VideoPlayer>("Engine.VideoPlayer");
    registry.Add<ViewItem>("Engine.ViewItem");
    registry.Add<ItemView>("Engine.ItemView");
    registry.Add<ListView>("Engine.ListView");
    registry.Add<GridView>("Engine.GridView");
}

} // namespace engine
