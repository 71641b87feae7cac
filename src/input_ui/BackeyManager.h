#pragma once

#include "support/Host.h"

namespace host {

struct BackeyPriority {
    static constexpr int mainView = 1;
    static constexpr int subView = 1000;
    static constexpr int secondSubView = 1001;

    friend void Describe(Type<BackeyPriority>&);
};

struct BackeyHandler final : Object {
    /// True when it has consumed the key.
    using BackKeyCb = Callback<bool()>;

    int priority = 0;
    Value target;
    BackKeyCb cb;
};

/// Offers the back key, which on the desktop is Escape, to handlers from the highest priority down until one consumes
/// it. Of equals, the one registered first is asked first.
class BackeyManager final : public Component {
public:
    static Ref<BackeyManager> GetInstance() { return m_Instance.Lock(); }

    /// `target` is whatever owns the handler, and may own several.
    void RegistBackeyHandlerEvent(Value target, BackeyHandler::BackKeyCb cb, int priority);
    void UnRegistBackeyHandlerEvent(const Value& target);

    /// A handler registered meanwhile waits for the next press. One that was unregistered, or whose owner is
    /// destroyed, is passed over.
    void Handle();

    void OnCreate() override { m_Instance = Ref<BackeyManager>(this); }
    void OnFrame() override;

private:
    friend void Describe(Type<BackeyManager>&);

    bool IsListening(const Ref<BackeyHandler>& handler) const;

    static inline WeakRef<BackeyManager> m_Instance;

    std::vector<Ref<BackeyHandler>> m_lst;
};

} // namespace host
