#pragma once

#include "engine/scene/World.h"

namespace engine {

class Graphic;
class UIElement;

/// What has changed since the last frame was drawn, each element once, in the order of the changes. An entry may have
/// been destroyed since.
class RebuildQueues : public System {
public:
    explicit RebuildQueues(World& world);

    const std::vector<Ref<UIElement>>& GetLayoutQueue() const { return m_LayoutRebuildQueue; }
    const std::vector<Ref<Graphic>>& GetGraphicQueue() const { return m_GraphicRebuildQueue; }

    void QueueLayout(UIElement& element);
    void QueueGraphic(Graphic& graphic);

    void Shutdown() override;

private:
    /// Layouts first, since they resize graphics. What joins a queue while that is worked off waits for the next frame.
    void Rebuild();

    std::vector<Ref<UIElement>> m_LayoutRebuildQueue;
    std::vector<Ref<Graphic>> m_GraphicRebuildQueue;
};

} // namespace engine
