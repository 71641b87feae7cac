#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/GpuName.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <functional>

namespace engine {

class ProgramBuilder;
class ProgramOrder;

struct GpuTexture {
    Vector2Int size;
    TextureFormat format;
    GpuName texture;
    // Both are made when a drawing first needs them.
    GpuName framebuffer;
    GpuName depthStencil;
    bool holdsDepth = false;
    /// Set while the texture's pixels have not been written yet, for a drawing that was put off: writes them. A drawing
    /// takes it out before running it, so it runs once, and it may end or replace itself while it runs.
    std::function<void()> fill;
};

/// The graphics device, for as long as the window's context is current.
///
/// The screen is a render texture like any other, which a window shows. Drawings for it are put off until someone looks
/// at it or changes a texture that they read, so a frame that nobody sees is never rasterised, and nobody can tell.
class Gpu {
public:
    /// Without a `builder`, every program is built when it is first drawn with.
    explicit Gpu(Vector2Int screenSize, std::unique_ptr<ProgramBuilder> builder = nullptr);
    ~Gpu();

    /// Null without a window, and outside a world.
    static Gpu* Find();
    /// Raises without one.
    static Gpu& Get();

    RenderTexture& GetScreen() const { return *m_Screen; }
    /// Starts a new picture, all black.
    void BeginScreen(Vector2Int size);
    /// Puts the screen's picture in the window's own buffer: without a copy, when it can be drawn right there.
    void ShowScreen();

    /// Its content is undefined. One made `later` takes memory on the device only once it is first written.
    std::shared_ptr<GpuTexture> CreateTexture(Vector2Int size, TextureFormat format, bool later = false);
    void WriteRows(GpuTexture& texture, int first, int count, const std::uint8_t* bytes);
    /// The block must lie inside the texture.
    std::vector<Color32> ReadBlock(GpuTexture& texture, Vector2Int corner, Vector2Int size);
    /// Raises with the compiler's message.
    std::shared_ptr<GpuProgram> CreateProgram(const std::string& code, const ShaderPass& pass, ProgramVariant variant);
    /// Starts building the program ahead, those that do not cut before those that do; ProgramOrder::Take gives it.
    /// Null where there is nothing to build it on.
    std::shared_ptr<ProgramOrder> OrderProgram(const std::string& code, const ShaderPass& pass, ProgramVariant variant);
    /// Blocks until every program ordered so far is built. For tests.
    void WaitForOrderedPrograms();

    /// Empty, with the room of a drawing that has been dropped, so that a frame's lists need not grow from nothing.
    DrawList TakeEmptyList();
    void Submit(DrawList list);
    /// Since BeginScreen, whether or not they have been run.
    std::size_t GetDrawCallCount() const { return m_DrawCalls; }

private:
    bool CanDrawInWindow() const;
    void DrawInWindow();
    void CopyToWindow();
    bool IsAwaited(const GpuTexture& texture) const;
    void MakeStorage(GpuTexture& made);
    void DropPostponed();
    void RunPostponed();
    void Run(const DrawList& list);
    void KeepRoom(DrawList& list);
    void BindTarget(GpuTexture& target);
    void AttachDepthStencil(GpuTexture& target);

    std::shared_ptr<void> m_Context; // Every GpuName watches it.
    GpuName m_VertexBuffer;
    GpuName m_IndexBuffer;
    std::vector<std::uint32_t> m_Indices; // What the index buffer holds.
    Ref<RenderTexture> m_Screen;
    std::shared_ptr<GpuTexture> m_ScreenOnGpu;
    std::vector<DrawList> m_Postponed;
    DrawList m_Room; // Its lists are empty.
    std::size_t m_DrawCalls = 0;
    std::unique_ptr<ProgramBuilder> m_Builder; // Last, so that it stops before the context ends.
};

} // namespace engine
