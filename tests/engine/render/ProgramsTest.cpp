/*
 * Draws a sprite with shaders whose programs are built either ahead of time or at the first draw,
 * and compares the outcome. The fixture opens a window, puts a four-coloured sprite in view and
 * samples the screen, while a WorkLog tells which draws had to build a program. A shader parsed
 * before Open() takes the first-draw path; one parsed after it is waited for with
 * WaitForOrderedPrograms().
 */
#include "engine/core/Work.h"
#include "engine/render/Gpu.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "support/WorkLog.h"
#include "support/render/RenderTest.h"

namespace test {
namespace {

using namespace engine;

/// Two textures, so that the program's texture units must have reached the main thread, and a number.
constexpr std::string_view kBlend = R"(#pragma name Blend
#pragma property _Mix 0.25
#pragma pass Blend
uniform sampler2D _MainTex;
uniform sampler2D _Second;
uniform float _Mix;
vec4 Blend() { return mix(texture(_MainTex, v_Uv), texture(_Second, v_Uv), _Mix) * v_Color; }
)";

class Programs : public CameraTest {
protected:
    /// Every fourth pixel of the screen after a frame with `shader` on a sprite of four colours.
    std::vector<Color> DrawWith(Shader& shader)
    {
        const Ref<Material> material = New<Material>(shader);
        const Ref<Texture2D> second = New<Texture2D>(1, 1);
        second->SetPixel(0, 0, {0.2f, 0.4f, 1, 1});
        material->SetTexture("_Second", second);
        sprite->SetSharedMaterial(material);
        Step();
        std::vector<Color> pixels;
        // A grid of 25 x 25 samples, 625 colours, enough to compare two frames.
        for (int y = 0; y < 100; y += 4) {
            for (int x = 0; x < 100; x += 4)
                pixels.push_back(Pixel(x, y));
        }
        return pixels;
    }

    void Open()
    {
        OpenWindow();
        sprite = &SpawnSprite(kWhite, {}, {6, 6});
        const Ref<Texture2D> texture = New<Texture2D>(2, 2);
        texture->SetPixels({kRed, kGreen, kBlue, kWhite});
        texture->filterMode = FilterMode::Point;
        // Two pixels at 2/6 pixels per unit make the sprite 6 units wide, with one colour per
        // quarter.
        sprite->sprite = Sprite::Create(*texture, {}, {0.5f, 0.5f}, 2.0f / 6);
    }

    SpriteRenderer* sprite = nullptr;
};

TEST_F(Programs, OneBuiltAheadDrawsAsOneBuiltAtFirstDraw)
{
    const Ref<Shader> atFirstDraw = Shader::Parse(kBlend); // Before the window: nothing builds it ahead.
    Open();
    const Ref<Shader> ahead = Shader::Parse(kBlend);
    Gpu::Get().WaitForOrderedPrograms();

    const WorkLog work;
    const std::vector<Color> built = DrawWith(*atFirstDraw);
    EXPECT_THAT(work.Of(WorkKind::ProgramBuild), ElementsAre("Blend"));
    const std::vector<Color> taken = DrawWith(*ahead);
    // The list is still one entry long, so the second draw built nothing.
    EXPECT_THAT(work.Of(WorkKind::ProgramBuild), ElementsAre("Blend"));
    EXPECT_EQ(built, taken);
    // The lower left is red: 0.75 * (1, 0, 0) + 0.25 * (0.2, 0.4, 1) is (0.8, 0.1, 0.25).
    EXPECT_THAT(PixelAt({-1, -1}), IsColor(Color(0.8f, 0.1f, 0.25f, 1))); // A quarter of the way from red.
}

TEST_F(Programs, OneThatDoesNotCompileAheadIsLoggedOnceWhenDrawnWith)
{
    Open();
    const Ref<Shader> broken = Shader::Parse("#pragma name Broken\n#pragma pass F\nvec4 F() { return missing; }");
    Gpu::Get().WaitForOrderedPrograms();
    // The failed build stays silent until something draws with the shader. The two further frames
    // below would show an error that is repeated per frame.
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    DrawWith(*broken);
    Step(2);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("shader \"Broken\" does not compile: 0:3(")));
    EXPECT_THAT(PixelAt({0, 0}), IsColor(kBlack));
}

} // namespace
} // namespace test
