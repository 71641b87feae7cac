/*
 * Checks colliders, bodies, ray queries and contact reports in the plane and in space, and that a
 * mesh refuses indices without a vertex. Tests place colliders with Place, put further components
 * beside them with Add, and either query at once or step the world and look at the results.
 * Witness turns the contact callbacks of both kinds into lines of text, so that a test can compare
 * the whole sequence it heard. Hits does the same for queries in the plane: it joins the names of
 * the colliders in the order in which they were hit.
 */
#include "engine/physics/Physics.h"

#include "engine/assets/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/WorldTest.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

/// A cup that is open at the top, clockwise: walls from x = ±1 to ±2, and a floor from y = 0 to 1.
const std::vector<Vector2> kCup{{-2, 0}, {-2, 3}, {-1, 3}, {-1, 1}, {1, 1}, {1, 3}, {2, 3}, {2, 0}, {0, 0}};

struct Witness : Component, ContactHandler2D, ContactHandler {
    void OnCollisionEnter2D(const Collision2D& collision) override
    {
        // Widened to three dimensions so that one field serves both kinds of contact.
        normal = {collision.normal, 0};
        Note("enter", *collision.other);
    }
    void OnCollisionStay2D(const Collision2D& collision) override { Note("stay", *collision.other); }
    void OnCollisionExit2D(const Collision2D& collision) override { Note("exit", *collision.other); }
    void OnTriggerEnter2D(Collider2D& other) override { Note("in", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("inside", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("out", other); }
    void OnCollisionEnter(const Collision& collision) override
    {
        normal = collision.normal;
        Note("touch", *collision.other);
    }

    void Note(const std::string& what, const Component& other)
    {
        const std::string line = what + " " + other.GetName();
        // A "stay" or "inside" that repeats the last line is dropped, since it comes as often as
        // the physics runs. Other repeats are kept, so a second "enter" in a row would show up in
        // a test.
        if (heard.empty() || heard.back() != line || (what != "stay" && what != "inside"))
            heard.push_back(line);
        // The function is moved out before it is called, so it runs once and does not live in the
        // member while it removes its own object. Nothing may follow that touches this component.
        if (react)
            std::exchange(react, nullptr)();
    }

    std::vector<std::string> heard;
    Vector3 normal;
    std::function<void()> react;
};

class PhysicsTest : public WorldTest {
protected:
    template<class T>
    T& Place(std::string name, Vector3 position, const Ref<Transform>& parent = nullptr)
    {
        T& component = Spawn<T>(std::move(name), parent);
        component.GetTransform().SetLocalPosition(position);
        return component;
    }

    template<class T>
    static T& Add(const Component& beside)
    {
        return beside.GetSceneObject().AddComponent<T>();
    }

    // Without a direction this asks what lies at the point itself. One-letter names keep the
    // joined result readable: "cdb" means c, then d, then b.
    static std::string Hits(Vector2 origin, Vector2 direction = {}, float distance = 10, LayerMask mask = kAllLayers)
    {
        std::string names;
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(origin, direction, distance, mask))
            names += hit.collider->GetName();
        return names;
    }
};

TEST_F(PhysicsTest, PointsAreFoundInEachShape)
{
    auto& box = Place<BoxCollider2D>("b", {10, 0, 0});
    // The quarter turn carries the offset from (2, 0) to (0, 2), so the box covers x from 9.5 to
    // 10.5 and y from 0 to 4. That is why y = 3.9 is inside and y = -0.1 is not.
    box.SetSize({4, 1});
    box.SetOffset({2, 0});
    box.GetTransform().SetEulerAngles({0, 0, 90});
    // The larger scale counts, without its sign: a radius of 0.5 becomes 2. The point (21.5, 1.5)
    // lies about 2.12 from the centre and misses.
    Place<CircleCollider2D>("c", {20, 0, 0}).GetTransform().SetLocalScale({1, -4, 1});
    Place<PolygonCollider2D>("p", {}).SetPoints(kCup);
    // A polygon without points is never hit. It shares the cup's position, so its name would
    // appear beside "p" otherwise.
    Place<PolygonCollider2D>("empty", {});

    const std::pair<Vector2, std::string> cases[] = {
        {{10, 3.9f}, "b"}, {{10, -0.1f}, ""}, {{11, 1}, ""}, {{21.9f, 0}, "c"}, {{21.5f, 1.5f}, ""}, {{1.5f, 2}, "p"},
        {{0, 2}, ""},      {{0, 1}, "p"},     {{2, 3}, "p"}, {{0, 3}, ""},      {{-1.5f, 1}, "p"},   {{kNan, 0}, ""},
    };
    for (const auto& [point, names] : cases)
        EXPECT_EQ(Hits(point), names) << ToText(point);
}

TEST_F(PhysicsTest, QueriesSeeEveryChangeAtOnce)
{
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    auto& box = Place<BoxCollider2D>("b", {}, parent);
    // The last move is just 0.05, yet it has to count: 50.54 lies beyond the box's former edge at
    // 50.5, and 49.54 was inside before.
    for (const float x : {5.0f, 50.0f, 50.05f}) {
        parent.SetPosition({x, 0, 0});
        EXPECT_EQ(Hits({x + 0.49f, 0}), "b");
        EXPECT_EQ(Hits({x - 0.51f, 0}), "");
    }
    // The local position is kept instead of the one in the world, which brings the box back to the
    // origin. With a size of 6 its corner is at (3, 3), and the edge counts as inside.
    box.GetTransform().SetParent(nullptr, false);
    box.SetSize({6, 6});
    EXPECT_TRUE(box.OverlapPoint({3, 3}));

    box.SetEnabled(false);
    EXPECT_EQ(Hits({}), "");
    EXPECT_FALSE(box.OverlapPoint({}));
    box.GetTransform().SetPosition({9, 0, 0});
    box.SetEnabled(true);
    EXPECT_EQ(Hits({9, 0}), "b");

    box.SetOffset({kNan, 0});
    EXPECT_EQ(Hits({9, 0}), "");
    // A valid offset brings the box back, so that the empty result at the end is due to its
    // destruction and not to the NaN.
    box.SetOffset({});
    box.GetSceneObject().DestroyNow();
    Step();
    EXPECT_EQ(Hits({9, 0}), "");
}

TEST_F(PhysicsTest, HitsComeByDistanceThenDepthThenAge)
{
    Place<CircleCollider2D>("a", {5, 0, -9});
    Place<BoxCollider2D>("b", {0, 0, 1});
    Place<BoxCollider2D>("c", {}).GetSceneObject().SetLayer(7);
    Place<CircleCollider2D>("d", {});
    Place<PolygonCollider2D>("e", {0, 10, 0}).SetPoints(kCup);

    // All three lie at distance 0, so depth decides: c and d at z = 0 come before b at z = 1.
    // Between c and d the older one is first.
    EXPECT_EQ(Hits({}), "cdb");
    EXPECT_EQ(Hits({}, {}, 10, 1 << 7), "c");
    EXPECT_EQ(Hits({}, {3, 0}, Physics2D::kUnlimited), "cdba");
    // The circle a begins at 5 - 0.5 = 4.5, just out of reach. The length of the direction does
    // not stretch the distance, or 4.4 times 3 would reach it.
    EXPECT_EQ(Hits({}, {3, 0}, 4.4f), "cdb");
    EXPECT_EQ(Hits({9, 0}, {-1, 0}), "acdb");
    EXPECT_EQ(Hits({9, 0}, {1, 0}), "");

    // The ray falls through the open top and meets the floor of the cup, at 10 + 1 = 11. A shape
    // filled in across its hollow would be hit at 13.
    const RaycastHit2D floor = Physics2D::Raycast({0, 20}, {0, -1}).value();
    EXPECT_THAT(floor.point, Near(Vector2(0, 11)));
    EXPECT_THAT(floor.normal, Near(Vector2(0, 1)));
}

TEST_F(PhysicsTest, ABallRestsInsideAConcaveCupAndEachSideHearsOnce)
{
    auto& cup = Place<PolygonCollider2D>("cup", {});
    cup.SetPoints(kCup);
    // The collider sits on a child of the body, so the contact has to move the parent and reach
    // the witness there. Depth takes no part in the motion, and z stays 7.
    auto& body = Place<Rigidbody2D>("body", {0, 4, 7});
    Place<CircleCollider2D>("ball", {}, body.GetTransform());
    const Witness& below = Add<Witness>(cup);
    const Witness& above = Add<Witness>(body);

    StepSeconds(2);
    // The floor at 1 plus the ball's radius of 0.5. Each witness gets the normal that points
    // towards its own side.
    EXPECT_THAT(body.GetTransform().GetPosition(), Near(Vector3(0, 1.5f, 7), 0.02f));
    EXPECT_THAT(above.normal, Near(Vector3(0, 1, 0)));
    EXPECT_THAT(below.normal, Near(Vector3(0, -1, 0)));

    // Moving the cup away takes the floor from under a resting ball, which has to notice, fall and
    // report the end of the contact.
    cup.GetTransform().SetPosition({9, 0, 0});
    StepSeconds(1);
    EXPECT_LT(body.GetTransform().GetPosition().y, 0);
    EXPECT_THAT(above.heard, ElementsAre("enter cup", "stay cup", "exit cup"));
    EXPECT_THAT(below.heard, ElementsAre("enter ball", "stay ball", "exit ball"));
}

TEST_F(PhysicsTest, ATiltedBoxFallsFlat)
{
    // Centred half a unit down with a height of 1, so the top of the ground is at y = 0 and the
    // box comes to rest with its centre at 0.5.
    Place<BoxCollider2D>("ground", {0, -0.5f, 0}).SetSize({20, 1});
    auto& box = Place<BoxCollider2D>("box", {0, 2, 0});
    box.GetTransform().SetEulerAngles({0, 0, 70});
    Add<Rigidbody2D>(box);
    StepSeconds(3);
    EXPECT_NEAR(box.GetTransform().GetEulerAngles().z, 90, 1);
    EXPECT_NEAR(box.GetTransform().GetPosition().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, AKinematicBodyPassesThroughATrigger)
{
    auto& goal = Place<BoxCollider2D>("goal", {2, 0, 0});
    goal.isTrigger = true;
    const Witness& witness = Add<Witness>(goal);
    auto& body = Add<Rigidbody2D>(Place<BoxCollider2D>("piece", {}));
    body.isKinematic = true;
    // At 4 units a second the piece overlaps the goal while its centre is between 1 and 3, so one
    // second takes it in and out again.
    body.SetVelocity({4, 0});

    StepSeconds(1);
    EXPECT_THAT(body.GetTransform().GetPosition(), Near(Vector3(4, 0, 0), 0.1f));
    EXPECT_THAT(witness.heard, ElementsAre("in piece", "inside piece", "out piece"));

    body.GetTransform().SetPosition({1.5f, 0, 0});
    Step(2);
    body.GetSceneObject().DestroyNow();
    // The exit is reported within DestroyNow, before another step is made.
    EXPECT_EQ(witness.heard.back(), "out piece");
    Step(2);
}

TEST_F(PhysicsTest, AHandlerMayRemoveItsOwnObject)
{
    auto& player = Place<CircleCollider2D>("player", {});
    auto& coin = Place<CircleCollider2D>("coin", {});
    auto& bomb = Place<CircleCollider2D>("bomb", {});
    coin.isTrigger = bomb.isTrigger = true;
    Add<Witness>(coin).react = [&] { coin.GetSceneObject().SetActive(false); };
    Add<Witness>(bomb).react = [&] { bomb.GetSceneObject().DestroyNow(); };
    player.SetEnabled(false);
    player.SetEnabled(true); // Now it hears last.
    Add<Rigidbody2D>(player);
    const Witness& witness = Add<Witness>(player);

    Step(4);
    // The coin is merely switched off, so the player hears a matching pair. The bomb is destroyed
    // in its own handler before the player's turn, and the player hears nothing of it.
    EXPECT_THAT(witness.heard, ElementsAre("in coin", "out coin"));
}

TEST_F(PhysicsTest, NoShapeOrNumberUpsetsTheSolver)
{
    // Sizes that vanish or overflow once squared, as 1e30 does in a float, mixed with NaN and a
    // huge distance.
    constexpr std::array kOdd{0.0f, 1e-30f, 1e-6f, 1e-3f, 3e-3f, 1e3f, -9e4f, 1e30f, kNan, Physics2D::kUnlimited};
    RandomSource& random = world.GetRandom();
    const auto pick = [&](std::size_t count) { return random.Range(0, static_cast<int>(count)); };
    // One number in six is odd; the rest are ordinary, so that the shapes keep meeting each other.
    const auto number = [&] { return pick(6) == 0 ? kOdd[pick(kOdd.size())] : random.Range(-2.0f, 2.0f); };
    const auto vector = [&] { return Vector2{number(), number()}; };

    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 4; ++i) {
        colliders.push_back(&Spawn<BoxCollider2D>());
        colliders.push_back(&Spawn<CircleCollider2D>());
        // Hangs each polygon below the circle made just before it, so bodies get nested and odd
        // scales are passed down.
        colliders.push_back(&Spawn<PolygonCollider2D>("Child", colliders.back()->GetTransform()));
    }
    // There is nothing to compare at the end. The test passes if all rounds finish with no
    // exception other than a Fault from a change. Stepping every fifth round lets several changes
    // pile up first.
    for (int round = 0; round < 1500; ++round) {
        Collider2D& collider = *colliders[pick(colliders.size())];
        auto& body = collider.GetSceneObject().GetOrAddComponent<Rigidbody2D>();
        const std::function<void()> changes[] = {
            [&] {
                collider.GetTransform().SetLocalPosition({vector(), 0});
            },
            [&] {
                collider.GetTransform().SetLocalScale({vector(), 1});
            },
            [&] {
                collider.GetTransform().SetLocalEulerAngles({0, number() * 45, number() * 90});
            },
            [&] { collider.SetOffset(vector()); },
            [&] {
                collider.GetComponent<PolygonCollider2D>()->SetPoints(
                    {vector(), vector(), vector(), vector(), vector()});
            },
            [&] { collider.SetEnabled(pick(4) != 0); },
            [&] { collider.isTrigger = pick(4) == 0; },
            [&] { body.SetEnabled(pick(3) != 0); },
            [&] { body.isKinematic = pick(4) == 0; },
            [&] { body.SetMass(number()); },
            [&] { body.SetVelocity(vector()); },
            [&] { body.SetAngularVelocity(number()); },
            [&] { Physics2D::RaycastAll(vector(), vector(), number()); },
        };
        try {
            changes[pick(std::size(changes))]();
        } catch (const Fault&) { // Refusing is fine.
        }
        if (round % 5 == 0)
            Step();
    }
}

TEST_F(PhysicsTest, RaysInSpaceHitTheNearestBoxOrTriangle)
{
    auto& box = Place<BoxCollider>("box", {0, 0, 5});
    box.GetTransform().SetEulerAngles({0, 0, 45});
    auto& wall = Place<MeshCollider>("wall", {0, 0, 8});
    wall.mesh = Mesh::CreateQuad();
    wall.GetTransform().SetLocalScale({4, 4, 1});
    wall.GetSceneObject().SetLayer(5);
    Place<BoxCollider>("flat", {10, 0, 3}).GetTransform().SetLocalScale({1, 1, 0});
    Place<MeshCollider>("no mesh", {});

    const auto hit = [](Ray ray, float distance = Physics::kUnlimited, LayerMask mask = kAllLayers) {
        const std::optional<RaycastHit> found = Physics::Raycast(ray, distance, mask);
        return found ? fmt::format("{} {:.2f} {:.0f}", found->collider->GetName(), found->distance, found->normal.z)
                     : "";
    };
    // The turned box reaches 0.71 along x, so 0.7 still hits. The distance is in units, although
    // the direction is 9 long.
    EXPECT_EQ(hit({{0.7f, 0, 0}, {0, 0, 9}}), "box 4.50 -1");
    // Within the bounds of the turned box but outside its shape, as 0.45 + 0.45 is more than 0.71,
    // so the ray goes on to the wall.
    EXPECT_EQ(hit({{0.45f, 0.45f, 0}}), "wall 8.00 -1");
    EXPECT_EQ(hit({}, 4), "");
    EXPECT_EQ(hit({}, 99, 1 << 5), "wall 8.00 -1");
    // Starting inside the box does not count as a hit on it.
    EXPECT_EQ(hit({{0, 0, 5}}), "wall 3.00 -1");
    // The wall is hit from behind as well, with the normal turned towards the ray.
    EXPECT_EQ(hit({{0, 0, 9}, {0, 0, -1}}), "wall 1.00 1");
    EXPECT_EQ(hit({{2.1f, 0, 0}}), "");
    // A box with no thickness is still hit, across its width of 1.
    EXPECT_EQ(hit({{10.4f, 0, 0}}), "flat 3.00 -1");
    EXPECT_EQ(hit({{10.6f, 0, 0}}), "");
    EXPECT_EQ(hit({{kNan, 0, 0}}), "");
    EXPECT_EQ(hit({{}, {}}), "");
}

TEST_F(PhysicsTest, AContactInSpaceIsReportedWhenItBegins)
{
    // The piece's nearest corner is (0.5, 0.5). The diamond ends where x + y is 0.71, so the two
    // do not touch.
    auto& piece = Place<BoxCollider>("piece", {1, 1, 0});
    const Witness& witness = Add<Witness>(piece);
    Place<BoxCollider>("diamond", {}).GetTransform().SetEulerAngles({0, 0, 45});
    Place<MeshCollider>("card", {5, 0, 0}).mesh = Mesh::CreateQuad();
    Step(3);
    EXPECT_THAT(witness.heard, IsEmpty()); // Only their bounds overlap.

    // In turn: onto the card, still on it, onto the diamond, clear of both, and onto the diamond
    // from the other side. The second place adds no line because that contact has already begun.
    for (const Vector3& place :
         {Vector3(5.8f, 0, 0), Vector3(5.7f, 0, 0), Vector3(1.1f, 0, 0), Vector3(3, 0, 0), Vector3(-1.1f, 0, 0)}) {
        piece.GetTransform().SetPosition(place);
        Step(3);
    }
    EXPECT_THAT(witness.heard, ElementsAre("touch card", "touch diamond", "touch diamond"));
    EXPECT_THAT(witness.normal, Near(Vector3(-1, 0, 0)));
}

TEST_F(PhysicsTest, AMeshKeepsItsIndicesValid)
{
    const Ref<Mesh> mesh = Mesh::CreateQuad();
    EXPECT_THAT([&] { mesh->SetTriangles({0, 1, 4}); }, Raises("vertex 4"));
    EXPECT_THAT([&] { mesh->SetTriangles({0, 1}); }, Raises("whole triangles"));
    // Shrinking to three vertices would strand the index 3 that the quad's triangles use, so this
    // side of the rule is checked too. The quad keeps its six indices after the refusals.
    EXPECT_THAT([&] { mesh->SetVertices(std::vector<Vector3>(3)); }, Raises("vertex 3"));
    EXPECT_EQ(mesh->GetTriangles().size(), 6u);
}

} // namespace
