/*
 * Prints entities and ends them: Destroy queues an entry with the current world, while
 * DestroyImmediate calls DestroyNow before it returns.
 */
#include "engine/scene/Entity.h"

#include "engine/reflect/Type.h"
#include "engine/scene/World.h"

namespace engine {

std::string Entity::ToString() const
{
    return fmt::format("{} ({})", GetName(), GetType().GetScriptView().name);
}

void Destroy(const Ref<Entity>& entity, float delay)
{
    if (!entity)
        return;
    World& world = World::Current();
    // A negative delay counts as zero, so the due time is never earlier than the current game
    // time.
    world.m_Doomed.push_back({entity, world.GetClock().GetTime() + (delay > 0 ? delay : 0)});
}

void DestroyImmediate(const Ref<Entity>& entity)
{
    if (entity)
        entity->DestroyNow();
}

void Describe(Type<Entity>& type)
{
    type.Summary("A scene object, a component or an asset: something with a name that can be destroyed.");
    type.Property("name", &Entity::GetName, &Entity::SetName);
}

} // namespace engine
