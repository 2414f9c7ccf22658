#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UISprite.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// Writes "<own entity> enter|stay|exit <other entity>" for the 2D notices and "3d" ones for the others.
class PlaneNoticeLog final : public Component
{
    QUORV_TYPE(PlaneNoticeLog, Component)

public:
    std::vector<std::string>* log = nullptr;

protected:
    void OnTriggerEnter2D(Collider* other) override { Write("enter", other); }
    void OnTriggerStay2D(Collider* other) override { Write("stay", other); }
    void OnTriggerExit2D(Collider* other) override { Write("exit", other); }
    void OnTriggerEnter(Collider* other) override { Write("3d enter", other); }
    bool TakesFrameSteps() const override { return false; }

private:
    void Write(const char* what, Collider* other)
    {
        if (log != nullptr)
            log->push_back(entity()->name() + " " + what + " " + other->entity()->name());
    }
};

QUORV_REGISTER_TYPE(PlaneNoticeLog, "BrimorTest.PlaneNoticeLog", Component) {}

using Notices = std::vector<std::string>;

class Triggers2DTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A button's 2D trigger, 100 x 40 at the origin, and a pointer-following selector far to the side
        // with a kinematic 2D body, as a menu's selector carries.
        Entity* button = Entity::Create("Button");
        m_button = button->AddComponent<BoxCollider2D>();
        m_button->SetSize({100, 40});
        m_button->SetIsTrigger(true);
        button->AddComponent<PlaneNoticeLog>()->log = &m_log;

        Entity* pointer = Entity::Create("Pointer");
        pointer->transform()->SetPosition({500, 0, 0});
        m_pointer = pointer->AddComponent<BoxCollider2D>();
        m_pointer->SetSize({4, 4});
        m_pointer->SetIsTrigger(true);
        pointer->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
        pointer->AddComponent<PlaneNoticeLog>()->log = &m_log;
        m_engine.Step(0.02f);
    }

    void PointAt(Vector3 position) { m_pointer->transform()->SetPosition(position); }
    Notices Take()
    {
        Notices taken;
        taken.swap(m_log);
        return taken;
    }

    Notices m_log;
    Engine m_engine;
    BoxCollider2D* m_button = nullptr;
    BoxCollider2D* m_pointer = nullptr;
};

const Notices c_enter{"Button enter Pointer", "Pointer enter Button"};
const Notices c_stay{"Button stay Pointer", "Pointer stay Button"};
const Notices c_exit{"Button exit Pointer", "Pointer exit Button"};

TEST_F(Triggers2DTest, EnterOnceStayEachFixedStepExitOnce)
{
    EXPECT_TRUE(Take().empty());
    PointAt({30, 10, 0});
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_enter);
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_stay);
    // A frame of three fixed steps stays three times.
    m_engine.Step(0.06f);
    Notices three = c_stay;
    three.insert(three.end(), c_stay.begin(), c_stay.end());
    three.insert(three.end(), c_stay.begin(), c_stay.end());
    EXPECT_EQ(Take(), three);
    PointAt({500, 0, 0});
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_exit);
    m_engine.Step(0.02f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Triggers2DTest, DepthAndTiltNeverKeepPlaneBoxesApartButTheTurnAboutZCounts)
{
    // Far in front of the button and tilted about x: still over it in the plane.
    PointAt({30, 10, -250});
    m_pointer->transform()->SetRotation(Quaternion::Euler(60, 0, 0));
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_enter);

    // A fine pointer inside the button's unturned corner: a 45-degree turn about z leaves it out.
    m_pointer->SetSize({1, 1});
    PointAt({45, 15, 0});
    m_pointer->transform()->SetRotation(Quaternion::identity);
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_stay) << "a smaller pointer still inside stays";
    m_button->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_exit);
}

TEST_F(Triggers2DTest, NoticesNeedABodyAndNeverCrossIntoTheVolumeWorld)
{
    // Without the 2D body two triggers overlap silently.
    Engine::DestroyImmediate(m_pointer->entity()->GetComponent<Rigidbody2D>());
    PointAt({0, 0, 0});
    m_engine.Step(0.02f);
    EXPECT_TRUE(Take().empty());

    // A 3D body with a 3D box at the same place meets neither 2D box, and no 2D notice reaches 3D handlers.
    Entity* solid = Entity::Create("Solid");
    solid->AddComponent<BoxCollider>()->SetSize({10, 10, 10});
    solid->AddComponent<Rigidbody>()->SetIsKinematic(true);
    solid->AddComponent<PlaneNoticeLog>()->log = &m_log;
    m_pointer->entity()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    m_engine.Step(0.02f);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(m_engine.physicsWorld()->colliderCount(), 1u);
    EXPECT_EQ(m_engine.physicsWorld2D()->colliderCount(), 2u);
}

TEST_F(Triggers2DTest, DisablingOrBadSizesEndThePairWithoutACrash)
{
    PointAt({0, 0, 0});
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_enter);
    m_button->SetEnabled(false);
    EXPECT_EQ(Take(), c_exit);
    m_button->SetEnabled(true);
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_enter);

    // A size not above zero leaves the box without a shape: the pair ends and nothing touches it.
    m_button->SetSize({0, 40});
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_exit);
    m_button->SetSize({100, 40});
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_enter);

    // A pointer position that is not a number is never touched.
    PointAt({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_exit);
}

TEST_F(Triggers2DTest, AWidgetSizesItsBoxAndSteadyStepsAllocateNothing)
{
    auto* sprite = m_button->entity()->AddComponent<UISprite>();
    sprite->autoResizeBoxCollider = true;
    sprite->SetDimensions(200, 60);
    EXPECT_EQ(m_button->size(), Vector2(200, 60));
    PointAt({90, 25, 0});  // inside 200 x 60, outside the old 100 x 40
    m_engine.Step(0.02f);
    EXPECT_EQ(Take(), c_enter);

    m_engine.Step(0.02f);
    Take();
    // Stays still reach the handlers, which write nothing now.
    m_button->entity()->GetComponent<PlaneNoticeLog>()->log = nullptr;
    m_pointer->entity()->GetComponent<PlaneNoticeLog>()->log = nullptr;
    BrimorTest::AllocationCounter counter;
    m_engine.Step(0.02f);
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
