#pragma once

#include "support/Host.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class GestureRecognizer;
class LongPressGestureRecognizer;
class Material;
class PanGestureRecognizer;
class ParticleSystem;
class ScaleGestureRecognizer;
class Sprite;
class SpriteRenderer;
class TapGestureRecognizer;
class Texture2D;
class UIRect;
struct Particle;
} // namespace engine

namespace host {

struct DateTime;

/// The scripts' toolbox. The start-up scene holds the one component, which must stay alive while they use it.
/// Each group of members below is implemented and described in the file that its heading names.
class Util : public Component {
public:
    using ParseDelegate = Callback<void(const std::string&), Named<"text">>;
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

    // Screen-wide gestures: UtilGestures.cpp. Each kind has one recognizer, from its first registration until it is
    // unregistered, and one callback, which each registration replaces. Scene loads leave both alone.

    using LuaGestureCallback = Callback<void(Ref<GestureRecognizer>), Named<"recognizer">>;

    /// Reports only while the pinch is executing. The others report every change of state.
    static void RegistScaleGesture(LuaGestureCallback cb);
    static void RegistPanGesture(LuaGestureCallback cb);
    static void RegistLongPressGesture(LuaGestureCallback cb);
    static void RegistTapGesture(LuaGestureCallback cb);
    static void UnRegistScaleGesture();
    static void UnRegistPanGesture();
    static void UnRegistLongPressGesture();
    static void UnRegistTapGesture();
    static Ref<ScaleGestureRecognizer> GetScaleGestureRecognizer();
    static Ref<PanGestureRecognizer> GetPanGestureRecognizer();
    static Ref<LongPressGestureRecognizer> GetLongPressGestureRecognizer();
    static Ref<TapGestureRecognizer> GetTapGestureRecognizer();

    // Layers, rays and geometry: UtilSpace.cpp. Where a camera may be absent or is not asked for, it is the main one,
    // so none of this suits an overlay canvas but WorldPositionToCanvasPosition and UIRectOverlap.

    /// Where one rectangle leaves another. Left stands for every case in which neither left corner is inside.
    enum class OutSide { None, Top, Bottom, Left, Right };

    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int NameToMask(std::string_view name);
    /// Against the 3D colliders of one layer.
    static Ref<SceneObject> RaycastSceneObject(const Camera& camera, Vector2 mousePos, std::string_view maskName);
    /// Whether the pointer is over a graphic, and the nearest 3D collider under it is on the layer "UI" too.
    static bool IsRayCastUI();

    /// In the sprite's plane.
    static Vector3 ScreenPosToWorldPosForSpriteRenderer(const SpriteRenderer& spriteRenderer, float focusX,
                                                        float focusY, const Ref<Camera>& camera);
    /// In the rectangle's plane, by default that of the object named "Canvas". Zero when the ray misses it.
    static Vector3 ScreenPosToWorldPosForUI(Vector2 screenPos, const Ref<UIRect>& canvasRect,
                                            const Ref<Camera>& camera);
    /// Despite the name, it takes a screen point.
    static Vector2 WorldPositionToCanvasPosition(Vector3 world, const Canvas& canvas);
    static Rect GetScreenRectForUIRect(const UIRect& uiRect);

    /// The edges are outside.
    static bool SpriteRendererContainsScreenPos(const SpriteRenderer& spriteRenderer, Vector2 screenPos,
                                                const Ref<Camera>& camera);
    /// Touching edges do not count.
    static bool UIRectOverlap(const UIRect& rect1, const UIRect& rect2);
    // For these three the left and bottom edges are inside and the others are not: no rectangle contains itself.
    static bool UIContainScreenPos(const UIRect& uiRect, Vector2 screenPos, const Ref<Camera>& camera);
    static bool IsUIRectFullyContains(const UIRect& rt1, const UIRect& rt2);
    static OutSide GetUIRectOutSideType(const UIRect& rt1, const UIRect& rt2);

    /// "A/B": the names from below the nearest PuzzleRoot or "Canvas (Environment)", or else from the top.
    static std::string GetPuzzleElementPath(const Ref<Transform>& transform);

    /// In degrees from +x, from -180 to 180.
    static double GetAngleByPos(float diffX, float diffY);
    static double GetAngleByPos(float x, float y, Vector3 p2) { return GetAngleByPos(p2.x - x, p2.y - y); }
    static double GetAngleByPos(Vector3 p1, Vector3 p2) { return GetAngleByPos(p1.x, p1.y, p2); }
    /// The apex, above the middle, of a shot that leaves at `angle` to the straight way. At 90 it is the middle itself.
    static Vector3 GetShootPath(float x1, float y1, float x2, float y2, float angle);
    /// The start, the apex and the end.
    static std::vector<Vector3> CreateShootPath(float x1, float y1, float x2, float y2, float angle);

    // Scene objects, media and the store: UtilScene.cpp. A setter raises when the object lacks the component.

    static void SetSizeDelta(SceneObject& object, float width, float height);
    static void SetPosition(SceneObject& object, float x, float y, float z);
    static void SetPositionOffset(SceneObject& object, float x, float y, float z);
    static void SetLocalPosition(SceneObject& object, float x, float y, float z);
    static void SetLocalPositionOffset(SceneObject& object, float x, float y, float z);
    static void SetParent(SceneObject& child, SceneObject& parent, bool worldPositionStays);
    static void SetLocalScale(SceneObject& object, float scaleX, float scaleY, float scaleZ);
    static void SetLocalScale(SceneObject& object, float scale) { SetLocalScale(object, scale, scale, scale); }
    static void SetAsFirstSibling(SceneObject& object) { object.GetTransform().SetAsFirstSibling(); }
    static void SetAsLastSibling(SceneObject& object) { object.GetTransform().SetAsLastSibling(); }
    static void SetImageRaycast(SceneObject& object, bool isRaycast);
    static void SetImageSprite(SceneObject& object, const Ref<Sprite>& sp);
    static void SetImageAdapterSprite(SceneObject& object, const Ref<Sprite>& sprite);
    static void SetText(SceneObject& object, const OptionalText& str);

    // Channels run from 0 to 255. Without the component, the first two log an error and the next two do nothing.
    static void SetImageColor(SceneObject& object, float r, float g, float b, float a);
    static void SetTextColor(SceneObject& object, float r, float g, float b, float a);
    static void SetOutlineColor(SceneObject& object, float r, float g, float b, float a);
    static void SetUIShinyEnabled(SceneObject& object, bool enabled);
    static void UpdateSceneObjectAnimNodes(const Ref<SceneObject>&) {}

    /// At the end of this frame, without alpha.
    void CaptureScreenshot(int x, int y, int width, int height, Callback<void(Ref<Texture2D>), Named<"texture">> cb);
    /// The advertising identifier. It blocks; a failure is logged and gives the empty text.
    std::string GetGaid() const;
    static void GotoReview() { GotoGooglePlayReview(); }
    static void GotoGooglePlayReview();
    static void GotoIOSReview() {}

    /// As many as the system has room for: the live ones, and then empty ones.
    static std::vector<Particle> GetAllParticles(const ParticleSystem& ps);
    static void SetParticles(ParticleSystem& ps, std::vector<Particle> arrs);
    /// Those in flight and those to come.
    static void SetAllParticlesColor(ParticleSystem& ps, Color color);
    /// Logs an error and gives nothing when no shader has that name.
    static Ref<Material> CreateMaterialByName(std::string_view name);

private:
    friend void Describe(Type<Util>&);
    static void DescribeValues(Type<Util>& type);
    static void DescribeFiles(Type<Util>& type);
    static void DescribeGestures(Type<Util>& type);
    static void DescribeSpace(Type<Util>& type);
    static void DescribeScene(Type<Util>& type);

    void InitTransition();
    void HandleTransitionEvent(std::string_view evtName);

    static inline WeakRef<Util> m_Instance;

    Callback<void()> m_FadeInCb;
    Callback<void()> m_FadeOutCb;
    Ref<SceneObject> m_Monitor;
};

} // namespace host
