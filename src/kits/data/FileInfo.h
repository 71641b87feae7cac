#pragma once

#include "engine/reflect/Object.h"

#include <filesystem>

namespace engine {

/// What the file system says of one path, at the moment of each question.
class FileInfo final : public Object {
public:
    explicit FileInfo(const std::string& path);

    /// False for a folder.
    bool Exists() const;
    // These two raise when there is no such file.
    std::int64_t GetLength() const;
    /// In Unix seconds.
    std::int64_t GetLastWriteTime() const;

private:
    friend void Describe(Type<FileInfo>&);

    const std::filesystem::path& GetExistingPath() const;

    std::filesystem::path m_Path;
};

} // namespace engine
