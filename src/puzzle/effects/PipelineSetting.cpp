/*
 * Looks up renderer features by name and chooses which renderer the cameras use.
 * GetRendererFeature scans a renderer's features on the first request and answers later ones from
 * FeatureCache, a system that empties itself at shutdown. PipelineSetting is independent of that
 * cache: Init turns a story number into a renderer index, which goes through
 * ChangeAllCameraRenderer to each camera's CameraPipelineData.
 */
#include "puzzle/effects/PipelineSetting.h"

#include "engine/reflect/Type.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/World.h"

namespace host {
namespace {

struct FeatureCache : System {
    explicit FeatureCache(World&) {}
    void Shutdown() override { s_renderFeatures.clear(); }

    std::unordered_map<Ref<PipelineRenderer>, std::unordered_map<std::string, Ref<RendererFeature>>> s_renderFeatures;
};

} // namespace

Ref<RendererFeature> CustomRendererExtension::GetRendererFeature(PipelineRenderer& renderer, const std::string& name)
{
    // try_emplace adds an empty map only for a renderer not seen before, and isNew reports that. A
    // renderer without features keeps its empty map and is not scanned again. Features added or
    // renamed after the scan are not noticed until the cache is cleared.
    const auto [entry, isNew] = GetSystem<FeatureCache>().s_renderFeatures.try_emplace(renderer);
    auto& byName = entry->second;
    if (isNew) {
        for (const Ref<RendererFeature>& feature : renderer.rendererFeatures) {
            // Empty slots in the list are skipped, and a later feature replaces an earlier one of
            // the same name.
            if (feature)
                byName[feature->name] = feature;
        }
    }
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

void PipelineSetting::ChangeAllCameraRenderer(int index)
{
    // `env` is found in OnStart, so this must not run earlier. Children without a camera are
    // passed over.
    for (const Transform* child : env->GetTransform().GetChildren()) {
        if (const Ref<Camera> camera = child->GetComponent<Camera>())
            ChangeCameraRenderer(*camera, index);
    }
}

void PipelineSetting::ChangeCameraRenderer(Camera& camera, int index)
{
    // The index is kept in the pipeline data beside the camera. A camera without that data stays
    // as it is, and the warning gives the index that was asked for.
    if (const Ref<CameraPipelineData> data = camera.GetComponent<CameraPipelineData>())
        data->rendererIndex = index;
    else
        LogWarning("设置相机管线时发现有相机没有管线数据 {}", index);
}

void Describe(Type<CustomRendererExtension>& type)
{
    type.Summary("Finds a feature of a pipeline renderer by name.");
    type.StaticMethod("GetRendererFeature", &CustomRendererExtension::GetRendererFeature);
}

void Describe(Type<PipelineSetting>& type)
{
    type.Summary("Chooses the renderer of the cameras directly under \"Env\".");
    type.Base<Component>();
    type.Field("env", &PipelineSetting::env);
    type.Field("oldAsset", &PipelineSetting::oldAsset);
    type.Field("newAsset", &PipelineSetting::newAsset);
    type.Method("Init", &PipelineSetting::Init);
    type.Method("ChangeAllCameraRenderer", &PipelineSetting::ChangeAllCameraRenderer);
    type.StaticMethod("ChangeCameraRenderer", &PipelineSetting::ChangeCameraRenderer);
}

} // namespace host
