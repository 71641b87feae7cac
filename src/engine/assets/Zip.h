#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct zip;
struct zip_source;

// Whatever fails here raises a Fault with the reason.

namespace engine {

/// An open ZIP archive. Opening reads only its directory.
class ZipReader {
public:
    /// No entry may be larger, whatever the archive says of it.
    static constexpr std::uint64_t kLargestEntry = 256 << 20;

    /// The archive is the file from `offset` on. It stays readable when the file is deleted or renamed over.
    ZipReader(const std::filesystem::path& file, std::uint64_t offset);
    explicit ZipReader(std::string bytes);

    bool Has(std::string_view name) const { return m_Indices.contains(name); }
    /// Sorted, and without the folders.
    std::vector<std::string> GetNames() const;
    /// Checks the entry's size and checksum.
    std::string Read(std::string_view name) const;

private:
    void Open(zip_source* source);

    std::unique_ptr<const std::string> m_Bytes;
    std::shared_ptr<zip> m_Archive;
    std::map<std::string, std::uint64_t, std::less<>> m_Indices;
};

/// The same entries give the same bytes. The comment's are the last of them.
std::string WriteZip(const std::map<std::string, std::string_view>& entries, std::string_view comment);

} // namespace engine
