/*
 * Checks how bundles are opened, read, refused and unloaded, using archives that are written in
 * the test and often altered afterwards. Many tests go through Save, which puts the data behind a
 * prefix so that the offset is used as well, and through ExpectRefused, which demands a null
 * result and a single fitting error. A name can be loaded only once at a time, so a test must
 * unload or destroy a bundle before it opens another of that name.
 */
#include "AssetsTest.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleData.h"
#include "engine/assets/DecodeAhead.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Signature.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Digest.h"
#include "engine/scene/Instantiate.h"

#include <sys/stat.h>

#include <fstream>
#include <thread>

namespace test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

/// An Ed25519 key whose secret is one byte over and over.
std::string MakePrivateKey(char byte)
{
    // Nothing here is random, so 'a' and 'b' stand for two fixed, different keys.
    const std::string header = *FromBase64("MC4CAQAwBQYDK2VwBCIEIA==");
    return fmt::format("-----BEGIN {0}-----\n{1}\n-----END {0}-----\n", "PRIVATE KEY",
                       ToBase64(header + std::string(32, byte)));
}

class BundleTest : public AssetsTest {
protected:
    BundleSource Save(const std::string& data, const std::string& file = "bundle")
    {
        // The data begins at 6, the length of "prefix". Bundles saved under the same file name
        // overwrite each other.
        return {folder.Write(file, "prefix" + data), 6};
    }

    Ref<AssetBundle> Open(const std::string& name, const BundleContent& content)
    {
        return AssetBundle::Open(Save(WriteBundleData(name, content), name));
    }

    Ref<AssetBundle> OpenUntrusted(const std::string& data)
    {
        BundleSource source = Save(data);
        // Demands a signature made for this name, though only of a bundle that holds scripts.
        source.signedAs = "scripts";
        return AssetBundle::Open(source);
    }

    void ExpectRefused(const RefBase& result, const std::string& reason)
    {
        EXPECT_FALSE(result) << reason;
        // Taking the errors empties the log, so each check sees only what was logged since the
        // last one.
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(reason)));
    }
};

TEST_F(BundleTest, LoadsOnceAndUnloadsWithItsAssets)
{
    const Ref<AssetBundle> bundle = Open(
        "art", {{"门.png", "abcd"}, {"Lamp.json", R"({"components": [{"type": "Lamp", "picture": "门.png#half"}]})"}});
    EXPECT_THAT(bundle->GetAssetPaths(), ElementsAre("Lamp.json", "门.png"));
    EXPECT_TRUE(bundle->Contains("门.png"));
    EXPECT_FALSE(bundle->Contains("lamp.json"));
    // A wrong type gives null without an error; otherwise the next check would find two.
    EXPECT_FALSE(bundle->LoadAsset<Recipe>("Lamp.json"));
    ExpectRefused(Open("art", {}), R"(a bundle named "art" is loaded already)");
    EXPECT_THAT(AssetBundle::GetAllLoaded(), ElementsAre(bundle));

    // The second Open has replaced the file.
    const Ref<SceneObject> original = bundle->LoadAsset<SceneObject>("Lamp.json");
    const Ref<Picture> picture = bundle->LoadAsset<Picture>("门.png");
    // A copy shares its assets with the original, and FindPart hands out the one half it keeps, so
    // both sides are the same object.
    const Ref<Lamp> copy = Instantiate(*original).GetComponent<Lamp>();
    EXPECT_EQ(copy->picture, picture->half);

    bundle->Unload();
    // The copy outlives the bundle, but its reference to the picture now tests as empty.
    EXPECT_FALSE(bundle || original || picture || copy->picture || AssetBundle::FindLoaded("art"));
    EXPECT_TRUE(Open("art", {}));
}

TEST_F(BundleTest, AReferenceLooksInItsOwnBundleThenInTheOthersThenInResources)
{
    const auto recipe = [](const char* picture) {
        return fmt::format(R"({{"type": "Recipe", "picture": "{}"}})", picture);
    };
    for (const char* path : {"a.png", "b.png", "c.png"})
        WriteResource(path, "resources");
    // The result is dropped, and the bundle stays loaded all the same.
    Open("other", {{"a.png", "other"}, {"b.png", "other"}});
    const Ref<AssetBundle> own = Open("own", {{"a.png", "own"},
                                              {"a.json", recipe("a.png")},
                                              {"b.json", recipe("b.png")},
                                              {"c.json", recipe("c.png")},
                                              {"d.json", recipe("d.png")}});
    EXPECT_EQ(own->LoadAsset<Recipe>("a.json")->picture->pixels, "own");
    EXPECT_EQ(own->LoadAsset<Recipe>("b.json")->picture->pixels, "other");
    EXPECT_EQ(own->LoadAsset<Recipe>("c.json")->picture->pixels, "resources");

    // The failure is not remembered: the same load succeeds once a bundle with d.png is open.
    ExpectRefused(own->LoadAsset<Recipe>("d.json"), R"(d.json: picture: "d.png" is neither)");
    Open("late", {{"d.png", "late"}});
    EXPECT_EQ(own->LoadAsset<Recipe>("d.json")->picture->pixels, "late");
}

TEST_F(BundleTest, ItsJsonIsParsedAheadAndLoadsAsAtOnce)
{
    const Ref<AssetBundle> bundle = Open("views", {{"Lamp.json", R"({"components": [{"type": "Lamp", "power": 7}]})"},
                                                   {"recipe.json", R"({"type": "Recipe"})"},
                                                   {"notes.json", R"({"said": "as text"})"},
                                                   {"bad.json", R"({"components": [)"}});
    // Waits for the workers to hold something, or nothing. Whatever they have not parsed is parsed as it is loaded.
    const auto held = [](bool some) {
        // Gives up after 5,000 waits, so that a stuck worker fails the check instead of hanging
        // the test.
        for (int i = 0; i < 5'000 && (GetAheadMemory().held > 0) != some; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return GetAheadMemory().held;
    };
    EXPECT_GT(held(true), 0u);

    EXPECT_EQ(bundle->LoadAsset<SceneObject>("Lamp.json")->GetComponent<Lamp>()->power, 7);
    EXPECT_TRUE(bundle->LoadAsset<Recipe>("recipe.json"));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes.json")->GetText(), R"({"said": "as text"})");
    // Asked twice, because the error must be the same whether or not the first load used up a
    // parse made ahead.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(bundle->LoadAsset<SceneObject>("bad.json"));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("bad.json"), HasSubstr("unexpected end of input"))));
    }
    bundle->Unload();
    EXPECT_EQ(held(false), 0u);

    // A template that another names takes its parse too, so that nothing is held once the other is loaded.
    const Ref<AssetBundle> rooms = Open("rooms", {{"Inner.json", R"({"components": [{"type": "Lamp", "power": 3}]})"},
                                                  {"Outer.json", R"({"children": [{"template": "Inner.json"}]})"}});
    EXPECT_GT(held(true), 0u);
    // Goes on until two readings 20 ms apart agree, which is taken to mean that the workers are
    // done. Something is held already, so the loop runs at least once from `last` = 0.
    for (std::size_t last = 0; last != GetAheadMemory().held;) {
        last = GetAheadMemory().held;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const Ref<SceneObject> outer = rooms->LoadAsset<SceneObject>("Outer.json");
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->GetComponentInChildren<Lamp>()->power, 3);
    EXPECT_EQ(held(false), 0u);
}

TEST_F(BundleTest, OfTwoOverlappingRequestsTheSecondFails)
{
    const BundleSource source = Save(WriteBundleData("art", {}));
    const Ref<BundleRequest> first = AssetBundle::OpenAsync(source);
    const Ref<BundleRequest> second = AssetBundle::OpenAsync(source);
    // Neither request has taken the name yet, so both were accepted. Step then completes them, and
    // the second finds the name in use.
    EXPECT_FALSE(first->IsDone() || AssetBundle::FindLoaded("art"));
    Step();
    EXPECT_TRUE(first->IsDone() && second->IsDone());
    EXPECT_EQ(first->GetBundle()->GetName(), "art");
    ExpectRefused(second->GetBundle(), "loaded already");
}

TEST_F(BundleTest, RefusesWhatIsNoBundle)
{
    const std::string data = WriteBundleData("art", {{"a.txt", "text"}});
    // Opening a pipe for reading normally waits for a writer. There is none, so the test would
    // hang if Open did that.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    ExpectRefused(AssetBundle::Open({folder / "none"}), "none: No such file");
    ExpectRefused(AssetBundle::Open({folder / "pipe"}), "it is not a file");
    ExpectRefused(AssetBundle::Open(Save("")), "the file ends before the data begins");
    ExpectRefused(AssetBundle::Open(Save(data.substr(0, data.size() - 1))), "damaged or cut short");
    ExpectRefused(AssetBundle::Open(Save("shifted" + data)), "damaged or cut short");
    ExpectRefused(AssetBundle::Open(Save(WriteZip({{"a.txt", "text"}}, ""))), "it records no name");
}

TEST_F(BundleTest, OpensOnlyUnderTheNameItRecordsAndWithAssetPaths)
{
    BundleSource source = Save(WriteBundleData("views", {}));
    source.name = "rooms";
    ExpectRefused(AssetBundle::Open(source), R"(it records the name "views", not "rooms")");
    source.name = "views";
    // This one stays loaded and is the one counted at the end, which shows that no refused bundle
    // was left behind.
    EXPECT_TRUE(AssetBundle::Open(source));

    for (const char* path : {"../a.txt", "Assets/../../a.txt", "/tmp/a.txt", "Assets\\a.txt", "..", ""}) {
        const auto write = [&] { WriteBundleData("art", {{path, ""}}); };
        EXPECT_THAT(write, testing::ThrowsMessage<Fault>(HasSubstr("cannot be an asset path"))) << path;
        // WriteBundleData refuses such a path, so the archive has to be put together directly.
        const std::string data = WriteZip({{std::string(kBundleNameEntry), "art"}, {path, "outside"}}, "");
        ExpectRefused(AssetBundle::Open(Save(data)),
                      fmt::format(R"(it holds an entry "{}", which is no asset path)", path));
    }
    EXPECT_THAT(AssetBundle::GetAllLoaded(), SizeIs(1));
}

TEST_F(BundleTest, NoDamagedByteGivesWrongContent)
{
    const std::string text(300, 'x');
    const std::string data = WriteBundleData("art", {{"a.txt", text}});
    // Each byte is changed in turn. Some may not matter to the reader, so a load can succeed, but
    // only with the right name and text. Otherwise exactly one error is due, whether from Open or
    // from LoadAsset.
    for (std::size_t at = 0; at < data.size(); ++at) {
        std::string damaged = data;
        damaged[at] ^= 0x41;
        std::ofstream(folder / "damaged") << damaged;
        const Ref<AssetBundle> bundle = AssetBundle::Open({folder / "damaged"});
        const Ref<TextAsset> asset = bundle ? bundle->LoadAsset<TextAsset>("a.txt") : nullptr;
        EXPECT_TRUE(!asset || (asset->GetText() == text && bundle->GetName() == "art")) << at;
        EXPECT_THAT(log.TakeErrors(), SizeIs(asset ? 0 : 1)) << at;
        // Frees the name for the next round. The bundle is null here if Open refused it.
        DestroyImmediate(bundle);
    }
}

TEST_F(BundleTest, AnEntryMustBeOfItsStatedSize)
{
    // The true size is 200,000, so the first is too small and the others too large; the last is
    // refused for its sheer size.
    const std::pair<std::uint32_t, const char*> lies[]{
        {10, "damaged"}, {100'000'000, "damaged"}, {4'000'000'000, "larger than"}};
    for (const auto& [size, reason] : lies) {
        std::string data = WriteBundleData("art", {{"a.txt", std::string(200'000, 'x')}});
        // The size lies at a fixed distance before the name, in the entry's header and in the directory.
        std::memcpy(&data[data.find("a.txt") - 8], &size, sizeof size);
        // find meets the name in the header, rfind the one in the directory. Both get the same
        // false size, so comparing them reveals nothing: the bundle opens, and only the load
        // fails.
        std::memcpy(&data[data.rfind("a.txt") - 22], &size, sizeof size);
        const Ref<AssetBundle> bundle = AssetBundle::Open(Save(data));
        ExpectRefused(bundle->LoadAsset<TextAsset>("a.txt"), reason);
        bundle->Unload();
    }
}

TEST_F(BundleTest, UntrustedScriptsNeedThePackagesSignature)
{
    const BundleContent scripts{{"Main.lua.txt", "good"}, {"a.png", "pixels"}};
    const std::string key = MakePrivateKey('a');
    const std::string good = WriteBundleData("scripts", scripts, key);
    // Without a key in the package even a correct signature is refused; the same data opens below,
    // once the key is there.
    ExpectRefused(OpenUntrusted(good), "the package has no key");
    folder.Write("package" / std::filesystem::path(kPublicKeyFile), GetPublicKey(key));

    std::string changed = good;
    // The change is in the picture, not in the script, because the signature has to cover the
    // whole bundle.
    changed[changed.find("pixels")] = 'P';
    std::string transplanted = WriteBundleData("scripts", {{"Main.lua.txt", "evil"}}, MakePrivateKey('b'));
    // Puts the signature of `good` under other scripts. 88 is the Base64 length of a 64-byte
    // Ed25519 signature.
    transplanted.replace(transplanted.size() - 88, 88, good.substr(good.size() - 88));
    const std::pair<std::string, const char*> forgeries[]{
        {WriteBundleData("scripts", scripts), "has no signature"},
        {WriteBundleData("art", {{"deep/X.LUA", "evil"}}), "has no signature"},
        {WriteBundleData("scripts", scripts, MakePrivateKey('b')), "does not verify"},
        {changed, "does not verify"},
        {transplanted, "does not verify"},
        {WriteBundleData("other", scripts, key), R"(its signature is for "other")"},
    };
    for (const auto& [data, reason] : forgeries)
        ExpectRefused(OpenUntrusted(data), reason);
    // Without scripts no signature is asked for.
    EXPECT_TRUE(OpenUntrusted(WriteBundleData("art", {{"a.png", "pixels"}})));

    const Ref<AssetBundle> bundle = OpenUntrusted(good);
    std::ofstream(folder / "bundle") << "prefix" << transplanted; // The same file, changed after the check.
    // Had the script been read from the file only now, it would say "evil".
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Main.lua.txt")->GetText(), "good");
}

} // namespace
} // namespace test
