/*
 * Checks the telescope's lens in a booted game, first under story commands, then under the
 * player's arrows, and last as the input of the hover puzzle. Commands travel through the game
 * master's event manager, while arrows are pressed by direct calls. The results are read as the
 * lens angle around z after a number of frames, with 30 frames to the second. "control FW" gives
 * the lens to the story and "control User" gives it back to the player, so a test must send the
 * right one before it turns the lens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/master/GameMaster.h"
#include "screens/Telescope.h"
#include "screens/TelescopePuzzle.h"
#include "story/GameStateModel.h"
#include "story/OmbrelEventManager.h"
#include "tests/game/master/GameMasterFixture.h"

using namespace QuorvEngine;

namespace {

// A booted game with a telescope whose lens rests at z 0.
class TelescopeTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        Entity* rig = Entity::Create("Telescope", m_engine->entryScene());
        // The rig stays inactive until the lens is assigned, so the telescope first becomes active
        // with m_bottle in place.
        rig->SetActive(false);
        m_lens = Entity::Create("Lens", m_engine->entryScene());
        m_lens->transform()->SetParent(rig->transform(), false);
        m_telescope = rig->AddComponent<Telescope>();
        m_telescope->m_bottle = Ref<Entity>(m_lens);
        rig->SetActive(true);
        ASSERT_EQ(Telescope::Singleton(), m_telescope);
    }
    // The lens angle in -180..180.
    float LensZ() const
    {
        const float z = m_lens->transform()->localEulerAngles().z;
        // Angles above 180 become negative, so 350 reads as -10 and the tables can use signed
        // values.
        return z > 180.0f ? z - 360.0f : z;
    }
    void Command(const std::string& text) { m_master->m_eventManager->FireCallbacks(Telescope::c_telescope, text); }

    GameMaster* m_master = nullptr;
    Entity* m_lens = nullptr;
    Telescope* m_telescope = nullptr;
};

}  // namespace

TEST_F(TelescopeTest, StoryCommandsTurnTheLensAsTheirTableSays)
{
    // A positive "rotate" lowers the angle, and the default duration is 3 s, so "rotate 90" stands
    // at -45 after 45 frames. "rotateabsolute" takes the shorter way: from 10 to 350 it moves 20
    // degrees down through 0 and ends at -10. A number that is missing or not finite leaves the
    // lens where it is.
    const struct
    {
        float startZ;
        const char* command;
        float halfwayZ;  // after 1.5 s
        float endZ;      // after 3 s and more
    } cases[] = {
        {0, "rotate 90", -45, -90},
        {0, "rotate 90 0", -90, -90},
        {0, "ROTATE -30 1", 30, 30},
        {10, "rotateabsolute 350", 0, -10},
        {350, "rotateabsolute 10 0", 10, 10},
        {0, "rotate", 0, 0},
        {0, "rotate nan", 0, 0},
        {0, "rotate inf 0", 0, 0},
        {0, "rotate  90", 0, 0},          // a doubled blank leaves the number empty
        {0, "rotate 90 zero", -45, -90},  // unreadable seconds take the default
        {0, "look rotate 60 0", -60, -60},
        {0, "rotateabsolute", 0, 0},
    };
    for (const auto& c : cases)
    {
        Command("reset");
        Command("control FW");
        // The start angle is set after the reset and control commands, so neither can disturb it.
        m_lens->transform()->SetLocalEulerAngles(Vector3(0, 0, c.startZ));
        Command(c.command);
        Frames(45);
        // The halfway value is sampled in mid-turn, where 90 degrees over 3 s averages 1 degree a
        // frame, so it gets a wider tolerance than the end.
        EXPECT_NEAR(LensZ(), c.halfwayZ, 0.5f) << c.command;
        Frames(50);
        EXPECT_NEAR(LensZ(), c.endZ, 0.01f) << c.command;
        EXPECT_FALSE(m_telescope->m_rotating) << c.command;
    }
}

TEST_F(TelescopeTest, ThePlayerTakesTheLensBackAndBothArrowsCancel)
{
    Command("control FW");
    Frames(1);
    Command("rotate 90");
    Frames(3);
    ASSERT_TRUE(m_telescope->m_rotating);
    const float turned = LensZ();
    EXPECT_LT(turned, 0.0f);
    // A running story turn ignores another.
    Command("rotate 10 0");
    EXPECT_TRUE(m_telescope->m_rotating);
    Command("control User");
    Frames(1);
    EXPECT_FALSE(m_telescope->m_rotating) << "cancelled in the next frame";
    // Cancelling leaves the lens where it had got to; it neither returns to the start nor jumps to
    // the end.
    EXPECT_NEAR(LensZ(), turned, 1e-3f);

    // The right arrow lowers the angle, the left raises it, both at once do nothing.
    m_telescope->RotateRight();
    Frames(1);
    // The player turns the lens by 10 degrees a second, which makes a third of a degree in one
    // frame.
    EXPECT_NEAR(LensZ(), turned - 10.0f / 30.0f, 1e-3f);
    m_telescope->RotateLeft();
    m_telescope->RotateRight();
    Frames(1);
    EXPECT_NEAR(LensZ(), turned - 10.0f / 30.0f, 1e-3f);
    m_telescope->RotateLeft();
    Frames(1);
    EXPECT_NEAR(LensZ(), turned, 1e-3f);
    Command("control Nobody");
    // An unknown name changes nothing, so the input stays with the player as "control User" left
    // it.
    EXPECT_TRUE(m_telescope->m_useInput);
    EXPECT_EQ(TelescopeController::GetCurrentScreenSidePressed(), TelescopeController::eScreenSide::kNone);
}

// An on-screen arrow turns the lens on every frame it is held, and not once it is let go.
TEST_F(TelescopeTest, AHeldArrowTurnsTheLensEveryFrameUntilReleased)
{
    const float step = 10.0f / 30.0f;
    for (const bool right : {true, false})
    {
        auto* arrow = Entity::Create(right ? "Right" : "Left", m_engine->entryScene())->AddComponent<TelescopeArrow>();
        arrow->m_right = right;
        const float start = LensZ();
        arrow->OnPress(true);
        Frames(4);
        // The right arrow lowers the angle, so its turn is negated and one pair of bounds serves
        // both directions.
        const float turned = (LensZ() - start) * (right ? -1.0f : 1.0f);
        // Four frames may give three or four steps, so the test does not depend on whether the
        // first frame already turns the lens.
        EXPECT_GE(turned, 3.0f * step - 1e-3f) << right;
        EXPECT_LE(turned, 4.0f * step + 1e-3f) << right;
        arrow->OnPress(false);
        // One frame passes after the release before the resting angle is taken.
        Frames(1);
        const float released = LensZ();
        Frames(3);
        EXPECT_NEAR(LensZ(), released, 1e-4f) << right;
        Destroy(arrow->entity());
        Frames(1);
    }
}

TEST(TelescopePuzzleErrorTest, TheErrorWrapsAtHalfATurn)
{
    // The error is the shorter distance around the circle: 359 against 0 gives 1, and 300 against
    // -60 gives 0 because both are the same direction.
    const struct
    {
        float lens, target, error;
    } cases[] = {{359, 0, 1}, {0, 0, 0}, {180, 0, 180}, {179, 0, 179}, {40, 45, 5}, {300, -60, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TelescopePuzzle::AngleError(c.lens, c.target), c.error) << c.lens;
}

TEST_F(TelescopeTest, ThePuzzleHoldsItsHoverTimeOutOfRangeAndDropsItLookingAway)
{
    Entity* camera = Entity::Create("Camera", m_engine->entryScene());
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    Entity* target = Entity::Create("Target", m_engine->entryScene());
    target->SetActive(false);
    // The target lies 10 units along z, straight ahead of the unrotated camera, so turning the
    // camera 90 degrees around y looks away from it.
    target->transform()->SetPosition(Vector3(0, 0, 10));
    target->AddComponent<BoxCollider>();
    TelescopePuzzle* puzzle = target->AddComponent<TelescopePuzzle>();
    puzzle->m_targetZRotation = 40;
    puzzle->m_lensAngleVariable = "e1_s01_a_lens_error";
    target->SetActive(true);
    Frames(1);  // the first frame finds the lens
    ASSERT_TRUE(puzzle->initialized());

    // The target angle is 40, so 38 is 2 degrees off and counts as in range; 30 frames then add
    // about one second.
    m_lens->transform()->SetLocalEulerAngles(Vector3(0, 0, 38));
    Frames(30);
    EXPECT_NEAR(puzzle->m_timeHovering, 1.0f, 0.05f);
    m_lens->transform()->SetLocalEulerAngles(Vector3(0, 0, 10));
    Frames(10);
    EXPECT_NEAR(puzzle->m_timeHovering, 1.0f, 0.05f) << "out of range the time stands";
    // The lens is back within 3 degrees of the target, so the reset can only come from the turned
    // camera.
    m_lens->transform()->SetLocalEulerAngles(Vector3(0, 0, 43));
    camera->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
    Frames(1);
    EXPECT_EQ(puzzle->m_timeHovering, 0.0f) << "looking away starts again";
    camera->transform()->SetLocalEulerAngles(Vector3(0, 0, 0));
    // The hover time was dropped to 0, so it has to build up again from the start in these 70
    // frames.
    Frames(70);
    // Solved, but the booted game has no free-roam node to send on: the story stays where it is.
    EXPECT_FALSE(TelescopePuzzle::m_puzzelActive);

    // The doubled blank leaves an empty word in the middle, and "maybe" below is no truth value;
    // neither keeps the command from switching the target off and on again.
    m_master->m_eventManager->FireCallbacks(TelescopePuzzle::c_telescopePuzzleKey, "true  FALSE");
    EXPECT_FALSE(target->activeSelf());
    m_master->m_eventManager->FireCallbacks(TelescopePuzzle::c_telescopePuzzleKey, "false maybe true");
    EXPECT_TRUE(target->activeSelf());
}
