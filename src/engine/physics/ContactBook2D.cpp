/*
 * Turns noted touches into Enter, Stay and Exit calls on both sides. Note collects them, and
 * Report compares them with m_Known: first it ends those not noted again, then it sends Enter or
 * Stay for the rest. m_Sending guards m_Known while handlers run: EndDisabled returns at once if
 * it is set, and Report calls it at the end to make up for that.
 */
#include "engine/physics/ContactBook2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

ContactBook2D::Touch Reversed(const ContactBook2D::Touch& touch)
{
    return {touch.second, touch.first, touch.isTrigger, touch.point, -touch.normal};
}

long SerialOf(const ContactBook2D::Side& side)
{
    return side.collider ? side.collider->GetSerial() : 0;
}

} // namespace

void ContactBook2D::Note(Touch touch)
{
    // With the lower serial first, either order of the same pair gets one key: serials 7 and 3
    // become 3 and 7, with the normal turned round. When a key is noted twice, the first touch
    // stays.
    if (SerialOf(touch.first) > SerialOf(touch.second))
        touch = Reversed(touch);
    m_Noted.try_emplace({SerialOf(touch.first), SerialOf(touch.second), touch.isTrigger}, touch);
}

void ContactBook2D::Report()
{
    const Touches noted = std::exchange(m_Noted, {});
    m_Sending = true;
    EndAll([&](const auto& entry) { return !noted.contains(entry.first); });
    for (const auto& entry : noted) {
        if (!IsCurrent(entry))
            continue;
        const bool isNew = m_Known.insert_or_assign(entry.first, entry.second).second;
        Send(entry.second, isNew ? Stage::Enter : Stage::Stay);
    }
    m_Sending = false;
    EndDisabled();
}

void ContactBook2D::EndDisabled()
{
    // When a handler disables a collider, the other side must still hear the Enter before the Exit.
    if (std::exchange(m_Sending, true))
        return;
    // An Exit handler can disable further colliders, so the passes repeat until one ends nothing.
    while (EndAll(std::not_fn(IsCurrent))) {
    }
    m_Sending = false;
}

bool ContactBook2D::EndAll(const std::function<bool(const Touches::value_type&)>& isOver)
{
    const auto end = [&](const auto& entry) {
        const bool over = isOver(entry);
        if (over)
            Send(entry.second, Stage::Exit);
        return over;
    };
    return std::erase_if(m_Known, end) > 0;
}

bool ContactBook2D::IsCurrent(const Touches::value_type& entry)
{
    const auto& [key, touch] = entry;
    // A disabled collider's serial is 0 and enabling gives it a new one, so a touch stored under 3
    // and 7 is over even if 7 has come back as 9.
    return key == Key(SerialOf(touch.first), SerialOf(touch.second), touch.isTrigger);
}

void ContactBook2D::Send(const Touch& touch, Stage stage)
{
    SendToFirst(touch, stage);
    SendToFirst(Reversed(touch), stage);
}

void ContactBook2D::SendToFirst(const Touch& touch, Stage stage)
{
    using Handler = ContactHandler2D;
    // The hooks must stand in the order of Stage's values, which index both tables.
    static constexpr std::array kCollisionHooks{&Handler::OnCollisionEnter2D, &Handler::OnCollisionStay2D,
                                                &Handler::OnCollisionExit2D};
    static constexpr std::array kTriggerHooks{&Handler::OnTriggerEnter2D, &Handler::OnTriggerStay2D,
                                              &Handler::OnTriggerExit2D};

    const Collision2D collision{touch.first.collider, touch.second.collider, touch.point, -touch.normal};
    const auto send = [&](Handler& handler) {
        if (!collision.own || !collision.other)
            return;
        if (touch.isTrigger)
            (handler.*kTriggerHooks[static_cast<int>(stage)])(*collision.other);
        else
            (handler.*kCollisionHooks[static_cast<int>(stage)])(collision);
    };
    if (!collision.own)
        return;
    SceneObject& object = collision.own->GetSceneObject();
    SendToHandlers<Handler>(object, send);
    // A body on another object hears of the touch too; the comparison keeps handlers on a shared
    // object from being called twice.
    if (touch.first.body && &touch.first.body->GetSceneObject() != &object)
        SendToHandlers<Handler>(touch.first.body->GetSceneObject(), send);
}

} // namespace engine
