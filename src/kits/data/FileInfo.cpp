/*
 * Answers questions about one file by asking the disk anew each time, so nothing but the path is
 * kept. Length and write time both go through GetExistingPath, which raises for a missing file and
 * finishes a pending write first.
 */
#include "kits/data/FileInfo.h"

#include "engine/core/Files.h"
#include "engine/reflect/Type.h"

#include <chrono>

namespace engine {

// Made absolute once, so that a later change of the working directory does not point it at another
// file.
FileInfo::FileInfo(const std::string& path) : m_Path(absolute(ToPath(path))) {}

bool FileInfo::Exists() const
{
    return IsFile(m_Path);
}

std::int64_t FileInfo::GetLength() const
{
    return static_cast<std::int64_t>(file_size(GetExistingPath()));
}

std::int64_t FileInfo::GetLastWriteTime() const
{
    using namespace std::chrono;
    // The file clock may count from another epoch, so the time is converted to the system clock
    // before it becomes seconds.
    return system_clock::to_time_t(file_clock::to_sys(last_write_time(GetExistingPath())));
}

const std::filesystem::path& FileInfo::GetExistingPath() const
{
    if (!Exists())
        throw Fault("there is no file {}", m_Path.string());
    FinishFileWrite(m_Path); // Its length and time are the disk's.
    return m_Path;
}

void Describe(Type<FileInfo>& type)
{
    type.Summary("What the file system says of one path, at the moment of each question.");
    type.Constructor<std::string>();
    type.Property("path", [](const FileInfo& file) { return file.m_Path.string(); });
    type.Property("folder", [](const FileInfo& file) { return file.m_Path.parent_path().string(); });
    type.Property("name", [](const FileInfo& file) { return file.m_Path.filename().string(); });
    type.Property("extension", [](const FileInfo& file) { return file.m_Path.extension().string(); });
    type.Property("exists", &FileInfo::Exists);
    type.Property("length", &FileInfo::GetLength);
    type.Property("lastWriteTime", &FileInfo::GetLastWriteTime);
}

} // namespace engine
