#pragma once

#include "host/support/Host.h"

namespace engine {
class Animator;
class Sprite;
} // namespace engine

namespace host {

struct DateTime;

/// The scripts' toolbox. The start-up scene holds the one component, which must stay alive while they use it.
/// Each group of members below is implemented and described in the file that its heading names.
class Util : public Component {
public:
    using ParseDelegate = Callback<void(const std::string& text)>;
    using OptionalText = std::optional<std::string>;
    using Paths = std::vector<std::string>;

    enum class LogType { Error, Assert, Warning, Log, Exception };

    // The component, the transition, the log and the device: Util.cpp

    /// While it is 0, Log lets only errors through.
    static inline int isLogOutput = 0;

    static Ref<Util> GetInstance() { return m_Instance.Lock(); }

    /// `cb` runs when the fade is complete, unless a later call of the same kind has replaced it.
    static void ShowTransition(Callback<void()> cb);
    static void CloseTransition(Callback<void()> cb);

    void ShowMonitor();
    void CloseMonitor();

    static void Log(const std::string& msg, LogType type);

    static bool IsWechat() { return false; }
    static bool IsByteDance() { return false; }
    static bool IsWebGL() { return false; }
    static bool IsEditor() { return false; }

    /// The platform's identifier, or where that is of no use, one that is made up once and stored.
    static std::string DeviceId();
    static std::string DeviceUniqueIdentifier();

    /// True for a destroyed object too. The instance member of this name, which only scripts have, is not.
    static bool IsNull(const Value& o);

    void OnCreate() override;

    Ref<Animator> m_TransitionAnimator;
    Ref<SceneObject> m_MonitorPb;

    // Numbers, times and texts: UtilValues.cpp

    /// Digits only.
    static bool IsNumeric(std::string_view message);
    /// Any finite float, with a point for decimals and commas between groups.
    static bool IsCommonNum(const OptionalText& message);
    /// Never `max`, unless it equals `min`.
    static int Random(int min, int max);
    /// Rounds to `digits` places, halves to even, and then drops the fraction.
    static int Round(float value, int digits);
    static std::int64_t GetTimeStamp(bool isSeconds);
    static std::int64_t GetTimeStamp(const DateTime& dateTime);
    /// Of the text with "?" for each character beyond ASCII, so it does not suit bytes.
    static std::string GetMD5(std::string_view str);
    /// Cut, or padded with "0", to `bytes` characters.
    static std::string correctEncryptPassword(std::string_view password, int bytes);
    /// Whether the new version is at least the old one; "1.2" is below "1.2.0". False when either is empty. Raises for
    /// anything but two to four numbers with dots between them.
    static bool CompareVersion(const OptionalText& new_version, const OptionalText& old_version);
    static bool IsValidJson(const OptionalText& str);

    // Files: UtilFiles.cpp. Paths are taken as they are, with no root put in front.

    static std::string GetStreamAssetPath();
    static std::string GetPersistDataPath();
    static bool IsFileExist(const OptionalText& path);
    static bool IsDirectoryExist(const OptionalText& path);

    /// These three raise when the file cannot be read.
    static std::string ReadFileText(const std::string& path);
    static std::string ReadPersistentDataFile(const std::string& path);
    static void ReadPersistentDataFile(const std::string& path, const ParseDelegate& cb);
    /// `path` is relative to the package root.
    static void ReadStreamAssetFile(const std::string& path, ParseDelegate cb);
    /// Gives `cb` the text of a file or an address in a later frame, or "" when it cannot be read.
    static Routine ReadAcrossFrames(std::string location, ParseDelegate cb);
    /// Empty for a file that is missing or is no picture.
    static Ref<Sprite> LoadSprite(const std::string& path);

    // These log a failure and carry on.

    /// Whole or not at all. The folder must exist.
    static void WriteFileText(const std::string& path, std::string_view content);
    static void CreateFile(const std::string& path, const std::string& fileFullName);
    static void AppendFileText(const std::string& path, std::string_view content);
    static void DeleteFile(const std::string& path);
    /// Never replaces the target.
    static void MoveFile(const std::string& originPath, const std::string& targetPath);
    static void DeleteDirectory(const std::string& path, bool recursive);
    static void CreateDirectory(const std::string& path);
    /// Sorted, as are the files.
    static std::optional<Paths> GetDirectories(const std::string& path);
    /// `allFiles` searches the folders below too, and only then does the wildcard pattern `extension` apply.
    static std::optional<Paths> GetFiles(const std::string& path, bool allFiles, const OptionalText& extension);

    /// Logs a missing source, and raises for any other failure.
    static void CopyFile(const std::string& sourcePath, const std::string& destinationFolder,
                         const std::string& filename);
    /// Never replaces the target.
    static bool RenameFile(const std::string& oldFullName, const std::string& path, const std::string& newName);

private:
    friend void Describe(Type<Util>&);
    static void DescribeValues(Type<Util>& type);
    static void DescribeFiles(Type<Util>& type);

    void InitTransition();
    void HandleTransitionEvent(std::string_view evtName);

    static inline WeakRef<Util> m_Instance;

    Callback<void()> m_FadeInCb;
    Callback<void()> m_FadeOutCb;
    Ref<SceneObject> m_Monitor;
};

} // namespace host
