/*
 * Plays an ad network on the desktop: calls are journalled, and their outcomes, taken from
 * settings, come back as events on a later dispatcher pass. Each kind of ad has its own AdSlot
 * with its own settings, listener and loaded state. A Load must be answered before IsReady can be
 * true, and Show uses that ad up. Subscribe has to come before the answer it is meant to hear,
 * since an event without a listener is dropped.
 */
#include "services/desktop/Desktop.h"
#include "services/outside/AdMediation.h"

#include <nlohmann/json.hpp>

namespace host {
namespace {

constexpr const char* kService = "ads";

/// The ads of one kind.
class AdSlot {
public:
    explicit AdSlot(AdKind kind)
        : m_Kind(kind),
          m_Name(kind == AdKind::Rewarded ? "rewarded" : "interstitial"),
          m_Settings(fmt::format("{}/{}", kService, m_Name))
    {
    }

    void Load(const std::string& unitId)
    {
        Begin("load", unitId);
        // Read now, so the outcome is settled when the load is asked for. An ad loaded earlier
        // stays ready until the answer runs.
        const std::string error = m_Settings.GetText("loadError");
        AnswerLater([this, error] {
            m_Loaded = error.empty();
            Raise(m_Loaded ? AdEvent::Kind::Loaded : AdEvent::Kind::LoadFailed, error);
        });
    }

    bool IsReady() const { return m_Loaded && m_Settings.GetFlag("ready", true); }

    void Show(const std::string& unitId)
    {
        Begin("show", unitId);
        // Cleared before the display error is looked at, so a failed show uses the ad up too.
        m_Loaded = false;
        if (const std::string error = m_Settings.GetText("displayError"); !error.empty()) {
            AnswerLater([this, error] { Raise(AdEvent::Kind::DisplayFailed, error); });
            return;
        }
        AnswerLater([this] { Raise(AdEvent::Kind::Displayed); });
        AnswerLater([this] { Close(); }, m_Settings.GetNumber("seconds", 1));
    }

    AdMediation::Listener listener;

private:
    void Begin(std::string_view call, const std::string& unitId)
    {
        m_UnitId = unitId;
        WriteJournal(kService, call, {{"kind", m_Name}});
    }

    void Close() const
    {
        // A rewarded ad raises no RevenuePaid, and gives its reward unless the setting is false.
        // Hidden comes last either way.
        if (m_Kind == AdKind::Interstitial)
            Raise(AdEvent::Kind::RevenuePaid);
        else if (m_Settings.GetFlag("reward", true))
            Raise(AdEvent::Kind::RewardReceived);
        Raise(AdEvent::Kind::Hidden);
    }

    void Raise(AdEvent::Kind kind, const std::string& error = {}) const
    {
        // A copy, since the listener may be replaced from inside its call.
        if (const AdMediation::Listener current = listener)
            current({kind, m_UnitId, m_Settings.GetText("network", "Desktop"), m_Settings.GetNumber("revenue"), error});
    }

    AdKind m_Kind;
    std::string m_Name;
    ServiceSettings m_Settings;
    // Read when an event is raised, not when it is queued.
    std::string m_UnitId;
    bool m_Loaded = false;
};

class DesktopAdMediation final : public AdMediation {
public:
    void Start(std::function<void()> initialised) override
    {
        WriteJournal(kService, "start");
        AnswerLater(std::move(initialised), ServiceSettings(kService).GetNumber("startSeconds"));
    }

    void Subscribe(AdKind kind, Listener listener) override { m_Slots[Index(kind)].listener = std::move(listener); }
    void Load(AdKind kind, const std::string& unitId) override { m_Slots[Index(kind)].Load(unitId); }
    // Readiness is kept per kind, so the unit is not compared.
    bool IsReady(AdKind kind, const std::string&) const override { return m_Slots[Index(kind)].IsReady(); }
    void Show(AdKind kind, const std::string& unitId) override { m_Slots[Index(kind)].Show(unitId); }

private:
    static std::size_t Index(AdKind kind) { return static_cast<std::size_t>(kind); }

    // Index uses the enumerator as the position, so the order must follow AdKind: Interstitial is
    // 0, Rewarded is 1.
    std::array<AdSlot, 2> m_Slots{AdSlot(AdKind::Interstitial), AdSlot(AdKind::Rewarded)};
};

} // namespace

std::shared_ptr<AdMediation> MakeDesktopAdMediation()
{
    return std::make_shared<DesktopAdMediation>();
}

} // namespace host
