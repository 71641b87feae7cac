/*
 * Records triangles and lines into a draw list and hands that to the graphics device at the end.
 * Each draw appends its vertices, then its indices, then commits them, and the commit either
 * lengthens the last batch or starts another. A batch may grow only while look, space, clip and
 * mask stay as they were, so a change to one of these closes it. Values are resolved when a batch
 * is made, but textures are uploaded when the list is finished. Masks are levels in the stencil
 * buffer, raised by drawing a shape and lowered by drawing it again.
 */
#include "engine/render/Painter.h"

#include "engine/render/Gpu.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr std::size_t kDeepestMask = 255; // What the stencil buffer can count.
constexpr Color32 kWhite{255, 255, 255, 255};

/// Finds the value of a property for one draw.
class ValueSources {
public:
    ValueSources(const Paint& paint, const Material& material)
        : m_Paint(paint), m_Material(material), m_Globals(Shader::GetGlobals())
    {
    }

    Vector4 GetNumbers(const GpuProgram::Number& uniform) const
    {
        // A uniform that asks for a texture's size gets it from whichever texture wins for this
        // draw: 256 by 128 gives (1/256, 1/128, 256, 128).
        if (uniform.sizeOf) {
            const Vector2 size = GetTexture(*uniform.sizeOf).GetSize();
            return {1.0f / size, size};
        }
        return GetNumbers(uniform.id);
    }

    Vector4 GetNumbers(PropertyId id) const
    {
        for (const ShaderValues::Entry* entry : FindAll(id)) {
            if (entry)
                return entry->numbers;
        }
        return id.GetUnsetValue();
    }

    const Texture& GetTexture(PropertyId id) const
    {
        // For the main texture the order is the paint's values, the paint's texture, the material,
        // the globals and the shader's default. Any other property skips the second of these.
        // White is what remains when none has a texture.
        const auto entries = FindAll(id);
        const bool inBlock = entries[0] && entries[0]->texture;
        if (m_Paint.texture && id == PropertyId::MainTexture() && !inBlock)
            return *m_Paint.texture;
        for (const ShaderValues::Entry* entry : entries) {
            if (entry && entry->texture)
                return *entry->texture;
        }
        return Texture2D::GetWhite();
    }

private:
    /// The strongest first.
    std::array<const ShaderValues::Entry*, 4> FindAll(PropertyId id) const
    {
        // Material::Find would fall back to the shader's defaults at once, and the globals could
        // never override them. The qualified call leaves the defaults for last. The shader must
        // not be null here, which Commit checks first.
        return {m_Paint.values ? m_Paint.values->Find(id) : nullptr, m_Material.ShaderValues::Find(id),
                m_Globals.Find(id), m_Material.GetShader()->GetDefaults().Find(id)};
    }

    const Paint& m_Paint;
    const Material& m_Material;
    const ShaderValues& m_Globals;
};

} // namespace

// Holds the list being built and decides what can be merged. Vertices and indices go in first and
// belong to no batch until Commit, which takes all the indices since the last one.
class Painter::Recorder {
public:
    Recorder(RenderTexture& target, const Matrix4& worldToClip)
        : list(Gpu::Get().TakeEmptyList()), m_Target(target), m_Globals(Shader::GetGlobals())
    {
        list.worldToClip = worldToClip;
        list.time = Time::Now();
    }

    /// Returns the index of the first.
    std::uint32_t AddVertices(std::span<const Vertex> vertices, const Matrix4& toSpace)
    {
        // Read before Extend makes the list longer. Callers add it to their own indices, which
        // count from zero.
        const auto first = static_cast<std::uint32_t>(list.vertices.size());
        // A copy, which the compiler knows that no write to the list can change.
        const Matrix4 transform = toSpace;
        Vertex* added = list.vertices.Extend(vertices.size());
        for (const Vertex& vertex : vertices) {
            std::construct_at(added++, MultiplyPoint(transform, vertex.position), vertex.color, vertex.uv);
            NoteColor(vertex.color);
        }
        return first;
    }

    /// Of a vertex added since the last Commit.
    void NoteColor(Color32 color) { m_VerticesColored |= color != kWhite; }

    /// The two triangles of the quad whose first corner is `at`.
    void AddQuadIndices(std::uint32_t at)
    {
        // For `at` = 8 this writes 8, 9, 10 and 10, 11, 8.
        std::uint32_t* quad = list.indices.Extend(6);
        for (const std::uint32_t corner : {0, 1, 2, 2, 3, 0})
            std::construct_at(quad++, at + corner);
    }

    /// Draws the indices that were added since the last call.
    void Commit(const Paint& paint, Primitive primitive)
    {
        // Moves on even when nothing is drawn below, so that the indices of a skipped draw do not
        // slip into the next batch.
        const std::size_t first = std::exchange(m_Committed, list.indices.size());
        const bool verticesColored = std::exchange(m_VerticesColored, false);
        const Material& material = paint.material ? *paint.material : Material::GetDefault();
        const Shader* shader = material.GetShader().Get();
        // A batch is one unbroken run of indices. If a batch has 0 to 5 and a skipped draw left 6
        // to 11, adding the next six to its count would draw the skipped ones, so it has to be
        // closed.
        if (!shader || first == m_Committed)
            return EndBatch();

        const int passCount = static_cast<int>(shader->GetPasses().size());
        const bool allPasses = paint.pass == Paint::kAllPasses;
        // The revisions stand in for the values themselves, so a value changed between two draws
        // keeps them apart. "All passes" counts as pass 0, which lets it merge with an explicit
        // pass 0 when the shader has just one.
        const Look look{shader,
                        allPasses ? 0 : paint.pass,
                        paint.texture,
                        material.GetRevision(),
                        paint.values ? paint.values->GetRevision() : 0,
                        m_Globals.GetRevision(),
                        primitive};
        if (allPasses && passCount > 1) {
            // Each thing gets all its passes before the next is drawn, so these are never merged.
            for (int pass = 0; pass < passCount; ++pass)
                AddBatch(ValueSources(paint, material), *shader, pass, primitive, first, verticesColored);
        } else if (look == m_OpenLook && (list.batches.back().colored || !verticesColored)) {
            list.batches.back().indexCount += m_Committed - first;
        } else if (look == m_OpenLook) {
            // All the batch's vertices were white until now. It is made again, from its start, to take colours.
            const std::size_t batchStart = list.batches.back().firstIndex;
            list.batches.pop_back();
            // If the batch had indices 0 to 11 and this draw added six, the new one covers 0 to
            // 17, since m_Committed has already moved on. Should it fail, no look is left open and
            // the next draw starts afresh.
            if (AddBatch(ValueSources(paint, material), *shader, look.pass, primitive, batchStart, true))
                m_OpenLook = look;
        } else if (AddBatch(ValueSources(paint, material), *shader, look.pass, primitive, first, verticesColored)) {
            m_OpenLook = look;
        }
    }

    template<class T>
    void Change(T& state, const T& value)
    {
        // Setting the same value again must not close the batch, or neighbours that share a space
        // or clip would never merge.
        if (state != value) {
            state = value;
            EndBatch();
        }
    }

    void PushMask(const std::function<void()>& drawShape, float cutoff, MaskSide side)
    {
        // Two cases are refused: the innermost mask is an Outside one, or its shape is still being
        // drawn.
        if (!masks.empty() && (masks.back().side == MaskSide::Outside || !masks.back().shapeEnd))
            throw Fault("no mask can be drawn within this one");
        if (masks.size() == kDeepestMask)
            throw Fault("masks nested more than {} deep", kDeepestMask);
        // The look knows nothing of masks, so the batch is closed on both sides of the shape. The
        // mask is pushed before the shape is drawn, because GetStencil tells by its missing
        // shapeEnd that the draws are to raise the stencil.
        EndBatch();
        masks.push_back({side, cutoff, list.batches.size()});
        drawShape();
        masks.back().shapeEnd = list.batches.size();
        EndBatch();
    }

    /// Draws the shape once more, to take it out of the stencil buffer.
    void PopMask()
    {
        if (masks.empty())
            throw Fault("there is no mask to pop");
        const Mask mask = masks.back();
        masks.pop_back();
        // The end is fixed before the loop, which itself appends to the batches. A mask whose
        // shape raised an exception has no shapeEnd, and then everything recorded since shapeBegin
        // is undone.
        for (std::size_t i = mask.shapeBegin, end = mask.shapeEnd.value_or(list.batches.size()); i < end; ++i) {
            // A copy and not a reference, since push_back may move the batches.
            Batch undo = list.batches[i];
            // The shape raised the stencil from its level to the next, so the undo looks for that
            // next one. For a second nested mask, Raise at 1 is answered by Lower at 2.
            undo.stencil = {Stencil::Use::Lower, undo.stencil.level + 1};
            list.batches.push_back(std::move(undo));
        }
        // The last batch may now be an undo, which no later draw may lengthen.
        EndBatch();
    }

    void Finish()
    {
        // Only now, since those who draw may add to a texture that an earlier batch uses: glyphs to an atlas.
        const bool toScreen = &m_Target == &Gpu::Get().GetScreen();
        for (Batch& batch : list.batches) {
            for (BoundTexture& bound : batch.textures) {
                // Each batch trades its pointer for the uploaded texture. The copies that PopMask
                // made carry such pointers too, so all masks must be popped before this.
                const Texture* source = std::exchange(bound.source, nullptr);
                bound.onGpu = toScreen ? source->UploadForScreen() : source->Upload();
            }
        }
        list.target = m_Target.Upload();
        Gpu::Get().Submit(std::move(list));
    }

    struct Mask {
        MaskSide side;
        float cutoff;
        std::size_t shapeBegin;              // Batches.
        std::optional<std::size_t> shapeEnd; // Empty while the shape is being drawn.
    };

    DrawList list;
    Matrix4 spaceToWorld{1};
    std::optional<Rect> clip;
    bool leftWorld = false; // Whether the space or the clip has been set since the last Reset.
    std::vector<Mask> masks;

private:
    /// Two draws with the same look fill their triangles alike.
    struct Look {
        const Shader* shader;
        int pass;
        const Texture* texture;
        std::uint64_t material, values, globals;
        Primitive primitive;

        bool operator==(const Look&) const = default;
    };

    void EndBatch() { m_OpenLook.reset(); }

    // With two masks, the second shape is drawn with Raise at 1. After that, Inside tests for 2,
    // where both shapes are, and Outside tests for 1, where the first is and the second is not.
    Stencil GetStencil() const
    {
        if (masks.empty())
            return {};
        const int depth = static_cast<int>(masks.size());
        if (!masks.back().shapeEnd)
            return {Stencil::Use::Raise, depth - 1};
        return {Stencil::Use::Test, masks.back().side == MaskSide::Inside ? depth : depth - 1};
    }

    /// False when it cannot be drawn.
    bool AddBatch(const ValueSources& sources, const Shader& shader, int passIndex, Primitive primitive,
                  std::size_t firstIndex, bool verticesColored)
    {
        // Done first, so that every way of failing leaves no batch open to growth.
        EndBatch();
        const Stencil stencil = GetStencil();
        // White vertices are not enough to do without colour: the main colour has to be white as
        // well.
        const bool colored = verticesColored || sources.GetNumbers(PropertyId::MainColor()) != Vector4(1);
        // The program must be able to discard pixels for a clip rectangle, and for a mask's shape,
        // whose alpha is held against the cutoff.
        const std::shared_ptr<GpuProgram>& program =
            shader.Compile(passIndex, {.cuts = clip || stencil.IsShape(), .colored = colored});
        if (!program)
            return false;
        const ShaderPass& pass = shader.GetPasses()[passIndex];
        Batch batch{.program = program,
                    .colored = colored,
                    .blend = pass.blend,
                    .depth = pass.depth,
                    .cull = pass.cull,
                    .primitive = primitive,
                    .stencil = stencil,
                    .cutoff = stencil.IsShape() ? masks.back().cutoff : 0,
                    .clip = clip,
                    .spaceToWorld = spaceToWorld,
                    .firstIndex = firstIndex,
                    .indexCount = m_Committed - firstIndex};
        for (const GpuProgram::Number& uniform : program->numbers)
            batch.numbers.push_back(sources.GetNumbers(uniform));
        for (const PropertyId sampler : program->samplers) {
            const Texture& texture = sources.GetTexture(sampler);
            // What a device reads from the texture that it is drawing into is undefined.
            if (&texture == &m_Target)
                return false;
            // Filter and wrap mode are those of this moment, while the pixels are read in Finish.
            batch.textures.push_back({.source = &texture, .filter = texture.filterMode, .wrap = texture.wrapMode});
        }
        list.batches.push_back(std::move(batch));
        return true;
    }

    RenderTexture& m_Target;
    const ShaderValues& m_Globals;
    // How many indices have been dealt with, whether a batch took them or they were skipped.
    std::size_t m_Committed = 0;
    bool m_VerticesColored = false; // Whether a vertex since the last Commit is other than white.
    std::optional<Look> m_OpenLook; // Of the last batch, while it can still grow.
};

Painter::Painter(RenderTexture& target, const Matrix4& worldToClip, const Camera* camera)
    : m_Camera(camera), m_Recorder(std::make_unique<Recorder>(target, worldToClip))
{
}

Painter::~Painter() = default;

void Painter::DrawTriangles(const Paint& paint, std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices, const Matrix4& toSpace)
{
    // An incomplete triangle at the end is dropped: of 8 indices, 6 are used.
    indices = indices.first(indices.size() / 3 * 3);
    // Checking the largest index covers them all, as they are unsigned. It comes before
    // AddVertices, so a raise leaves the list untouched, and std::ranges::max may not be given an
    // empty range.
    if (!indices.empty())
        CheckIndex(std::ranges::max(indices), vertices.size());
    const std::uint32_t first = m_Recorder->AddVertices(vertices, toSpace);
    for (const std::uint32_t index : indices)
        m_Recorder->list.indices.push_back(first + index);
    m_Recorder->Commit(paint, Primitive::Triangles);
}

void Painter::DrawQuads(const Paint& paint, std::span<const Vertex> vertices, const Matrix4& toSpace)
{
    std::uint32_t at = m_Recorder->AddVertices(vertices, toSpace);
    // Of 10 vertices, 8 make two quads. The other two stay in the list without an index.
    for (std::size_t quad = 0; quad < vertices.size() / 4; ++quad, at += 4)
        m_Recorder->AddQuadIndices(at);
    m_Recorder->Commit(paint, Primitive::Triangles);
}

void Painter::DrawQuad(const Paint& paint, const Rect& area, const Rect& uv, Color32 color, const Matrix4& toSpace)
{
    // What MultiplyPoint gives for each corner, with the products that two corners share made once.
    const Vector3 left = Vector3(toSpace[0]) * area.x, right = Vector3(toSpace[0]) * (area.x + area.width);
    const Vector3 bottom = Vector3(toSpace[1]) * area.y, top = Vector3(toSpace[1]) * (area.y + area.height);
    const Vector3 origin(toSpace[3]);
    const Vector2 uvMax = uv.Max();
    AppendList<Vertex>& vertices = m_Recorder->list.vertices;
    const auto at = static_cast<std::uint32_t>(vertices.size());
    Vertex* const corners = vertices.Extend(4);
    std::construct_at(corners, left + bottom + origin, color, Vector2(uv.x, uv.y));
    std::construct_at(corners + 1, left + top + origin, color, Vector2(uv.x, uvMax.y));
    std::construct_at(corners + 2, right + top + origin, color, uvMax);
    std::construct_at(corners + 3, right + bottom + origin, color, Vector2(uvMax.x, uv.y));
    m_Recorder->NoteColor(color);
    m_Recorder->AddQuadIndices(at);
    m_Recorder->Commit(paint, Primitive::Triangles);
}

void Painter::DrawLines(const Paint& paint, std::span<const Vertex> vertices)
{
    AppendList<std::uint32_t>& indices = m_Recorder->list.indices;
    // The positions are taken to be in the present space already, hence the identity. An odd
    // vertex at the end gets no line.
    std::uint32_t at = m_Recorder->AddVertices(vertices, Matrix4(1));
    for (std::size_t line = 0; line < vertices.size() / 2; ++line, at += 2) {
        indices.push_back(at);
        indices.push_back(at + 1);
    }
    m_Recorder->Commit(paint, Primitive::Lines);
}

void Painter::SetSpace(const Matrix4& spaceToWorld)
{
    m_Recorder->leftWorld = true;
    m_Recorder->Change(m_Recorder->spaceToWorld, spaceToWorld);
}

void Painter::SetClip(const std::optional<Rect>& clip)
{
    m_Recorder->leftWorld = true;
    m_Recorder->Change(m_Recorder->clip, clip);
}

void Painter::PushMask(const std::function<void()>& drawShape, float cutoff, MaskSide side)
{
    m_Recorder->PushMask(drawShape, cutoff, side);
}

void Painter::PopMask()
{
    m_Recorder->PopMask();
}

int Painter::GetMaskDepth() const
{
    return static_cast<int>(m_Recorder->masks.size());
}

void Painter::Reset(int maskDepth)
{
    // Does nothing if there are already fewer masks than asked for.
    while (GetMaskDepth() > maskDepth)
        PopMask();
    // It comes after every drawable, and most of them set neither.
    if (std::exchange(m_Recorder->leftWorld, false)) {
        m_Recorder->Change(m_Recorder->spaceToWorld, Matrix4(1));
        m_Recorder->Change(m_Recorder->clip, std::optional<Rect>());
    }
}

void Painter::Clear(const std::optional<Color>& color)
{
    // Only noted in the list here; no batch is recorded for it.
    m_Recorder->list.clearsDepth = true;
    m_Recorder->list.clearColor = color;
}

void Painter::Finish()
{
    // Popping the masks that are left adds batches, so it has to come before the textures are
    // uploaded and the list is given away.
    Reset(0);
    m_Recorder->Finish();
}

} // namespace engine
