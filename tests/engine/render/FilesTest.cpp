#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "support/render/RenderTest.h"
#include "support/scene_text/SceneText.h"

namespace test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class DrawingFiles : public RenderTest {
protected:
    DrawingFiles()
    {
        const Ref<Texture2D> picture = New<Texture2D>(2, 1);
        picture->SetPixels({kRed, kGreen});
        WriteResource("pair.png", picture->EncodeToPNG());
        WriteResource("pair.png.json", R"({"Texture2D": {"filterMode": "Point", "wrapMode": "Repeat"},
                                           "Sprite": {"pivot": [0, 0], "pixelsPerUnit": 1}})");
    }
};

TEST_F(DrawingFiles, SpritesAtlasesShadersAndMaterialsLoadAndShow)
{
    WriteResource("atlas.json", R"({"type": "SpriteAtlas", "texture": "pair.png",
                                    "sprites": [{"name": "right", "rect": [1, 0, 1, 1], "pixelsPerUnit": 1}]})");
    WriteResource("Fx/Add.glsl", R"(
        #pragma name Custom/Add
        #pragma pass Add
        uniform sampler2D _MainTex;
        uniform vec4 _MainTex_TexelSize;
        uniform vec4 _Added;
        uniform float _Amount;
        vec4 Add() { return texture(_MainTex, v_Uv) + _Added * _Amount * _MainTex_TexelSize.z; })");
    WriteResource("add.json", R"({"type": "Material", "shaderName": "Custom/Add", "floats": {"_Amount": 0.25},
                                  "colors": {"_Added": "#0000ff"}, "vectors": {"_MainTex_ST": [1, 1, 0.5, 0]}})");
    LoadSceneText(R"({"objects": [
        {"components": [{"type": "SpriteRenderer", "sprite": "pair.png", "sharedMaterial": "add.json"}]},
        {"position": [-2, 0], "components": [{"type": "SpriteRenderer", "sprite": "atlas.json#right"}]}]})");
    Step();
    EXPECT_THAT(PixelAt({0.9f, 0.5f}), IsColor({0, 1, 0.5f, 1}));
    EXPECT_THAT(PixelAt({1.9f, 0.5f}), IsColor({1, 0, 0.5f, 1}));
    EXPECT_THAT(PixelAt({-2.4f, 0}), IsColor(kGreen));
    EXPECT_THAT(PixelAt({-2.6f, 0}), IsColor(kBlack));
}

TEST_F(DrawingFiles, AMaterialTakesAPictureAsItsTexture)
{
    WriteResource("tiled.json", R"({"type": "Material", "textures": {"_MainTex": "pair.png"}})");
    const Ref<Texture> texture = Resources::Load<Material>("tiled.json")->GetTexture("_MainTex");
    EXPECT_EQ(texture->wrapMode, WrapMode::Repeat);
    EXPECT_EQ(texture, Resources::Load<Sprite>("pair.png")->GetTexture());
}

TEST_F(DrawingFiles, EachBadFileGivesOneMessage)
{
    WriteResource("bad.glsl", "#pragma pass");
    EXPECT_FALSE(Shader::Find("Bad"));
    EXPECT_TRUE(Shader::Find("UI/Default"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("bad.glsl")));

    WriteResource("bad.png", "text");
    EXPECT_FALSE(Resources::Load<Sprite>("bad.png"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("neither a PNG nor a JPEG")));

    // A text is no picture: asked for as one, it is nothing, and nothing is wrong.
    WriteResource("notes.txt", "text");
    EXPECT_FALSE(Resources::Load<Sprite>("notes.txt"));
    EXPECT_FALSE(Resources::Load<Texture2D>("notes.txt"));
    EXPECT_FALSE(Resources::Load<Texture>("notes.txt"));
    EXPECT_EQ(Resources::Load<TextAsset>("notes.txt")->GetText(), "text");
    EXPECT_THAT(log.TakeErrors(), IsEmpty());

    WriteResource("huge.json", R"({"type": "RenderTexture", "size": [100000, 0]})");
    EXPECT_FALSE(Resources::Load<Texture>("huge.json"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("100000 x 0")));
}

TEST_F(DrawingFiles, EveryBuiltInShaderCompiles)
{
    for (const std::string& path : Resources::List("Shaders")) {
        const Ref<Shader> shader = Resources::Load<Shader>(path);
        for (int pass = 0; pass < std::ssize(shader->GetPasses()); ++pass)
            EXPECT_TRUE(shader->Compile(pass, true)) << path;
    }
}

} // namespace
} // namespace test
