/*
 * Runs finished draw lists through OpenGL ES and looks after the textures, buffers and programs
 * they use. Lists for other textures run as soon as they are submitted, while those for the screen
 * wait in a queue. ShowScreen then draws the queue straight into the window if it can, or else
 * runs it into the screen's texture and copies that. Whatever reads or changes a texture in
 * between must first run the queue if the result depends on it. BeginScreen comes first in a
 * frame, since it sets the screen texture that the rest compare with.
 */
#include "engine/render/Gpu.h"

#include "engine/core/Log.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/ProgramBuilder.h"
#include "engine/render/Window.h"

#include <GLES3/gl3.h>

#include <cfloat>

namespace engine {
namespace {

// Waiting lists hold on to their vertices, indices and textures, so their number is bounded.
constexpr std::size_t kMostPostponed = 64;

// The GL functions are template arguments, so the deleter captures nothing. The name gets only a
// weak hold on the context, and does not prolong its life.
template<auto Generate, auto Delete>
GpuName NewName(const std::weak_ptr<void>& context)
{
    GLuint name = 0;
    Generate(1, &name);
    return {name, [](GLuint old) { Delete(1, &old); }, context};
}

// How the device stores a pixel, and how the bytes handed to it are laid out.
struct PixelLayout {
    GLenum stored;
    GLenum given;
};

PixelLayout GetLayout(TextureFormat format)
{
    // Indexed by the enum's value, so the entries must stand in the order of TextureFormat.
    constexpr PixelLayout kLayouts[] = {{GL_R8, GL_RED}, {GL_RG8, GL_RG}, {GL_RGB8, GL_RGB}, {GL_RGBA8, GL_RGBA}};
    return kLayouts[static_cast<int>(format)];
}

void Enable(GLenum capability, bool on)
{
    on ? glEnable(capability) : glDisable(capability);
}

void DescribeAttribute(GLuint attribute, GLint count, GLenum type, std::size_t offset)
{
    glEnableVertexAttribArray(attribute);
    // Anything but floats is normalized, so a colour byte of 255 reaches the shader as 1. The
    // offset counts from the start of the bound vertex buffer, although GL takes it as a pointer.
    glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

void ClearDepthStencil(GpuTexture& target)
{
    // glClear obeys the depth mask, which an earlier batch may have left off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    target.holdsDepth = false;
}

void ClearColor(Color color)
{
    // The colour mask limits glClear too, and a stencil shape leaves it off.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), Clamp01(color.a));
    glClear(GL_COLOR_BUFFER_BIT);
}

void ApplyBlend(BlendMode mode)
{
    Enable(GL_BLEND, mode != BlendMode::Off);
    switch (mode) {
    case BlendMode::Off:
        return;
    case BlendMode::Alpha:
        // Alpha has factors of its own, so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75. With the colour's factors it would come to 0.5.
        return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Premultiplied:
        return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Additive:
        // The factors for alpha, zero and one, leave the target's alpha as it was, and Multiply
        // does the same.
        return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    case BlendMode::Multiply:
        return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
}

void ApplyStencil(Stencil stencil)
{
    using Use = Stencil::Use;
    Enable(GL_STENCIL_TEST, stencil.use != Use::Ignore);
    // Only pixels at exactly `level` pass. Raising at level 1 turns 1 into 2 and leaves 0 alone,
    // so an inner mask counts only inside the outer one. Lowering at level 2 brings those pixels
    // back to 1.
    glStencilFunc(GL_EQUAL, stencil.level, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, stencil.use == Use::Raise ? GL_INCR : stencil.use == Use::Lower ? GL_DECR : GL_KEEP);
    const bool shown = !stencil.IsShape();
    glColorMask(shown, shown, shown, shown);
}

void ApplyDepth(DepthMode mode, GpuTexture& target)
{
    // A flat scene never writes depth, and is spared the test.
    target.holdsDepth |= mode == DepthMode::Write;
    // GL writes no depth while the test is disabled, so the flag is raised first and even the
    // first writer is tested. It stays up until the depth is cleared.
    Enable(GL_DEPTH_TEST, mode != DepthMode::Off && target.holdsDepth);
    glDepthMask(mode == DepthMode::Write);
}

// Values travel as four floats whatever the uniform's type, and only the components it has are
// sent. A type not listed here gets x as a float.
void SetNumber(const GpuProgram::Number& uniform, const Vector4& value)
{
    switch (uniform.type) {
    case GL_FLOAT_VEC2:
        return glUniform2fv(uniform.location, 1, &value.x);
    case GL_FLOAT_VEC3:
        return glUniform3fv(uniform.location, 1, &value.x);
    case GL_FLOAT_VEC4:
        return glUniform4fv(uniform.location, 1, &value.x);
    case GL_INT:
        return glUniform1i(uniform.location, ToInt(value.x));
    default:
        return glUniform1f(uniform.location, value.x);
    }
}

void BindTexture(std::size_t unit, const BoundTexture& bound)
{
    const GLint filter = bound.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = bound.wrap == WrapMode::Repeat   ? GL_REPEAT
                       : bound.wrap == WrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                        : GL_CLAMP_TO_EDGE;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, bound.onGpu->texture);
    // Filter and wrap belong to the texture object in GL, so they are set at each bind, as another
    // batch may have used the same texture with different ones.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void ApplyProgram(const DrawList& list, const Batch& batch)
{
    const GpuProgram& program = *batch.program;
    // A program keeps its uniforms between draws, so a batch without a clip must send the widest
    // bounds, or it would inherit those of an earlier one.
    const Vector2 clipMin = batch.clip ? batch.clip->Min() : Vector2(-FLT_MAX);
    const Vector2 clipMax = batch.clip ? batch.clip->Max() : Vector2(FLT_MAX);
    glUseProgram(program.name);
    glUniformMatrix4fv(program.spaceToWorld, 1, GL_FALSE, &batch.spaceToWorld[0].x);
    glUniformMatrix4fv(program.worldToClip, 1, GL_FALSE, &list.worldToClip[0].x);
    glUniform1f(program.time, list.time);
    glUniform4f(program.clip, clipMin.x, clipMin.y, clipMax.x, clipMax.y);
    // The cut-off is meant for mask shapes alone. Other batches get the lowest float, which no
    // alpha falls below.
    glUniform1f(program.cutoff, batch.stencil.IsShape() ? batch.cutoff : -FLT_MAX);
    for (std::size_t i = 0; i < batch.numbers.size(); ++i)
        SetNumber(program.numbers[i], batch.numbers[i]);
    for (std::size_t unit = 0; unit < batch.textures.size(); ++unit)
        BindTexture(unit, batch.textures[unit]);
}

void DrawBatch(const DrawList& list, const Batch& batch)
{
    ApplyProgram(list, batch);
    ApplyBlend(batch.blend);
    ApplyStencil(batch.stencil);
    // The stencil changes only where the depth test passes too, so shapes switch it off, or things
    // in front would punch holes in a mask.
    ApplyDepth(batch.stencil.IsShape() ? DepthMode::Off : batch.depth, *list.target);
    Enable(GL_CULL_FACE, batch.cull != CullMode::Off);
    glCullFace(batch.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // The offset is in bytes: a batch that starts at index 6 begins at byte 24.
    glDrawElements(batch.primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES,
                   static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(batch.firstIndex * sizeof(std::uint32_t)));
}

bool NeedsDepthStencil(const Batch& batch)
{
    return batch.depth == DepthMode::Write || batch.stencil.use != Stencil::Use::Ignore;
}

template<class List>
void Fill(GLenum buffer, const List& items)
{
    glBufferData(buffer, static_cast<GLsizeiptr>(items.size() * sizeof(items[0])), items.data(), GL_STREAM_DRAW);
}

/// `onGpu` is a copy of what the index buffer holds. Frame after frame a scene's quads have the same indices.
void DrawBatches(const DrawList& list, std::vector<std::uint32_t>& onGpu)
{
    // All fills run before the buffers are loaded and the first batch sets its state, since a fill
    // may bind textures of its own.
    for (const Batch& batch : list.batches) {
        for (const BoundTexture& bound : batch.textures) {
            // Out before it runs, since whatever it calls may end the function that runs it.
            if (bound.onGpu && bound.onGpu->fill)
                std::exchange(bound.onGpu->fill, nullptr)();
        }
    }
    Fill(GL_ARRAY_BUFFER, list.vertices);
    // Whatever else loads the index buffer has to update this copy too, or a later list would be
    // drawn with the wrong indices.
    if (!std::ranges::equal(list.indices, onGpu)) {
        Fill(GL_ELEMENT_ARRAY_BUFFER, list.indices);
        onGpu.assign(list.indices.begin(), list.indices.end());
    }
    for (const Batch& batch : list.batches)
        DrawBatch(list, batch);
}

} // namespace

bool DrawList::Reads(const GpuTexture& texture) const
{
    return std::ranges::any_of(batches, [&](const Batch& batch) {
        return std::ranges::any_of(batch.textures,
                                   [&](const BoundTexture& bound) { return bound.onGpu.get() == &texture; });
    });
}

// `m_Context` is a mere token: the names hold it weakly and so can tell whether the Gpu still
// exists. It has to be declared before the members that are made with it.
Gpu::Gpu(Vector2Int screenSize, std::unique_ptr<ProgramBuilder> builder)
    : m_Context(std::make_shared<char>()),
      m_VertexBuffer(NewName<glGenBuffers, glDeleteBuffers>(m_Context)),
      m_IndexBuffer(NewName<glGenBuffers, glDeleteBuffers>(m_Context)),
      m_Screen(New<RenderTexture>(screenSize.x, screenSize.y)),
      m_Builder(std::move(builder))
{
    // Both buffers stay bound for good, and the drawing code counts on that. The vertex buffer
    // must be bound before the attributes are described, as each remembers the buffer of that
    // moment.
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    DescribeAttribute(GpuProgram::kPosition, 3, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(GpuProgram::kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute(GpuProgram::kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
    // Rows come without padding. By default GL expects each to start at a multiple of 4 bytes,
    // which would skew a one-channel texture 3 pixels wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glFrontFace(GL_CW);
    // Of two things at equal depth, the one drawn later still shows.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

Gpu::~Gpu() = default;

Gpu* Gpu::Find()
{
    if (!World::Exists())
        return nullptr;
    const Window* window = World::Current().Find<Window>();
    return window ? window->GetGpu() : nullptr;
}

Gpu& Gpu::Get()
{
    if (Gpu* gpu = Find())
        return *gpu;
    throw Fault("there is no window to draw with");
}

void Gpu::BeginScreen(Vector2Int size)
{
    // Lists drawn into the window are still queued from the last frame, and this one has no use
    // for them.
    DropPostponed();
    m_DrawCalls = 0;
    m_Screen->Resize(size);
    // Submit knows the screen's lists by this pointer, so it is fetched again after the resize,
    // which may have replaced the texture.
    m_ScreenOnGpu = m_Screen->Upload();
    m_Screen->Clear(Color::Black());
}

void Gpu::ShowScreen()
{
    CanDrawInWindow() ? DrawInWindow() : CopyToWindow();
}

bool Gpu::CanDrawInWindow() const
{
    const auto needsMoreThanColor = [](const DrawList& list) {
        return std::ranges::any_of(list.batches, NeedsDepthStencil);
    };
    // The window has nothing of what already ran into the texture, so the queue must hold the
    // picture from its clear onwards. Once an overflow has emptied it, the lists that follow have
    // no clear at their front, and the copy is used.
    const bool wholePictureIsPostponed = !m_Postponed.empty() && m_Postponed.front().clearColor;
    return wholePictureIsPostponed && !m_ScreenOnGpu->holdsDepth && !IsAwaited(*m_ScreenOnGpu) &&
           std::ranges::none_of(m_Postponed, needsMoreThanColor);
}

void Gpu::DrawInWindow()
{
    // The drawings stay postponed, in case someone looks at the screen's texture after all.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_ScreenOnGpu->size.x, m_ScreenOnGpu->size.y);
    // Only the front list can have a clear colour, since Submit drops all that waits when one
    // arrives.
    ClearColor(*m_Postponed.front().clearColor);
    for (const DrawList& list : m_Postponed)
        DrawBatches(list, m_Indices);
}

void Gpu::CopyToWindow()
{
    RunPostponed();
    // Binds the texture for both reading and drawing. The next line moves only the drawing side to
    // the window, which leaves the texture as the source of the copy.
    BindTarget(*m_ScreenOnGpu);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Vector2Int size = m_ScreenOnGpu->size;
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

std::shared_ptr<GpuTexture> Gpu::CreateTexture(Vector2Int size, TextureFormat format, bool later)
{
    auto made = std::make_shared<GpuTexture>();
    made->size = size;
    made->format = format;
    // Otherwise the storage is made by the first WriteRows, and until then the empty name marks a
    // texture without pixels.
    if (!later)
        MakeStorage(*made);
    return made;
}

void Gpu::MakeStorage(GpuTexture& made)
{
    const Vector2Int size = made.size;
    const TextureFormat format = made.format;
    made.texture = NewName<glGenTextures, glDeleteTextures>(m_Context);
    glBindTexture(GL_TEXTURE_2D, made.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GetLayout(format).stored, size.x, size.y);
    GLint stored = GL_FALSE;
    // The flag is set only if the storage was really allocated, so it shows a failure without the
    // GL error queue.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &stored);
    if (!stored)
        LogError("the graphics device has no room for a texture of {} x {}", size.x, size.y);
    // The single channel is stored as red. The swizzle makes a shader see white with that value as
    // alpha, so a byte of 255 reads as (1, 1, 1, 1).
    if (format == TextureFormat::A8) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

void Gpu::WriteRows(GpuTexture& texture, int first, int count, const std::uint8_t* bytes)
{
    // Drawings that wait for a texture's first pixels want these; those that read it once written want the old ones.
    if (texture.texture && IsAwaited(texture))
        RunPostponed();
    // Has to follow the test above, which takes an empty name to mean that no pixels were written
    // yet.
    if (!texture.texture)
        MakeStorage(texture);
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.size.x, count, GetLayout(texture.format).given,
                    GL_UNSIGNED_BYTE, bytes);
}

std::vector<Color32> Gpu::ReadBlock(GpuTexture& texture, Vector2Int corner, Vector2Int size)
{
    // Only the screen can lag behind its lists, as those for other targets ran when they were
    // submitted.
    if (&texture == m_ScreenOnGpu.get())
        RunPostponed();
    std::vector<Color32> pixels(static_cast<std::size_t>(size.x) * size.y);
    BindTarget(texture);
    glReadPixels(corner.x, corner.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::shared_ptr<GpuProgram> Gpu::CreateProgram(const std::string& code, const ShaderPass& pass, ProgramVariant variant)
{
    return std::make_shared<GpuProgram>(GpuProgram::Link(code, pass, variant, m_Context));
}

std::shared_ptr<ProgramOrder> Gpu::OrderProgram(const std::string& code, const ShaderPass& pass, ProgramVariant variant)
{
    if (!m_Builder)
        return nullptr;
    // Code, pass and variant are copied, since the order may be carried out after the caller's own
    // are gone. The context is held weakly, so a waiting order does not keep it alive.
    auto order = std::make_shared<ProgramOrder>([code, pass, variant, context = std::weak_ptr<void>(m_Context)] {
        return GpuProgram::Link(code, pass, variant, context);
    });
    m_Builder->Queue(order, variant.cuts);
    return order;
}

void Gpu::WaitForOrderedPrograms()
{
    if (m_Builder)
        m_Builder->WaitUntilIdle();
}

DrawList Gpu::TakeEmptyList()
{
    DrawList list;
    // Moves out the arrays that KeepRoom saved, so that a new list seldom has to allocate. Until
    // some come back, a further list starts with no room.
    list.vertices = std::move(m_Room.vertices);
    list.indices = std::move(m_Room.indices);
    return list;
}

void Gpu::KeepRoom(DrawList& list)
{
    // The roomier array wins and is emptied for its next user. The list may lose its contents
    // here, so it must be finished with.
    if (list.vertices.capacity() > m_Room.vertices.capacity()) {
        m_Room.vertices = std::move(list.vertices);
        m_Room.vertices.clear();
    }
    if (list.indices.capacity() > m_Room.indices.capacity()) {
        m_Room.indices = std::move(list.indices);
        m_Room.indices.clear();
    }
}

void Gpu::Submit(DrawList list)
{
    m_DrawCalls += list.batches.size();
    if (list.target != m_ScreenOnGpu) {
        // Waiting lists that read this target want its old picture, and a list that reads the
        // screen wants what is still waiting to be drawn there.
        if (IsAwaited(*list.target) || (m_ScreenOnGpu && list.Reads(*m_ScreenOnGpu)))
            RunPostponed();
        Run(list);
        return KeepRoom(list);
    }
    if (list.clearColor) // It covers all that came before.
        DropPostponed();
    m_Postponed.push_back(std::move(list));
    // The 65th list sends them all into the texture.
    if (m_Postponed.size() > kMostPostponed)
        RunPostponed();
}

bool Gpu::IsAwaited(const GpuTexture& texture) const
{
    return std::ranges::any_of(m_Postponed, [&](const DrawList& list) { return list.Reads(texture); });
}

void Gpu::DropPostponed()
{
    for (DrawList& list : m_Postponed)
        KeepRoom(list);
    m_Postponed.clear();
}

void Gpu::RunPostponed()
{
    // Taken out before the loop, so that anything a run sets off finds an empty queue and cannot
    // change the one being walked.
    for (DrawList& list : std::exchange(m_Postponed, {})) {
        Run(list);
        KeepRoom(list);
    }
}

void Gpu::Run(const DrawList& list)
{
    GpuTexture& target = *list.target;
    BindTarget(target);
    if (list.clearColor)
        ClearColor(*list.clearColor);
    // The depth and stencil buffer is made when a list first needs it, and comes cleared. Without
    // one there is nothing to clear, so flat targets are spared both.
    if (!target.depthStencil && std::ranges::any_of(list.batches, NeedsDepthStencil))
        AttachDepthStencil(target);
    else if (target.depthStencil && list.clearsDepth)
        ClearDepthStencil(target);
    DrawBatches(list, m_Indices);
}

void Gpu::BindTarget(GpuTexture& target)
{
    // Made at first use as a target, so a texture that is only read from goes without a
    // framebuffer.
    if (!target.framebuffer) {
        target.framebuffer = NewName<glGenFramebuffers, glDeleteFramebuffers>(m_Context);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.size.x, target.size.y);
}

void Gpu::AttachDepthStencil(GpuTexture& target)
{
    target.depthStencil = NewName<glGenRenderbuffers, glDeleteRenderbuffers>(m_Context);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.size.x, target.size.y);
    // Attaches to whichever framebuffer is bound, so BindTarget must have run for this target.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depthStencil);
    // A new buffer's contents are undefined, and stencil tests count from 0.
    ClearDepthStencil(target);
}

} // namespace engine
