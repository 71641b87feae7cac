#include "engine/core/Files.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Work.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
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

/// A name beside `target` that no other draft is likely to have. It is made with O_EXCL, so a clash only means a try.
fs::path NewDraftName(const fs::path& target)
{
    thread_local std::mt19937_64 generator{(std::uint64_t{std::random_device()()} << 32) ^ std::random_device()()};
    return FolderOf(target) / fmt::format("{}{:016x}", kDraftPrefix, generator());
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

/// One name for a file however it is reached, so that a save and a read of it meet: absolute, without links.
fs::path SaveKey(const fs::path& path)
{
    const fs::path target = FollowLinks(fs::absolute(path));
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(target.parent_path(), error);
    return (error ? target.parent_path().lexically_normal() : folder) / target.filename();
}

void KeepOwnerAndMode(int file, const fs::path& target)
{
    struct stat old {};
    if (stat(target.c_str(), &old) != 0) {
        if (errno == ENOENT)
            return; // A new file takes the process's own mode and owner.
        Fail("write", target);
    }
    // Only a privileged process can give a file away; any may give it a group that it is in.
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
        int changed = fchown(file, old.st_uid, old.st_gid);
        if (changed != 0 && errno == EPERM)
            changed = fchown(file, static_cast<uid_t>(-1), old.st_gid);
        if (changed != 0 && errno != EPERM) // Refused is not failed: the new file is then the process's own.
            Fail("write", target);
    }
    if (fchmod(file, old.st_mode & 07777) != 0)
        Fail("write", target);
}

void FlushAndClose(int& file, const fs::path& target, bool special = false)
{
    // A pipe or a device cannot be flushed, and a file system that is read-only has nothing to flush.
    if (fsync(file) != 0 && !(special && (errno == EINVAL || errno == EROFS)))
        Fail("write", target);
    if (close(std::exchange(file, -1)) != 0)
        Fail("write", target);
}

void FlushFolder(const fs::path& target)
{
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        Fail("flush the folder of", target);
    const int flushed = fsync(folder);
    const int error = errno;
    close(folder);
    if (flushed != 0 && error != EINVAL) // Not every file system can flush a folder.
        Fail("flush the folder of", target, error);
}

thread_local bool t_OnSaveThread = false;

/// The one thread that saves, and the newest content of each target on its way.
///
/// A child of fork has no such thread, and a lock that the thread held at the fork would stay held in the child: there
/// everything here is done at once, and the parent's saves are the parent's.
class SaveThread {
public:
    /// Never destroyed: it may be writing still as the program ends, until the exit's wait for it.
    static SaveThread& Get()
    {
        static SaveThread* const thread = new SaveThread;
        return *thread;
    }

    void Save(const fs::path& target, std::string content)
    {
        if (IsForked())
            return ReplaceFile(target, content);
        const std::size_t size = content.size();
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [&] {
            const auto waiting = m_Waiting.find(target);
            const std::size_t replaced = waiting == m_Waiting.end() ? 0 : waiting->second.size();
            return m_Bytes == replaced || m_Bytes - replaced + size <= kMostBytes;
        });
        const auto [waiting, added] = m_Waiting.try_emplace(target);
        if (added) {
            m_Order.push_back(target);
            ++m_Count;
        }
        m_Bytes = m_Bytes - waiting->second.size() + size;
        waiting->second = std::move(content);
        if (!std::exchange(m_Started, true))
            std::thread([this] { Run(); }).detach();
        m_Changed.notify_all();
    }

    /// The newest content of `path` on its way.
    std::optional<std::string> Find(const fs::path& path)
    {
        std::optional<std::string> content;
        Look(path, [&](const std::string& pending) { content = pending; });
        return content;
    }

    bool Holds(const fs::path& path)
    {
        bool holds = false;
        Look(path, [&](const std::string&) { holds = true; });
        return holds;
    }

    void Finish(const fs::path& path)
    {
        if (path.empty() || IsForked() || t_OnSaveThread || m_Count.load() == 0)
            return;
        const fs::path target = KeyOrNone(path);
        std::unique_lock lock(m_Mutex);
        // It goes next, so that nothing else on the way holds up the one that is waited for.
        if (const auto queued = std::ranges::find(m_Order, target); queued != m_Order.end()) {
            m_Order.erase(queued);
            m_Order.push_front(target);
        }
        m_Changed.wait(lock, [&] { return !m_Waiting.contains(target) && !IsWriting(target); });
    }

    void Finish()
    {
        if (IsForked() || t_OnSaveThread)
            return;
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [&] { return m_Order.empty() && !m_Writing; });
    }

private:
    static constexpr std::size_t kMostBytes = std::size_t{64} << 20;

    struct Writing {
        fs::path target;
        std::string content;
    };

    SaveThread()
    {
        std::atexit([] { Get().Finish(); });
    }

    bool IsForked() const { return getpid() != m_Process; }

    bool IsWriting(const fs::path& target) const { return m_Writing && m_Writing->target == target; }

    /// Empty where the path cannot be a target.
    static fs::path KeyOrNone(const fs::path& path)
    {
        try {
            return SaveKey(path);
        } catch (const std::exception&) {
            return {};
        }
    }

    template<class Seen>
    void Look(const fs::path& path, const Seen& seen)
    {
        if (path.empty() || IsForked() || m_Count.load() == 0)
            return;
        const fs::path target = KeyOrNone(path);
        const std::lock_guard lock(m_Mutex);
        if (const auto waiting = m_Waiting.find(target); waiting != m_Waiting.end())
            seen(waiting->second);
        else if (IsWriting(target))
            seen(m_Writing->content);
    }

    [[noreturn]] void Run()
    {
        t_OnSaveThread = true;
        std::unique_lock lock(m_Mutex);
        for (;;) {
            m_Changed.wait(lock, [&] { return !m_Order.empty(); });
            auto next = m_Waiting.extract(m_Order.front());
            m_Order.pop_front();
            m_Writing = Writing{std::move(next.key()), std::move(next.mapped())};
            lock.unlock();
            // Only this thread changes m_Writing, and the others only read it.
            try {
                ReplaceFile(m_Writing->target, m_Writing->content);
            } catch (const std::exception& fault) {
                LogError("the save failed: {}", fault.what());
            }
            lock.lock();
            m_Bytes -= m_Writing->content.size();
            m_Writing.reset();
            --m_Count;
            m_Changed.notify_all();
        }
    }

    const pid_t m_Process = getpid();
    std::mutex m_Mutex;
    std::condition_variable m_Changed; // Whenever a save is added or ends.
    std::map<fs::path, std::string> m_Waiting;
    std::deque<fs::path> m_Order; // Of m_Waiting's targets.
    std::optional<Writing> m_Writing;
    std::size_t m_Bytes = 0;              // Of m_Waiting and m_Writing.
    std::atomic<std::size_t> m_Count = 0; // Of m_Waiting and m_Writing, for a look without the lock.
    bool m_Started = false;
};

void RemoveDrafts(const fs::path& folder)
{
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        if (IsDraftName(entry->path().filename().native()) && entry->is_regular_file(error))
            unlink(entry->path().c_str());
    }
}

} // namespace

std::filesystem::path ToPath(const std::string& text)
{
    if (text.empty() || text.find('\0') != text.npos)
        throw Fault("the path is empty or holds a zero byte");
    return text;
}

std::string ReadFile(const fs::path& path)
{
    if (std::optional<std::string> saved = SaveThread::Get().Find(path))
        return std::move(*saved);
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

bool IsFile(const fs::path& path)
{
    std::error_code ignored;
    return SaveThread::Get().Holds(path) || fs::is_regular_file(path, ignored);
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
            if (entry.is_regular_file() && !IsDraftName(entry.path().filename().native()))
                files.push_back(entry.path().lexically_relative(folder));
        }
    } catch (const fs::filesystem_error& error) {
        Fail("list", folder, error.code().value());
    }
    std::ranges::sort(files);
    return files;
}

bool IsDraftName(std::string_view name)
{
    return name.starts_with(kDraftPrefix);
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

FileReplacement::FileReplacement(const fs::path& target) : m_Target(FollowLinks(target))
{
    struct stat info {};
    if (stat(m_Target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode))
            Fail("write", m_Target, EISDIR);
        // A pipe that nobody reads refuses at once, rather than hold the writer until somebody does.
        m_File = open(m_Target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_File >= 0 && fcntl(m_File, F_SETFL, 0) == 0)
            return;
        const int error = errno;
        close(m_File);
        Fail("write", m_Target, error);
    }
    for (int tries = 1; m_File < 0; ++tries) {
        m_Draft = NewDraftName(m_Target);
        m_File = open(m_Draft.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (m_File < 0 && (errno != EEXIST || tries == 8))
            Fail("write", m_Target);
    }
}

FileReplacement::~FileReplacement()
{
    if (m_File >= 0)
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

void FileReplacement::Commit()
{
    SaveThread::Get().Finish(m_Target); // Or an older save of it on its way would land over this.
    if (m_Draft.empty())
        return FlushAndClose(m_File, m_Target, true);
    KeepOwnerAndMode(m_File, m_Target);
    FlushAndClose(m_File, m_Target);
    if (std::rename(m_Draft.c_str(), m_Target.c_str()) != 0)
        Fail("replace", m_Target);
    m_Draft.clear();
    FlushFolder(m_Target);
}

bool FileReplacement::CommitNew()
{
    if (m_Draft.empty())
        return false; // The target is there.
    FlushAndClose(m_File, m_Target);
    if (link(m_Draft.c_str(), m_Target.c_str()) != 0) {
        if (errno == EEXIST)
            return false;
        Fail("write", m_Target);
    }
    unlink(std::exchange(m_Draft, {}).c_str());
    FlushFolder(m_Target);
    return true;
}

void ReplaceFile(const fs::path& path, std::string_view content)
{
    FileReplacement replacement(path);
    replacement.Write(content);
    replacement.Commit();
}

void SaveFile(const fs::path& path, std::string content)
{
    const WorkScope work(WorkKind::FileWrite, path.filename().native());
    const fs::path target = SaveKey(path);
    std::error_code error;
    if (const fs::file_status status = fs::status(target, error); fs::is_directory(status))
        Fail("save", target, EISDIR);
    if (const fs::file_status status = fs::status(target.parent_path(), error); !fs::is_directory(status))
        Fail("save", target, fs::exists(status) ? ENOTDIR : ENOENT);
    if (faccessat(AT_FDCWD, target.parent_path().c_str(), W_OK, AT_EACCESS) != 0)
        Fail("save", target);
    SaveThread::Get().Save(target, std::move(content));
}

void FinishFileWrite(const fs::path& path)
{
    SaveThread::Get().Finish(path);
}

void FinishFileWrites()
{
    SaveThread::Get().Finish();
}

namespace {

struct Hold {
    pid_t process = 0; // A child of fork is another run, and holds nothing of its parent's.
    int folder = -1;   // Locked; -1 where the file system has no locks.
    int count = 0;
};

std::mutex g_HoldsMutex;
std::map<fs::path, Hold> g_Holds;

} // namespace

FolderHold::FolderHold(const fs::path& folder) : m_Folder(fs::weakly_canonical(fs::absolute(folder)))
{
    const std::lock_guard lock(g_HoldsMutex);
    Hold& hold = g_Holds[m_Folder];
    if (hold.process == getpid() && hold.count++ > 0)
        return;
    hold = Hold{.process = getpid(), .count = 1};
    // The lock is the kernel's, so it ends with its process however that ends, and a process id used again cannot
    // pass for it.
    hold.folder = open(m_Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (hold.folder < 0) {
        const int error = errno;
        g_Holds.erase(m_Folder);
        Fail("use", m_Folder, error);
    }
    if (flock(hold.folder, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        close(std::exchange(hold.folder, -1));
        if (taken) {
            g_Holds.erase(m_Folder);
            throw Fault("{} is in use by another run of the game", m_Folder.string());
        }
        return; // A file system without locks: a draft there could be another run's, so it stays.
    }
    FinishFileWrites(); // Or a draft of this process's own, from a hold that has just ended, would go.
    RemoveDrafts(m_Folder);
}

FolderHold::~FolderHold()
{
    FinishFileWrites(); // So that what was saved under the hold is on the disk before another run may take it.
    const std::lock_guard lock(g_HoldsMutex);
    const auto hold = g_Holds.find(m_Folder);
    if (--hold->second.count == 0) {
        if (hold->second.folder >= 0)
            close(hold->second.folder);
        g_Holds.erase(hold);
    }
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
