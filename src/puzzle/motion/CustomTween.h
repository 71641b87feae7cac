#pragma once

#include "support/Host.h"

namespace host {

/// The one value tween of its object. It is enabled only while that runs.
class CustomTween final : public Component {
public:
    using UpdateCallback = Callback<void(Vector3), Named<"value">>;

    /// Replaces the object's tween, whose `finish` is then never called. Nothing is reported before the next frame.
    /// The last `update` gets exactly `to`, just before `finish`. Either may start the next tween. Always gives zero.
    static Vector3 ValueTo(SceneObject& obj, Vector3 from, Vector3 to, float duration, UpdateCallback update,
                           Callback<void()> finish);
    static Vector3 QuadOut(Vector3 start, Vector3 end, float duration, float elapsedTime);

    void OnFrame() override;

    Vector3 from;
    Vector3 to;
    float duration = 0;
    UpdateCallback update;
    Callback<void()> finish;
    float elapsedtime = 0;
    bool working = false;

private:
    friend void Describe(Type<CustomTween>&);

    int m_Started = 0; // Counts the tweens, so that a frame can tell when its own has been replaced.
};

} // namespace host
