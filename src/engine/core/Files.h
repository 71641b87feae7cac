#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Everything here raises a Fault that names the path and the reason, and is safe on any thread.

namespace engine {

/// Refuses an empty path, and one with a zero byte, which the system would take for the part before that.
std::filesystem::path ToPath(const std::string& text);

std::string ReadFile(const std::filesystem::path& path);

/// The files in a folder and below it, relative to it and sorted. A folder that is missing has none. Replacements still
/// on their way to the disk are finished first, so that nothing is found beside their targets.
std::vector<std::string> ListFiles(const std::filesystem::path& folder);

/// Whether a path from outside can be put after a folder's: no piece of it is empty, "." or "..".
bool StaysInsideFolder(std::string_view relativePath);

/// Whether a path, whose links and ".." are resolved already, is that folder or lies below it.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

/// Replaces a file whole or not at all: the content is written beside the target and renamed over it. Without a Commit
/// the target stays as it was and nothing is left behind. The folder must exist. A target that is a link stays one: the
/// file that it names is replaced.
///
/// Once Commit returns, every reader has the new content, and so does the next run after a kill. It reaches the disk a
/// moment later, on a thread of its own; until then the old content keeps a second name beside the target, which a
/// power cut would bring back.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Write(std::string_view bytes);
    void Commit();
    /// Makes the target only where there is none, and returns whether it did. A target that is there is left alone.
    bool CommitNew();

private:
    void Flush();

    std::filesystem::path m_Target;
    std::filesystem::path m_Draft; // Empty while the draft has no name, and once it has the target's.
    int m_File = -1;
};

void ReplaceFile(const std::filesystem::path& path, std::string_view content);

/// Ends, in a folder and in those below it, the replacements of processes that were killed or lost their power: a draft
/// that was never renamed goes, and where a replacement had not reached the disk before a power cut the old content
/// comes back. A run's first replacement in a folder does the same there.
void SettleAbandonedWrites(const std::filesystem::path& folder);

/// Waits until every replacement made so far has reached the disk, and has left nothing beside its target. The program
/// does so as it exits. Call it before removing or moving a folder that has just been written in.
void FinishFileWrites();

/// Copies a file that could not be understood to "<path>.bad", so that the next save does not destroy it. No earlier
/// copy is replaced: the next is "<path>.bad.2", and so on. A copy of the same bytes is not made again.
void KeepDamagedCopy(const std::filesystem::path& path);

} // namespace engine
