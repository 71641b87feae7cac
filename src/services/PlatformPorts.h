#pragma once

#include "engine/reflect/JsonValue.h"
#include "engine/ui/EventTrigger.h"
#include "support/Host.h"

// What the scripts and scenes of the two mini-game editions use, so that they find the same members in every edition.
// This one calls neither platform: the empty members are meant to be empty, and never run their callbacks.

namespace engine {
class InputField;
class Texture;
} // namespace engine

namespace host {

/// The Douyin edition's tools.
class StarkToolManager : public Component {
public:
    using Text = const std::optional<std::string>&;

    static Ref<StarkToolManager> GetInstance() { return s_Instance.Lock(); }

    void RegistOnShowCallback(Callback<void(std::string)> cb) { onShowCb = std::move(cb); }
    /// The game is shown again: hands the parameters to that callback as JSON.
    void OnShowOneParam(const Dictionary& param);

    std::string GetLaunchFrom() const { return {}; }
    std::string GetLocation() const { return {}; }
    std::string GetLaunchQueryInfo() const { return {}; }
    std::string GetLaunchRefererInfo() const { return {}; }
    std::string GetLaunchExtraInfo() const { return {}; }
    void DumpLaunchParam() {}
    void Login(Callback<void(bool, std::string, std::string)> /*cb*/) {}
    void StartRecord(int /*time*/) {}
    void StartRecordWebGL(int /*time*/) {}
    void StopRecord() {}
    void ShareRecord() {}
    void ShareAppMessage(Text /*templateId*/, Text /*title*/, Text /*query*/, Text /*imageUrl*/,
                         Callback<void()> /*successCb*/, Callback<void()> /*failedCb*/)
    {
    }
    void CreateShortCut(Callback<void(bool)> /*cb*/) {}
    void ShowToast(Text /*str*/) {}
    void RequestSubscribeMessage(Text /*jsonIdList*/, Callback<void()> /*successCb*/, Callback<void()> /*failedCb*/,
                                 Callback<void()> /*completeCb*/)
    {
    }
    void ShowVideo(Text /*videoId*/, Callback<void(bool)> /*onCompleteCb*/,
                   Callback<void(int, std::string)> /*onErrorCb*/)
    {
    }
    void ReportEvent(Text /*eventName*/, Text /*jsonstr*/) {}
    void CheckSceneSideBar() {}
    void NavigateToSideBar() {}

    void OnCreate() override { s_Instance = Ref<StarkToolManager>(this); }

    std::string clickedId;
    bool isSupportSideBar = false;
    bool m_IsRecordAudio = true;
    Callback<void(std::string)> onShowCb;

private:
    friend void Describe(Type<StarkToolManager>&);

    static inline WeakRef<StarkToolManager> s_Instance;

    // The platform's notifications.
    void OnCommand(const std::string& cmd, const std::vector<std::string>& paramLst);
    void OnRecordStart() {}
    void OnRecordError(int errCode, const std::string& errMsg);
    void OnRecordTimeout(const std::string& videoPath);
    void OnShareVideoSuccess(const Dictionary& result);
    void OnShareVideoFailed(const std::string& errMsg);
    void OnShareVideoCancelled();

    Routine CheckSceneCo();
};

/// The WeChat edition's tools.
class WXToolManager : public Component {
public:
    using Text = const std::optional<std::string>&;
    using TextCallback = Callback<void(std::string)>;

    static void NavigateToMiniProgram(Text /*appId*/, Callback<void()> /*cb*/) {}
    static void Login(TextCallback /*successCb*/, TextCallback /*failed*/) {}
    static void ShareAppMessage(Text /*jsonstr*/, Callback<void()> /*cb*/) {}
    static void ReportEvent(Text /*eventName*/, Text /*jsonstr*/) {}
    static void WXGetUserInfo(TextCallback /*cb*/) {}
    static void GetSetting(TextCallback /*successCb*/, Callback<void()> /*failedCb*/) {}
    static void Authorize(Text /*scope*/, Callback<void(bool)> /*cb*/) {}
    static void ShowOpenData(const Ref<Texture>& /*texture*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                             Text /*jsonstr*/)
    {
    }
    static void HideOpenData() {}
    static void PostMessage(Text /*jsonstr*/) {}

    static inline bool isShare = false;

private:
    friend void Describe(Type<WXToolManager>&);
};

/// Between the input field of its object and Douyin's keyboard.
class ByteDanceInputField : public EventTrigger {
public:
    /// Reaches the field only while that is being edited.
    void OnKeyboardInput(const std::string& value);
    void OnKeyboardConfirm(const std::string& /*value*/) {}
    void OnKeyboardComplete(const std::string& /*value*/) {}
    void RegisterKeyboardEvents() {}
    void UnregisterKeyboardEvents() {}

    void OnStart() override;
    void OnPointerClick(PointerEvent&) override {}

    std::string confirmType = "done";
    int maxInputLength = 100;
    bool multiple = false;

private:
    friend void Describe(Type<ByteDanceInputField>&);

    Ref<InputField> _inputField;
};

/// Between the input field of its object and WeChat's keyboard.
class WXInputField : public Component, public PointerClickHandler, public PointerExitHandler {
public:
    void OnCreate() override;
    void OnPointerClick(PointerEvent&) override {}
    void OnPointerExit(PointerEvent&) override {}

    Ref<InputField> input;

private:
    friend void Describe(Type<WXInputField>&);
};

} // namespace host
