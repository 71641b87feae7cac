#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Everything here raises a Fault that names the path and the reason, and is safe on any thread.
//
// A file is replaced whole or not at all, in the classic sequence: the new content goes to a draft beside the target,
// the draft is flushed, renamed over the target, and the folder is flushed. A kill or a power cut at any moment leaves
// the old content or the new. The new file keeps the old one's mode, and its owner where the process may set it. A
// target that is no regular file (a device, a named pipe) is written in place.
//
// `SaveFile` does this on the one save thread and returns at once. Until a save has reached the disk, what is read
// here sees it: `ReadFile` gives its content, `IsFile` counts it, and `ListFiles` waits for it. Code that reaches the
// file in another way must call `FinishFileWrite` first.

namespace engine {

/// Refuses an empty path, and one with a zero byte, which the system would take for the part before that.
std::filesystem::path ToPath(const std::string& text);

/// The whole content, or that of a save still on its way.
std::string ReadFile(const std::filesystem::path& path);

/// Whether a regular file is there, or a save still on its way will make one. Never fails.
bool IsFile(const std::filesystem::path& path);

/// The files in a folder and below it, relative to it and sorted; never a draft. A folder that is missing has none.
/// Waits for the saves on their way first.
std::vector<std::string> ListFiles(const std::filesystem::path& folder);

/// Whether a name is that of a draft, which is never to be shown as a file.
bool IsDraftName(std::string_view name);

/// Whether a path from outside can be put after a folder's: no piece of it is empty, "." or "..".
bool StaysInsideFolder(std::string_view relativePath);

/// Whether a path, whose links and ".." are resolved already, is that folder or lies below it.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

/// Writes a file whole or not at all, on the calling thread, for content that comes in pieces. Without a Commit the
/// target stays as it was and the draft goes. The folder must exist. A target that is a link stays one: the file that
/// it names is replaced.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Write(std::string_view bytes);
    /// Returns once the new content is on the disk. A save of the same target on its way is finished first.
    void Commit();
    /// Makes the target only where there is none, and returns whether it did. A target that is there is left alone.
    bool CommitNew();

private:
    std::filesystem::path m_Target;
    std::filesystem::path m_Draft; // Empty where the target is written in place.
    int m_File = -1;
};

/// Replaces a file whole at once, on the calling thread: for a writer that needs each file on the disk in turn.
void ReplaceFile(const std::filesystem::path& path, std::string_view content);

/// Hands the content to the save thread, which replaces the file whole, and returns. Of the saves of one target on
/// their way, only the newest is written. A save that fails there is logged as an error with the path and the reason,
/// and the old content stays; what can be seen at once (a missing folder, a target that is a folder) raises here.
/// Once 64 MiB are on their way, the next save waits for room.
void SaveFile(const std::filesystem::path& path, std::string content);

/// Waits until the save of this one file on its way, if any, has reached the disk or failed.
void FinishFileWrite(const std::filesystem::path& path);

/// Waits until every save handed over so far has reached the disk or failed. The program does so as it quits, and as
/// it is paused or hidden; call it before moving or removing a folder that has just been written in.
void FinishFileWrites();

/// A run's hold on its data folder, for as long as it lives. The first hold that a process takes on a folder removes
/// the drafts that runs killed earlier left below it: no other process can be writing them. A folder that another
/// process holds is refused.
class FolderHold {
public:
    explicit FolderHold(const std::filesystem::path& folder);
    ~FolderHold();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

private:
    std::filesystem::path m_Folder;
};

/// Copies a file that could not be understood to "<path>.bad", so that the next save does not destroy it. No earlier
/// copy is replaced: the next is "<path>.bad.2", and so on. A copy of the same bytes is not made again.
void KeepDamagedCopy(const std::filesystem::path& path);

} // namespace engine
