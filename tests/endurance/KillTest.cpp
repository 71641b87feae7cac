#include "SmallGame.h"
#include "engine/core/Files.h"
#include "support/http/TestServer.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kShards = Rounds(8, 2);
constexpr int kKillsInAShard = Rounds(25, 6);
constexpr int kKilled = 128 + SIGKILL;

/// Says what it finds on the disk, and then what it is about to save and what it reads back, before the save need have
/// reached the disk.
constexpr std::string_view kSaveTwice = R"(
    local release = require "LuaScripts.Version"
    resources:LoadAssetBundlePreferPersist("room")
    local other = resources:LoadAsset("Assets/HotUpdate/Res/Room/Version.txt", Engine.TextAsset).text
    assert(tonumber(other) == release, "the bundles are of two releases")
    print("holds release " .. release)

    local settings, book = Engine.StoredSettings, openBook()
    local pages = book:GetNeedUnlockPagesConfig(1)
    local count, parts = settings.GetInt("count"), pages.Count > 0 and pages[0].unlockParts.Count or 0
    assert(#settings.GetString("tally") == count, "the settings are of two saves")
    print("holds settings " .. count)
    print("holds book " .. parts)

    for step = 1, 2 do
        print("writing settings " .. count + step)
        settings.SetInt("count", count + step)
        settings.SetString("tally", ("|"):rep(count + step))
        settings.Save()
        print("reads settings " .. settings.GetInt("count"))

        print("writing book " .. parts + step)
        book:UnlockPagePart(1, 0, parts + step - 1, false)
        print("reads book " .. openBook():GetNeedUnlockPagesConfig(1)[0].unlockParts.Count)
    end
    Engine.Application.Quit()
    return {}
)";
// Replacing a file takes four changes: the draft's name, its content, the old file's mode and the rename. An update
// replaces two bundles and the list, and deletes two bundles.
constexpr int kChangesInTheSaves = 16;
constexpr int kChangesInAnUpdate = 23;

/// Kills the program once it has changed the files in `folder`, or in those below it, so many times.
///
/// A timer would seldom hit the microseconds between the system calls of one write. Here the kernel stops the program
/// after each such call, by the signal that announces the change, so every gap is as likely whatever the load.
ProgramResult KillAfterChanges(std::vector<std::string> command, const fs::path& folder, int changes)
{
    constexpr auto kChanges = IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_TO;
    const int watcher = inotify_init1(IN_CLOEXEC);
    EXPECT_GE(inotify_add_watch(watcher, folder.c_str(), kChanges), 0);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_directory())
            inotify_add_watch(watcher, entry.path().c_str(), kChanges);
    }

    const Process process(std::move(command));
    fcntl(watcher, F_SETFL, O_ASYNC | O_NONBLOCK);
    fcntl(watcher, F_SETSIG, SIGSTOP);
    fcntl(watcher, F_SETOWN, process.GetId());
    for (siginfo_t state; waitid(P_PID, process.GetId(), &state, WSTOPPED | WEXITED | WNOWAIT) == 0 &&
                          state.si_code == CLD_STOPPED && changes > 0;) {
        // An event that is like the last unread one would not be announced.
        for (char events[4096]; read(watcher, events, sizeof events) > 0;) {
        }
        kill(process.GetId(), --changes > 0 ? SIGCONT : SIGKILL);
    }
    close(watcher);
    return process.Wait();
}

struct Kills : testing::TestWithParam<int> {
    Kills()
    {
        const std::vector<std::string_view> parts(100, "{}");
        game.Write("Assets/HotUpdate/Res/Book/Page.json",
                   fmt::format(R"({{"template": "Assets/HotUpdate/Res/Book/Face.json",
                                    "components": [{{"type": "NewBook.PageConfig", "parts": [{}]}}]}})",
                               fmt::join(parts, ",")));
        game.WritePlayScript(kSaveTwice);
        game.PackVersion(1, server.Url());
        for (const fs::path& watched : {game.data / "AssetBundle", game.data / "BookData/Tale"})
            create_directories(watched);
        create_directories(published.parent_path());
        server.ServeFolder(published.parent_path());
    }

    /// The release after the one that is played, which is the same again when the last update was cut short.
    void OfferUpdate()
    {
        const int version = possible["release"].front() + 1;
        if (std::exchange(packedVersion, version) != version) {
            const fs::path installed = std::exchange(game.package, update);
            game.PackVersion(version, server.Url());
            game.package = installed;
        }
        create_directory_symlink(update / "AssetBundle", published);
        possible["release"].push_back(version);
    }

    /// What the disk may hold after the run: what it held at the start, or any save since, unless the run ended as it
    /// should, which leaves the last save on the disk.
    void Follow(const ProgramResult& run)
    {
        ASSERT_THAT(run.GetLines("[error]"), IsEmpty()) << run.log;
        ASSERT_THAT(run.log, Not(HasSubstr("without the downloaded bundles")));
        for (const std::string& line : run.GetLines()) {
            const std::vector<std::string> words = Split(line.substr(line.rfind("] ") + 2), ' ');
            if (words[0] != "holds" && words[0] != "writing" && words[0] != "reads")
                continue;
            std::vector<int>& values = possible[words[1]];
            const int value = std::stoi(words[2]);
            if (words[0] == "reads") {
                ASSERT_EQ(value, values.back()) << "a save was not seen at once: " << line << " in\n" << run.log;
                continue;
            }
            if (words[0] == "holds") {
                ASSERT_THAT(values, Contains(value)) << line << " in\n" << run.log;
                values.clear();
            }
            values.push_back(value);
        }
        if (run.exitCode == 0) {
            for (const std::string name : {"settings", "book"})
                possible[name] = {possible[name].back()};
        }
    }

    SmallGame game;
    TestServer server;
    const fs::path update = game.folder / "update";
    const fs::path published = game.folder / "server/ANDROID";
    int packedVersion = 1;
    /// What is known to be on the disk, and then what may have replaced it.
    std::map<std::string, std::vector<int>> possible{{"release", {1}}, {"settings", {0}}, {"book", {0}}};
};

TEST_P(Kills, LeaveTheOldStateOrTheNew)
{
    const std::vector<std::string> options{"--screen", "32x18"};
    RandomSource random(GetSeed(GetParam()));
    std::string lastLog;
    for (int round = 0, kills = 0; kills < kKillsInAShard && !HasFailure(); ++round) {
        ASSERT_LT(round, 2 * kKillsInAShard) << "the game keeps ending before it is killed";
        // Every other run has no update to make good what the last has lost, and shows all that it finds.
        const bool updating = round % 2 == 0;
        if (updating)
            OfferUpdate();
        const int changes = random.Range(0, updating ? kChangesInAnUpdate : kChangesInTheSaves) + 1;
        const ProgramResult run = KillAfterChanges(game.GetPlayCommand(options), game.data, changes);
        fs::remove(published);

        SCOPED_TRACE("the run before logged\n" + std::exchange(lastLog, run.log));
        ASSERT_THAT(run.exitCode, testing::AnyOf(0, kKilled)) << run.log;
        kills += run.exitCode == kKilled;
        Follow(run);
    }
    const ProgramResult last = game.Play(options);
    EXPECT_THAT(last, Succeeded());
    Follow(last);
    EXPECT_THAT(ListFiles(game.data), Each(Not(AnyOf(HasSubstr(".draft-"), HasSubstr(".kept-"), HasSubstr(".none-")))))
        << "a killed run's replacement was left unfinished";
}

INSTANTIATE_TEST_SUITE_P(, Kills, testing::Range(0, kShards));

/// Saves its settings over and over, and then quits.
constexpr std::string_view kSaveOften = R"(
    local settings = Engine.StoredSettings
    local count = settings.GetInt("count")
    assert(#settings.GetString("tally") == count, "the settings are of two saves")
    settings.SetString("padding", ("-"):rep(1 << 16)) -- So that the thread is mostly in the middle of a save.
    for step = 1, 1000 do
        settings.SetInt("count", count + step)
        settings.SetString("tally", ("|"):rep(count + step))
        settings.Save()
    end
    Engine.Application.Quit()
    return {}
)";

/// The game that `unshare` started; unshare then ends with it.
void KillTheOnlyChild(pid_t parent)
{
    std::string children = ReadFile(fmt::format("/proc/{0}/task/{0}/children", parent));
    ASSERT_EQ(Split(Trim(children), ' ').size(), 1u) << children;
    kill(std::stoi(children), SIGKILL);
}

/// In a namespace of its own, every run of the game is process 1, as on a device whose process ids come round again.
TEST(KillsUnderOneProcessId, LeaveNothingBesideTheSaves)
{
    const std::vector<std::string> alone{"unshare", "--pid", "--fork", "--kill-child", "--mount-proc"};
    if (const ProgramResult probe = RunProgram({alone[0], alone[1], alone[2], alone[4], "true"}); probe.exitCode != 0)
        GTEST_SKIP() << "this machine gives no process a namespace of its own: " << probe.log;
    SmallGame game;
    game.WritePlayScript(kSaveOften);
    game.PackVersion(1);
    create_directories(game.data);
    std::vector<std::string> command = alone;
    for (std::string& part : game.GetPlayCommand({"--screen", "32x18"}))
        command.push_back(std::move(part));

    RandomSource random(GetSeed(0));
    bool draftLeft = false;
    // Every other run is killed just after it has begun a save, the others just after one has landed. The load decides
    // whether a kill lands before the draft is renamed, so the runs go on until one has left a draft, within a bound.
    for (int round = 0; round < Rounds(6, 2) || !draftLeft; ++round) {
        ASSERT_LT(round, 40) << "no kill landed in a save, so nothing was tried";
        const bool inASave = round % 2 == 0;
        const int watcher = inotify_init1(IN_CLOEXEC);
        inotify_add_watch(watcher, game.data.c_str(), IN_CREATE | IN_MOVED_TO);
        const Process process(command);
        for (int changes = random.Range(1, 20); changes > 0;) {
            alignas(inotify_event) char events[4096];
            const ssize_t size = read(watcher, events, sizeof events);
            ASSERT_GT(size, 0);
            for (ssize_t at = 0; at < size && changes > 0;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                const bool draft = (event->mask & IN_CREATE) != 0 && event->len > 0 && event->name[0] == '.';
                changes -= draft == inASave;
                at += sizeof(inotify_event) + event->len;
            }
        }
        KillTheOnlyChild(process.GetId());
        close(watcher);
        const ProgramResult run = process.Wait();
        ASSERT_THAT(run.GetLines("[error]"), IsEmpty()) << run.log;
        for (const fs::directory_entry& entry : fs::directory_iterator(game.data))
            draftLeft = draftLeft || entry.path().filename().native().starts_with('.');
    }
    const ProgramResult last = RunProgram(command);
    EXPECT_THAT(last, Succeeded());
    for (const fs::directory_entry& entry : fs::directory_iterator(game.data))
        EXPECT_FALSE(entry.path().filename().native().starts_with('.')) << "left by a killed run: " << entry.path();
}

} // namespace
} // namespace test
