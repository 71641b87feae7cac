/*
 * Implements the file group of Util: reading, writing, listing, copying and moving, along with its
 * reflected description. Saves may still be on their way when a method is called, so the helpers
 * and methods that touch the disk directly first wait for the saves that concern them. Succeeds
 * turns an exception into false, which the writing methods then log, while the reading methods let
 * faults from ReadBytes go through to the caller. Copies and moves share CopyWhole and
 * MoveWithoutReplacing, and both listings go through ListWhere.
 */
#include "engine/core/Files.h"
#include "engine/core/Utf8.h"
#include "engine/net/WebRequest.h"
#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/ui/text/Utf8.h"
#include "host/Util.h"

#include <fstream>

namespace host {
namespace {

namespace fs = std::filesystem;

/// For a failure whose reason nobody is told.
bool Succeeds(const std::function<void()>& action)
{
    // Covers std::filesystem errors, which derive from runtime_error. Others, such as bad_alloc,
    // pass through to the caller.
    try {
        action();
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// A missing path, an absent argument and a failed query all give not_found. Links are followed, so
// a link to a folder counts as a folder.
fs::file_type GetFileType(const Util::OptionalText& path)
{
    fs::file_type type = fs::file_type::not_found;
    Succeeds([&] { type = fs::status(ToPath(path.value_or(""))).type(); });
    return type;
}

std::string ReadBytes(const std::string& path)
{
    if (!Util::IsFileExist(path))
        throw Fault("cannot read {}: there is no such file", path);
    std::error_code unsaved; // A save on its way may be all there is of the file yet.
    // Refuses a file that is too large before any of it is read. When the size cannot be had, the
    // check below has to do.
    if (const std::uintmax_t size = fs::file_size(path, unsaved); !unsaved)
        CheckFitsInMemory(size);
    std::string bytes = ReadFile(path);
    // Checks what was really read, for a file whose size was unknown or has changed since.
    CheckFitsInMemory(bytes.size());
    return bytes;
}

// The target is committed only after the whole source has been read, so a failure on the way
// throws before Commit.
void CopyWhole(const fs::path& source, const fs::path& target)
{
    FinishFileWrite(source);
    std::ifstream file(source, std::ios::binary);
    FileReplacement copy(target);
    char chunk[1 << 16];
    // The last read comes up short and sets the fail state, so the loop goes by the count: 100000
    // bytes come as 65536, then 34464, then 0.
    while (file.read(chunk, sizeof chunk).gcount() > 0)
        copy.Write({chunk, static_cast<std::size_t>(file.gcount())});
    // Ending without end-of-file means a read error or a source that never opened.
    if (!file.eof())
        throw Fault("cannot read {}", source.string());
    copy.Commit();
}

// Waits for saves to both paths first, so that the source is complete and a target about to appear
// is seen.
void MoveWithoutReplacing(const fs::path& source, const fs::path& target)
{
    FinishFileWrite(source);
    FinishFileWrite(target);
    // A rename would silently replace an existing file. The link itself is examined, so even a
    // link that leads nowhere counts as existing.
    if (fs::exists(fs::symlink_status(target)))
        throw Fault("{} exists", target.string());
    std::error_code error;
    fs::rename(source, target, error);
    // A rename cannot cross file systems, so the file is copied instead. The source goes last: if
    // the copy throws, it is still there.
    if (error == std::errc::cross_device_link) {
        CopyWhole(source, target);
        fs::remove(source);
    } else if (error) {
        throw Fault("cannot move {}: {}", source.string(), error.message());
    }
}

// The pattern has to cover the whole name: "*" takes any run of characters, even none, and "?"
// takes exactly one.
bool MatchesWildcards(std::u32string_view name, std::u32string_view pattern)
{
    // After a mismatch only the last "*" needs to take more, so no pattern can make this slow.
    std::size_t star = pattern.npos;
    std::size_t takenByStar = 0;
    std::size_t next = 0;
    for (std::size_t at = 0; at < name.size();) {
        // Tested before the literal comparison, so that a "*" in the pattern stays a wildcard even
        // where the name has one too.
        if (next < pattern.size() && pattern[next] == '*') {
            star = next++;
            takenByStar = at;
        } else if (next < pattern.size() && (pattern[next] == '?' || pattern[next] == name[at])) {
            ++next;
            ++at;
        } else if (star != pattern.npos) {
            // Lets the star take one more character and tries again from there. For "aab" and
            // "*ab", the first "a" matches, the second fails against "b", and the retry from the
            // second "a" succeeds.
            next = star + 1;
            at = ++takenByStar;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars may be left: "a" matches "a**" but not "a?".
    return pattern.find_first_not_of('*', next) == pattern.npos;
}

/// Nothing when the folder cannot be listed.
template<class Iterator>
std::optional<Util::Paths> ListWhere(const std::string& folder, fs::file_type type, std::string_view pattern = "*")
{
    FinishFileWrites(); // So that a file that a save is to make is there.
    // Compared as code points, so that "?" stands for one character and not for one byte of it.
    const std::u32string wildcards = DecodeUtf8(pattern);
    Util::Paths paths;
    // The iterator throws for a folder that cannot be opened, and possibly halfway through a walk.
    // The paths found until then are dropped below.
    const bool listed = Succeeds([&] {
        for (const fs::path& path : Iterator(ToPath(folder))) {
            if (GetFileType(path) == type && !IsDraftName(path.filename().native()) &&
                MatchesWildcards(DecodeUtf8(path.filename().string()), wildcards))
                paths.push_back(path);
        }
    });
    // Directory iterators promise no order.
    std::ranges::sort(paths);
    return listed ? std::optional(paths) : std::nullopt;
}

} // namespace

std::string Util::GetStreamAssetPath()
{
    return GetSystem<Application>().GetInfo().packageRoot;
}

std::string Util::GetPersistDataPath()
{
    return GetSystem<Application>().GetInfo().persistentRoot;
}

// An absent path is looked up as the empty one, and a failure while looking counts as no file.
bool Util::IsFileExist(const OptionalText& path)
{
    bool exists = false;
    Succeeds([&] { exists = IsFile(ToPath(path.value_or(""))); });
    return exists;
}

bool Util::IsDirectoryExist(const OptionalText& path)
{
    return GetFileType(path) == fs::file_type::directory;
}

std::string Util::ReadFileText(const std::string& path)
{
    return DecodeTextFile(ReadBytes(path));
}

std::string Util::ReadPersistentDataFile(const std::string& path)
{
    return ReadFileText(path);
}

void Util::ReadPersistentDataFile(const std::string& path, const ParseDelegate& cb)
{
    cb(ReadFileText(path));
}

// The routine is started on the component, so the instance must exist. The method returns before
// the text is there.
void Util::ReadStreamAssetFile(const std::string& path, ParseDelegate cb)
{
    Util& util = *GetInstance();
    const std::string location = GetStreamAssetPath() + "/" + path;
    Log("readData path = " + location, LogType::Log);
    util.StartRoutine(ReadAcrossFrames(location, std::move(cb)));
}

// The parameters are taken by value because the routine outlives the call that made it, and
// references could dangle across its waits.
Routine Util::ReadAcrossFrames(std::string location, ParseDelegate cb)
{
    const Ref<WebRequest> request = WebRequest::Read(location);
    co_await request;
    const std::string text = request->GetText();
    // Puts the callback at the end of a frame, whenever in the frame the request completed.
    co_await EndOfFrame();
    try {
        cb(text);
    } catch (const LimitFault& fault) {
        // The scripts cannot hold the text. They are told as of a file that cannot be read, with nothing.
        LogError("{} failed: {}", location, fault.what());
        cb(std::string());
    }
    co_await EndOfFrame();
}

// Only the decoding is guarded: a missing file or a bad picture gives nothing, but a fault from
// ReadBytes reaches the caller.
Ref<Sprite> Util::LoadSprite(const std::string& path)
{
    if (!IsFileExist(path))
        return nullptr;
    const std::string bytes = ReadBytes(path);
    Ref<Sprite> sprite;
    Succeeds([&] { sprite = Sprite::Create(*Texture2D::Decode(bytes)); });
    return sprite;
}

// Two lines are logged on failure: the path, and then the reason.
void Util::WriteFileText(const std::string& path, std::string_view content)
{
    try {
        SaveFile(ToPath(path), std::string(content));
    } catch (const Fault& fault) {
        LogError("writeFileText failed path = {}", path);
        LogError("{}", fault.what());
    }
}

void Util::CreateFile(const std::string& path, const std::string& fileFullName)
{
    const std::string file = path + "/" + fileFullName;
    const bool created = Succeeds([&] {
        // The save needs its folder, so missing ones are made first, parents included.
        fs::create_directories(ToPath(path));
        SaveFile(ToPath(file), "");
    });
    if (!created)
        LogError("Create File Failed path = {}", file);
}

void Util::AppendFileText(const std::string& path, std::string_view content)
{
    const bool appended = Succeeds([&] {
        // A save still on its way could otherwise land after the append and wipe it out.
        FinishFileWrite(ToPath(path));
        // Makes the file if it is missing, but not its folder.
        std::ofstream file(ToPath(path), std::ios::binary | std::ios::app);
        file << content;
        file.close(); // Its own end, whose failure a destructor would keep to itself.
        if (!file)
            throw Fault("cannot append to {}", path);
    });
    if (!appended)
        LogError("AppendFileText failed path = {}", path);
}

// A file that is not there is no failure, and nothing is logged.
void Util::DeleteFile(const std::string& path)
{
    if (IsFileExist(path) && !Succeeds([&] {
            FinishFileWrite(path);
            fs::remove(path);
        }))
        LogError("deleteFile failed path = {}", path);
}

// A missing source is passed over in silence. An existing target counts as a failure and is
// logged.
void Util::MoveFile(const std::string& originPath, const std::string& targetPath)
{
    if (IsFileExist(originPath) && !Succeeds([&] { MoveWithoutReplacing(originPath, ToPath(targetPath)); }))
        LogError("moveFile failed originPath = {}", originPath);
}

void Util::DeleteDirectory(const std::string& path, bool recursive)
{
    FinishFileWrites(); // Or a save on its way could make a file in the folder again.
    // Without `recursive`, a folder that still has something in it cannot be removed, and that is
    // logged as a failure. A missing folder is passed over.
    if (IsDirectoryExist(path) && !Succeeds([&] { recursive ? fs::remove_all(path) : fs::remove(path); }))
        LogError("deleteDirectory failed path = {}", path);
}

// A folder that exists already is no failure.
void Util::CreateDirectory(const std::string& path)
{
    if (!Succeeds([&] { fs::create_directories(ToPath(path)); }))
        LogError("createDirectory failed path = {}", path);
}

std::optional<Util::Paths> Util::GetDirectories(const std::string& path)
{
    const std::optional<Paths> folders = ListWhere<fs::directory_iterator>(path, fs::file_type::directory);
    if (!folders)
        LogError("GetDirectories failed path = {}", path);
    return folders;
}

// There are three cases. Without `allFiles`, the folder itself is listed and `extension` is
// ignored. With both, the whole tree is searched for names that match, so "*.png" finds pictures
// while "png" finds only a file of exactly that name. With `allFiles` but no `extension`, nothing
// is searched, and the result is empty with a warning.
std::optional<Util::Paths> Util::GetFiles(const std::string& path, bool allFiles, const OptionalText& extension)
{
    std::optional<Paths> files;
    if (!allFiles)
        files = ListWhere<fs::directory_iterator>(path, fs::file_type::regular);
    else if (extension)
        files = ListWhere<fs::recursive_directory_iterator>(path, fs::file_type::regular, *extension);
    if (!files)
        LogWarning("GetFiles failed path = {}", path);
    return files;
}

void Util::CopyFile(const std::string& sourcePath, const std::string& destinationFolder, const std::string& filename)
{
    if (!IsFileExist(sourcePath)) {
        LogError("源文件不存在: {}", sourcePath);
        return;
    }
    // From here on a failure is thrown to the caller and not logged.
    fs::create_directories(ToPath(destinationFolder));
    CopyWhole(sourcePath, destinationFolder / ToPath(filename));
}

bool Util::RenameFile(const std::string& oldFullName, const std::string& path, const std::string& newName)
{
    if (!IsFileExist(oldFullName)) {
        LogWarning("文件不存在: {}", oldFullName);
        return false;
    }
    // Joins the folder and the new name, so "/a" and "b.txt" give "/a/b.txt"; an absolute
    // `newName` would displace the folder. False covers an existing target as well as a failed
    // move.
    return Succeeds([&] { MoveWithoutReplacing(oldFullName, ToPath(fs::path(path) / newName)); });
}

void Util::DescribeFiles(Type<Util>& type)
{
    using Text = const std::string&;

    type.StaticMethod("GetStreamAssetPath", &GetStreamAssetPath);
    type.StaticMethod("GetPersistDataPath", &GetPersistDataPath);
    type.StaticMethod("IsFileExist", &IsFileExist);
    type.StaticMethod("IsDirectoryExist", &IsDirectoryExist);
    type.StaticMethod("ReadFileText", &ReadFileText);
    // The two forms share a name, so Taking selects each by its parameters: one returns the text
    // and the other hands it to a callback.
    type.StaticMethod("ReadPersistentDataFile", Taking<Text>(&ReadPersistentDataFile));
    type.StaticMethod("ReadPersistentDataFile", Taking<Text, const ParseDelegate&>(&ReadPersistentDataFile));
    type.StaticMethod("ReadStreamAssetFile", &ReadStreamAssetFile);
    type.StaticMethod("LoadSprite", &LoadSprite);
    type.StaticMethod("WriteFileText", &WriteFileText);
    type.StaticMethod("CreateFile", &CreateFile);
    type.StaticMethod("AppendFileText", &AppendFileText);
    type.StaticMethod("DeleteFile", &DeleteFile);
    type.StaticMethod("MoveFile", &MoveFile);
    type.StaticMethod("DeleteDirectory", &DeleteDirectory);
    type.StaticMethod("CreateDirectory", &CreateDirectory);
    type.StaticMethod("GetDirectories", &GetDirectories);
    type.StaticMethod("GetFiles", &GetFiles);
    type.StaticMethod("CopyFile", &CopyFile);
    type.StaticMethod("RenameFile", &RenameFile);
}

} // namespace host
