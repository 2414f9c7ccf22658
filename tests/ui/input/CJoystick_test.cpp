/*
 * Checks the on-screen joystick in two steps: its dead zone arithmetic as a plain function, then a
 * live pad driven by scripted touches. A scripted touch reaches the pad only when a frame runs, so
 * each step scripts the touch, runs Frame() and then reads the pad's state.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/CJoystick.h"

using namespace QuorvEngine;

namespace {

class CJoystickTest : public BrimorTest::InputFixture
{
protected:
    // The entity is switched off while the component is added, so touchPad and defaultRect are set
    // before the pad first becomes active. The entity belongs to the scene, and the caller only
    // borrows the pad.
    CJoystick* MakePad()
    {
        Entity* entity = Entity::Create("Joystick", m_engine->entryScene());
        entity->SetActive(false);
        auto* pad = entity->AddComponent<CJoystick>();
        pad->touchPad = true;
        pad->defaultRect = Rect(0.0f, 0.0f, 200.0f, 100.0f);
        entity->SetActive(true);
        return pad;
    }
};

TEST_F(CJoystickTest, TheDeadZoneCutsAndRescalesAndAWholeDeadZoneGivesNothing)
{
    struct Case
    {
        float value, zone;
        bool normalize;
        float expected;
    };
    // Normalizing rescales what lies beyond the zone: (0.6 - 0.2) / (1 - 0.2) = 0.5, with the sign
    // kept. Without it, 0.6 passes unchanged. Zones of 1 and above would make the divisor zero or
    // negative, so they have to give 0.
    const Case cases[] = {
        {0.6f, 0.2f, true, 0.5f},   {0.1f, 0.2f, true, 0.0f}, {-0.6f, 0.2f, true, -0.5f},
        {0.6f, 0.2f, false, 0.6f},  {1.0f, 1.0f, true, 0.0f}, {1.0f, 1.5f, true, 0.0f},
        {0.3f, 0.0f, true, 0.3f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CJoystick::ApplyDeadZone(c.value, c.zone, c.normalize), c.expected, 1e-6f) << c.value << " " << c.zone;
}

TEST_F(CJoystickTest, ATouchPadLatchesOnlyInsideItsZoneAndFollowsTheFinger)
{
    CJoystick* pad = MakePad();
    // The zone is read only after a first frame, once the pad has placed itself on the screen.
    Frame();
    // Placed a fifth of the screen in from the bottom left.
    const Rect zone = pad->touchZone;
    EXPECT_EQ(zone.width, 200.0f);

    // Outside the zone: nothing latched, position 0.
    Script().TouchBegan(1, zone.x - 10.0f, zone.y + 10.0f);
    Frame();
    EXPECT_FALSE(pad->IsFingerDown());
    EXPECT_EQ(pad->position.x, 0.0f);
    Script().TouchEnded(1);
    // Two frames separate the fingers, so that touch 1 is over before touch 2 begins.
    Frame();
    Frame();

    // Inside: latched where it went down; moving half the zone's half-width right gives 0.5.
    Script().TouchBegan(2, zone.x + 100.0f, zone.y + 50.0f);
    Frame();
    EXPECT_TRUE(pad->IsFingerDown());
    EXPECT_EQ(pad->tapCount, 1);
    Script().TouchMoved(2, zone.x + 150.0f, zone.y + 25.0f);
    Frame();
    EXPECT_FLOAT_EQ(pad->position.x, 0.5f);
    // The zone is 200 by 100, so the half sizes are 100 and 50: (150 - 100) / 100 = 0.5 and (25 -
    // 50) / 50 = -0.5.
    EXPECT_FLOAT_EQ(pad->position.y, -0.5f);
    Script().TouchMoved(2, zone.x + 400.0f, zone.y + 50.0f);
    Frame();
    // The finger is 300 to the right of where it latched, three half-widths, and the position is
    // clamped to 1. Being outside the zone does not release a finger that is already latched.
    EXPECT_FLOAT_EQ(pad->position.x, 1.0f);

    // Lifting the finger resets it.
    Script().TouchEnded(2);
    Frame();
    EXPECT_FALSE(pad->IsFingerDown());
    EXPECT_EQ(pad->position.x, 0.0f);
}

}  // namespace
