/*
 * Exercises the engine's file saving on the real file system: replacements that take effect at a
 * commit, saves that finish in the background, and the hold that a run takes on its data folder.
 * The fsync defined here stands in for the system's and is steered by two global atomics, so that
 * a test can make flushes slow or make them fail; a test that sets one puts it back when done.
 * ReadFile and ListFiles take pending saves into account, whereas ReadFromDisk and ListDisk look
 * straight at the folder and give a settled answer once the writes are finished. Several tests
 * fork, and their children leave through _exit so that they never run the parent's cleanup.
 */
#include "engine/core/Files.h"

#include "support/WorldTest.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

/// Which flushes fail, as a full or broken disk would make them: of files, of folders, or none.
enum class FailingFlushes { None, OfFiles, OfFolders };
// Atomic because a save may be flushed on another thread than the test that sets this.
std::atomic<FailingFlushes> g_FailingFlushes = FailingFlushes::None;
/// How long each flush of a file takes at least, as on a slow disk.
std::atomic<int> g_FlushMilliseconds = 0;

} // namespace

// Takes the place of the system's own for the whole test program; it does what the system does unless told otherwise.
extern "C" int fsync(int file)
{
    // RTLD_NEXT skips this definition and finds the next one in load order; calling fsync by name
    // would recurse without end. Being static, the pointer is looked up once.
    static const auto system = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    struct stat info {};
    // Read once, so that both comparisons below use the same value even if a test changes it in
    // between.
    const FailingFlushes failing = g_FailingFlushes;
    // The two truth values must agree: under OfFolders a folder fails and a file passes, under
    // OfFiles it is the other way round.
    if (failing != FailingFlushes::None && fstat(file, &info) == 0 &&
        S_ISDIR(info.st_mode) == (failing == FailingFlushes::OfFolders)) {
        // The tests find this again in messages as "Input/output error".
        errno = EIO;
        return -1;
    }
    // Folders are flushed without the pause, so a save of one file is slowed by its own flush
    // only.
    if (const int pause = g_FlushMilliseconds; pause > 0 && fstat(file, &info) == 0 && S_ISREG(info.st_mode))
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    return system(file);
}

namespace test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

/// What is on the disk, past whatever is on its way to it.
std::string ReadFromDisk(const fs::path& path)
{
    // Reads around ReadFile, which would also answer with content that is still to be written. A
    // file that cannot be opened gives an empty string, not an error.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Names folders and dot files too, so that a forgotten draft shows up. Symbolic links are listed
// but not followed.
std::vector<std::string> ListDisk(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder));
    // The order in which a folder is walked is unspecified, and callers compare with ElementsAre,
    // which minds the order.
    std::ranges::sort(names);
    return names;
}

TEST(Files, AReplacementIsWholeOrNotAtAll)
{
    TemporaryFolder folder;
    const fs::path file = folder.Write("save", "old");
    {
        // Goes out of scope without a Commit, which must leave "old" in place.
        FileReplacement abandoned(file);
        abandoned.Write("half");
    }
    EXPECT_EQ(ReadFile(file), "old");

    FileReplacement replacement(file);
    // Successive writes append to one another, and none of them is visible under the file's name
    // before Commit.
    replacement.Write("ne");
    replacement.Write("w");
    EXPECT_EQ(ReadFile(file), "old");
    replacement.Commit();
    EXPECT_EQ(ReadFile(file), "new");

    fs::create_directory(folder / "folder");
    EXPECT_THAT([&] { ReplaceFile(folder / "folder", "x"); }, Raises("folder: Is a directory"));
    EXPECT_THAT([&] { ReplaceFile(folder / "missing/save", "x"); }, Raises("missing/save"));
    // SaveFile reports a hopeless target from the call itself, as ReplaceFile does, rather than
    // later from the background.
    EXPECT_THAT([&] { SaveFile(folder / "folder", "x"); }, Raises("folder: Is a directory"));
    EXPECT_THAT([&] { SaveFile(folder / "missing/save", "x"); }, Raises("missing/save: No such file"));
    EXPECT_THAT([&] { ReadFile(folder / "folder"); }, Raises("cannot read"));
    FinishFileWrites();
    // The abandoned replacement and the four refused writes must leave no draft behind.
    EXPECT_THAT(ListDisk(folder.Path()), ElementsAre("folder", "save"));
}

TEST(Files, WhatIsReadSeesTheSavesOnTheirWay)
{
    TemporaryFolder folder;
    const fs::path old = folder.Write("old", "before");
    const fs::path link = folder / "link";
    // A relative target is resolved from the link's own folder. Neither the file nor its folder
    // exists yet, so the save has to create the file that the link points to, not replace the
    // link.
    fs::create_symlink("below/made", link);
    fs::create_directory(folder / "below");
    // Enough to keep the thread busy while the rest is looked at.
    g_FlushMilliseconds = 10;
    // One after another, these flushes take at least 20 * 10 = 200 ms, which leaves time to look
    // at pending saves.
    for (int i = 0; i < 20; ++i)
        SaveFile(folder / fmt::format("busy-{}", i), "x");
    for (const char* content : {"a", "b", "c"}) {
        SaveFile(old, content);
        SaveFile(link, content);
    }
    EXPECT_EQ(ReadFile(old), "c");
    EXPECT_EQ(ReadFile(folder / "below/../below/made"), "c") << "the link's file, however it is named";
    // A file counts as existing from the moment its save is accepted.
    EXPECT_TRUE(IsFile(folder / "below/made"));
    EXPECT_FALSE(IsFile(folder / "below"));
    EXPECT_THAT(ListFiles(folder / "below"), ElementsAre("made")) << "a listing waits for the saves";
    g_FlushMilliseconds = 0;
    FinishFileWrites();
    EXPECT_EQ(ReadFromDisk(old), "c");
    EXPECT_EQ(ReadFromDisk(folder / "below/made"), "c");
    EXPECT_TRUE(fs::is_symlink(link));
    // The 20 busy files plus old, link, below and below/made.
    EXPECT_EQ(ListDisk(folder.Path()).size(), 20 + 4) << "a draft was left behind";
}

// With 30 flushes of at least 20 ms, a strict first-come order would put all the big files on the
// disk before the small one. Finding fewer than 30 shows that waiting for one file moves it ahead.
TEST(Files, ASaveOfOneFileIsWaitedForAlone)
{
    TemporaryFolder folder;
    g_FlushMilliseconds = 20;
    for (int i = 0; i < 30; ++i)
        SaveFile(folder / fmt::format("big-{}", i), std::string(1 << 10, 'x'));
    SaveFile(folder / "small", "late");
    FinishFileWrite(folder / "small");
    // Lets the saves that are still pending finish without the pause.
    g_FlushMilliseconds = 0;
    EXPECT_EQ(ReadFromDisk(folder / "small"), "late");
    EXPECT_LT(std::ranges::count_if(ListDisk(folder.Path()),
                                    [](const std::string& name) { return name.starts_with("big-"); }),
              30)
        << "the file waited for went ahead of the others";
}

/// Kills a child that replaces `save` after each number of changes that it makes in the folder, and checks what the
/// next run finds there.
TEST(Files, AKillAtAnyStepOfASaveLeavesTheOldContentOrTheNewAndTheNextRunNothingElse)
{
    // The round in which the child exits by itself ends the loop: by then the kill has been tried
    // after each earlier change. The bound of 20 keeps a save that never ends from looping
    // forever.
    bool finished = false;
    for (int changes = 1; !finished && changes < 20; ++changes) {
        SCOPED_TRACE(fmt::format("killed after {} changes", changes));
        TemporaryFolder folder;
        const fs::path save = folder.Write("save", "old");
        int go[2];
        // The child waits on this pipe until the watch is set up; otherwise its first changes
        // could go unnoticed.
        ASSERT_EQ(pipe(go), 0);
        const pid_t child = fork();
        if (child == 0) {
            char byte;
            if (read(go[0], &byte, 1) == 1)
                SaveFile(save, "new"); // In a child of fork, a save is written at once.
            // Leaves without destructors, since the child's copy of the temporary folder must not
            // delete what the parent is about to check.
            _exit(0);
        }
        // The kernel stops the child at each change that it makes in the folder.
        const int watcher = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        inotify_add_watch(watcher, folder.Path().c_str(), IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_MOVED_TO | IN_DELETE);
        // These three calls belong together: the signal goes to the child, it is SIGSTOP in place
        // of the usual SIGIO, and O_ASYNC turns the sending on. SIGSTOP can be neither caught nor
        // ignored.
        fcntl(watcher, F_SETOWN, child);
        fcntl(watcher, F_SETSIG, SIGSTOP);
        fcntl(watcher, F_SETFL, O_ASYNC | O_NONBLOCK);
        EXPECT_EQ(write(go[1], "!", 1), 1);
        siginfo_t state{};
        // With changes = 2, the first stop lowers left to 1 and the child continues; the second
        // lowers it to 0 and the child is killed. The next waitid then reports CLD_KILLED, which
        // ends the loop.
        for (int left = changes;
             waitid(P_PID, child, &state, WSTOPPED | WEXITED) == 0 && state.si_code == CLD_STOPPED;) {
            // The queue is emptied at each stop because inotify merges a new event with an
            // identical unread one before it. The watcher does not block, so read fails once
            // nothing is left.
            for (char events[4096]; read(watcher, events, sizeof events) > 0;) {
            }
            kill(child, --left > 0 ? SIGCONT : SIGKILL);
        }
        waitpid(child, nullptr, 0);
        close(watcher);
        close(go[0]);
        close(go[1]);
        // True only if the child reached _exit, in which case the save was complete and "new" must
        // be found.
        finished = state.si_code == CLD_EXITED;

        const std::string found = ReadFromDisk(save);
        EXPECT_THAT(found, testing::AnyOf("old", "new"));
        if (finished) {
            EXPECT_EQ(found, "new");
        }
        // Taking the hold is what clears away the draft of the killed child, so the listing has to
        // come after it.
        const FolderHold next(folder.Path());
        EXPECT_THAT(ListDisk(folder.Path()), ElementsAre("save"));
    }
    EXPECT_TRUE(finished) << "the save never ended";
}

// Checks the hold from three sides: the same process may take it again, another process may not
// while it is held, and a later one may once both holders are gone.
TEST(Files, TheFirstHoldOfADataFolderRemovesEveryDraftLeftInItAndASecondRunIsRefused)
{
    TemporaryFolder folder;
    // Whatever process made a draft, and whatever its name says, no run is writing it once the folder is held.
    for (const std::string& draft : {fmt::format(".draft-{}-0", getpid()), std::string(".draft-1-0"),
                                     std::string("below/.draft-0123456789abcdef")})
        folder.Write(draft, "half");
    folder.Write(".kept", "the game's own");
    folder.Write("below/save", "whole");
    {
        const FolderHold hold(folder.Path());
        EXPECT_THAT(ListDisk(folder.Path()), ElementsAre(".kept", "below", "below/save"));
        const FolderHold again(folder.Path()); // A second world of the same process.

        const pid_t other = fork();
        if (other == 0) {
            try {
                // The child inherits the parent's memory and open files, yet must not pass for a
                // holder. It exits with 3 for the expected refusal, 4 for a different fault and 0
                // if it was let in.
                const FolderHold refused(folder.Path());
            } catch (const Fault& fault) {
                _exit(std::string_view(fault.what()).find("in use by another run") != std::string_view::npos ? 3 : 4);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(other, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 3) << "another process was let in, or told something else";
    }
    const pid_t later = fork();
    if (later == 0) {
        try {
            const FolderHold taken(folder.Path());
        } catch (const Fault&) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(later, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the hold outlived its holders";
}

/// Sets the limit of open files while it lives.
class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t most)
    {
        getrlimit(RLIMIT_NOFILE, &m_Old);
        // Only the soft limit is lowered. The hard one stays as it was, so the destructor can
        // raise the soft limit again without privileges.
        const rlimit lower{most, m_Old.rlim_max};
        setrlimit(RLIMIT_NOFILE, &lower);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_Old); }
    // A copy would put the old limit back a second time, perhaps while another limit is in force.
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

private:
    rlimit m_Old{};
};

// Each entry of this folder is one open descriptor of the process, including the one that the
// listing itself uses.
int CountOpenFiles()
{
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

TEST(Files, ABurstOfSavesNeedsOneOpenFileAndEndsWithTheLastContent)
{
    LogCapture log;
    TemporaryFolder folder;
    const int open = CountOpenFiles();
    // Leaves room for only a few more descriptors, so thousands of saves that each held a file
    // open would soon fail.
    const OpenFileLimit limit(open + 16);
    std::string content(100 << 10, ' ');
    int mostOpen = 0;
    for (int i = 0; i < 3000; ++i) {
        // The first six characters carry the number of the save, so a read tells which one won:
        // 2999 becomes "002999".
        std::ranges::copy(fmt::format("{:06}", i), content.begin());
        // Every tenth save goes to a file of its own, 300 in all with other-2990 as the last; the
        // remaining 2700 overwrite one another in "save".
        SaveFile(folder / (i % 10 == 0 ? fmt::format("other-{}", i) : "save"), content);
        if (i % 100 == 0)
            mostOpen = std::max(mostOpen, CountOpenFiles() - open - 1); // Less the listing's own.
    }
    // What writes each file in turn, as the packer does.
    for (int i = 0; i < 300; ++i)
        ReplaceFile(folder / fmt::format("packed-{}", i), "packed");
    EXPECT_EQ(ReadFile(folder / "save").substr(0, 6), "002999");
    FinishFileWrites();
    EXPECT_EQ(ReadFromDisk(folder / "save").substr(0, 6), "002999");
    EXPECT_EQ(ReadFromDisk(folder / "other-2990").substr(0, 6), "002990");
    // One "save", 300 others and 300 packed files, with no draft among them.
    EXPECT_EQ(ListDisk(folder.Path()).size(), 1 + 300 + 300);
    EXPECT_LE(mostOpen, 2) << "the saves on their way held files open";
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

// SaveFile has returned by the time its flush fails, so the fault goes to the log; ReplaceFile
// flushes within the call and raises it.
TEST(Files, AFailedFlushIsSaidAndTheOldContentStays)
{
    struct Case {
        FailingFlushes failing;
        // After the folder's flush the rename has happened: the content is new, but nothing says it is on the disk.
        std::string_view afterSave, afterReplacement;
    } cases[] = {
        {FailingFlushes::OfFiles, "old", "old"},
        {FailingFlushes::OfFolders, "new", "now"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        TemporaryFolder folder;
        const fs::path save = folder.Write("save", "old");
        // Stays set until ReplaceFile has been tried as well, and is cleared before the next case
        // or test.
        g_FailingFlushes = c.failing;
        SaveFile(save, "new");
        FinishFileWrites();
        EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr(save.string()), HasSubstr("Input/output error"))));
        EXPECT_EQ(ReadFromDisk(save), c.afterSave);
        EXPECT_EQ(ReadFile(save), c.afterSave) << "what is read is what is on the disk";
        EXPECT_THAT([&] { ReplaceFile(save, "now"); }, Raises("Input/output error"));
        g_FailingFlushes = FailingFlushes::None;
        EXPECT_EQ(ReadFromDisk(save), c.afterReplacement);
        EXPECT_THAT(ListDisk(folder.Path()), ElementsAre("save"));
    }
}

TEST(Files, ASaveKeepsTheFilesModeOwnerAndKind)
{
    LogCapture log;
    TemporaryFolder folder;
    const fs::path secret = folder.Write("secret", "old");
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const bool privileged = geteuid() == 0;
    // Giving a file to another owner takes root, so the owner is checked only then; the mode is
    // checked either way.
    if (privileged) {
        ASSERT_EQ(chown(secret.c_str(), 65534, 65534), 0);
    }
    SaveFile(secret, "new");
    FinishFileWrites();
    struct stat info {};
    ASSERT_EQ(stat(secret.c_str(), &info), 0);
    // The mask drops the bits for the kind of file and keeps the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0600);
    if (privileged) {
        EXPECT_EQ(std::pair(info.st_uid, info.st_gid), std::pair(uid_t{65534}, gid_t{65534}));
    }
    EXPECT_EQ(ReadFromDisk(secret), "new");

    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // O_NONBLOCK lets the reading end open at once without a writer. It has to be open before the
    // save, which otherwise fails as the save to nobody does below.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    SaveFile(pipe, "through the pipe");
    FinishFileWrites();
    char heard[64] = {};
    // "through the pipe" has 16 characters, and the zeroed buffer ends the string for the next
    // comparison.
    EXPECT_EQ(read(reader, heard, sizeof heard), 16);
    EXPECT_STREQ(heard, "through the pipe");
    close(reader);
    EXPECT_TRUE(fs::is_fifo(pipe));

    SaveFile(pipe, "to nobody");
    FinishFileWrites();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("pipe: No such device or address")));
    EXPECT_TRUE(fs::is_fifo(pipe));

    // A save through this link must write into the device; renaming a draft over it would turn it
    // into a plain file.
    fs::create_symlink("/dev/null", folder / "nowhere");
    SaveFile(folder / "nowhere", "gone");
    FinishFileWrites();
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_THAT(ListDisk(folder.Path()), ElementsAre("nowhere", "pipe", "secret"));
}

TEST(Files, ARelativeSaveStaysInItsFolderWhenTheWorkingFolderChanges)
{
    TemporaryFolder folder;
    const fs::path start = fs::current_path();
    // The same relative name means a different file in each round, so the path has to be settled
    // when SaveFile is called, not when the write happens. Coming back to "a" checks that the
    // first meaning is found again.
    for (const char* name : {"a", "b", "a"}) {
        fs::create_directories(folder / name);
        fs::current_path(folder / name);
        SaveFile("save", name);
        SaveFile("save", name);
    }
    fs::current_path(start);
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("a/save", "b/save"));
    EXPECT_EQ(ReadFile(folder / "b/save"), "b");
}

// Only the thread that calls fork lives on in the child, and a lock held by another thread stays
// locked there. The child must therefore write by itself and not wait for a thread that it does
// not have.
TEST(Files, AChildOfForkWritesAsItsParentDoes)
{
    TemporaryFolder folder;
    for (const char* text : {"a", "b", "c"})
        SaveFile(folder / "parent", std::string(4 << 20, *text)); // Still on their way at the fork.
    const pid_t child = fork();
    if (child == 0) {
        for (const char* text : {"a", "b"})
            SaveFile(folder / "child", text);
        _exit(ReadFromDisk(folder / "child") == "b" ? 0 : 1);
    }
    int status = 0;
    pid_t ended = 0;
    // Polls for about five seconds or more, so that a hanging child fails the test instead of
    // blocking it.
    for (int i = 0; i < 5'000 && !ended; ++i) {
        ended = waitpid(child, &status, WNOHANG);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(ended && WIFEXITED(status)) << "the child hung";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's save was not on the disk when it returned";
    // The parent's own saving must still work after the fork, and "d" must win over the three
    // large saves before it.
    SaveFile(folder / "parent", "d");
    EXPECT_EQ(ReadFile(folder / "parent"), "d");
    FinishFileWrites();
    EXPECT_EQ(ReadFromDisk(folder / "parent"), "d");
}

} // namespace
} // namespace test
