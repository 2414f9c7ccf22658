/*
 * Checks the enter, stay and exit notices that overlapping 3D trigger colliders send as the engine
 * is stepped by set times. The fixture puts a trigger box at the origin and a capsule with a
 * kinematic body at x = 10; tests move the capsule, step the engine and compare the lines that the
 * NoticeLog components wrote into one shared log. Taking the log empties it, which ties a notice
 * to the step or call that caused it, so the order of move, step and take matters. The last test
 * turns to allocations, cloning and reading components from a template.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/assets/EntityTreeReader.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// Writes every notice it hears as "<own entity> enter|stay|exit <other entity>", or only counts them
// without a log.
class NoticeLog final : public Component
{
    QUORV_TYPE(NoticeLog, Component)

public:
    std::vector<std::string>* log = nullptr;
    // Goes up with or without a log, so a test can prove that the handlers ran while no string was
    // built.
    int32_t heard = 0;
    bool destroySelfOnEnter = false;

protected:
    void OnTriggerEnter(Collider* other) override
    {
        // The notice is written before the destroy call below, which ends this component; its
        // members must not be touched after that.
        Write("enter", other);
        if (destroySelfOnEnter)
            Engine::DestroyImmediate(this);
    }
    void OnTriggerStay(Collider* other) override { Write("stay", other); }
    void OnTriggerExit(Collider* other) override { Write("exit", other); }
    bool TakesFrameSteps() const override { return false; }

private:
    void Write(const char* what, Collider* other)
    {
        ++heard;
        if (log != nullptr)
            log->push_back(entity()->name() + " " + what + " " + other->entity()->name());
    }
};

QUORV_REGISTER_TYPE(NoticeLog, "BrimorTest.NoticeLog", Component) {}

// The engine is a member, so it exists before SetUp creates the entities, and each test gets a
// fresh one.
class TriggersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A trigger box of size 2 at the origin and a kinematic capsule far away.
        Entity* zone = Entity::Create("Zone");
        m_zone = zone->AddComponent<BoxCollider>();
        m_zone->SetSize({2, 2, 2});
        m_zone->SetIsTrigger(true);
        zone->AddComponent<NoticeLog>()->log = &m_log;

        Entity* walker = Entity::Create("Walker");
        walker->transform()->SetPosition({10, 0, 0});
        m_capsule = walker->AddComponent<CapsuleCollider>();
        m_body = walker->AddComponent<Rigidbody>();
        m_body->SetIsKinematic(true);
        walker->AddComponent<NoticeLog>()->log = &m_log;
        // This step runs with the two far apart, so a test starts with the pair not touching and
        // its first enter comes from its own move.
        m_engine.Step(0.02f);
    }
    // The time scale is set by a static call, not on m_engine, so it is put back here in case a
    // test leaves it at 0.
    void TearDown() override { Time::SetTimeScale(1); }

    // The centre lands at x = 0.5, inside the box, which spans -1 to 1 on each axis. The enter
    // notices come with the next step, not with the move.
    void MoveIn() { m_capsule->transform()->SetPosition({0.5f, 0, 0}); }
    void MoveOut() { m_capsule->transform()->SetPosition({10, 0, 0}); }
    // The swap leaves m_log empty, so the next call returns only what was heard since this one.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(m_log);
        return taken;
    }

    // Declared before the engine so that it outlives it: tearing the engine down sends exit notices.
    std::vector<std::string> m_log;
    Engine m_engine;
    BoxCollider* m_zone = nullptr;
    CapsuleCollider* m_capsule = nullptr;
    Rigidbody* m_body = nullptr;
};

int32_t s_bulletAllocations = 0;
// Takes memory from malloc because it is installed together with std::free.
void* CountingAlloc(size_t size)
{
    ++s_bulletAllocations;
    return std::malloc(size);
}

using Notices = std::vector<std::string>;
// Both sides hear of the pair, the zone first. Tests compare whole vectors, so this order is
// checked as well as the text.
const Notices c_enter{"Zone enter Walker", "Walker enter Zone"};
const Notices c_stay{"Zone stay Walker", "Walker stay Zone"};
const Notices c_exit{"Zone exit Walker", "Walker exit Zone"};

// Repeat(c_stay, 3) gives six lines, the zone and walker lines in turn; a count of zero gives an
// empty list.
Notices Repeat(const Notices& notices, int32_t times)
{
    Notices out;
    for (int32_t i = 0; i < times; ++i)
        out.insert(out.end(), notices.begin(), notices.end());
    return out;
}

TEST_F(TriggersTest, EnterStayExitFollowTheFixedSteps)
{
    EXPECT_TRUE(Take().empty());
    MoveIn();
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_enter);
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_stay);
    // Two frames of 1/30 s hold three fixed steps of 0.02 s.
    m_engine.Step(1 / 30.0f);
    // The first frame, about 0.033 s, holds one step and carries about 0.013 s over; with that the
    // second has about 0.047 s and holds two.
    m_engine.Step(1 / 30.0f);
    EXPECT_EQ(Take(), Repeat(c_stay, 3));
    Time::SetTimeScale(0);
    // At full scale 0.1 s would hold five fixed steps. At scale 0 none runs, so an overlapping
    // pair does not even send stays.
    m_engine.Step(0.1f);
    EXPECT_TRUE(Take().empty());
    Time::SetTimeScale(1);
    MoveOut();
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_exit);
    m_engine.Step(0.02f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggersTest, LeavingTheWorldEndsThePairAtOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(bool)> setPresent;
        // What must be heard inside setPresent(false) itself, before another step runs.
        Notices onLeave;
    };
    const Case cases[] = {
        {"collider disabled", [this](bool on) { m_capsule->SetEnabled(on); }, c_exit},
        // A deactivated node's own components hear nothing more.
        {"node deactivated", [this](bool on) { m_capsule->entity()->SetActive(on); }, {"Zone exit Walker"}},
        {"trigger disabled", [this](bool on) { m_zone->SetEnabled(on); }, c_exit},
    };
    MoveIn();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // On the first pass this step brings the enter, on later passes a stay. Either way the
        // pair is touching when the case begins, and Take drops the lines.
        m_engine.Step(0.02f);
        Take();
        c.setPresent(false);
        EXPECT_EQ(Take(), c.onLeave);
        // The pair is already ended, so this step must not send the exit a second time.
        m_engine.Step(0.02f);
        EXPECT_TRUE(Take().empty());
        c.setPresent(true);
        m_engine.Step(0.02f);
        EXPECT_EQ(Take(), c_enter);
    }
    // The collider leaves first, so the walker's other components still hear the exit.
    Engine::DestroyImmediate(m_capsule->entity());
    EXPECT_EQ(Take(), c_exit);
    m_engine.Step(0.02f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggersTest, NothingWithoutABodyOrWithTheLayerPairIgnored)
{
    MoveIn();
    int32_t water = LayerMask::NameToLayer("Water");
    m_capsule->entity()->SetLayer(water);
    // The zone is on layer 0. The pair is set as (0, water) and read back as (water, 0), as the
    // order of the two layers makes no difference.
    Physics::IgnoreLayerCollision(0, water);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(water, 0));
    m_engine.Step(0.02f);
    EXPECT_TRUE(Take().empty());
    Physics::IgnoreLayerCollision(0, water, false);
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_enter);
    // Ignoring the layers of a pair that already touches ends it at the next step with the usual
    // exits.
    Physics::IgnoreLayerCollision(water, 0);
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_exit);
    // The rest of the test needs the two layers to meet again.
    Physics::IgnoreLayerCollision(water, 0, false);

    m_engine.Step(0.02f);
    Take();
    // Losing the body sends nothing by itself; the exits come with the next step, unlike those of
    // a disabled collider, which come at once. m_body must not be used from here on.
    Engine::DestroyImmediate(m_body);
    EXPECT_TRUE(Take().empty());
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_exit);
    m_engine.Step(0.02f);
    EXPECT_TRUE(Take().empty());
    // A body above the trigger counts for it.
    Entity* holder = Entity::Create("Holder");
    holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The walker has no body by now, so the enter below depends on the holder's body alone.
    m_zone->transform()->SetParent(holder->transform(), true);
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_enter);
}

TEST_F(TriggersTest, NoticesGoInCreationOrderAndSkipDestroyedReceivers)
{
    // A second trigger, made later, that the capsule enters at the same time; and a trigger-trigger pair.
    Entity* inner = Entity::Create("Inner");
    inner->transform()->SetPosition({0.5f, 0, 0});
    auto* innerBox = inner->AddComponent<BoxCollider>();
    innerBox->SetIsTrigger(true);
    auto* quitter = inner->AddComponent<NoticeLog>();
    quitter->log = &m_log;
    quitter->destroySelfOnEnter = true;
    MoveIn();
    m_engine.Step(0.02f);
    // Zone's pair first, being made first, then Inner's; the two triggers touch but neither has a body.
    // Inner's logger is gone after its first notice.
    EXPECT_EQ(Take(), (Notices{"Zone enter Walker", "Walker enter Zone", "Inner enter Walker", "Walker enter Inner"}));
    m_engine.Step(0.02f);
    // Only Inner's logger was destroyed, not its collider, so the walker still hears of Inner and
    // three lines remain of four.
    EXPECT_EQ(Take(), (Notices{"Zone stay Walker", "Walker stay Zone", "Walker stay Inner"}));
}

TEST_F(TriggersTest, WarmStepAllocatesNothingAndTemplatesCarryTheComponents)
{
    MoveIn();
    // One enter and two stays pass here, so the step measured below is a plain stay of a pair that
    // is already known.
    for (int32_t i = 0; i < 3; ++i)
        m_engine.Step(0.02f);
    Take();
    auto* zoneCounter = m_zone->GetComponent<NoticeLog>();
    zoneCounter->log = nullptr;
    m_capsule->GetComponent<NoticeLog>()->log = nullptr;
    {
        BrimorTest::AllocationCounter counter;
        s_bulletAllocations = 0;
        // Bullet allocates through its own hook, so its allocations are counted separately during
        // the one measured step.
        btAlignedAllocSetCustom(CountingAlloc, std::free);
        m_engine.Step(0.02f);
        // Null arguments bring back Bullet's default allocator, so later allocations no longer
        // reach the counter.
        btAlignedAllocSetCustom(nullptr, nullptr);
        EXPECT_EQ(counter.count(), 0);
        EXPECT_EQ(s_bulletAllocations, 0);
    }
    // One enter, two stays and the measured stay make four, which shows that the measured step did
    // deliver its notice.
    EXPECT_EQ(zoneCounter->heard, 4);

    Entity* copy = Engine::Instantiate(m_capsule->entity());
    auto* capsule = copy->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(copy->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(Engine::Instantiate(m_zone->entity())->GetComponent<BoxCollider>()->isTrigger());

    // A template's data form carries every field of the new components.
    Entity* read = EntityTreeReader::ReadTemplate(
        R"({"name":"Window","components":[
            {"type":"BoxCollider","fields":{"center":[0,1,0],"size":[2,3,0.1],"isTrigger":true}},
            {"type":"SphereCollider","fields":{"center":[1,0,0],"radius":0.25}},
            {"type":"CapsuleCollider","fields":{"center":[0,2,0],"radius":0.3,"height":1.8,"direction":2}},
            {"type":"Rigidbody","fields":{"isKinematic":true,"useGravity":false,"velocity":[1,2,3]}}]})",
        "Window", "test");
    // Stops the test here if reading failed, since everything below dereferences the result.
    ASSERT_NE(read, nullptr);
    auto* box = read->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->center(), Vector3(0, 1, 0));
    // Compared exactly: the 0.1 in the text must come back as the same float as 0.1f.
    EXPECT_EQ(box->size(), Vector3(2, 3, 0.1f));
    EXPECT_EQ(read->GetComponent<SphereCollider>()->radius(), 0.25f);
    EXPECT_EQ(read->GetComponent<SphereCollider>()->center(), Vector3(1, 0, 0));
    auto* readCapsule = read->GetComponent<CapsuleCollider>();
    EXPECT_EQ(readCapsule->center(), Vector3(0, 2, 0));
    EXPECT_EQ(readCapsule->radius(), 0.3f);
    EXPECT_EQ(readCapsule->height(), 1.8f);
    EXPECT_EQ(readCapsule->direction(), 2);
    auto* body = read->GetComponent<Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->velocity(), Vector3(1, 2, 3));
}

}  // namespace
