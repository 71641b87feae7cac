#pragma once

#include "support/Host.h"

namespace host {

/// Fires bolts from `st` to `ed` through the LightningGenerator on its object.
class LightningRandom final : public Component {
public:
    void CallLightning();

    void OnFrame() override;

    /// Set it to fire one in the next frame.
    bool show = false;
    float width = 0.15f;
    /// For the scripts.
    float intensity = 2;
    float glowIntensity = 0.7f;
    /// A bolt lasts this many seconds, give or take a fifth.
    float duration = 2;
    Ref<SceneObject> st;
    Ref<SceneObject> ed;

private:
    friend void Describe(Type<LightningRandom>&);
};

/// While `start` is set, fires its object's LightningRandom at random intervals and flashes `Light` with each bolt.
class LoopLightning final : public Component {
public:
    /// Ends a flash.
    void DelayFunc() { Light->SetActive(false); }

    void OnStart() override;
    void OnFrame() override;

    bool start = false;
    float minTimeInterval = 0.5f;
    float maxTimeInterval = 10;
    Ref<LightningRandom> lightningRandom;
    Ref<SceneObject> Light;
    /// Seconds that a flash lasts.
    float durtion = 0.5f;
    /// Seconds until the next bolt.
    float curTime = 0;

private:
    friend void Describe(Type<LoopLightning>&);

    void DrawNextWait();
};

} // namespace host
