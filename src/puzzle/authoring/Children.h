#pragma once

#include "support/Host.h"

namespace host {

/// At once, the last one first, so that what is built next starts at index 0.
inline void DestroyChildrenNow(const Transform& parent)
{
    const std::vector<Ref<Transform>> children(parent.GetChildren().rbegin(), parent.GetChildren().rend());
    for (const Ref<Transform>& child : children) {
        if (child)
            child->GetSceneObject().DestroyNow();
    }
}

} // namespace host
