#pragma once

#include "engine/physics/ContactHandlers.h"

#include <map>

namespace engine {

class Rigidbody2D;

/// Remembers which pairs of colliders touch, and turns the difference from step to step into calls of the handlers.
class ContactBook2D {
public:
    struct Side {
        Ref<Collider2D> collider;
        Ref<Rigidbody2D> body;
    };

    struct Touch {
        Side first;
        Side second;
        bool isTrigger = false;
        Vector2 point;
        /// From the first toward the second.
        Vector2 normal;
    };

    /// Notes a touch of this step. Of several between the same two colliders the first counts.
    void Note(Touch touch);
    /// Sends the events of the step.
    void Report();
    /// Sends Exit for the pairs in which a collider has been disabled.
    void EndDisabled();

private:
    enum class Stage { Enter, Stay, Exit };
    /// The serials of the two colliders, lower first, and whether it is a trigger's touch.
    using Key = std::tuple<long, long, bool>;
    using Touches = std::map<Key, Touch>;

    static bool IsCurrent(const Touches::value_type& entry);
    static void Send(const Touch& touch, Stage stage);
    static void SendToFirst(const Touch& touch, Stage stage);
    /// Returns whether there was any.
    bool EndAll(const std::function<bool(const Touches::value_type&)>& isOver);

    Touches m_Known;
    Touches m_Noted;
    bool m_Sending = false;
};

} // namespace engine
