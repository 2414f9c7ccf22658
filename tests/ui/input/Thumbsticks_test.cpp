/*
 * Drives the two on-screen thumbsticks with scripted touches and reads the axis values they
 * answer. The ring stick is pressed by hand with a finger id, while the look area gets its finger
 * through the UI camera and the fall-through receiver. Both tests then lift the finger: the ring's
 * output drops to 0 at once, while the look area's runs on until its velocity is used up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/ThumbstickAreaUI.h"
#include "ui/input/ThumbstickUI.h"
#include "ui/widgets/FallthroughUI.h"

using namespace QuorvEngine;

namespace {

class ThumbsticksTest : public BrimorTest::InputFixture
{
};

TEST_F(ThumbsticksTest, AThumbstickPastItsRingAnswersLengthOneAndNothingOnRelease)
{
    Entity* ring = Entity::Create("Ring", m_engine->entryScene());
    Entity* knob = Entity::Create("Knob", m_engine->entryScene());
    knob->transform()->SetParent(ring->transform(), false);
    auto* stick = ring->AddComponent<ThumbstickUI>();
    stick->m_innerCircle = knob->AddComponent<UISprite>();

    Script().TouchBegan(3, 300.0f, 400.0f);
    Frame();
    stick->Press(true, 3);
    Frame();
    const float x = stick->GetHoriztonalAxisValue();
    const float y = stick->GetVerticalAxisValue();
    // From (0, 0) to (300, 400) is 500, past the ring, so the output is the direction alone: 300 /
    // 500 = 0.6 and 400 / 500 = 0.8.
    EXPECT_NEAR(std::sqrt(x * x + y * y), 1.0f, 1e-5f);
    EXPECT_NEAR(x, 0.6f, 1e-5f);
    EXPECT_NEAR(y, 0.8f, 1e-5f);

    // Released: the output is 0 at once while the knob glides back and comes to rest.
    stick->Press(false, 3);
    EXPECT_EQ(stick->GetHoriztonalAxisValue(), 0.0f);
    EXPECT_EQ(stick->GetVerticalAxisValue(), 0.0f);
    // The limit of 200 frames ends the loop if the knob never settles; the check after it then
    // fails instead of the test hanging.
    for (int32_t i = 0; i < 200 && stick->distance() != 0.0f; ++i)
        Frame();
    EXPECT_EQ(stick->distance(), 0.0f);
    EXPECT_LT(knob->transform()->localPosition().magnitude(), 5.0f);
}

TEST_F(ThumbsticksTest, AFlickOnTheLookAreaKeepsTurningAboutHalfASecondAfterRelease)
{
    // A screen without a pixel density still gives the look area a size in inches.
    Screen::dpi = 0.0f;
    Entity* cameraEntity = Entity::Create("UICam", m_engine->entryScene());
    cameraEntity->transform()->SetPosition(Vector3(0, 0, -100));
    auto* camera = cameraEntity->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 540.0f;
    cameraEntity->AddComponent<UICamera>();
    Entity* fallthrough = Entity::Create("UI Fallthrough", m_engine->entryScene());
    fallthrough->AddComponent<FallthroughUI>();
    UICamera::fallThrough = fallthrough;
    auto* look = Entity::Create("Look", m_engine->entryScene())->AddComponent<ThumbstickAreaUI>();
    EXPECT_GT(look->screenWidthInch(), 0.0f);
    // Dividing by a density of 0 would give infinity, which still passes the check for more than
    // 0.
    EXPECT_TRUE(std::isfinite(look->screenWidthInch()));
    Frame();

    // A fast drag across empty space, then the finger lifts.
    Script().TouchBegan(0, 900.0f, 500.0f);
    Frame();
    for (int32_t i = 1; i <= 4; ++i)
    {
        Script().TouchMoved(0, 900.0f + 60.0f * static_cast<float>(i), 500.0f);
        Frame();
    }
    ASSERT_EQ(look->fingerId(), 0) << "the drag reached the look area";
    EXPECT_GT(look->GetHoriztonalAxisValue(), 0.0f);
    Script().TouchEnded(0);
    Frame();
    EXPECT_EQ(look->fingerId(), -1);
    ASSERT_GT(look->velocity().magnitude(), 0.0f);

    // The output keeps its direction at length at most 1 while the velocity decays at 400 per second.
    int32_t turningFrames = 0;
    for (int32_t i = 0; i < 60; ++i)
    {
        Frame();
        const float value = look->GetHoriztonalAxisValue();
        EXPECT_LE(std::fabs(value), 1.0f + 1e-6f);
        if (value > 0.0f)
            ++turningFrames;
    }
    EXPECT_GT(turningFrames, 0);
    // Losing 400 / 30 = 13.3 per frame, a velocity of 200 is gone after 15 frames; 16 leaves one
    // frame of slack.
    EXPECT_LE(turningFrames, 16) << "at most half a second at 30 frames a second";
    EXPECT_EQ(look->GetHoriztonalAxisValue(), 0.0f);
}

}  // namespace
