/*
 * Describes the 2D and 3D physics classes to the reflection registry under their "Engine." names.
 * RegisterPhysicsTypes makes one Add call for each class, and the hit and contact records pass a
 * describer and a summary along. The two describers are templates, so the 2D and the 3D record of
 * a kind expose the same member names.
 */
#include "engine/physics/Types.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

// Takes the members by name, so a type given to it must have these four fields and GetSceneObject,
// or the build fails.
template<class Hit>
void DescribeHit(Type<Hit>& type)
{
    type.Field("collider", &Hit::collider);
    type.Field("point", &Hit::point);
    type.Field("normal", &Hit::normal);
    type.Field("distance", &Hit::distance);
    type.Property("sceneObject", &Hit::GetSceneObject);
}

template<class Record>
void DescribeContact(Type<Record>& type)
{
    type.Field("own", &Record::own);
    type.Field("other", &Record::other);
    type.Field("point", &Record::point);
    type.Field("normal", &Record::normal);
    type.Property("otherObject", &Record::GetOtherObject);
}

} // namespace

void RegisterPhysicsTypes(Registry& registry)
{
    registry.Add<Collider2D>("Engine.Collider2D");
    registry.Add<BoxCollider2D>("Engine.BoxCollider2D");
    registry.Add<CircleCollider2D>("Engine.CircleCollider2D");
    registry.Add<PolygonCollider2D>("Engine.PolygonCollider2D");
    registry.Add<Rigidbody2D>("Engine.Rigidbody2D");
    // The bare template name is enough: the class given to Add settles which DescribeHit is built.
    registry.Add<RaycastHit2D>("Engine.RaycastHit2D", DescribeHit, "Where a ray or a query met a 2D collider.");
    registry.Add<Collision2D>("Engine.Collision2D", DescribeContact,
                              "A contact between two 2D colliders, as the hooks of either object receive it.");
    registry.Add<Physics2D>("Engine.Physics2D");

    registry.Add<Collider>("Engine.Collider");
    registry.Add<BoxCollider>("Engine.BoxCollider");
    registry.Add<MeshCollider>("Engine.MeshCollider");
    registry.Add<RaycastHit>("Engine.RaycastHit", DescribeHit, "Where a ray met a 3D collider.");
    registry.Add<Collision>("Engine.Collision", DescribeContact,
                            "A contact between two 3D colliders, as the hooks of either object receive it.");
    registry.Add<Physics>("Engine.Physics");
}

} // namespace engine
