#include "engine/core/Files.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/core/Work.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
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

bool IsDraftOfTheGone(const std::string& name)
{
    if (!name.starts_with(kDraftPrefix))
        return false;
    const std::vector<std::string> pieces = Split(std::string_view(name).substr(kDraftPrefix.size()), '-');
    const std::optional<int> process = pieces.size() == 2 ? ParseInt(pieces[0]) : std::nullopt;
    return process && *process > 0 && ParseInt(pieces[1]) && kill(*process, 0) != 0 && errno == ESRCH;
}

template<class Iterator>
void RemoveDraftsOfTheGone(const fs::path& folder)
{
    std::error_code error;
    for (Iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (IsDraftOfTheGone(entry->path().filename()))
            unlink(entry->path().c_str());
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

/// Makes the renames in folders last through a power cut, on a thread of its own. A rename is whole for every reader,
/// and for the next run after a kill, as soon as it returns; the flush only decides whether it outlasts a power cut,
/// and the file is whole either way. So a write need not wait for it. Not every file system can flush a folder.
class FolderFlusher {
public:
    /// Never destroyed: its thread may be flushing still as the program ends.
    static FolderFlusher& Get()
    {
        static FolderFlusher* const flusher = new FolderFlusher;
        return *flusher;
    }

    void Add(fs::path folder)
    {
        std::unique_lock lock(m_Mutex);
        if (m_Forked) {
            lock.unlock();
            return Flush(folder);
        }
        if (std::ranges::find(m_Waiting, folder) == m_Waiting.end())
            m_Waiting.push_back(std::move(folder));
        if (!std::exchange(m_Running, true))
            std::thread([this] { Run(); }).detach();
        m_Added.notify_one();
    }

private:
    FolderFlusher()
    {
        // A child of fork has no such thread, and its copy of the condition still counts the thread's wait: there, each
        // folder is flushed at once. Holding the lock across the fork keeps the child's copy of it unlocked.
        pthread_atfork([] { Get().m_Mutex.lock(); }, [] { Get().m_Mutex.unlock(); },
                       [] {
                           FolderFlusher& flusher = Get();
                           flusher.m_Forked = true;
                           flusher.m_Waiting.clear();
                           flusher.m_Mutex.unlock();
                       });
    }

    [[noreturn]] void Run()
    {
        std::unique_lock lock(m_Mutex);
        for (;;) {
            m_Added.wait(lock, [&] { return !m_Waiting.empty(); });
            const fs::path path = std::move(m_Waiting.front());
            m_Waiting.pop_front();
            lock.unlock();
            Flush(path);
            lock.lock();
        }
    }

    static void Flush(const fs::path& path)
    {
        if (const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
            fsync(folder);
            close(folder);
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Added;
    std::deque<fs::path> m_Waiting; // Without repeats: one flush stands for every rename before it.
    bool m_Running = false;
    bool m_Forked = false;
};

void FlushFolder(const fs::path& path)
{
    FolderFlusher::Get().Add(path);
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

FileReplacement::FileReplacement(const fs::path& target) : m_Target(FollowLinks(target))
{
    RemoveDraftsOfTheGone<fs::directory_iterator>(FolderOf(m_Target));
    // A draft without a name vanishes with a process that is killed. Not every file system has those.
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
    Flush();
    if (m_Draft.empty()) {
        m_Draft = NewDraftName(m_Target);
        unlink(m_Draft.c_str()); // A killed process with the same id may have left it.
        const std::string self = fmt::format("/proc/self/fd/{}", m_File);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_Draft.c_str(), AT_SYMLINK_FOLLOW) != 0)
            Fail("write", m_Target);
    }
    if (std::rename(m_Draft.c_str(), m_Target.c_str()) != 0)
        Fail("replace", m_Target);
    m_Draft.clear();
    FlushFolder(FolderOf(m_Target));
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
    FlushFolder(FolderOf(m_Target));
    return true;
}

void ReplaceFile(const fs::path& path, std::string_view content)
{
    const WorkScope work(WorkKind::FileWrite, path.filename().native());
    FileReplacement replacement(path);
    replacement.Write(content);
    replacement.Commit();
}

void RemoveAbandonedDrafts(const fs::path& folder)
{
    RemoveDraftsOfTheGone<fs::recursive_directory_iterator>(folder);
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
