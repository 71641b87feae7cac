#pragma once

#include "engine/scene/Component.h"

namespace engine {

class UIRect;

/// A component that works on its object's rectangle, which is added along with it.
class UIElement : public Component {
public:
    /// Raises when the rectangle has been destroyed.
    UIRect& GetUIRect() const;

    /// Asks for RebuildLayout before the frame is drawn. It does nothing unless the element is active and enabled.
    void SetLayoutDirty();

    /// The rectangle has a new size or pivot. It is called in the middle of the change: only take a note here.
    virtual void OnRectChanged() {}
    virtual void RebuildLayout() {}

private:
    friend class RebuildQueues;
    friend void Describe(Type<UIElement>&);

    bool m_InLayoutQueue = false;
};

} // namespace engine
