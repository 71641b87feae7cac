#pragma once

#include <string_view>

namespace engine {

// Each kind of work with its name, in the one list that both are made from.
#define ENGINE_WORK_KINDS(KIND)                                                                                        \
    KIND(SceneLoad, "scene load")                                                                                      \
    KIND(BundleOpen, "bundle open")                                                                                    \
    KIND(TemplateRead, "template read")                                                                                \
    KIND(Instantiation, "instantiation")                                                                               \
    KIND(PictureDecode, "picture decode")                                                                              \
    KIND(SoundDecode, "sound decode")                                                                                  \
    KIND(ScriptChunk, "script chunk")                                                                                  \
    KIND(GlyphRender, "glyph render")                                                                                  \
    KIND(TextureUpload, "texture upload")                                                                              \
    KIND(FileWrite, "file write")                                                                                      \
    KIND(ProgramBuild, "program build")

/// The heavy pieces of work that only some frames do.
enum class WorkKind {
#define ENGINE_WORK_KIND(kind, name) kind,
    ENGINE_WORK_KINDS(ENGINE_WORK_KIND)
#undef ENGINE_WORK_KIND
};

/// "scene load", "picture decode", ...
std::string_view GetWorkName(WorkKind kind);

/// Told of each piece of work that begins and ends on the thread that it watches, nested pieces too, in order.
class WorkWatcher {
public:
    WorkWatcher() = default;
    virtual ~WorkWatcher() = default;
    WorkWatcher(const WorkWatcher&) = delete;
    WorkWatcher& operator=(const WorkWatcher&) = delete;

    /// `subject` lasts only for the call.
    virtual void Begin(WorkKind kind, std::string_view subject) = 0;
    virtual void End() = 0;
};

/// Makes `watcher` the one of the calling thread, or none with null. Work on other threads goes unseen.
void WatchWork(WorkWatcher* watcher);

/// Marks one piece of work for the calling thread's watcher. Without one it costs a test of a pointer.
class WorkScope {
public:
    WorkScope(WorkKind kind, std::string_view subject) : m_Watcher(t_Watcher)
    {
        if (m_Watcher)
            m_Watcher->Begin(kind, subject);
    }
    ~WorkScope()
    {
        if (m_Watcher)
            m_Watcher->End();
    }
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;

private:
    friend void WatchWork(WorkWatcher* watcher);

    static constinit thread_local WorkWatcher* t_Watcher;

    WorkWatcher* m_Watcher;
};

} // namespace engine
