/*
 * Compares a frame of 5,000 moving sprites drawn by the engine with the same quads drawn by plain
 * OpenGL ES in one call. Both sides take positions from GetPlace and use the same texture
 * contents, screen size and kind of context, so the difference is the cost of the engine. Each
 * draws one frame before timing starts, and ends every frame by reading a pixel back, which forces
 * the drawing to be carried out.
 */
#include "engine/assets/Types.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/Types.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Types.h"
#include "engine/render/Window.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Types.h"
#include "support/Ratio.h"

#include <GLES3/gl3.h>

namespace {

using namespace engine;

constexpr int kSprites = 5000;
constexpr int kSide = 16; // Of a sprite, in pixels.
constexpr Vector2Int kScreen{1280, 720};
// Four bytes per texel, 1024 in all. An alpha of 200 rather than 255 makes the sprites
// translucent, so blending has an effect.
const std::vector<std::uint8_t> kTexels(std::size_t{4} * kSide * kSide, 200);

/// In pixels from the middle of the screen.
Vector2 GetPlace(int sprite, int frame)
{
    // Every frame moves a sprite by one pixel on both axes, wrapping at the edges. Sprite 100 in
    // frame 5 is at (1145, 465) from the corner, so (505, 105) from the middle.
    return Vector2((sprite * 37 + frame) % kScreen.x, (sprite * 91 + frame) % kScreen.y) - Vector2(kScreen) / 2.0f;
}

struct OffScreenWorld {
    OffScreenWorld()
    {
        RegisterReflectTypes(registry);
        RegisterSceneTypes(registry);
        RegisterAssetsTypes(registry);
        RegisterRenderTypes(registry);
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "puzzlehost-sprites-bench";
        world.Install<Application>(ApplicationInfo{.packageRoot = folder, .persistentRoot = folder});
        // Set before the window is installed, so that the size is already there when it is made.
        world.Get<Screen>().size = kScreen;
        world.Install<Window>();
    }

    // Declared before the world that is built from it, so it is also destroyed after it.
    Registry registry;
    World world{registry};
};

void EngineFrame(benchmark::State& state)
{
    OffScreenWorld game;
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 0, -10});
    // Half the height of the screen, 360, makes one world unit one pixel, the unit of GetPlace.
    camera.orthographicSize = kScreen.y / 2.0f;
    const Ref<Texture2D> texture = New<Texture2D>(kSide, kSide);
    texture->SetBytes(0, 0, kSide, kSide, kTexels);
    const Ref<Sprite> sprite = Sprite::Create(*texture, {}, {0, 0}, 1);
    std::vector<Transform*> transforms;
    for (int i = 0; i < kSprites; ++i) {
        SceneObject& object = SceneObject::Create("Sprite");
        object.AddComponent<SpriteRenderer>().sprite = sprite;
        transforms.push_back(&object.GetTransform());
    }

    const Ref<Texture2D> pixel = New<Texture2D>(1, 1);
    const auto drawFrame = [&](int frame) {
        for (int i = 0; i < kSprites; ++i)
            transforms[i]->SetLocalPosition({GetPlace(i, frame), 0});
        game.world.Step(1.0 / 60);
        pixel->ReadPixels({0, 0, 1, 1}); // A frame that nobody looks at would not be rasterised.
    };
    int frame = 0;
    // Work done once, at the first drawing, is paid for here and not in the timed loop.
    drawFrame(frame);
    for (auto _ : state)
        drawFrame(++frame);
}

void UseBareProgram()
{
    // Each vertex is one vec4: xy is the position, already in clip space, and zw the texture
    // coordinate. Location 0 is the attribute that SetUpBareDrawing fills.
    const std::pair<GLenum, const char*> stages[] = {
        {GL_VERTEX_SHADER, "#version 300 es\nlayout(location = 0) in vec4 a; out vec2 uv;"
                           "void main() { uv = a.zw; gl_Position = vec4(a.xy, 0, 1); }"},
        {GL_FRAGMENT_SHADER, "#version 300 es\nprecision highp float; uniform sampler2D t; in vec2 uv; out vec4 c;"
                             "void main() { c = texture(t, uv); }"}};
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] : stages) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
}

// Leaves the new texture bound, which its callers rely on. Null texels reserve the storage without
// filling it, as the render target needs.
GLuint BindNewTexture(Vector2Int size, const void* texels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // The default minifying filter reads mipmaps; without this line the texture, which has just
    // one level, would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void SetUpBareDrawing()
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, BindNewTexture(kScreen, nullptr), 0);
    glViewport(0, 0, kScreen.x, kScreen.y);
    // Made after the render target, so that this texture is the one left bound for sampling. In
    // the other order the draw would read from the texture it draws into.
    BindNewTexture({kSide, kSide}, kTexels.data());
    UseBareProgram();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    GLuint array = 0;
    GLuint buffers[2] = {};
    glGenVertexArrays(1, &array);
    // Must be bound before the index buffer and the attribute are set, as the vertex array object
    // records both.
    glBindVertexArray(array);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glEnableVertexAttribArray(0);
    // Takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment, buffers[0]. Stride 0
    // means the vec4s are tightly packed.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    std::vector<GLuint> indices;
    // Two triangles for each quad of four vertices; the second quad gets 4, 5, 6 and 6, 7, 4. The
    // indices don't change between frames, so they are uploaded once.
    for (GLuint at = 0; at < 4 * kSprites; at += 4)
        indices.insert(indices.end(), {at, at + 1, at + 2, at + 2, at + 3, at});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, 6 * kSprites * sizeof(GLuint), indices.data(), GL_STATIC_DRAW);
}

void BareFrame(benchmark::State& state)
{
    // Not used by name, but its window provides the OpenGL context, so it has to exist before the
    // first GL call and until the last.
    const OffScreenWorld context;
    SetUpBareDrawing();
    std::vector<Vector4> vertices;
    const auto drawFrame = [&](int frame) {
        vertices.clear();
        for (int i = 0; i < kSprites; ++i) {
            // The corners go round the quad, in the order the indices expect. Scaling by 2 /
            // screen turns pixels into clip space: sprite 0 in frame 0 starts at (-640, -360),
            // which becomes (-1, -1).
            for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
                vertices.emplace_back((GetPlace(i, frame) + corner * float{kSide}) * 2.0f / Vector2(kScreen), corner);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        // Replaces the whole store, so the driver need not wait until the last frame has finished
        // with the old one.
        glBufferData(GL_ARRAY_BUFFER, 4 * kSprites * sizeof(Vector4), vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, 6 * kSprites, GL_UNSIGNED_INT, nullptr);
        Color32 pixel;
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    };
    int frame = 0;
    drawFrame(frame);
    for (auto _ : state)
        drawFrame(++frame);
    // OpenGL keeps an error flag until it is read, so this one check after the loop also covers
    // the set-up calls.
    if (glGetError() != GL_NO_ERROR)
        state.SkipWithError("OpenGL refused a call");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::Compare(
        argc, argv,
        {{{"A frame of 5,000 moving sprites", EngineFrame}, {"The same quads in one bare call", BareFrame}, 1.15, 20}});
}
