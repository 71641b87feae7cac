/*
 * Implements the transition, the monitor, the log filter and the device identifier of the scripts'
 * Util component, and describes the class for reflection. OnCreate has to run before the
 * transitions are used, since it stores the instance that they go through and subscribes to the
 * animator's events. ShowTransition and CloseTransition each store a callback and start an
 * animation, whose closing event makes HandleTransitionEvent run that callback.
 */
#include "host/Util.h"

#include "engine/animation/Animator.h"
#include "engine/core/Digest.h"
#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Application.h"
#include "engine/scene/Instantiate.h"
#include "input_ui/Relays.h"
#include "services/Services.h"
#include "services/outside/AndroidBridge.h"

#include <unistd.h>

namespace host {
namespace {

/// Not from the world's random source: two devices that start with the same seed must still differ.
std::string NewGuid()
{
    std::string bytes(16, '\0');
    if (getentropy(bytes.data(), bytes.size()) != 0)
        throw Fault("the system gives no random numbers");
    // Keeps the low four bits and sets the high four to 4: 0xAB becomes 0x4B.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40); // The version: random.
    // Keeps the low six bits and sets the top two to binary 10: 0xFF becomes 0xBF.
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80); // The standard variant.
    // Sixteen bytes give 32 digits, which are cut into groups of 8, 4, 4, 4 and 12.
    const std::string hex = ToHex(bytes);
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20));
}

} // namespace

void Util::OnCreate()
{
    LogInfo("Util Awake");
    m_Instance = Ref<Util>(this);
    InitTransition();
}

// Without an animator there is nothing to subscribe to, and the component still works for the
// rest.
void Util::InitTransition()
{
    if (m_TransitionAnimator) {
        // The handler looks the instance up when an event comes and so holds no pointer to this
        // component.
        m_TransitionAnimator->GetComponent<AnimationEvent>()->RegistEventCb(
            [](const std::string& key) { GetInstance()->HandleTransitionEvent(key); });
    }
}

// Events with other names are ignored.
void Util::HandleTransitionEvent(std::string_view evtName)
{
    if (evtName == "FadeInFinished")
        m_FadeInCb.CallOnce();
    else if (evtName == "FadeOutFinished")
        m_FadeOutCb.CallOnce();
}

// The callback is stored before the animation starts, so that it is in place whenever the event
// comes.
void Util::ShowTransition(Callback<void()> cb)
{
    Util& util = *GetInstance();
    util.m_FadeInCb = std::move(cb);
    util.m_TransitionAnimator->Play("FadeIn");
}

void Util::CloseTransition(Callback<void()> cb)
{
    Util& util = *GetInstance();
    util.m_FadeOutCb = std::move(cb);
    util.m_TransitionAnimator->Play("FadeOut");
}

// A second call while the monitor is there makes no other.
void Util::ShowMonitor()
{
    if (!m_Monitor)
        m_Monitor = Instantiate(*m_MonitorPb);
}

void Util::CloseMonitor()
{
    Destroy(m_Monitor);
}

// Assert and Exception count as information here: they are written at the Info level, and only
// while isLogOutput is not 0.
void Util::Log(const std::string& msg, LogType type)
{
    if (type == LogType::Error)
        WriteLog(LogLevel::Error, msg);
    else if (isLogOutput != 0)
        WriteLog(type == LogType::Warning ? LogLevel::Warning : LogLevel::Info, msg);
}

std::string Util::DeviceId()
{
    const std::string key = "device_id";
    StoredSettings& settings = GetSystem<Application>().GetSettings();
    std::string id = settings.GetString(key, DeviceUniqueIdentifier());
    // A stored identifier wins over the platform's. One that is blank or "n/a" is replaced by a
    // new GUID, saved at once so that later runs find it.
    if (Trim(id).empty() || id == "n/a") {
        id = NewGuid();
        settings.SetString(key, id);
        settings.Save();
    }
    return id;
}

std::string Util::DeviceUniqueIdentifier()
{
    return GetSystem<Services>().android->GetDeviceIdentifier();
}

// A destroyed object still arrives as a value of kind Object, but its reference tests as empty.
bool Util::IsNull(const Value& o)
{
    return o.IsNil() || (o.GetKind() == Value::Kind::Object && !o.AsObject());
}

void Describe(Type<Util>& type)
{
    type.Summary("The scripts' toolbox.");
    using enum Util::LogType;

    type.Base<Component>();
    type.Enum<Util::LogType>(
        "LogType", {{"Error", Error}, {"Assert", Assert}, {"Warning", Warning}, {"Log", Log}, {"Exception", Exception}},
        "The kinds of message that a script logs through Util.");
    type.Field("m_TransitionAnimator", &Util::m_TransitionAnimator);
    type.Field("m_MonitorPb", &Util::m_MonitorPb);
    type.StaticField("isLogOutput", &Util::isLogOutput);
    type.StaticMethod("GetInstance", &Util::GetInstance);
    type.StaticMethod("ShowTransition", &Util::ShowTransition);
    type.StaticMethod("CloseTransition", &Util::CloseTransition);
    type.Method("ShowMonitor", &Util::ShowMonitor);
    type.Method("CloseMonitor", &Util::CloseMonitor);
    type.StaticMethod("Log", &Util::Log);
    type.StaticMethod("IsWechat", &Util::IsWechat);
    type.StaticMethod("IsByteDance", &Util::IsByteDance);
    type.StaticMethod("IsWebGL", &Util::IsWebGL);
    type.StaticMethod("IsEditor", &Util::IsEditor);
    type.StaticMethod("DeviceId", &Util::DeviceId);
    type.StaticMethod("DeviceUniqueIdentifier", &Util::DeviceUniqueIdentifier);
    type.StaticMethod("IsNull", &Util::IsNull);
    type.Method("IsNull", [](Util&, const Value& o) { return o.IsNil(); });

    Util::DescribeValues(type);
    Util::DescribeFiles(type);
    Util::DescribeGestures(type);
    Util::DescribeSpace(type);
    Util::DescribeScene(type);
}

} // namespace host
