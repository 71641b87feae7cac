/*
 * Runs the 2D physics step with Box2D as the solver. Solve copies transforms, colliders and motion
 * into solver bodies, steps them and copies the result back; NoteCollisions and NoteTriggers then
 * hand the touches to the contact book, whose Report sends the events. m_Bodies holds the solver
 * body of each enabled rigidbody, and m_Shapes what was built for each collider, so that unchanged
 * colliders keep their fixtures. A collider without a rigidbody gets a static body of its own.
 * Fixtures point back to their entry in m_Shapes, so the two must go together.
 */
#include "engine/physics/Simulation2D.h"

#include "engine/physics/ColliderIndex2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
/// No smaller length matters to the solver.
constexpr float kFinest = 1e-3f;

b2Vec2 ToSolver(Vector2 vector)
{
    return {vector.x, vector.y};
}

Vector2 FromSolver(b2Vec2 vector)
{
    return {vector.x, vector.y};
}

Rigidbody2D* FindRigidbodyOf(const Collider2D& collider, const std::unordered_map<Rigidbody2D*, b2Body*>& enabled)
{
    for (const SceneObject* object = &collider.GetSceneObject(); object; object = object->GetParentObject()) {
        // The nearest enabled rigidbody upward wins. A disabled one is not in the map, so the
        // search goes on past it, as it does where an object has none.
        if (auto* rigidbody = object->FindComponent<Rigidbody2D>(); enabled.contains(rigidbody))
            return rigidbody;
    }
    return nullptr;
}

int DepthOf(const Rigidbody2D* rigidbody)
{
    int depth = 0;
    for (const SceneObject* object = &rigidbody->GetSceneObject(); object; object = object->GetParentObject())
        ++depth;
    return depth;
}

Shape2D InSpaceOf(const b2Body& body, Shape2D outline)
{
    for (Vector2& point : outline.points)
        point = FromSolver(body.GetLocalPoint(ToSolver(point)));
    return outline;
}

/// Nothing for a sliver. Filled in by hand, because b2PolygonShape::Set asserts where it cannot find a hull.
std::optional<b2PolygonShape> ToSolver(const std::vector<Vector2>& convex)
{
    b2PolygonShape polygon;
    polygon.m_count = static_cast<int>(convex.size());
    const float area = GetSignedArea(convex);
    for (int i = 0; i < polygon.m_count; ++i) {
        const Vector2 edge = convex[(i + 1) % polygon.m_count] - convex[i];
        const float length = glm::length(edge);
        // The last test refuses shapes thin for their length: with an edge of 100 the area must
        // reach 0.1, so a triangle only 0.001 high, with 0.05, is left out.
        if (length < kFinest || area < kFinest * kFinest || area < 1e-5f * length * length)
            return std::nullopt;
        polygon.m_vertices[i] = ToSolver(convex[i]);
        // The right-hand side of an edge is the outside, as the pieces run anticlockwise: the edge
        // (1, 0) gets the normal (0, -1).
        polygon.m_normals[i] = ToSolver(Vector2(edge.y, -edge.x) / length);
        polygon.m_centroid += ToSolver(convex[i] / static_cast<float>(polygon.m_count));
    }
    return polygon;
}

std::vector<b2Fixture*> AddFixtures(b2Body& body, const Shape2D& outline, b2FixtureDef definition)
{
    std::vector<b2Fixture*> fixtures;
    const auto add = [&](const b2Shape& shape) {
        definition.shape = &shape;
        // CreateFixture clones the shape, so a local one will do.
        fixtures.push_back(body.CreateFixture(&definition));
    };
    if (outline.IsCircle()) {
        b2CircleShape circle;
        circle.m_p = ToSolver(outline.points.front());
        circle.m_radius = std::max(outline.radius, kFinest);
        add(circle);
    }
    // A circle has a single point, from which no pieces come, so this adds nothing to it.
    for (const std::vector<Vector2>& piece : SplitIntoConvex(outline.points)) {
        if (const std::optional<b2PolygonShape> polygon = ToSolver(piece))
            add(*polygon);
    }
    return fixtures;
}

/// Spreads the mass evenly over the solid fixtures.
b2MassData SpreadMass(const b2Body& body, float mass)
{
    float area = 0;
    float moment = 0;
    Vector2 center;
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->IsSensor())
            continue;
        b2MassData piece;
        // At density 1 the mass is the area, and the moment is taken about the body's origin, so
        // the pieces can simply be added. Two unit squares centred at x = 0 and x = 2 have area 2,
        // centre x = 1 and moment 1/6 + 4 1/6; for a mass of 4 the result is about 8.67.
        fixture->GetShape()->ComputeMass(&piece, 1);
        area += piece.mass;
        moment += piece.I;
        center += FromSolver(piece.center) * piece.mass;
    }
    // Without a solid fixture there is nothing to divide by. A moment of 0 makes the solver give
    // the body no turn from forces.
    if (area == 0)
        return {mass, {0, 0}, 0};
    center /= area;
    // Box2D subtracts the centre's share and asserts that something is left, which rounding could prevent.
    const float least = 1.0001f * glm::dot(center, center) + kFinest * kFinest;
    return {mass, ToSolver(center), mass * std::max(moment / area, least)};
}

/// The body's angle means nothing outside: a turn of the transform shows as a change of its colliders' outlines.
void CopyPlace(const Rigidbody2D& rigidbody, b2Body& body)
{
    const Vector2 position(rigidbody.GetTransform().GetPosition());
    // A body out of reach is switched off and keeps its last place in the solver until its
    // transform comes back.
    body.SetEnabled(IsWithinReach(position));
    if (body.IsEnabled())
        body.SetTransform(ToSolver(position), std::remainder(body.GetAngle(), glm::two_pi<float>()));
}

void CopyMotion(const Rigidbody2D& rigidbody, b2Body& body)
{
    // The order matters. A static body, as Add creates it, ignores velocities, so the type comes
    // first. A change of type or of fixed rotation makes Box2D work out the mass anew from the
    // fixtures, so ours is set afterwards. Setting the mass can in turn alter the velocity when
    // the centre shifts, so the velocities come last.
    body.SetType(rigidbody.isKinematic ? b2_kinematicBody : b2_dynamicBody);
    body.SetFixedRotation(rigidbody.freezeRotation);
    const b2MassData mass = SpreadMass(body, rigidbody.GetMass());
    body.SetMassData(&mass);
    body.SetGravityScale(rigidbody.GetGravityScale());
    body.SetLinearVelocity(ToSolver(rigidbody.GetVelocity()));
    body.SetAngularVelocity(rigidbody.freezeRotation ? 0 : glm::radians(rigidbody.GetAngularVelocity()));
}

/// Where a body was before the step.
struct Start {
    Rigidbody2D& rigidbody;
    b2Body& body;
    float angle;
    Quaternion rotation;
};

void CopyBack(const Start& start)
{
    const b2Body& body = start.body;
    Transform& transform = start.rigidbody.GetTransform();
    // The solver knows no depth, so z stays as it is.
    const Vector3 position(FromSolver(body.GetPosition()), transform.GetPosition().z);
    const float turn = body.GetAngle() - start.angle;
    if (position != transform.GetPosition())
        transform.SetPosition(position);
    // Even without a turn of its own the rotation may differ by now, because a parent placed
    // earlier has carried this object along. The turn is applied to the rotation before the step,
    // which keeps any tilt about x and y.
    if (turn != 0 || transform.GetRotation() != start.rotation)
        transform.SetRotation(glm::angleAxis(turn, Vector3(0, 0, 1)) * start.rotation);
    start.rigidbody.SetVelocity(glm::clamp(FromSolver(body.GetLinearVelocity()), -kPhysicsReach, kPhysicsReach));
    start.rigidbody.SetAngularVelocity(
        std::clamp(glm::degrees(body.GetAngularVelocity()), -kPhysicsReach, kPhysicsReach));
}

} // namespace

Simulation2D::Simulation2D(World& world)
{
    // A sleeping body would neither notice that its ground has moved nor report that it stays.
    m_Solver.SetAllowSleeping(false);
    world.Schedule(Phase::Physics, [this] { Step(); });
}

void Simulation2D::Add(Rigidbody2D& rigidbody)
{
    // These colliders may have fixtures on a static body or on a rigidbody further up. Their
    // revision need not change now, so CopyIn would pass them by if their entries stayed.
    for (const Ref<Collider2D>& collider : rigidbody.GetSceneObject().GetComponentsInChildren<Collider2D>())
        Discard(*collider);
    const b2BodyDef definition;
    m_Bodies[&rigidbody] = m_Solver.CreateBody(&definition);
    m_Rigidbodies.Add(rigidbody);
}

void Simulation2D::Remove(Rigidbody2D& rigidbody)
{
    const auto entry = m_Bodies.extract(&rigidbody);
    if (!entry)
        return;
    // Destroying the body destroys its fixtures, so entries that point to them must not remain.
    // The next step builds these colliders anew, on a rigidbody further up or in place.
    std::erase_if(m_Shapes, [&](const auto& shape) { return shape.second.rigidbody == &rigidbody; });
    m_Solver.DestroyBody(entry.mapped());
    m_Rigidbodies.Remove(rigidbody);
}

void Simulation2D::Remove(Collider2D& collider)
{
    Discard(collider);
    // Exit goes out at once instead of waiting for the next step.
    m_Contacts.EndDisabled();
}

void Simulation2D::Step()
{
    if (!m_Rigidbodies.IsEmpty()) {
        Solve();
        NoteCollisions();
        NoteTriggers();
    }
    // Runs even without rigidbodies, so that touches known from the step before still get their
    // Exit.
    m_Contacts.Report();
}

void Simulation2D::Solve()
{
    // Bodies are placed before the colliders are copied, because CopyIn converts outlines into the
    // space of the body. Motion comes after both, because SpreadMass reads the fixtures.
    m_Rigidbodies.ForEach([&](Rigidbody2D& rigidbody) { CopyPlace(rigidbody, *m_Bodies.at(&rigidbody)); });
    GetSystem<ColliderIndex2D>().GetAll().ForEach([&](Collider2D& collider) { CopyIn(collider); });

    std::vector<Start> starts;
    for (Rigidbody2D* rigidbody : GetParentsFirst()) {
        b2Body& body = *m_Bodies.at(rigidbody);
        CopyMotion(*rigidbody, body);
        // A body that is switched off gets no start, so nothing is copied back to its transform.
        if (body.IsEnabled())
            starts.push_back({*rigidbody, body, body.GetAngle(), rigidbody->GetTransform().GetRotation()});
    }
    m_Solver.SetGravity(ToSolver(gravity));
    m_Solver.Step(Clock::kFixedStep, kVelocityIterations, kPositionIterations);
    std::ranges::for_each(starts, CopyBack);
}

/// Placing a parent moves its children, so it must be placed before them.
std::vector<Rigidbody2D*> Simulation2D::GetParentsFirst()
{
    std::vector<Rigidbody2D*> rigidbodies;
    m_Rigidbodies.ForEach([&](Rigidbody2D& rigidbody) { rigidbodies.push_back(&rigidbody); });
    // Stable, so rigidbodies at the same depth keep their order from step to step.
    std::ranges::stable_sort(rigidbodies, {}, DepthOf);
    return rigidbodies;
}

void Simulation2D::CopyIn(Collider2D& collider)
{
    const auto known = m_Shapes.find(&collider);
    // A change between trigger and solid counts as unknown, which forces new fixtures.
    Shape* const old =
        known != m_Shapes.end() && known->second.isTrigger == collider.isTrigger ? &known->second : nullptr;
    // The exchange stores the new revision even if the fixtures are kept below. The stored outline
    // remains the one they were built from, so small shifts add up: six of 0.0002 make 0.0012,
    // which exceeds kFinest.
    if (old && std::exchange(old->revision, collider.GetRevision()) == collider.GetRevision())
        return;

    Rigidbody2D* const rigidbody = FindRigidbodyOf(collider, m_Bodies);
    Shape2D outline = rigidbody ? InSpaceOf(*m_Bodies.at(rigidbody), collider.GetOutline()) : collider.GetOutline();
    // Mostly it has only moved along with its body. New fixtures would lose what the solver knows of their contacts.
    if (old && old->rigidbody == rigidbody && old->outline.IsNear(outline, kFinest))
        return;

    Discard(collider);
    const b2BodyDef fixedInPlace;
    // The static body stands at the origin unturned, so the outline in the world serves as its
    // local one.
    b2Body* const body = rigidbody ? m_Bodies.at(rigidbody) : m_Solver.CreateBody(&fixedInPlace);
    Shape& shape = m_Shapes[&collider] = {
        &collider, rigidbody, body, {}, std::move(outline), collider.GetRevision(), collider.isTrigger};
    // No density is given, so the fixtures bring no mass of their own; CopyMotion sets it for the
    // whole body.
    b2FixtureDef definition;
    definition.friction = kFriction;
    definition.isSensor = collider.isTrigger;
    // SideOf reads this address back, so the entry must stay in place as long as the fixtures
    // live.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&shape);
    shape.fixtures = AddFixtures(*body, shape.outline, definition);
}

void Simulation2D::Discard(Collider2D& collider)
{
    const auto entry = m_Shapes.extract(&collider);
    if (!entry)
        return;
    const Shape& shape = entry.mapped();
    // A static body was made for this collider alone and goes with it. The body of a rigidbody may
    // carry other colliders, so only these fixtures are taken off.
    if (!shape.rigidbody)
        return m_Solver.DestroyBody(shape.body);
    for (b2Fixture* fixture : shape.fixtures)
        shape.body->DestroyFixture(fixture);
}

void Simulation2D::NoteCollisions()
{
    for (b2Contact* contact = m_Solver.GetContactList(); contact; contact = contact->GetNext()) {
        // Contacts are listed as soon as the bounding boxes overlap, and those of sensors never
        // have points, so this leaves real collisions only.
        if (contact->GetManifold()->pointCount == 0)
            continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // The middle of the touching points: (1, 0) and (3, 0) give (2, 0), and a single point is
        // averaged with itself.
        const Vector2 point =
            FromSolver(manifold.points[0] + manifold.points[contact->GetManifold()->pointCount - 1]) / 2.0f;
        m_Contacts.Note({SideOf(*contact->GetFixtureA()), SideOf(*contact->GetFixtureB()), false, point,
                         FromSolver(manifold.normal)});
    }
}

/// Box2D's own sensor contacts leave out every pair without a dynamic body, such as a dragged piece and its goal.
void Simulation2D::NoteTriggers()
{
    struct Search : b2QueryCallback {
        Search(ContactBook2D& contacts, b2Fixture& moving) : contacts(contacts), moving(moving) {}

        bool ReportFixture(b2Fixture* other) override
        {
            const b2Body& body = *moving.GetBody();
            const b2Body& otherBody = *other->GetBody();
            // The query goes by bounding boxes, so the exact overlap is tested last. Two bodies
            // that both belong to rigidbodies find each other twice, and Note keeps the first.
            if (&otherBody != &body && (moving.IsSensor() || other->IsSensor()) &&
                b2TestOverlap(moving.GetShape(), 0, other->GetShape(), 0, body.GetTransform(),
                              otherBody.GetTransform()))
                contacts.Note({SideOf(moving), SideOf(*other), true});
            // Returning false would end the query at this fixture.
            return true;
        }

        ContactBook2D& contacts;
        b2Fixture& moving;
    };

    m_Rigidbodies.ForEach([&](Rigidbody2D& rigidbody) {
        b2Body& body = *m_Bodies.at(&rigidbody);
        // While a body is switched off its fixtures have no boxes in the solver to ask for.
        // Circles and polygons have one each, number 0.
        for (b2Fixture* fixture = body.GetFixtureList(); fixture && body.IsEnabled(); fixture = fixture->GetNext()) {
            Search search(m_Contacts, *fixture);
            m_Solver.QueryAABB(&search, fixture->GetAABB(0));
        }
    });
}

ContactBook2D::Side Simulation2D::SideOf(b2Fixture& fixture)
{
    const Shape& shape = *reinterpret_cast<const Shape*>(fixture.GetUserData().pointer);
    // For a collider in place the rigidbody is null.
    return {shape.collider, shape.rigidbody};
}

} // namespace engine
