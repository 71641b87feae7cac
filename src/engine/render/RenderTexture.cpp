/*
 * Lends out textures that can be drawn into, and keeps note of the active one. GetTemporary takes
 * a texture of the right size from the pool or makes one, and ReleaseTemporary hands it back. At
 * the Present phase those released become idle, and the earlier idle ones are dropped. The copy on
 * the device is made when Upload first needs it, and again after a change of size.
 */
#include "engine/render/RenderTexture.h"

#include "engine/reflect/Type.h"
#include "engine/render/Gpu.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct RenderTargets : System {
    explicit RenderTargets(World& world)
    {
        world.Schedule(Phase::Present, [this] { idle = std::exchange(released, {}); });
    }
    void Shutdown() override
    {
        active = nullptr;
        released.clear();
        idle.clear();
    }

    Ref<RenderTexture> active;
    // The pool: those released in this frame, and those from the last. One that a whole frame has not used is dropped.
    std::vector<Ref<RenderTexture>> released;
    std::vector<Ref<RenderTexture>> idle;
};

Ref<RenderTexture> TakeOfSize(std::vector<Ref<RenderTexture>>& pool, Vector2Int size)
{
    const auto found = std::ranges::find_if(pool, [&](const auto& kept) { return kept && kept->GetSize() == size; });
    if (found == pool.end())
        return nullptr;
    // Copied out first, since erase destroys or overwrites the Ref that `found` points at.
    const Ref<RenderTexture> taken = *found;
    pool.erase(found);
    return taken;
}

} // namespace

RenderTexture::RenderTexture(int width, int height) : Texture(width, height) {}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height)
{
    RenderTargets& targets = GetSystem<RenderTargets>();
    Ref<RenderTexture> texture = TakeOfSize(targets.released, {width, height});
    if (!texture)
        texture = TakeOfSize(targets.idle, {width, height});
    if (!texture)
        texture = New<RenderTexture>(width, height);
    // The last borrower may have changed these two, so each loan sets them again.
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = WrapMode::Clamp;
    texture->m_OnLoan = true;
    return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture)
{
    // The first release takes the flag down. Without that, a second one would put the texture in
    // the pool twice, and two borrowers could hold it at once.
    if (texture && std::exchange(texture->m_OnLoan, false))
        GetSystem<RenderTargets>().released.push_back(texture);
}

Ref<RenderTexture> RenderTexture::GetActive()
{
    return GetSystem<RenderTargets>().active;
}

void RenderTexture::SetActive(const Ref<RenderTexture>& texture)
{
    GetSystem<RenderTargets>().active = texture;
}

void RenderTexture::Resize(Vector2Int size)
{
    // Comes before the size is stored, so that a refused size changes nothing.
    CheckSize(size.x, size.y);
    // exchange returns the old size, so that setting the same size again keeps the picture.
    if (std::exchange(m_Size, size) != size)
        m_OnGpu = nullptr;
}

void RenderTexture::Clear(Color color)
{
    if (Gpu* gpu = Gpu::Find())
        gpu->Submit({.target = Upload(), .clearsDepth = true, .clearColor = color});
}

const std::shared_ptr<GpuTexture>& RenderTexture::Upload() const
{
    if (!m_OnGpu) {
        m_OnGpu = Gpu::Get().CreateTexture(m_Size, TextureFormat::RGBA8);
        Gpu::Get().Submit({.target = m_OnGpu, .clearColor = Color::Clear()});
    }
    return m_OnGpu;
}

void Describe(Type<RenderTexture>& type)
{
    type.Summary("A texture to draw into.");
    type.Base<Texture>();
    type.Constructor<int, int>();
    type.StaticMethod("GetTemporary", &RenderTexture::GetTemporary);
    type.StaticMethod("ReleaseTemporary", &RenderTexture::ReleaseTemporary);
    type.StaticProperty("active", &RenderTexture::GetActive, &RenderTexture::SetActive);
    type.Property("size", &RenderTexture::GetSize, &RenderTexture::Resize).Stored();
    type.Method("Clear", &RenderTexture::Clear);
}

} // namespace engine
