#pragma once

#include "support/Host.h"

namespace engine {
class Camera;
class PipelineRenderer;
class RendererFeature;
class RenderPipeline;
} // namespace engine

namespace host {

struct CustomRendererExtension {
    /// The last of that name, among the features that the renderer had when it was first asked about.
    static Ref<RendererFeature> GetRendererFeature(PipelineRenderer& renderer, const std::string& name);

    friend void Describe(Type<CustomRendererExtension>&);
};

/// Chooses the renderer of the cameras directly under "Env".
class PipelineSetting final : public Component {
public:
    /// Renderer 1 for the stories before the fourth, and 0 from there on. Raises before the component has started.
    void Init(int storyId) { ChangeAllCameraRenderer(storyId < 4 ? 1 : 0); }
    void ChangeAllCameraRenderer(int index);
    static void ChangeCameraRenderer(Camera& camera, int index);

    void OnStart() override { env = SceneObject::Find("Env"); }

    Ref<SceneObject> env;
    /// For the scripts.
    Ref<RenderPipeline> oldAsset;
    Ref<RenderPipeline> newAsset;

private:
    friend void Describe(Type<PipelineSetting>&);
};

} // namespace host
