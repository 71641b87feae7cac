#include "engine/assets/Zip.h"

#include "engine/core/Fault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

namespace engine {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

/// The archive takes a hold of its own on the source.
zip_t* OpenArchive(const Source& source, int flags)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(source.get(), flags, &error);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive)
        throw Fault("the data is damaged or cut short ({})", reason);
    zip_source_keep(source.get());
    return archive;
}

zip_source_t* OpenFileFrom(const std::filesystem::path& path, std::uint64_t offset)
{
    // Opening a pipe would otherwise wait for a writer.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throw Fault("{}", std::generic_category().message(errno));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fdopen(descriptor, "rb"), std::fclose);
    struct stat status {};
    if (!file || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        throw Fault("it is not a file");
    const auto size = static_cast<std::uint64_t>(status.st_size);
    zip_source_t* source =
        size > offset ? zip_source_filep_create(file.get(), offset, static_cast<zip_int64_t>(size - offset), nullptr)
                      : nullptr;
    if (!source)
        throw Fault("the file ends before the data begins");
    (void)file.release();
    return source;
}

bool IsCompressedAlready(std::string_view name)
{
    constexpr std::array kExtensions{".png", ".jpg", ".mp3", ".ogg"};
    return std::ranges::any_of(kExtensions, [&](const char* extension) { return name.ends_with(extension); });
}

void AddEntry(zip_t* archive, const std::string& name, std::string_view bytes)
{
    constexpr zip_uint16_t kFixedTime = 12 << 11;             // Noon
    constexpr zip_uint16_t kFixedDate = 20 << 9 | 1 << 5 | 1; // on 1 January 2000.
    if (bytes.size() > ZipReader::kLargestEntry)
        throw Fault("{} is larger than {} MiB", name, ZipReader::kLargestEntry >> 20);
    Source source(zip_source_buffer(archive, bytes.data(), bytes.size(), 0), zip_source_free);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        throw Fault("{}: {}", name, zip_strerror(archive));
    (void)source.release();
    zip_file_set_dostime(archive, index, kFixedTime, kFixedDate, 0);
    zip_set_file_compression(archive, index, IsCompressedAlready(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
}

std::string ReadWhole(const Source& source)
{
    zip_stat_t status;
    zip_stat_init(&status);
    zip_source_stat(source.get(), &status);
    std::string bytes(status.size, '\0');
    if (zip_source_open(source.get()) != 0 ||
        zip_source_read(source.get(), bytes.data(), bytes.size()) != std::ssize(bytes))
        throw Fault("{}", zip_error_strerror(zip_source_error(source.get())));
    return bytes;
}

} // namespace

ZipReader::ZipReader(const std::filesystem::path& file, std::uint64_t offset)
{
    Open(OpenFileFrom(file, offset));
}

ZipReader::ZipReader(std::string bytes) : m_Bytes(std::make_unique<std::string>(std::move(bytes)))
{
    Open(zip_source_buffer_create(m_Bytes->data(), m_Bytes->size(), 0, nullptr));
}

void ZipReader::Open(zip_source* source)
{
    m_Archive = {OpenArchive({source, zip_source_free}, ZIP_RDONLY | ZIP_CHECKCONS), zip_discard};
    const zip_int64_t count = zip_get_num_entries(m_Archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(m_Archive.get(), index, 0);
        if (name && !std::string_view(name).ends_with('/'))
            m_Indices.emplace(name, index);
    }
}

std::vector<std::string> ZipReader::GetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, index] : m_Indices)
        names.push_back(name);
    return names;
}

std::string ZipReader::Read(std::string_view name) const
{
    const auto found = m_Indices.find(name);
    if (found == m_Indices.end())
        throw Fault("there is no entry {}", name);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(m_Archive.get(), found->second, 0),
                                                                   zip_fclose);
    zip_stat_t stated;
    if (!entry || zip_stat_index(m_Archive.get(), found->second, 0, &stated) != 0)
        throw Fault("the data is damaged ({})", zip_strerror(m_Archive.get()));
    if (stated.size > kLargestEntry)
        throw Fault("the data is larger than {} MiB", kLargestEntry >> 20);

    // The stated size is not trusted with an allocation. The checksum is checked by the read that finds the end.
    std::string bytes;
    char chunk[1 << 16];
    while (bytes.size() <= stated.size) {
        const zip_int64_t size = zip_fread(entry.get(), chunk, sizeof chunk);
        if (size < 0)
            throw Fault("the data is damaged ({})", zip_file_strerror(entry.get()));
        if (size == 0)
            break;
        bytes.append(chunk, size);
    }
    if (bytes.size() != stated.size)
        throw Fault("the data is damaged (it is not of the stated size)");
    return bytes;
}

std::string WriteZip(const std::map<std::string, std::string_view>& entries, std::string_view comment)
{
    const Source memory(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(OpenArchive(memory, ZIP_TRUNCATE), zip_discard);
    for (const auto& [name, bytes] : entries)
        AddEntry(archive.get(), name, bytes);
    if (zip_set_archive_comment(archive.get(), comment.data(), static_cast<zip_uint16_t>(comment.size())) != 0 ||
        zip_close(archive.get()) != 0)
        throw Fault("{}", zip_strerror(archive.get()));
    (void)archive.release();
    return ReadWhole(memory);
}

} // namespace engine
