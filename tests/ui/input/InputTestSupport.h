#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "support/ResetGameStatics.h"
#include "ui/input/IThumbstick.h"

namespace BrimorTest {

// A touch control posing as a pad stick, with values the test sets.
class FakeThumbstick : public IThumbstick
{
public:
    FakeThumbstick(eJoystickKey horizontal, eJoystickKey vertical) : m_horizontalKey(horizontal), m_verticalKey(vertical) {}
    eJoystickKey GetHorizontalKey() override { return m_horizontalKey; }
    float GetHoriztonalAxisValue() override { return m_horizontal; }
    eJoystickKey GetVerticalKey() override { return m_verticalKey; }
    float GetVerticalAxisValue() override { return m_vertical; }

    eJoystickKey m_horizontalKey;
    eJoystickKey m_verticalKey;
    float m_horizontal = 0.0f;
    float m_vertical = 0.0f;
};

// An engine whose frames apply the scripted devices, with the input statics put back around each test.
class InputFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetGameStatics();
        QuorvEngine::UICamera::ResetState();
        m_engine = std::make_unique<QuorvEngine::Engine>();
    }
    void TearDown() override
    {
        m_engine.reset();
        QuorvEngine::UICamera::ResetState();
        QuorvEngine::Input::Reset();
        ResetGameStatics();
    }

    QuorvEngine::InputScript& Script() { return QuorvEngine::Input::script(); }
    // One frame; the first one is frame 1.
    void Frame(float dt = 1.0f / 30.0f) { m_engine->Step(dt); }

    std::unique_ptr<QuorvEngine::Engine> m_engine;
};

}  // namespace BrimorTest
