/*
 * Reads and writes zip archives through libzip. A ZipReader works on bytes in memory or on a file
 * from an offset on; it checks the archive once when made and notes the index of each entry. A
 * Read then borrows an archive handle from a pool, so that threads reading at once each have their
 * own. ReadSpan serves libzip's requests on a file. WriteZip builds an archive in memory and
 * returns its bytes.
 */
#include "engine/assets/Zip.h"

#include "engine/core/Fault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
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
    // Only after success, since a failed open takes no hold of the source. From here on the
    // caller's Source and the archive each give up one hold.
    zip_source_keep(source.get());
    return archive;
}

/// The bytes of a file from an offset on, which the archive handles read each at their own position.
struct FileSpan {
    explicit FileSpan(int descriptor) : descriptor(descriptor) {}
    FileSpan(const FileSpan&) = delete;
    FileSpan& operator=(const FileSpan&) = delete;
    ~FileSpan() { close(descriptor); }

    const int descriptor;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

std::shared_ptr<const FileSpan> OpenFileFrom(const std::filesystem::path& path, std::uint64_t offset)
{
    // Opening a pipe would otherwise wait for a writer.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throw Fault("{}", std::generic_category().message(errno));
    // Owns the descriptor from here on, so the Faults below close it.
    const auto file = std::make_shared<FileSpan>(descriptor);
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        throw Fault("it is not a file");
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size <= offset)
        throw Fault("the file ends before the data begins");
    file->offset = offset;
    // A file of 1000 bytes with an offset of 200 gives a span of 800. The check above keeps this
    // from wrapping round.
    file->size = size - offset;
    return file;
}

/// A source of libzip's over a FileSpan.
struct SpanReader {
    std::shared_ptr<const FileSpan> file;
    std::uint64_t position = 0;
    zip_error_t error{};
};

// The callback that libzip calls with one command at a time. After a -1 it asks for the reason
// with ZIP_SOURCE_ERROR, so a failing command leaves that in the reader first.
zip_int64_t ReadSpan(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    SpanReader& reader = *static_cast<SpanReader*>(state);
    const FileSpan& file = *reader.file;
    switch (command) {
    case ZIP_SOURCE_OPEN:
        reader.position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // With 100 of 1000 bytes left, a request for 4096 wants 100. The inner min keeps the
        // subtraction from wrapping round if the position is past the end.
        const zip_uint64_t wanted = std::min(length, file.size - std::min(reader.position, file.size));
        zip_uint64_t got = 0;
        while (got < wanted) {
            // pread takes the offset as an argument and leaves the descriptor's own alone, so
            // threads can share the descriptor. It may give fewer bytes than asked, hence the
            // loop.
            const ssize_t read = pread(file.descriptor, static_cast<char*>(data) + got, wanted - got,
                                       static_cast<off_t>(file.offset + reader.position + got));
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0) {
                zip_error_set(&reader.error, ZIP_ER_READ, errno);
                return -1;
            }
            if (read == 0)
                break; // The file has been cut short since it was opened.
            got += read;
        }
        reader.position += got;
        return static_cast<zip_int64_t>(got);
    }
    // The file stays open for the other readers and for a later ZIP_SOURCE_OPEN.
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* status = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &reader.error);
        if (!status)
            return -1;
        zip_stat_init(status);
        status->size = file.size;
        status->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&reader.error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&reader.error);
        delete &reader;
        return 0;
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t to = zip_source_seek_compute_offset(reader.position, file.size, data, length, &reader.error);
        if (to < 0)
            return -1;
        reader.position = static_cast<std::uint64_t>(to);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(reader.position);
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
        zip_error_set(&reader.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Such files hardly shrink further, so AddEntry stores them as they are.
bool IsCompressedAlready(std::string_view name)
{
    constexpr std::array kExtensions{".png", ".jpg", ".mp3", ".ogg"};
    return std::ranges::any_of(kExtensions, [&](const char* extension) { return name.ends_with(extension); });
}

void AddEntry(zip_t* archive, const std::string& name, std::string_view bytes)
{
    // A DOS time has the hours from bit 11, so noon is 24576. A DOS date has the years since 1980
    // from bit 9 and the month from bit 5, which makes 10273. With these fixed, the entries do not
    // show when they were written.
    constexpr zip_uint16_t kFixedTime = 12 << 11;             // Noon
    constexpr zip_uint16_t kFixedDate = 20 << 9 | 1 << 5 | 1; // on 1 January 2000.
    if (bytes.size() > ZipReader::kLargestEntry)
        throw Fault("{} is larger than {} MiB", name, ZipReader::kLargestEntry >> 20);
    // The final 0 leaves the bytes with the caller. libzip makes no copy and reads them at
    // zip_close, so they must last until then.
    Source source(zip_source_buffer(archive, bytes.data(), bytes.size(), 0), zip_source_free);
    // Takes over the source on success only, hence the release after the check.
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        throw Fault("{}: {}", name, zip_strerror(archive));
    (void)source.release();
    zip_file_set_dostime(archive, index, kFixedTime, kFixedDate, 0);
    zip_set_file_compression(archive, index, IsCompressedAlready(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
}

// For a source whose archive has been closed, so that its size is final. One read has to fill the
// buffer; a short one counts as a failure.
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

/// The archive's handles that no read holds. Each read takes one, or opens one when none is free.
struct ZipReader::Handles {
    using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

    /// As many as the threads that commonly read at once: the main one and those that decode ahead.
    static constexpr std::size_t kMostKept = 4;

    Archive Open(int flags) const
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* made = nullptr;
        if (bytes) {
            made = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &error);
        } else {
            auto reader = std::make_unique<SpanReader>(file);
            zip_error_init(&reader->error);
            // Once the source exists, it owns the reader and deletes it through ZIP_SOURCE_FREE;
            // until then the unique_ptr does.
            if ((made = zip_source_function_create(&ReadSpan, reader.get(), &error)))
                (void)reader.release();
        }
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (!made)
            throw Fault("{}", reason);
        // The temporary Source gives up its hold here, which leaves the archive as the source's
        // only owner.
        return {OpenArchive({made, zip_source_free}, flags), zip_discard};
    }

    Archive Take() const
    {
        {
            const std::lock_guard lock(mutex);
            if (!kept.empty()) {
                Archive archive = std::move(kept.back());
                kept.pop_back();
                return archive;
            }
        }
        // Done outside the lock, so that other threads need not wait for it. The consistency check
        // was made when the ZipReader was.
        return Open(ZIP_RDONLY);
    }

    void Keep(Archive archive) const
    {
        const std::lock_guard lock(mutex);
        if (kept.size() < kMostKept)
            kept.push_back(std::move(archive));
    }

    // The constructors fill this and `file` by position, so the order of the two matters.
    std::unique_ptr<const std::string> bytes; // Or else the file.
    std::shared_ptr<const FileSpan> file;
    mutable std::mutex mutex;
    // Declared last so that it is destroyed first: the archives read from the bytes or the file
    // above.
    mutable std::vector<Archive> kept;
};

ZipReader::ZipReader(const std::filesystem::path& file, std::uint64_t offset)
    : m_Handles(std::make_shared<Handles>(nullptr, OpenFileFrom(file, offset)))
{
    Open();
}

ZipReader::ZipReader(std::string bytes)
    : m_Handles(std::make_shared<Handles>(std::make_unique<const std::string>(std::move(bytes))))
{
    Open();
}

void ZipReader::Open()
{
    Handles::Archive archive = m_Handles->Open(ZIP_RDONLY | ZIP_CHECKCONS);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        // A name that ends in a slash is a folder, with nothing to read. An index holds for every
        // handle, since all open the same data.
        if (name && !std::string_view(name).ends_with('/'))
            m_Indices.emplace(name, index);
    }
    m_Handles->Keep(std::move(archive));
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
    // Kept again only once read whole, since a failure may leave it in any state.
    Handles::Archive archive = m_Handles->Take();
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive.get(), found->second, 0),
                                                             zip_fclose);
    zip_stat_t stated;
    if (!entry || zip_stat_index(archive.get(), found->second, 0, &stated) != 0)
        throw Fault("the data is damaged ({})", zip_strerror(archive.get()));
    if (stated.size > kLargestEntry)
        throw Fault("the data is larger than {} MiB", kLargestEntry >> 20);

    // The stated size is not trusted with an allocation. The checksum is checked by the read that finds the end.
    std::string bytes;
    char chunk[1 << 16];
    // Goes on once more when the stated size is reached: 100000 bytes can come as 65536 and 34464,
    // and only the read after them returns 0. An entry longer than stated ends the loop at most
    // one chunk past that size.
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
    // Closed before the archive is kept, as another thread may take it at once.
    entry.reset();
    m_Handles->Keep(std::move(archive));
    return bytes;
}

std::string WriteZip(const std::map<std::string, std::string_view>& entries, std::string_view comment)
{
    // A hold apart from the archive's, so that the bytes are still there after zip_close has freed
    // the archive.
    const Source memory(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(OpenArchive(memory, ZIP_TRUNCATE), zip_discard);
    for (const auto& [name, bytes] : entries)
        AddEntry(archive.get(), name, bytes);
    // The data is written only in zip_close. On success that frees the archive, hence the release
    // below; on failure the archive is left to zip_discard.
    if (zip_set_archive_comment(archive.get(), comment.data(), static_cast<zip_uint16_t>(comment.size())) != 0 ||
        zip_close(archive.get()) != 0)
        throw Fault("{}", zip_strerror(archive.get()));
    (void)archive.release();
    return ReadWhole(memory);
}

} // namespace engine
