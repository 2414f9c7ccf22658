/*
 * Checks sphere casts, line casts, overlap tests and rays against box, sphere and capsule
 * colliders, and the motion of free rigid bodies. Most scenes lie along the x axis with the cast
 * starting at the origin, so expected distances can be worked out from a collider's place, size
 * and the cast's radius. The helpers Box and Cast build and probe that layout. Messages sent to
 * Debug are gathered in m_log, which lets tests tell input that is reported from input that just
 * misses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Debug.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// NaN makes every ordered comparison false, so a plain test such as "radius <= 0" lets it through.
// It is therefore tried separately from zero and negative values.
constexpr float c_nan = std::numeric_limits<float>::quiet_NaN();

class PrimitiveCollidersTest : public ::testing::Test
{
protected:
    // The sink holds a pointer to this fixture, so it may not outlive it.
    void SetUp() override
    {
        Debug::SetSink([this](LogType, std::string_view message) { m_log.emplace_back(message); });
    }
    // Runs before the fixture and its m_log are destroyed, so no later message is written into a
    // dead vector.
    void TearDown() override { Debug::SetSink({}); }

    // A unit box whose near face (towards the origin along x) lies at x = face.
    static BoxCollider* Box(float face, int32_t layer = 0)
    {
        Entity* e = Entity::Create("Box");
        e->SetLayer(layer);
        // A new box is one unit wide and centred on its node: for face = 2 the node goes to 2.5
        // and the box spans 2 to 3.
        e->transform()->SetPosition({face + 0.5f, 0, 0});
        return e->AddComponent<BoxCollider>();
    }

    static RaycastHit Cast(float radius = 0.1f, int32_t mask = Physics::DefaultRaycastLayers)
    {
        RaycastHit hit;
        // The result is dropped on purpose; callers tell a miss by the null collider in the
        // returned hit.
        Physics::SphereCast(Ray(Vector3::zero, Vector3::right), radius, hit, 100, mask);
        return hit;
    }

    Engine m_engine;
    std::vector<std::string> m_log;
};

TEST_F(PrimitiveCollidersTest, SphereCastHitsTheFaceAndSkipsWhatItMayNotSee)
{
    BoxCollider* box = Box(2);
    RaycastHit hit = Cast();
    ASSERT_EQ(hit.collider, box);
    // The distance is how far the sphere's centre travels: the face at 2 less the radius of 0.1.
    // The point, by contrast, lies on the face itself.
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);

    // A mask without the box's layer, a too short cast, a disabled collider, an inactive node, a trigger.
    box->entity()->SetLayer(LayerMask::NameToLayer("Water"));
    EXPECT_EQ(Cast(0.1f, LayerMask::GetMask({"Default"})).collider, nullptr);
    EXPECT_EQ(Cast(0.1f, LayerMask::GetMask({"Water"})).collider, box);
    box->entity()->SetLayer(0);
    RaycastHit shortCast;
    // Contact would come at 1.9, beyond the 1.5 allowed.
    EXPECT_FALSE(Physics::SphereCast(Ray(Vector3::zero, Vector3::right), 0.1f, shortCast, 1.5f));
    box->SetEnabled(false);
    EXPECT_EQ(Cast().collider, nullptr);
    box->SetEnabled(true);
    box->entity()->SetActive(false);
    EXPECT_EQ(Cast().collider, nullptr);
    box->entity()->SetActive(true);
    box->SetIsTrigger(true);
    EXPECT_EQ(Cast().collider, nullptr);
    box->SetIsTrigger(false);
    // Every switch is back where it was, so this hit shows that none of the changes left the box
    // out of the world for good.
    EXPECT_EQ(Cast().collider, box);
}

TEST_F(PrimitiveCollidersTest, SphereCastAllListsEveryBoxNearestFirst)
{
    // Made out of order so the answer's order is the distance's, not the world's.
    BoxCollider* far = Box(8);
    BoxCollider* near = Box(2);
    BoxCollider* middle = Box(5);
    // Stands exactly where the middle box does; as a trigger it must not be listed, or there would
    // be four hits.
    Box(5)->SetIsTrigger(true);
    // Starts with a stale entry, so a size of 3 shows that the list is replaced and not added to.
    std::vector<RaycastHit> hits{RaycastHit{}};
    ASSERT_EQ(Physics::SphereCastAll(Ray(Vector3::zero, Vector3::right), 0.1f, hits), 3u);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, middle);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_NEAR(hits[0].distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 4.9f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 7.9f, 1e-3f);
    // Within 6 there are the contacts at 1.9 and 4.9, but not the one at 7.9.
    EXPECT_EQ(Physics::SphereCastAll(Ray(Vector3::zero, Vector3::right), 0.1f, hits, 6), 2u);
    // An empty mask matches no layer, and the hits of the call before must be gone.
    EXPECT_EQ(Physics::SphereCastAll(Ray(Vector3::zero, Vector3::right), 0.1f, hits, 100, 0), 0u);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PrimitiveCollidersTest, LinecastMissIsZeroedAndHitIsTheNearest)
{
    Box(5);
    // Made after the farther box, so the first collider found can't pass for the nearest by luck.
    BoxCollider* near = Box(2);
    RaycastHit hit;
    // A leftover value, to show that a miss overwrites the hit and does not leave it as it was.
    hit.distance = 7;
    // Passes at a height of 3, well above boxes that reach only 0.5.
    EXPECT_FALSE(Physics::Linecast({0, 3, 0}, {10, 3, 0}, hit));
    EXPECT_EQ(hit.point, Vector3::zero);
    EXPECT_EQ(hit.normal, Vector3::zero);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {1.5f, 0, 0}, hit));

    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {10, 0, 0}, hit));
    EXPECT_EQ(hit.collider, near);
    // A line has no radius, so the distance is the full 2 up to the face, not 1.9.
    EXPECT_NEAR(hit.distance, 2, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
}

TEST_F(PrimitiveCollidersTest, CheckSphereTouchingACapsuleCounts)
{
    // An upright capsule of radius 0.5 and height 2 at the origin; its side is at x = 0.5.
    Entity* e = Entity::Create("Pillar");
    auto* capsule = e->AddComponent<CapsuleCollider>();
    // The sphere's edge comes to 1.5 - 1 = 0.5, just touching the side, and touching counts. At
    // 1.51 a gap of 0.01 is left. The height of 0.3 is within the straight part, which runs from
    // -0.5 to 0.5.
    EXPECT_TRUE(Physics::CheckSphere({1.5f, 0.3f, 0}, 1));
    EXPECT_FALSE(Physics::CheckSphere({1.51f, 0.3f, 0}, 1));
    // Beyond the straight part the end caps round off.
    EXPECT_TRUE(Physics::CheckSphere({0, 2, 0}, 1));
    // The top of the cap is at y = 1, so a sphere of radius 1 just touches from 2 and misses by
    // 0.01 here.
    EXPECT_FALSE(Physics::CheckSphere({0, 2.01f, 0}, 1));
    // Laid along x, with the centre moved.
    capsule->SetDirection(0);
    capsule->SetCenter({0, 1, 0});
    // Lying down, the capsule reaches from x = -1 to 1 at height 1, and the sphere touches its
    // end.
    EXPECT_TRUE(Physics::CheckSphere({2, 1, 0}, 1));
    // The underside is now at y = 0.5, while the sphere reaches only 0.49.
    EXPECT_FALSE(Physics::CheckSphere({0, -0.51f, 0}, 1));
    capsule->SetIsTrigger(true);
    // Even a sphere right at the capsule's centre does not count against a trigger.
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 1));
}

TEST_F(PrimitiveCollidersTest, SphereColliderFollowsCentreAndScale)
{
    Entity* e = Entity::Create("Ball");
    e->transform()->SetPosition({4, 0, 0});
    auto* ball = e->AddComponent<SphereCollider>();
    ball->SetCenter({1, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::right), hit));
    // The node at 4 plus the centre offset of 1 puts the sphere at 5; less its radius of 0.5, that
    // is 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    e->transform()->SetLocalScale({2, 2, 2});
    // The centre scales with the node: the sphere now spans 5 to 7.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::right), hit));
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    Bounds bounds = ball->bounds();
    // 4 + 1 * 2 = 6. The extent below has a wider tolerance, which leaves room for bounds slightly
    // larger than the sphere.
    EXPECT_NEAR(bounds.center.x, 6, 1e-3f);
    EXPECT_NEAR(bounds.extents.y, 1, 0.05f);
}

TEST_F(PrimitiveCollidersTest, BadInputIsReportedOrMisses)
{
    Entity* e = Entity::Create("Bad");
    e->transform()->SetPosition({3, 0, 0});
    auto* box = e->AddComponent<BoxCollider>();
    auto* sphere = e->AddComponent<SphereCollider>();
    auto* capsule = e->AddComponent<CapsuleCollider>();
    // All three shapes sit on one node in the ray's path and each gets one bad value, so a hit
    // would mean that a bad shape stayed in the world.
    box->SetSize({1, 0, 1});
    sphere->SetRadius(-1);
    capsule->SetRadius(0);
    // One message for each setter call above.
    EXPECT_EQ(m_log.size(), 3u);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::zero, Vector3::right), hit));
    sphere->SetRadius(c_nan);
    capsule->SetRadius(0.5f);
    // The radius is good again, but 3 names none of the axes 0 to 2, so the capsule must still not
    // be hit.
    capsule->SetDirection(3);
    box->SetCenter({c_nan, 0, 0});
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::zero, Vector3::right), hit));
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 2));

    // From here there is a good target at x = 3, so the misses that follow come from the arguments
    // of the casts.
    sphere->SetRadius(0.5f);
    // Casts with a zero direction, a start that is not a number, an endless or bad distance or radius.
    EXPECT_FALSE(Physics::SphereCast(Ray(Vector3::zero, Vector3::zero), 0.1f, hit));
    EXPECT_FALSE(Physics::SphereCast(Ray({c_nan, 0, 0}, Vector3::right), 0.1f, hit));
    EXPECT_FALSE(Physics::SphereCast(Ray(Vector3::zero, Vector3::right), 0, hit));
    EXPECT_FALSE(Physics::SphereCast(Ray(Vector3::zero, Vector3::right), c_nan, hit));
    EXPECT_FALSE(Physics::SphereCast(Ray(Vector3::zero, Vector3::right), 0.1f, hit, c_nan));
    EXPECT_FALSE(Physics::SphereCast(Ray(Vector3::zero, Vector3::right), 0.1f, hit, -1));
    // The one good call in this row: an infinite distance is allowed, and the hit proves the
    // target was there to be found.
    EXPECT_TRUE(Physics::SphereCast(Ray(Vector3::zero, Vector3::right), 0.1f, hit, Mathf::Infinity));
    // Start and end are the same, so the line has no direction to cast along.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {c_nan, 0, 0}, hit));
    EXPECT_FALSE(Physics::CheckSphere({c_nan, 0, 0}, 1));
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, -1));
    // A node whose position is not a number is never hit.
    e->transform()->SetPosition({c_nan, 0, 0});
    // The same place and radius would reach the good sphere if it still counted at its old
    // position.
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 2));
    // CheckSphere takes no hit, so this is what the last Linecast left: the miss cleared the
    // collider found by the infinite cast.
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(PrimitiveCollidersTest, FreeBodyFallsByVelocityAndGravity)
{
    Entity* shard = Entity::Create("Shard");
    auto* body = shard->AddComponent<Rigidbody>();
    body->SetVelocity({1, 0, 0});
    Entity* held = Entity::Create("Held");
    auto* kinematic = held->AddComponent<Rigidbody>();
    // Given the same velocity as the shard, so its staying at the origin is due to the kinematic
    // flag alone.
    kinematic->SetIsKinematic(true);
    kinematic->SetVelocity({1, 0, 0});
    Entity* floating = Entity::Create("Floating");
    auto* weightless = floating->AddComponent<Rigidbody>();
    weightless->SetUseGravity(false);
    weightless->SetVelocity({0, 1, 0});

    m_engine.Step(0.02f);
    Vector3 p = shard->transform()->position();
    EXPECT_NEAR(p.x, 0.02f, 1e-6f);
    // Half of 9.81 * 0.02 * 0.02. The position thus moves by v * t + g * t * t / 2; using the
    // velocity from the end of the step would give twice as much, -0.003924.
    EXPECT_NEAR(p.y, -0.001962f, 1e-6f);
    EXPECT_NEAR(p.z, 0, 1e-6f);
    // The velocity itself takes the full 9.81 * 0.02.
    EXPECT_NEAR(body->velocity().y, -0.1962f, 1e-5f);
    EXPECT_EQ(held->transform()->position(), Vector3::zero);
    EXPECT_NEAR(floating->transform()->position().y, 0.02f, 1e-6f);

    body->SetVelocity({c_nan, 0, 0});
    // The bad velocity is reported once and refused, so the x speed of 1 set earlier stays. The
    // count also shows that the step logged nothing.
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_NEAR(body->velocity().x, 1, 1e-6f);
}

}  // namespace

// A shape set again to what it already is stays as built, in the world and at its place: a button sets
// its collider's size each time it takes input again. A new value still rebuilds it.
TEST_F(PrimitiveCollidersTest, SettingAShapeToWhatItIsKeepsItAndAllocatesNothing)
{
    BoxCollider* box = Box(2);
    box->SetSize({1, 1, 1});
    // Off the cast's way.
    Entity* aside = Entity::Create("Aside");
    aside->transform()->SetPosition({0, 10, 0});
    SphereCollider* sphere = aside->AddComponent<SphereCollider>();
    CapsuleCollider* capsule = aside->AddComponent<CapsuleCollider>();
    // Lets the world take in the new colliders before anything is counted.
    m_engine.Step(0.1f);
    {
        // A shape built anew comes from Bullet's allocator, which the counter sees through its hook.
        BrimorTest::AllocationCounter counter;
        // Each setter gets back the value just read from it, so none of them has a reason to build
        // a shape.
        box->SetSize(box->size());
        box->SetCenter(box->center());
        sphere->SetRadius(sphere->radius());
        sphere->SetCenter(sphere->center());
        capsule->SetRadius(capsule->radius());
        capsule->SetHeight(capsule->height());
        capsule->SetDirection(capsule->direction());
        capsule->SetCenter(capsule->center());
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_EQ(Cast().collider, box);
    // Three wide about the centre at 2.5, the box spans 1 to 4, so the cast makes contact at 1 -
    // 0.1 = 0.9. This comes after the counter's scope, because a rebuild may allocate.
    box->SetSize({3, 1, 1});
    RaycastHit hit = Cast();
    ASSERT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 0.9f, 1e-3f) << "the wider box reaches one metre nearer";
}
