#pragma once

#include "engine/reflect/JsonValue.h"
#include "support/Host.h"

namespace host {

/// The scripts' HTTP requests. Each returns at once and answers on the main thread; a failure is an answer too.
class NetworkManager : public Component {
public:
    // The texts are taken by value, so that a body is moved to the script rather than copied.
    using TextCallback = Callback<void(bool, std::string), Named<"isSuccess", "text">>;
    using DataCallback =
        Callback<void(bool, std::string, std::optional<std::string>), Named<"isSuccess", "text", "bytes">>;
    using ErrorCallback = Callback<void(std::string), Named<"error">>;
    using CloseCallback = Callback<void(int), Named<"code">>;
    using ReceiveCallback = Callback<void(std::string), Named<"bytes">>;

    /// For the scripts' own use.
    struct HttpRespData {
        std::string httpEvtName;
        bool isSuccess = false;
        std::string text;
        std::string strPostData;
    };

    /// How long DownloadManager waits to connect and be answered. The requests of this class do not use it.
    static inline int connectTimeoutSecs = 3;

    static Ref<NetworkManager> GetInstance() { return m_Instance.Lock(); }

    /// There is no socket, so they are kept and never called.
    void RegistWSCallback(Callback<void()> openCb, ErrorCallback errorCb, CloseCallback closeCb,
                          ReceiveCallback recvCb);

    // JSON that is not an object gives no parameters. Each request is answered once. A body that cannot be
    // decompressed is a failure whose text names the fault, logged as a warning. A body past GetLargestBodyInMemory, or
    // one that the script's state cannot hold, is answered as a failure with a text that names the limit, and logged
    // as an error.
    void GetWeb(const std::string& url, const std::optional<std::string>& json, TextCallback cb);
    void GetWeb(const std::string& url, const Dictionary& dicParams, TextCallback cb);
    void PostWeb(const std::string& url, const std::optional<std::string>& json, DataCallback cb);
    void PostWeb(const std::string& url, const Dictionary& dicParams, DataCallback cb);

    void PostWebJson(const std::string& url, const std::string& json, TextCallback cb);

    void OnCreate() override { m_Instance = Ref<NetworkManager>(this); }

private:
    friend void Describe(Type<NetworkManager>&);

    static inline WeakRef<NetworkManager> m_Instance;

    Callback<void()> m_OnWSOpenCb;
    ErrorCallback m_OnWSErrorCb;
    CloseCallback m_OnWSCloseCb;
    ReceiveCallback m_OnWSRecvCb;
};

} // namespace host
