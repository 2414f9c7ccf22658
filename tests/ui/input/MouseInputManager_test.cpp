/*
 * Drives MouseInputManager with scripted buttons and chosen frame lengths, and checks the mode of
 * each button, the change notices and the pointer's position and deltas. The fixture puts one
 * tracker in the engine and records its notices, while the static queries are expected to report
 * that tracker's state. MouseInfo supplies the tool cursor, which has to be updated before the
 * frame that reads it.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/MouseInfo.h"
#include "ui/input/MouseInputManager.h"

using namespace QuorvEngine;

namespace {

class MouseInputManagerTest : public BrimorTest::InputFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it resets the statics and makes the engine that the tracker's
        // entity then lives in.
        InputFixture::SetUp();
        m_tracker = Entity::Create("Tool")->AddComponent<MouseInputManager>();
        m_tracker->OnMouseChanged.Subscribe(static_cast<const void*>(this), [this](eMouseButton b, eMouseMode to, eMouseMode from) {
            // The notice comes before the new mode is stored.
            m_seenBefore.push_back(m_tracker->m_mouseState->m_mouseModes[static_cast<size_t>(b)]);
            m_changes.emplace_back(b, to, from);
        });
    }
    // Indexes without a range check, so pass only real buttons, not kNumMouseButtons.
    eMouseMode Mode(eMouseButton b) const { return m_tracker->m_mouseState->m_mouseModes[static_cast<size_t>(b)]; }

    MouseInputManager* m_tracker = nullptr;
    std::vector<std::tuple<eMouseButton, eMouseMode, eMouseMode>> m_changes;
    std::vector<eMouseMode> m_seenBefore;
};

}  // namespace

TEST_F(MouseInputManagerTest, APressBecomesAHoldAtTheThresholdAndAReleaseGoesUp)
{
    EXPECT_FALSE(MouseInputManager::IsMouseButtonDown(eMouseButton::kLeft));
    // Button 1 goes down too, so later frames can give notices for both buttons; the checks on
    // front() rely on the left one coming first.
    Script().At(1).MousePress(0).MousePress(1);
    Frame(0.1f);
    EXPECT_EQ(Mode(eMouseButton::kLeft), eMouseMode::kPress);
    EXPECT_TRUE(MouseInputManager::IsMouseButtonDown(eMouseButton::kLeft));
    EXPECT_TRUE(m_tracker->AnyMouseDown());
    Frame(0.19f);
    EXPECT_EQ(Mode(eMouseButton::kLeft), eMouseMode::kPress);
    // The 0.1 of the frame that saw the press is not counted: only the 0.19 after it is. The next
    // 0.01 brings the total to 0.2 and turns the press into a hold, which sets the duration back
    // to 0.
    EXPECT_FLOAT_EQ(m_tracker->m_mouseState->m_holdDurations[0], 0.19f);
    m_changes.clear();
    m_seenBefore.clear();
    Frame(0.01f);
    ASSERT_EQ(Mode(eMouseButton::kLeft), eMouseMode::kHold);
    EXPECT_TRUE(MouseInputManager::IsMouseButtonHeld(eMouseButton::kLeft));
    EXPECT_EQ(m_tracker->m_mouseState->m_holdDurations[0], 0.0f);
    ASSERT_FALSE(m_changes.empty());
    EXPECT_EQ(m_changes.front(), std::make_tuple(eMouseButton::kLeft, eMouseMode::kHold, eMouseMode::kPress));
    EXPECT_EQ(m_seenBefore.front(), eMouseMode::kPress);

    m_changes.clear();
    Script().At(4).MouseRelease(0);
    Frame();
    EXPECT_EQ(m_changes.front(), std::make_tuple(eMouseButton::kLeft, eMouseMode::kUp, eMouseMode::kHold));
    EXPECT_FALSE(MouseInputManager::IsMouseButtonDown(eMouseButton::kLeft));

    // Bad buttons and unchanged modes are ignored.
    m_changes.clear();
    m_tracker->ChangeMouseMode(eMouseButton::kNumMouseButtons, eMouseMode::kHold);
    m_tracker->ChangeMouseMode(static_cast<eMouseButton>(-1), eMouseMode::kHold);
    // The left button is already up after the release, so this asks for no change and must give no
    // notice.
    m_tracker->ChangeMouseMode(eMouseButton::kLeft, eMouseMode::kUp);
    EXPECT_TRUE(m_changes.empty());
    EXPECT_FALSE(MouseInputManager::IsMouseButtonDown(eMouseButton::kNumMouseButtons));
}

TEST_F(MouseInputManagerTest, SuspendedThePointerIsCentredAndIdle)
{
    Screen::width = 1001;
    Screen::height = 600;
    Script().At(1).MousePress(2);
    Frame();
    EXPECT_EQ(Mode(eMouseButton::kMiddle), eMouseMode::kPress);
    m_tracker->SetMouseInputSuspended(true);
    // The script never releases the button, so the change to up comes from the suspension alone.
    Frame();
    EXPECT_EQ(Mode(eMouseButton::kMiddle), eMouseMode::kUp);
    // Half of the odd width 1001 is rounded down to 500.
    EXPECT_EQ(MouseInputManager::GetMousePosition(), Vector2(500, 300));
    EXPECT_EQ(MouseInputManager::GetMouseDeltas(), Vector3());
    // The screen size is static and would otherwise carry over into later tests.
    Screen::Reset();
}

TEST_F(MouseInputManagerTest, TheToolCursorGlidesAndATargetMovedInAPressShowsNoJump)
{
    MouseInfo::SetPosition(Vector3(100, 50, 2));
    // A step of 0.05 covers half the way from the origin to the target; the later 0.5 lands
    // exactly on it without overshooting.
    MouseInfo::Update(0.05f);
    EXPECT_EQ(MouseInfo::Position(), Vector3(50, 25, 1));
    MouseInfo::Update(0.5f);
    EXPECT_EQ(MouseInfo::Position(), Vector3(100, 50, 2));
    Frame();
    EXPECT_EQ(MouseInputManager::GetMousePosition(), Vector2(100, 50));
    // The last position was still zero, so the first delta is the whole distance.
    EXPECT_EQ(MouseInputManager::GetMouseDeltas(), Vector3(100, 50, 2));

    Script().At(2).MousePress(0);
    Frame();
    EXPECT_TRUE(MouseInfo::s_firstPress);
    MouseInfo::SetPosition(Vector3(140, 50, 0));
    EXPECT_TRUE(MouseInfo::s_firstPressReset);
    MouseInfo::Update(1.0f);
    Frame();
    // The cursor moved 40 to the right during the press, yet the delta stays zero for this frame.
    // Only the delta is held back: the position below is already the new one.
    EXPECT_EQ(MouseInputManager::GetMouseDeltas(), Vector3(0, 0, 0));
    EXPECT_FALSE(MouseInfo::s_firstPress);
    EXPECT_EQ(MouseInputManager::GetMousePosition(), Vector2(140, 50));

    m_tracker->ResetMouseMove(0);
    EXPECT_EQ(Mode(eMouseButton::kLeft), eMouseMode::kPress);
    // Nothing is checked afterwards; the call only has to return for an index like 7.
    m_tracker->ResetMouseMove(7);
}

// A plain TEST without the fixture, so nothing here creates a tracker and the static queries must
// fall back to false and zero vectors.
TEST(MouseInputManagerStatics, WithoutATrackerTheQueriesAnswerNothing)
{
    EXPECT_FALSE(MouseInputManager::IsMouseButtonDown(eMouseButton::kLeft));
    EXPECT_FALSE(MouseInputManager::IsMouseButtonHeld(eMouseButton::kRight));
    EXPECT_EQ(MouseInputManager::GetMousePosition(), Vector2());
    EXPECT_EQ(MouseInputManager::GetMouseDeltas(), Vector3());
}
