/*
 * Every recording call appends a closure, and Execute plays them in order against one State,
 * through which a target or texture set by one closure reaches the draws after it.
 */
#include "engine/render/CommandList.h"

#include "engine/reflect/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void CommandList::SetGlobalTexture(PropertyId id, Texture& texture)
{
    // The Ref is looked through only when the list runs, so a texture destroyed since the
    // recording comes to light then.
    m_Commands.push_back([id, held = Ref<Texture>(texture)](State& state) { state.values.SetTexture(id, *held); });
}

void CommandList::SetRenderTarget(const Ref<RenderTexture>& target)
{
    m_Commands.push_back([target](State& state) { state.target = target; });
}

void CommandList::DrawFullScreen(Material& material, int pass)
{
    m_Commands.push_back([held = Ref<Material>(material), pass](State& state) {
        Graphics::Fill(state.target, {.material = &*held, .values = &state.values, .pass = pass});
    });
}

void CommandList::Execute() const
{
    // Made anew for each run, so a second run starts with the screen and no textures, just as the
    // first did.
    State state;
    for (const auto& command : m_Commands)
        command(state);
}

void Describe(Type<CommandList>& type)
{
    type.Summary("Drawing that is recorded now and run later, as often as wanted.");
    type.Constructor<>();
    type.Property("count", &CommandList::GetCount);
    type.Method("SetGlobalTexture", &CommandList::SetGlobalTexture);
    type.Method("SetRenderTarget", &CommandList::SetRenderTarget);
    type.Method("DrawFullScreen", &CommandList::DrawFullScreen);
    type.Method("Clear", &CommandList::Clear);
    type.Method("Execute", &CommandList::Execute);
}

} // namespace engine
