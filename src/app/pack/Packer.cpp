/*
 * Makes a package out of a game's folder. Pack first reads the settings, sorts the assets into
 * bundles and checks the content and the destination, without writing a file. A Draft then takes
 * the files into a folder beside the destination, and its Commit renames them into place, so a
 * fault before that leaves an earlier package as it was. Signatures and hashed names are worked
 * out as the bundles are added to the draft.
 */
#include "app/pack/Packer.h"

#include "engine/assets/BundleData.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/Place.h"
#include "engine/assets/Signature.h"
#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/script/LuaEnvironment.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace host {

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBundledFolder = "Assets/HotUpdate";

/// Each folder of the game that is copied as it is, and where in the package it goes.
constexpr std::pair<std::string_view, std::string_view> kCopiedFolders[]{
    {"Scenes", "Scenes"}, {"Resources", "Resources"}, {"Streaming", ""}};

// Of what exists already, only an empty folder or one with the mark of an earlier packing may be
// replaced.
void CheckReplaceable(const fs::path& package, const fs::path& game)
{
    if (fs::exists(package) &&
        !(fs::is_directory(package) && (fs::is_empty(package) || fs::exists(package / kPackageMark))))
        throw Fault("{} is not a package, so it is left as it is", package.string());
    // A game inside the package would be removed along with the old package, and a package inside
    // a folder that is packed would be taken in by the next packing. Elsewhere in the game's
    // folder, such as in GAME/build, it may lie.
    bool overlaps = IsWithin(fs::weakly_canonical(game), package) || IsWithin(package, game / kBundledFolder);
    for (const auto& [folder, target] : kCopiedFolders)
        overlaps = overlaps || IsWithin(package, game / folder);
    if (overlaps)
        throw Fault("{} and the game's files lie within each other", package.string());
}

/// A package in the making, beside the one that it is to replace.
class Draft {
public:
    explicit Draft(fs::path package) : m_Package(std::move(package))
    {
        fs::create_directories(m_Package.parent_path());
        // Lies beside the package because a rename cannot cross file systems.
        std::string pattern = m_Package.string() + ".draft-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw Fault("cannot write beside {}: {}", m_Package.string(), std::generic_category().message(errno));
        // mkdtemp has put the real name in place of the six X's.
        m_Folder = pattern;
    }
    // Runs after a Commit too, and then removes the old package, which lies in the draft's folder
    // by that time. The error code keeps a failed removal from throwing out of the destructor.
    ~Draft()
    {
        std::error_code ignored;
        fs::remove_all(m_Folder, ignored);
    }
    // A copy's destructor would remove the folder that the other still fills.
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;

    void Add(const fs::path& relative, std::string_view bytes) const
    {
        const fs::path path = m_Folder / "new" / relative;
        // Streaming is copied to the package's root, so a game.json in it, for one, would meet the
        // one that is already there.
        if (fs::exists(path))
            throw Fault("two files would become the package's {}", relative.string());
        fs::create_directories(path.parent_path());
        ReplaceFile(path, bytes);
    }

    void Commit() const
    {
        // Moved away first, since a folder cannot be renamed onto one that holds files.
        if (fs::exists(m_Package))
            fs::rename(m_Package, m_Folder / "old");
        fs::rename(m_Folder / "new", m_Package);
    }

private:
    fs::path m_Package;
    fs::path m_Folder;
};

Json ReadSettings(std::string_view text)
{
    Json settings = ParseJson(text);
    // Valid JSON may also be a list or a number, in which the later lookups by name could find
    // nothing.
    if (!settings.is_object())
        throw Fault("expected an object");
    return settings;
}

/// A game's updates are told apart by Util.CompareVersion, which raises for a version that it cannot read.
bool IsComparable(const Json& version)
{
    if (!version.is_string())
        return false;
    try {
        ParseVersion(version.get<std::string>());
        return true;
    } catch (const Fault&) {
        return false;
    }
}

// Without a version the package counts as "1.0", which is what the player falls back to as well. A
// bare number such as 1.0 is refused, for it is no string.
std::string ReadVersion(const Json& settings)
{
    const Json version = settings.value("version", Json("1.0"));
    if (!IsComparable(version))
        throw Fault("{} cannot be compared with another version; expected two to four whole numbers with dots between "
                    "them, such as \"1.0\" or \"2.1.3\"",
                    version.dump());
    return version;
}

// The key is where the file goes, and the value where it comes from: {"a.txt": "Data/a.txt"}
// copies the game's Data/a.txt to Resources/a.txt.
void AddSystemFiles(const Draft& draft, const Json& files, const fs::path& game)
{
    if (!files.is_object())
        throw Fault("expected an object");
    for (const auto& [target, source] : files.items()) {
        if (!StaysInsideFolder(target) || !source.is_string())
            throw Fault("{}: expected a path below Resources, and the file to copy there", target);
        draft.Add(fs::path("Resources") / target, ReadFile(game / source.get<std::string>()));
    }
}

/// The asset paths of each bundle.
using Bundles = std::map<std::string, std::vector<std::string>>;

Bundles SortIntoBundles(const fs::path& game)
{
    Bundles bundles;
    for (const std::string& file : ListFiles(game / kBundledFolder)) {
        // Bundles hold paths that start at the game's folder, so the prefix that ListFiles leaves
        // out is put back.
        const std::string path = fmt::format("{}/{}", kBundledFolder, file);
        if (const std::optional<std::string> name = GetAssetBundleNameByPath(path))
            bundles[*name].push_back(path);
        else
            LogWarning("{} is left out: its path names no bundle", path);
    }
    return bundles;
}

/// Whether a member of the object is a list or a map that holds a value that passes the test.
template<class Test>
bool AnyIn(const Json& object, const char* key, const Test& test)
{
    const auto member = object.find(key); // Which is none when `object` is no object.
    return member != object.end() && member->is_structured() && std::ranges::any_of(*member, test);
}

/// Whether the object of a scene, or one below it, has a LoadingScene. What is not as a scene has it is passed over,
/// for the player to report.
bool HoldsLoadingScene(const Json& object)
{
    // The default is a Json rather than a string, so a type that is not a string compares unequal
    // instead of raising.
    const auto isLoadingScene = [](const Json& component) {
        const Json type = component.is_object() ? component.value("type", Json()) : Json();
        return type == "LoadingScene" || type == "Host.LoadingScene";
    };
    // Goes down through children and overrides by passing itself as the test; an object with
    // neither ends the descent.
    return AnyIn(object, "components", isLoadingScene) || AnyIn(object, "children", HoldsLoadingScene) ||
           AnyIn(object, "overrides", HoldsLoadingScene);
}

/// The launch scene's LoadingScene names no scene: it always goes on to the same one.
void CheckLaunchScene(const Json& scene, const fs::path& game)
{
    const std::string next = fmt::format("Scenes/{}.json", kSceneAfterLaunch);
    if (AnyIn(scene, "objects", HoldsLoadingScene) && !fs::exists(game / next))
        throw Fault("Scenes/{}.json: its LoadingScene goes on to the scene \"{}\", whatever \"firstScene\" says, and "
                    "there is no {}",
                    kLaunchScene, kSceneAfterLaunch, next);
}

/// What cannot be read or compiled would fail only when the player reached it, in a run that goes on. Each fault is
/// logged, and then one raised.
void CheckContent(const fs::path& game, const Bundles& bundles)
{
    std::vector<std::string> files;
    for (const std::string_view folder : {"Scenes", "Resources"}) {
        for (const std::string& file : ListFiles(game / folder))
            files.push_back(fmt::format("{}/{}", folder, file));
    }
    for (const auto& [name, paths] : bundles)
        files.insert(files.end(), paths.begin(), paths.end());

    int faults = 0;
    // Logs a Fault and counts it, so that one run reports the bad files together. Exceptions of
    // other kinds still pass through.
    const auto check = [&](const auto& read) {
        try {
            read();
        } catch (const Fault& fault) {
            LogError("{}", fault.what());
            ++faults;
        }
    };
    const std::string launchFile = fmt::format("Scenes/{}.json", kLaunchScene);
    // Stays empty when the file is absent or cannot be parsed, so a broken launch scene is counted
    // once.
    std::optional<Json> launchScene;
    for (const std::string& path : files) {
        if (path.ends_with(".json")) {
            check([&] {
                Json json = At(path, [&] { return ParseJson(ReadFile(game / path)); });
                if (path == launchFile)
                    launchScene = std::move(json);
            });
        } else if (IsScriptPath(path)) {
            check([&] { LuaEnvironment::CheckChunk(ReadFile(game / path), path); });
        }
    }
    if (launchScene)
        check([&] { CheckLaunchScene(*launchScene, game); });
    if (faults > 0)
        throw Fault("nothing is packed, since the player would meet {} only when it reached {}",
                    faults == 1 ? "the fault above" : fmt::format("the {} faults above", faults),
                    faults == 1 ? "it" : "them");
}

/// The key counts too, since a file that is signed anew must be downloaded anew.
std::string HashOf(const BundleContent& content, std::string_view publicKey)
{
    // Digests have one length, so bytes cannot shift between a path and its content without
    // changing the result. The first 16 bytes of the last digest make 32 hex digits.
    std::string digests = Sha256(publicKey);
    for (const auto& [path, bytes] : content)
        digests += Sha256(path) + Sha256(bytes);
    return ToHex(Sha256(digests).substr(0, 16));
}

void AddBundles(const Draft& draft, const PackOptions& options, const Bundles& bundles, const std::string& version)
{
    std::optional<std::string> privateKey;
    std::string publicKey;
    if (options.signKey) {
        privateKey = ReadFile(*options.signKey);
        publicKey = At(*options.signKey, [&] { return GetPublicKey(*privateKey); });
        // The public key is derived from the private one, and only the public one goes into the
        // package.
        draft.Add(kPublicKeyFile, publicKey);
    }

    const fs::path folder = kBundleFolder;
    Json listed = Json::array();
    for (const auto& [plainName, paths] : bundles) {
        BundleContent content;
        for (const std::string& path : paths)
            content[path] = ReadFile(options.game / path);
        // The hotfix bundle keeps its plain name even with --hashed, and so is not listed in
        // version.json.
        const bool hashed = options.hashed && plainName != kHotfixBundle;
        const std::string name = hashed ? plainName + "_" + HashOf(content, publicKey) : plainName;
        const std::string file = GetBundlePrefix(name) + WriteBundleData(name, content, privateKey);
        draft.Add(folder / name, file);
        // The md5 and the length are those of the whole file, prefix included.
        if (hashed)
            listed.push_back({{"file", name}, {"md5", ToHex(Md5(file))}, {"length", file.size()}});
    }
    if (options.hashed)
        draft.Add(folder / "version.json", WriteJson({{"resVersion", version}, {"data", listed}}, 2) + "\n");
}

} // namespace

void Pack(const PackOptions& options)
{
    const fs::path settingsFile = options.game / "game.json";
    const std::string settingsText = ReadFile(settingsFile);
    const Json settings = At(settingsFile.string(), [&] { return ReadSettings(settingsText); });
    const std::string version = At(settingsFile.string() + ": version", [&] { return ReadVersion(settings); });
    const Bundles bundles = SortIntoBundles(options.game);
    CheckContent(options.game, bundles);

    // Without a slash at its end, so that a name made from it lies beside it.
    const fs::path package = (fs::weakly_canonical(fs::absolute(options.package)) / "").parent_path();
    // Comes before the Draft, whose constructor already makes folders.
    CheckReplaceable(package, fs::absolute(options.game));

    const Draft draft(package);
    draft.Add(kPackageMark, "puzzlehost-pack replaces this folder, with everything in it, when it packs here again.\n");
    // Copied as the text that was read, not written anew from the parsed settings.
    draft.Add("game.json", settingsText);
    for (const auto& [folder, target] : kCopiedFolders) {
        for (const std::string& file : ListFiles(options.game / folder))
            draft.Add(fs::path(target) / file, ReadFile(options.game / folder / file));
    }
    At(settingsFile.string() + ": systemFiles",
       [&] { AddSystemFiles(draft, settings.value("systemFiles", Json::object()), options.game); });
    AddBundles(draft, options, bundles, version);
    draft.Commit();
}

} // namespace host
