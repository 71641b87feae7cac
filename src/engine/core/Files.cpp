#include "engine/core/Files.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/core/Work.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const fs::path& path, int error = errno)
{
    throw Fault("cannot {} {}: {}", action, path.string(), std::generic_category().message(error));
}

fs::path FolderOf(const fs::path& path)
{
    return path.has_parent_path() ? path.parent_path() : ".";
}

constexpr std::string_view kDraftPrefix = ".draft-";

/// A name beside `target` that no other live replacement uses, in this process or another.
fs::path NewDraftName(const fs::path& target)
{
    static std::atomic<unsigned> count;
    return FolderOf(target) / fmt::format("{}{}-{}", kDraftPrefix, getpid(), count++);
}

bool IsGone(int process)
{
    return process > 0 && kill(process, 0) != 0 && errno == ESRCH;
}

bool IsDraftOfTheGone(const std::string& name)
{
    if (!name.starts_with(kDraftPrefix))
        return false;
    const std::vector<std::string> pieces = Split(std::string_view(name).substr(kDraftPrefix.size()), '-');
    const std::optional<int> process = pieces.size() == 2 ? ParseInt(pieces[0]) : std::nullopt;
    return process && ParseInt(pieces[1]) && IsGone(*process);
}

/// This start of the machine, which a file's content outlasts without a flush as long as it runs. Empty where the
/// system does not say.
const std::string& BootId()
{
    static const std::string id = [] {
        std::string text;
        try {
            text = ReadFile("/proc/sys/kernel/random/boot_id");
        } catch (const Fault&) {
            return std::string();
        }
        std::erase(text, '-');
        std::erase(text, '\n');
        return text.size() == 32 && std::ranges::all_of(text, [](char c) { return std::isxdigit(c) != 0; })
                   ? text
                   : std::string();
    }();
    return id;
}

/// What a replacement leaves beside its target until the new content has reached the disk: a second name for the
/// content that it replaced, or a mark that there was none. "<prefix><boot>-<process>-<n>-<target's name>".
constexpr std::string_view kKeptPrefix = ".kept-", kNonePrefix = ".none-";
constexpr std::size_t kLongestName = 255;

struct Leftover {
    bool kept = false;
    std::string boot;
    int process = 0;
    std::string target;
};

std::optional<Leftover> ReadLeftoverName(std::string_view name)
{
    Leftover leftover{.kept = name.starts_with(kKeptPrefix)};
    if (!leftover.kept && !name.starts_with(kNonePrefix))
        return std::nullopt;
    name.remove_prefix(kKeptPrefix.size());
    std::string_view pieces[3];
    for (std::string_view& piece : pieces) {
        const std::size_t end = name.find('-');
        if (end == name.npos)
            return std::nullopt;
        piece = name.substr(0, end);
        name.remove_prefix(end + 1);
    }
    const std::optional<int> process = ParseInt(pieces[1]);
    if (pieces[0].size() != 32 || !process || !ParseInt(pieces[2]) || name.empty())
        return std::nullopt;
    leftover.boot = pieces[0];
    leftover.process = *process;
    leftover.target = name;
    return leftover;
}

void FlushNow(const fs::path& path)
{
    if (const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC); file >= 0) {
        fsync(file);
        close(file);
    }
}

/// Ends what a process that is gone left in the middle of a replacement. A draft was never renamed, and goes. After a
/// leftover of this start of the machine the target is whole, and is flushed before the leftover goes. After one of an
/// earlier start the target may not have reached the disk before the power went, so the old state comes back.
template<class Iterator>
void SettleLeftoversOfTheGone(const fs::path& folder)
{
    std::error_code error;
    for (Iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path& path = entry->path();
        if (IsDraftOfTheGone(path.filename())) {
            unlink(path.c_str());
            continue;
        }
        const std::optional<Leftover> leftover = ReadLeftoverName(path.filename().native());
        if (!leftover)
            continue;
        const fs::path target = path.parent_path() / leftover->target;
        if (!BootId().empty() && leftover->boot == BootId()) {
            if (!IsGone(leftover->process))
                continue;
            FlushNow(target);
            FlushNow(path.parent_path());
            unlink(path.c_str());
        } else if (leftover->kept) {
            std::rename(path.c_str(), target.c_str());
        } else {
            unlink(target.c_str());
            unlink(path.c_str());
        }
        FlushNow(path.parent_path());
    }
}

/// What a write to `path` must replace: the file that it names, through any links. A link that leads nowhere names a
/// file to make.
fs::path FollowLinks(fs::path path)
{
    constexpr int kMostLinks = 40; // As the system allows on a path.
    for (int links = 0;; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        if (links == kMostLinks)
            Fail("write", path, ELOOP);
        const fs::path named = fs::read_symlink(path, error);
        if (error)
            Fail("write", path, error.value());
        path = FolderOf(path) / named; // An absolute link replaces the folder.
    }
}

/// Swaps two names, both of which must exist. Unlike a rename over the target, that neither frees the target's old
/// content nor makes the file system start writing the new: both wait for the flushing thread. Not every file system
/// can swap.
bool ExchangeNames(const fs::path& a, const fs::path& b)
{
    return syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

/// Brings replacements to the disk on a thread of its own, so that a write need not wait for the disk.
///
/// A rename is whole for every reader, and for the next run after a kill, as soon as it returns. Only a power cut can
/// still undo it, and leave the target without its content. So the target's old content keeps a second name beside it
/// (or a mark says that there was none) until the new content and the rename have been flushed; after a power cut,
/// the next start puts the old content back. Replacing a file also frees the old content, which takes the file system
/// as long as a flush would; with a second name that happens here too.
///
/// Not every file system can flush a folder. Without a start id to tell a power cut from a kill, and in a child of
/// fork, which has no such thread, every replacement is flushed before its rename.
class WriteFlusher {
public:
    /// Never destroyed: its thread may be flushing still as the program ends.
    static WriteFlusher& Get()
    {
        static WriteFlusher* const flusher = new WriteFlusher;
        return *flusher;
    }

    // Every path here is absolute, so that a change of the working folder on the way makes no difference.

    /// Called before the rename. Returns whether the flush of the replacement can come later: then `Take` or `Drop`
    /// must follow.
    bool Keep(const fs::path& target)
    {
        const std::lock_guard lock(m_Mutex);
        if (m_Forked || BootId().empty())
            return false;
        const std::string name = target.filename();
        Pending& pending = m_Pending[target];
        if (pending.count == 0) {
            static_assert(kKeptPrefix.size() == kNonePrefix.size());
            const std::string leftover = fmt::format("{}-{}-{}-{}", BootId(), getpid(), m_Count++, name);
            if (kKeptPrefix.size() + leftover.size() > kLongestName || !MakeLeftover(target, leftover, pending)) {
                m_Pending.erase(target);
                return false;
            }
        }
        ++pending.count;
        return true;
    }

    /// After the rename: the flusher owns `file` from here. `swapped` is a name to remove, empty for none.
    void Take(int file, const fs::path& target, fs::path swapped)
    {
        Add({file, target, FolderOf(target), std::move(swapped)});
    }

    /// A file without a name that was made ahead in `folder`, for the next replacement there; -1 if there is none.
    int TakeSpare(const fs::path& folder)
    {
        const std::lock_guard lock(m_Mutex);
        const auto found = m_Spares.find(folder);
        if (found == m_Spares.end())
            return -1;
        const int file = found->second;
        m_Spares.erase(found);
        return file;
    }

    /// After a failed rename.
    void Drop(const fs::path& target)
    {
        std::unique_lock lock(m_Mutex);
        if (const std::optional<fs::path> leftover = Release(target))
            unlink(leftover->c_str());
    }

    void AddFolder(const fs::path& folder)
    {
        if (!Add({-1, {}, folder}))
            FlushNow(folder);
    }

    void Finish()
    {
        std::unique_lock lock(m_Mutex);
        m_Done.wait(lock, [&] { return m_Forked || (m_Waiting.empty() && !m_Busy); });
    }

private:
    struct Work {
        int file;
        fs::path target; // Empty for a folder's flush alone.
        fs::path folder;
        fs::path swapped;
    };

    struct Pending {
        int count = 0;
        fs::path leftover;
    };

    WriteFlusher()
    {
        // A child of fork has no such thread, and its copy of the conditions still counts the thread's wait. Holding
        // the lock across the fork keeps the child's copy of it unlocked.
        pthread_atfork([] { Get().m_Mutex.lock(); }, [] { Get().m_Mutex.unlock(); },
                       [] {
                           WriteFlusher& flusher = Get();
                           flusher.m_Forked = true;
                           for (const Work& work : flusher.m_Waiting)
                               close(work.file);
                           flusher.m_Waiting.clear();
                           flusher.m_Pending.clear(); // The parent's, which it ends.
                           for (const auto& [folder, file] : flusher.m_Spares)
                               close(file);
                           flusher.m_Spares.clear();
                           flusher.m_Mutex.unlock();
                       });
        std::atexit([] { Get().Finish(); });
    }

    bool MakeLeftover(const fs::path& target, const std::string& leftover, Pending& pending)
    {
        const fs::path folder = FolderOf(target);
        pending.leftover = folder / fmt::format("{}{}", kKeptPrefix, leftover);
        if (link(target.c_str(), pending.leftover.c_str()) == 0)
            return true;
        if (errno != ENOENT)
            return false;
        pending.leftover = folder / fmt::format("{}{}", kNonePrefix, leftover);
        const int mark = open(pending.leftover.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        close(mark);
        return mark >= 0;
    }

    /// Whether the thread takes it.
    bool Add(Work work)
    {
        const std::lock_guard lock(m_Mutex);
        if (m_Forked)
            return false;
        m_Waiting.push_back(std::move(work));
        if (!std::exchange(m_Running, true))
            std::thread([this] { Run(); }).detach();
        m_Added.notify_one();
        return true;
    }

    /// The leftover to remove once the last replacement of `target` in flight has reached the disk.
    std::optional<fs::path> Release(const fs::path& target)
    {
        const auto found = m_Pending.find(target);
        if (found == m_Pending.end() || --found->second.count > 0)
            return std::nullopt;
        fs::path leftover = std::move(found->second.leftover);
        m_Pending.erase(found);
        return leftover;
    }

    [[noreturn]] void Run()
    {
        std::unique_lock lock(m_Mutex);
        for (;;) {
            m_Added.wait(lock, [&] { return !m_Waiting.empty(); });
            const Work work = std::move(m_Waiting.front());
            m_Waiting.pop_front();
            m_Busy = true;
            lock.unlock();
            if (work.file >= 0) {
                fsync(work.file);
                close(work.file);
            }
            if (!work.swapped.empty())
                unlink(work.swapped.c_str());
            FlushNow(work.folder);
            lock.lock();
            if (const std::optional<fs::path> leftover = work.target.empty() ? std::nullopt : Release(work.target)) {
                lock.unlock();
                unlink(leftover->c_str());
                FlushNow(work.folder); // Or a power cut would bring the old content back.
                lock.lock();
            }
            if (!work.target.empty() && m_Spares.size() < kMostSpares && !m_Spares.contains(work.folder)) {
                lock.unlock();
                const int spare = open(work.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
                lock.lock();
                if (spare >= 0 && (m_Forked || !m_Spares.emplace(work.folder, spare).second))
                    close(spare);
            }
            m_Busy = false;
            if (m_Waiting.empty())
                m_Done.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Added, m_Done;
    std::deque<Work> m_Waiting;
    std::map<fs::path, Pending> m_Pending; // By the target.
    /// Making a file takes the file system a while too, so the next one in a folder that was written in is made here.
    std::map<fs::path, int> m_Spares;
    static constexpr std::size_t kMostSpares = 8;
    unsigned m_Count = 0;
    bool m_Running = false;
    bool m_Busy = false;
    bool m_Forked = false;
};

} // namespace

std::filesystem::path ToPath(const std::string& text)
{
    if (text.empty() || text.find('\0') != text.npos)
        throw Fault("the path is empty or holds a zero byte");
    return text;
}

std::string ReadFile(const fs::path& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file)
        Fail("read", path);
    std::string content;
    char chunk[1 << 16];
    while (const std::size_t size = std::fread(chunk, 1, sizeof chunk, file.get()))
        content.append(chunk, size);
    if (std::ferror(file.get()))
        Fail("read", path);
    return content;
}

std::vector<std::string> ListFiles(const fs::path& folder)
{
    FinishFileWrites();
    std::vector<std::string> files;
    try {
        if (!fs::exists(folder))
            return files;
        for (const auto& entry :
             fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink)) {
            if (entry.is_regular_file())
                files.push_back(entry.path().lexically_relative(folder));
        }
    } catch (const fs::filesystem_error& error) {
        Fail("list", folder, error.code().value());
    }
    std::ranges::sort(files);
    return files;
}

bool StaysInsideFolder(std::string_view relativePath)
{
    return std::ranges::none_of(Split(relativePath, '/'), [](const std::string& piece) {
        return piece.empty() || piece == "." || piece == ".." || piece.find('\0') != piece.npos;
    });
}

bool IsWithin(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_relative(fs::weakly_canonical(folder));
    return !relative.empty() && *relative.begin() != "..";
}

/// Settles a folder at the first replacement there, which then follows whatever a power cut had undone. A process
/// that is killed later leaves its draft for the next start.
void SettleOnce(const fs::path& folder)
{
    static std::mutex mutex;
    static std::set<fs::path> settled;
    const std::lock_guard lock(mutex);
    if (settled.insert(fs::absolute(folder)).second)
        SettleLeftoversOfTheGone<fs::directory_iterator>(folder);
}

FileReplacement::FileReplacement(const fs::path& target) : m_Target(FollowLinks(target))
{
    SettleOnce(FolderOf(m_Target));
    // A draft without a name vanishes with a process that is killed. Not every file system has those.
    m_File = WriteFlusher::Get().TakeSpare(fs::absolute(FolderOf(m_Target)));
    if (m_File < 0)
        m_File = open(FolderOf(m_Target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_File >= 0)
        return;
    m_Draft = NewDraftName(m_Target);
    m_File = open(m_Draft.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0666);
    if (m_File < 0)
        Fail("write", m_Target);
}

FileReplacement::~FileReplacement()
{
    close(m_File);
    if (!m_Draft.empty())
        unlink(m_Draft.c_str());
}

void FileReplacement::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(m_File, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(written);
        else if (errno != EINTR)
            Fail("write", m_Target);
    }
}

void FileReplacement::Flush()
{
    if (fsync(m_File) != 0)
        Fail("write", m_Target);
}

void FileReplacement::Commit()
{
    WriteFlusher& flusher = WriteFlusher::Get();
    const fs::path whole = fs::absolute(m_Target);
    const bool later = flusher.Keep(whole);
    fs::path swapped;
    try {
        if (!later)
            Flush();
        if (m_Draft.empty()) {
            m_Draft = NewDraftName(m_Target);
            unlink(m_Draft.c_str()); // A killed process with the same id may have left it.
            const std::string self = fmt::format("/proc/self/fd/{}", m_File);
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_Draft.c_str(), AT_SYMLINK_FOLLOW) != 0)
                Fail("write", m_Target);
        }
        if (later && ExchangeNames(m_Draft, m_Target))
            swapped = fs::absolute(m_Draft); // Now what the target held, which goes with the flush.
        else if (std::rename(m_Draft.c_str(), m_Target.c_str()) != 0)
            Fail("replace", m_Target);
    } catch (...) {
        if (later)
            flusher.Drop(whole);
        throw;
    }
    m_Draft.clear();
    if (later)
        flusher.Take(std::exchange(m_File, -1), whole, std::move(swapped));
    else
        flusher.AddFolder(FolderOf(whole));
}

bool FileReplacement::CommitNew()
{
    Flush();
    const std::string self = fmt::format("/proc/self/fd/{}", m_File);
    const int linked = m_Draft.empty() ? linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_Target.c_str(), AT_SYMLINK_FOLLOW)
                                       : link(m_Draft.c_str(), m_Target.c_str());
    if (linked != 0 && errno == EEXIST)
        return false;
    if (linked != 0)
        Fail("write", m_Target);
    WriteFlusher::Get().AddFolder(fs::absolute(FolderOf(m_Target)));
    return true;
}

void ReplaceFile(const fs::path& path, std::string_view content)
{
    const WorkScope work(WorkKind::FileWrite, path.filename().native());
    FileReplacement replacement(path);
    replacement.Write(content);
    replacement.Commit();
}

void SettleAbandonedWrites(const fs::path& folder)
{
    SettleLeftoversOfTheGone<fs::recursive_directory_iterator>(folder);
}

void FinishFileWrites()
{
    WriteFlusher::Get().Finish();
}

void KeepDamagedCopy(const fs::path& path)
{
    const std::string content = ReadFile(path);
    for (int copy = 1;; ++copy) {
        const fs::path kept = path.string() + (copy == 1 ? ".bad" : fmt::format(".bad.{}", copy));
        std::error_code error;
        if (fs::exists(fs::symlink_status(kept, error))) {
            if (fs::is_regular_file(kept, error) && ReadFile(kept) == content)
                return;
            continue;
        }
        FileReplacement replacement(kept);
        replacement.Write(content);
        if (replacement.CommitNew())
            return;
    }
}

} // namespace engine
