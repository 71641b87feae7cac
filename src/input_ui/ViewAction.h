#pragma once

#include "support/Host.h"

#include <optional>

namespace engine {
class CanvasGroup;
class Sequence;
} // namespace engine

namespace host {

/// Opens and closes a view: its own object fades as the background, while the content fades, squashes and stretches.
/// It opens by itself when it starts, unless it has been told to close by then.
class ViewAction final : public Component {
public:
    void Open();
    void Close(Callback<void()> callback) { CloseInFixedTime(1.0f / 6, std::move(callback)); }
    /// `duration` is that of the background's fade. The whole takes 7/5 of it.
    void CloseInFixedTime(float duration, Callback<void()> callback);
    /// With `hasAnim`, the animator must have reached the end of its state too.
    bool IsViewActionFinished() const;
    /// Leaves an opening where it is. Nothing stops a closing.
    void StopAnim();

    void OnStart() override;

    bool isPlayOpenAnim = true;
    /// An animator moves the view, so that only the fades are played.
    bool hasAnim = false;
    bool isActionFinished = true;
    /// The content. Without one, that is its own object too.
    Ref<SceneObject> root;

private:
    friend void Describe(Type<ViewAction>&);

    SceneObject& GetContent() const { return root ? *root : GetSceneObject(); }
    void TakeGroupsAndResetScale();
    Sequence& BeginAction();
    Sequence& AppendSquash(Sequence& sequence, Vector2 factors, float duration) const;

    Ref<CanvasGroup> m_Bg;
    Ref<CanvasGroup> m_G;
    std::optional<Vector3> m_OriginRootScale;
    Ref<Sequence> m_Sequence;
    bool m_Closed = false;
};

} // namespace host
