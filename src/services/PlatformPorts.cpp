/*
 * Gives the mini-game components the little behaviour they have here and registers their members
 * for the scripts. Notifications to StarkToolManager are logged, except that OnShowOneParam passes
 * its parameters on to the registered callback. ByteDanceInputField copies keyboard text into the
 * input field it found at start, while WXInputField just looks its field up. The share callback of
 * WXToolManager lives in a world system, so that it is released at shutdown.
 */
#include "services/PlatformPorts.h"

#include "engine/reflect/Type.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/text/InputField.h"

#include <nlohmann/json.hpp>

namespace host {
namespace {

/// A script's function must go before the scripts do, which a static member would not.
struct WXState : System {
    explicit WXState(World&) {}
    // Assigning null releases the script function while the scripts still exist; waiting for the
    // destructor could be too late.
    void Shutdown() override { shareCb = nullptr; }

    Callback<void()> shareCb;
};

} // namespace

void StarkToolManager::OnShowOneParam(const Dictionary& param)
{
    // Converts in three steps, from dictionary to engine value to JSON to text, because the
    // callback takes a single string. Nothing is called when no callback has been registered.
    onShowCb.CallIfSet(WriteJson(ValueToJson(ToValue(param))));
}

void StarkToolManager::OnCommand(const std::string& cmd, const std::vector<std::string>& paramLst)
{
    // Logs how many parameters came, not their contents: a command with "a" and "b" shows 2.
    LogInfo("Custom command: {}, params: {}", cmd, paramLst.size());
}

void StarkToolManager::OnRecordError(int errCode, const std::string& errMsg)
{
    LogInfo("------OnRecordError errCode = {} errMsg = {}", errCode, errMsg);
}

void StarkToolManager::OnRecordTimeout(const std::string& videoPath)
{
    LogInfo("------OnRecordTimeout videoPath = {}", videoPath);
}

// The result dictionary is ignored, so a script learns nothing of the share from here.
void StarkToolManager::OnShareVideoSuccess(const Dictionary&)
{
    LogInfo("--------OnShareVideoSuccess");
}

void StarkToolManager::OnShareVideoFailed(const std::string& errMsg)
{
    LogInfo("OnShareVideoFailed - errMsg: {}", errMsg);
}

void StarkToolManager::OnShareVideoCancelled()
{
    LogInfo("OnShareVideoCancelled");
}

Routine StarkToolManager::CheckSceneCo()
{
    // Waits one second and ends; no state changes before or after the wait.
    co_await Seconds{1};
}

void ByteDanceInputField::OnStart()
{
    // OnKeyboardInput uses this reference, so the object needs an InputField beside this
    // component, and input must not arrive before OnStart has run.
    _inputField = GetComponent<InputField>();
    // These two assignments replace whatever a scene or script stored before the start.
    // maxInputLength is left alone, so a stored limit survives.
    confirmType = "done";
    multiple = false;
}

void ByteDanceInputField::OnKeyboardInput(const std::string& value)
{
    LogInfo("OnKeyboardInput: {}", value);
    // Text that arrives after the field has lost focus is logged but does not overwrite what the
    // field holds.
    if (_inputField->IsFocused())
        _inputField->SetText(value);
}

void WXInputField::OnCreate()
{
    // Fetched at creation, earlier than the Douyin counterpart, and it replaces a value stored in
    // the public field.
    input = GetComponent<InputField>();
}

// The strings are the names under which members are registered, so renaming a C++ member must
// leave its string as it is for scripts to keep finding it.
void Describe(Type<StarkToolManager>& type)
{
    type.Summary("The Douyin edition's tools.");
    using Self = StarkToolManager;

    type.Base<Component>();
    type.Field("clickedId", &Self::clickedId);
    type.Field("isSupportSideBar", &Self::isSupportSideBar);
    type.Field("m_IsRecordAudio", &Self::m_IsRecordAudio);
    type.Field("onShowCb", &Self::onShowCb);
    type.StaticMethod("GetInstance", &Self::GetInstance);
    type.Method("RegistOnShowCallback", &Self::RegistOnShowCallback);
    type.Method("OnShowOneParam", &Self::OnShowOneParam);
    type.Method("GetLaunchFrom", &Self::GetLaunchFrom);
    type.Method("GetLocation", &Self::GetLocation);
    type.Method("GetLaunchQueryInfo", &Self::GetLaunchQueryInfo);
    type.Method("GetLaunchRefererInfo", &Self::GetLaunchRefererInfo);
    type.Method("GetLaunchExtraInfo", &Self::GetLaunchExtraInfo);
    type.Method("DumpLaunchParam", &Self::DumpLaunchParam);
    type.Method("Login", &Self::Login);
    type.Method("StartRecord", &Self::StartRecord);
    type.Method("StartRecordWebGL", &Self::StartRecordWebGL);
    type.Method("StopRecord", &Self::StopRecord);
    type.Method("ShareRecord", &Self::ShareRecord);
    type.Method("ShareAppMessage", &Self::ShareAppMessage);
    type.Method("CreateShortCut", &Self::CreateShortCut);
    type.Method("ShowToast", &Self::ShowToast);
    type.Method("RequestSubscribeMessage", &Self::RequestSubscribeMessage);
    type.Method("ShowVideo", &Self::ShowVideo);
    type.Method("ReportEvent", &Self::ReportEvent);
    type.Method("CheckSceneSideBar", &Self::CheckSceneSideBar);
    type.Method("NavigateToSideBar", &Self::NavigateToSideBar);
    // The notification handlers from here on are private in the class as well; this function can
    // name them because it is a friend.
    type.Method("OnCommand", &Self::OnCommand).Private();
    type.Method("OnRecordStart", &Self::OnRecordStart).Private();
    type.Method("OnRecordError", &Self::OnRecordError).Private();
    type.Method("OnRecordTimeout", &Self::OnRecordTimeout).Private();
    type.Method("OnShareVideoSuccess", &Self::OnShareVideoSuccess).Private();
    type.Method("OnShareVideoFailed", &Self::OnShareVideoFailed).Private();
    type.Method("OnShareVideoCancelled", &Self::OnShareVideoCancelled).Private();
    type.Method("CheckSceneCo", &Self::CheckSceneCo).Private();
}

void Describe(Type<WXToolManager>& type)
{
    type.Summary("The WeChat edition's tools.");
    type.Base<Component>();
    // A plain bool holds no script function, so unlike shareCb it can stay a static member.
    type.StaticField("isShare", &WXToolManager::isShare);
    // Looks like a static field to scripts, but both accessors go to WXState. The getter returns a
    // copy of the callback, so changing it takes an assignment through the setter.
    type.StaticProperty(
        "shareCb", [] { return GetSystem<WXState>().shareCb; },
        [](Callback<void()> cb) { GetSystem<WXState>().shareCb = std::move(cb); });
    type.StaticMethod("NavigateToMiniProgram", &WXToolManager::NavigateToMiniProgram);
    type.StaticMethod("Login", &WXToolManager::Login);
    type.StaticMethod("ShareAppMessage", &WXToolManager::ShareAppMessage);
    type.StaticMethod("ReportEvent", &WXToolManager::ReportEvent);
    type.StaticMethod("WXGetUserInfo", &WXToolManager::WXGetUserInfo);
    type.StaticMethod("GetSetting", &WXToolManager::GetSetting);
    type.StaticMethod("Authorize", &WXToolManager::Authorize);
    type.StaticMethod("ShowOpenData", &WXToolManager::ShowOpenData);
    type.StaticMethod("HideOpenData", &WXToolManager::HideOpenData);
    type.StaticMethod("PostMessage", &WXToolManager::PostMessage);
}

void Describe(Type<ByteDanceInputField>& type)
{
    type.Summary("Between the input field of its object and Douyin's keyboard.");
    type.Base<EventTrigger>();
    type.Field("confirmType", &ByteDanceInputField::confirmType);
    type.Field("maxInputLength", &ByteDanceInputField::maxInputLength);
    type.Field("multiple", &ByteDanceInputField::multiple);
    type.Method("OnKeyboardInput", &ByteDanceInputField::OnKeyboardInput);
    type.Method("OnKeyboardConfirm", &ByteDanceInputField::OnKeyboardConfirm);
    type.Method("OnKeyboardComplete", &ByteDanceInputField::OnKeyboardComplete);
    type.Method("RegisterKeyboardEvents", &ByteDanceInputField::RegisterKeyboardEvents);
    type.Method("UnregisterKeyboardEvents", &ByteDanceInputField::UnregisterKeyboardEvents);
}

void Describe(Type<WXInputField>& type)
{
    type.Summary("Between the input field of its object and WeChat's keyboard.");
    type.Base<Component>();
    type.Field("input", &WXInputField::input);
}

} // namespace host
