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

/// An open ZIP archive. Opening reads only its directory. Any thread may read it, several at once: each read has an
/// archive handle of its own, of a few that are kept open.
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
    struct Handles;

    void Open();

    std::shared_ptr<Handles> m_Handles;
    std::map<std::string, std::uint64_t, std::less<>> m_Indices;
};

/// The same entries give the same bytes. The comment's are the last of them.
std::string WriteZip(const std::map<std::string, std::string_view>& entries, std::string_view comment);

} // namespace engine
