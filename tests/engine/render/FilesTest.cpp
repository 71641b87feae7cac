/*
 * Checks that pictures, atlases, shaders, materials and bundles load from files and show or fail
 * as they should. The fixture writes a picture of one red and one green pixel with its settings,
 * and each test adds the files it needs with WriteResource before loading them. Results are
 * checked through pixels on the screen, through the loaded objects, or through the messages in
 * log. TakeErrors empties the log, so each check sees just the messages since the last one.
 * Bundles also decode pictures on worker threads, so those tests wait with a limit instead of
 * expecting a result at once.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleData.h"
#include "engine/assets/DecodeAhead.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Application.h"
#include "support/Damage.h"
#include "support/Deadline.h"
#include "support/render/RenderTest.h"
#include "support/scene_text/SceneText.h"

#include <thread>

namespace test {
namespace {

using namespace engine;
using testing::AllOf;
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
        // With pivot 0 and one pixel per unit, the sprite covers x 0 to 2 and y 0 to 1. Repeat
        // matters where a test shifts the texture past its edge.
        WriteResource("pair.png.json", R"({"Texture2D": {"filterMode": "Point", "wrapMode": "Repeat"},
                                           "Sprite": {"pivot": [0, 0], "pixelsPerUnit": 1}})");
    }
};

TEST_F(DrawingFiles, SpritesAtlasesShadersAndMaterialsLoadAndShow)
{
    // The sprite cuts out the green pixel alone. No pivot is given, so it is centred: at x -2 it
    // spans -2.5 to -1.5, which the last two checks probe from both sides.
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
    // The last two numbers of _MainTex_ST shift the texture by half its width. At x 0.9, u is 0.45
    // + 0.5 = 0.95, which is green; at 1.9 it is 1.45, which repeats to 0.45 and is red. The added
    // blue is 0.25 times the texture width of 2, or 0.5.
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
    // The texture comes with the settings of the picture's own file, and it is the same object
    // that the sprite uses, not a second copy.
    const Ref<Texture> texture = Resources::Load<Material>("tiled.json")->GetTexture("_MainTex");
    EXPECT_EQ(texture->wrapMode, WrapMode::Repeat);
    EXPECT_EQ(texture, Resources::Load<Sprite>("pair.png")->GetTexture());
}

TEST_F(DrawingFiles, ABundlesPicturesAreDecodedAheadAndImportAsTheyWouldAtOnce)
{
    const std::string png = Resources::Load<Texture2D>("pair.png")->EncodeToPNG();
    // WriteResource places the file in the package's Resources folder, so the path for Open is
    // built from there.
    const auto open = [&](const std::string& name) {
        WriteResource(
            name,
            WriteBundleData(name, {{"a.png", png}, {"B.PNG", png}, {"bad.png", "text"}, {"cut.png", kPngCutInAText}}));
        return AssetBundle::Open({GetSystem<Application>().GetInfo().packageRoot / "Resources" / name});
    };

    // Unloading right after opening may catch the workers in the middle of a picture. The next
    // bundle must work regardless.
    Ref<AssetBundle> bundle = open("unused");
    bundle->Unload();
    bundle = open("art");
    for (const char* path : {"a.png", "B.PNG"}) {
        const Ref<Texture2D> texture = bundle->LoadAsset<Texture2D>(path);
        ASSERT_TRUE(texture) << path;
        EXPECT_THAT(texture->GetPixels(), ElementsAre(kRed, kGreen)) << path;
        EXPECT_EQ(bundle->LoadAsset<Sprite>(path)->GetTexture(), texture) << path;
    }
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("bad.png"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("bad.png"), HasSubstr("neither a PNG nor a JPEG"))));
    // What failed is not remembered as a failure: the next try decodes again, and says so again.
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("bad.png"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("bad.png"), HasSubstr("neither a PNG nor a JPEG"))));
    // The deadline turns a load that waits forever into a failed test instead of a hanging one.
    EXPECT_FALSE(WithinDeadline("the load", [&] { return bundle->LoadAsset<Sprite>("cut.png"); }));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("cut.png"), HasSubstr("the PNG cannot be decoded"))));
}

TEST_F(DrawingFiles, DecodingAheadKeepsToItsBudgetAndImportsAsAtOnce)
{
    constexpr std::size_t kPicture = 16 * 16 * 4;
    // A decoded picture takes 16 * 16 * 4 = 1024 bytes, so the budget is 2560: two pictures use
    // 2048, and a third would need 3072.
    constexpr std::size_t kBudget = 2 * kPicture + kPicture / 2;
    SetAheadBudget(kBudget);
    const auto picture = [](int size, float shade) {
        const Ref<Texture2D> texture = New<Texture2D>(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                texture->SetPixel(x, y, Color(shade, x / 16.0f, y / 16.0f, 1));
        }
        return texture->EncodeToPNG();
    };
    // The big picture needs 64 * 64 * 4 = 16384 bytes and never fits the budget. The five small
    // ones differ in shade, so handing out the wrong one would show.
    BundleContent content{{"bad.png", "text"}, {"big.png", picture(64, 0)}};
    for (int i = 0; i < 5; ++i)
        content[std::to_string(i) + ".png"] = picture(16, i / 4.0f);
    const auto open = [&](const std::string& name) {
        WriteResource(name, WriteBundleData(name, content));
        return AssetBundle::Open({GetSystem<Application>().GetInfo().packageRoot / "Resources" / name});
    };
    // Waits for the workers to hold that much.
    const auto held = [](std::size_t bytes) {
        // Gives up after 5000 waits of at least a millisecond and returns the last amount, so a
        // failure reports what was really held.
        for (int i = 0; i < 5'000 && GetAheadMemory().held != bytes; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return GetAheadMemory().held;
    };

    // Only the first two fit; unloading frees them.
    Ref<AssetBundle> bundle = open("unused");
    EXPECT_EQ(held(2 * kPicture), 2 * kPicture);
    bundle->Unload();
    EXPECT_EQ(held(0), 0u);

    // What is taken makes room for the next; what never fits, or is no picture, is decoded when it is asked for.
    bundle = open("art");
    EXPECT_EQ(held(2 * kPicture), 2 * kPicture);
    for (const auto& [path, bytes] : content) {
        if (path == "bad.png")
            continue;
        const Ref<Texture2D> texture = bundle->LoadAsset<Texture2D>(path);
        ASSERT_TRUE(texture) << path;
        // Decoding the same bytes directly gives the expected pixels, whether the bundle had the
        // picture ready or not.
        EXPECT_EQ(texture->GetPixels(), Texture2D::Decode(bytes)->GetPixels()) << path;
    }
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("bad.png"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("bad.png"), HasSubstr("neither a PNG nor a JPEG"))));
    EXPECT_EQ(held(0), 0u);
    // The highest amount ever held is checked as well, because a short excess between two polls
    // would go unseen.
    EXPECT_LE(GetAheadMemory().most, kBudget);
}

TEST_F(DrawingFiles, EachBadFileGivesOneMessage)
{
    // The pass has no name, so the file cannot be parsed. Looking for shaders meets it, yet the
    // built-in one is still found, and the second search adds no message.
    WriteResource("bad.glsl", "#pragma pass");
    EXPECT_FALSE(Shader::Find("Bad"));
    EXPECT_TRUE(Shader::Find("UI/Default"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("bad.glsl")));

    WriteResource("bad.png", "text");
    EXPECT_FALSE(Resources::Load<Sprite>("bad.png"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("bad.png"), HasSubstr("neither a PNG nor a JPEG"))));

    WriteResource("cut.png", kPngCutInAText);
    EXPECT_FALSE(WithinDeadline("the load", [] { return Resources::Load<Sprite>("cut.png"); }));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("cut.png"), HasSubstr("the PNG cannot be decoded"))));

    // A text is no picture: asked for as one, it is nothing, and nothing is wrong.
    WriteResource("notes.txt", "text");
    EXPECT_FALSE(Resources::Load<Sprite>("notes.txt"));
    EXPECT_FALSE(Resources::Load<Texture2D>("notes.txt"));
    EXPECT_FALSE(Resources::Load<Texture>("notes.txt"));
    EXPECT_EQ(Resources::Load<TextAsset>("notes.txt")->GetText(), "text");
    EXPECT_THAT(log.TakeErrors(), IsEmpty());

    // A size too large on one side and zero on the other is refused while loading, and the message
    // quotes both numbers.
    WriteResource("huge.json", R"({"type": "RenderTexture", "size": [100000, 0]})");
    EXPECT_FALSE(Resources::Load<Texture>("huge.json"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("100000 x 0")));
}

TEST_F(DrawingFiles, EveryBuiltInShaderCompiles)
{
    for (const std::string& path : Resources::List("Shaders")) {
        const Ref<Shader> shader = Resources::Load<Shader>(path);
        for (int pass = 0; pass < std::ssize(shader->GetPasses()); ++pass) {
            // Compiles each pass with both switches of the variant on and with both off; the mixed
            // pairs are not tried. The path is printed to tell which shader failed.
            for (const ProgramVariant variant : {ProgramVariant{true, true}, ProgramVariant{false, false}})
                EXPECT_TRUE(shader->Compile(pass, variant)) << path;
        }
    }
}

} // namespace
} // namespace test
