/*
 * Collects elements that need a new layout or mesh and works them off once a frame in the layout
 * phase. A flag on the element itself keeps it from being queued twice.
 */
#include "engine/ui/RebuildQueues.h"

#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

RebuildQueues::RebuildQueues(World& world)
{
    world.Get<CanvasSystem>();
    world.Schedule(Phase::Layout, [this] { Rebuild(); });
}

void RebuildQueues::QueueLayout(UIElement& element)
{
    if (!std::exchange(element.m_InLayoutQueue, true))
        m_LayoutRebuildQueue.emplace_back(element);
}

void RebuildQueues::QueueGraphic(Graphic& graphic)
{
    if (!std::exchange(graphic.m_InGraphicQueue, true))
        m_GraphicRebuildQueue.emplace_back(graphic);
}

void RebuildQueues::Rebuild()
{
    // The queue is swapped for an empty one, so an element that queues another does not disturb
    // this loop. Graphics queued by a layout are still rebuilt below, in the same frame.
    for (const Ref<UIElement>& element : std::exchange(m_LayoutRebuildQueue, {})) {
        if (!element)
            continue;
        element->m_InLayoutQueue = false;
        if (element->IsActiveAndEnabled())
            element->Guarded("RebuildLayout", [&] { element->RebuildLayout(); });
    }
    for (const Ref<Graphic>& graphic : std::exchange(m_GraphicRebuildQueue, {})) {
        if (!graphic)
            continue;
        // Cleared even for a disabled graphic, or it could never be queued again.
        graphic->m_InGraphicQueue = false;
        if (graphic->IsActiveAndEnabled())
            graphic->UpdateMesh();
    }
}

void RebuildQueues::Shutdown()
{
    m_LayoutRebuildQueue.clear();
    m_GraphicRebuildQueue.clear();
}

} // namespace engine
