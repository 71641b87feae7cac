/*
 * Runs a camera's picture through the material passes of one of the current pipeline's renderers.
 * CameraPipelineData picks the renderer by index and lists its passes, and ApplyImageEffect draws
 * them one after another with the shader values that the enabled volumes supply. The current
 * pipeline and the enabled volumes are kept together in the PipelineState system. The Describe
 * functions give the types' members to reflection.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Application.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Reads the starting pipeline from the game's settings when it is constructed; SetCurrent may
// replace it later.
struct PipelineState : System {
    explicit PipelineState(World& world)
    {
        const Json& path = world.Get<Application>().GetGameSetting("renderPipeline");
        if (path.is_string())
            current = Resources::Load<RenderPipeline>(path.get<std::string>());
        // A null setting quietly means no pipeline. A value that is not a string, or a path for
        // which Load returns nothing, is logged and also leaves `current` empty.
        if (!current && !path.is_null())
            LogError("game.json: \"renderPipeline\" must be the path of a render pipeline among the resources");
    }
    void Shutdown() override { current = nullptr; }

    Ref<RenderPipeline> current;
    Roster<Volume> volumes;
};

ShaderValues GatherVolumes()
{
    std::vector<const Volume*> volumes;
    GetSystem<PipelineState>().volumes.ForEach([&](const Volume& volume) { volumes.push_back(&volume); });
    // Lowest priority first, so that where two volumes set the same property the higher one writes
    // last and wins. The sort is stable: priorities 5, 0, 5 come out as 0, then the two fives in
    // their roster order.
    std::ranges::stable_sort(volumes, {}, &Volume::priority);
    ShaderValues values;
    for (const Volume* volume : volumes) {
        for (const Ref<VolumeComponent>& component : volume->components) {
            // A slot of the list may be empty.
            if (component)
                component->Override(values);
        }
    }
    return values;
}

} // namespace

Ref<RenderPipeline> RenderPipeline::GetCurrent()
{
    return GetSystem<PipelineState>().current;
}

void RenderPipeline::SetCurrent(const Ref<RenderPipeline>& pipeline)
{
    GetSystem<PipelineState>().current = pipeline;
}

Ref<PipelineRenderer> CameraPipelineData::GetRenderer() const
{
    const Ref<RenderPipeline> pipeline = RenderPipeline::GetCurrent();
    // The index is a public field that nothing here keeps in range, so it is checked at each use:
    // with two renderers, -1 and 2 both give none.
    if (!pipeline || rendererIndex < 0 || rendererIndex >= pipeline->renderers.Count())
        return nullptr;
    return pipeline->renderers[rendererIndex];
}

std::vector<std::pair<const Material*, int>> CameraPipelineData::FindPasses() const
{
    // The pairs hold plain pointers to materials that the features own references to, so use the
    // list before the features can change. IsIdle calls this as well, so an empty list also means
    // that the camera has no effect to run.
    std::vector<std::pair<const Material*, int>> passes;
    const Ref<PipelineRenderer> renderer = GetRenderer();
    if (!renderer)
        return passes;
    for (const Ref<RendererFeature>& feature : renderer->rendererFeatures) {
        // A feature that is switched off, or lacks a material or a shader, is passed over without
        // an error.
        if (!feature || !feature->active || !feature->material || !feature->material->GetShader())
            continue;
        // Passes keep the order of the features: one with two passes followed by one with a single
        // pass gives 0, 1, 0.
        for (int pass = 0; pass < std::ssize(feature->material->GetShader()->GetPasses()); ++pass)
            passes.emplace_back(feature->material.Get(), pass);
    }
    return passes;
}

void CameraPipelineData::ApplyImageEffect(RenderTexture& source, RenderTexture& destination)
{
    const ShaderValues values = GatherVolumes();
    // A pass cannot read the texture that it draws into, so the passes alternate between the
    // source and this spare of the same size. From the second pass on the source itself is
    // overwritten.
    const Ref<RenderTexture> spare = RenderTexture::GetTemporary(source.GetWidth(), source.GetHeight());
    Ref<RenderTexture> from = source;
    Ref<RenderTexture> to = spare;
    for (const auto& [material, pass] : FindPasses()) {
        // A pass that blends must find the picture there, and not what a pooled texture last held.
        if (material->GetShader()->GetPasses()[pass].blend != BlendMode::Off)
            Graphics::Blit(*from, to);
        Graphics::Fill(to, {material, from.Get(), &values, pass});
        // After the swap `from` holds the newest picture. Three passes go source to spare, spare
        // to source, source to spare, and the spare is copied out.
        std::swap(from, to);
    }
    // With no passes at all this is a plain copy of the source.
    Graphics::Blit(*from, destination);
    RenderTexture::ReleaseTemporary(spare);
}

void Volume::OnEnable()
{
    // Being on the roster just while enabled is what lets GatherVolumes take every volume it finds
    // there without a check.
    GetSystem<PipelineState>().volumes.Add(*this);
}

void Volume::OnDisable()
{
    GetSystem<PipelineState>().volumes.Remove(*this);
}

void Describe(Type<RendererFeature>& type)
{
    type.Summary("Puts a camera's finished picture through each pass of a material in turn.");
    type.Constructor<>();
    type.Field("name", &RendererFeature::name);
    type.Field("active", &RendererFeature::active);
    type.Field("material", &RendererFeature::material);
}

void Describe(Type<PipelineRenderer>& type)
{
    type.Summary("One way to finish a camera's picture.");
    type.Constructor<>();
    type.Field("rendererFeatures", &PipelineRenderer::rendererFeatures);
}

void Describe(Type<RenderPipeline>& type)
{
    type.Summary("The renderers that cameras choose among.");
    type.Base<Asset>();
    type.Constructor<>();
    type.StaticProperty("current", &RenderPipeline::GetCurrent, &RenderPipeline::SetCurrent);
    type.Field("renderers", &RenderPipeline::renderers);
}

void Describe(Type<CameraPipelineData>& type)
{
    type.Summary("Gives its object's camera the features of one of the current pipeline's renderers.");
    type.Base<Component>();
    type.OnePerObject();
    type.Field("rendererIndex", &CameraPipelineData::rendererIndex);
    // Given a getter alone, as the renderer follows from rendererIndex and the current pipeline.
    type.Property("renderer", &CameraPipelineData::GetRenderer);
}

void Describe(Type<BoolParameter>& type)
{
    type.Summary("A flag of a volume component, which holds only where it overrides.");
    type.Field("value", &BoolParameter::value);
    type.Field("overrideState", &BoolParameter::overrideState);
}

void Describe(Type<ClampedFloatParameter>& type)
{
    type.Summary("A number of a volume component, kept within limits, which holds only where it overrides.");
    // Goes through SetValue instead of the bare field, so the limits hold here too: with limits 0
    // and 1, setting 3 stores 1, and a NaN stores the minimum.
    type.Property("value", &ClampedFloatParameter::GetValue, &ClampedFloatParameter::SetValue).Stored();
    type.Field("overrideState", &ClampedFloatParameter::overrideState);
}

void Describe(Type<VolumeComponent>& type)
{
    // No constructor is described, since the class is abstract: Override is left to derived
    // components.
    type.Summary("A group of parameters for the shaders of renderer features.");
}

void Describe(Type<Volume>& type)
{
    type.Summary("Holds its components over the materials of all renderer features while it is enabled.");
    type.Base<Component>();
    type.Field("priority", &Volume::priority);
    type.Field("components", &Volume::components);
}

} // namespace engine
