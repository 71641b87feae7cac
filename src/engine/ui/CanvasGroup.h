#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Fades, or takes out of use, everything on its object and below, nested canvases included.
class CanvasGroup final : public Component {
public:
    /// What the enabled groups on an object and above it come to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;

        static Effect On(const SceneObject& object);
        /// The effect on a child of the object that this is the effect on.
        Effect Within(const SceneObject& child) const;
    };

    float GetAlpha() const { return m_Alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float alpha);

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

private:
    friend void Describe(Type<CanvasGroup>&);

    float m_Alpha = 1;
};

} // namespace engine
