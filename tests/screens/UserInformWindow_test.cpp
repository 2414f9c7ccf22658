/*
 * Drives the notice window through its static calls and checks which text, key, owner and callback
 * are in force from frame to frame. A show call changes the static request at once, while the
 * label follows on the next frame, so the tests step the engine before they read the text. A
 * notice ends by its key, its time-out, its owner's node being left, or Clear; the first three
 * start a fade that closes the window when it ends. Since the request is static, a new message
 * takes over the window from the old one instead of queueing behind it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/TweenAlpha.h"
#include "screens/UserInformWindow.h"
#include "story/ZenMomentGraphObject.h"
#include "tests/story/GraphFixture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

// The notice window as its asset builds it (a labelled button and a 0.3 s fade on the root), under a
// window manager in a booted game with a story graph.
class UserInformWindowTest : public GraphFixture
{
protected:
    // At 30 frames a second the 0.3 s fade takes 9 frames and a 5 s time-out takes 150, which the
    // step counts below are built on.
    static constexpr float c_frame = 1.0f / 30.0f;

    void SetUp() override
    {
        GraphFixture::SetUp();
        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        Entity* root = Entity::Create(std::string(UserInformWindow::c_windowName), m_engine->entryScene());
        // Kept inactive while the fade, button and label are attached, so the window first becomes
        // active with its references complete.
        root->SetActive(false);
        m_window = root->AddComponent<UserInformWindow>();
        auto* fade = root->AddComponent<TweenAlpha>();
        fade->SetDuration(0.3f);
        m_window->m_tweenResetter = root->AddComponent<CTweenResetter>();
        Entity* button = Entity::Create("Message", m_engine->entryScene());
        button->transform()->SetParent(root->transform(), false);
        m_window->m_displayButton = button->AddComponent<ButtonTweener>();
        Entity* label = Entity::Create("Label", m_engine->entryScene());
        label->transform()->SetParent(button->transform(), false);
        m_window->m_displayButton->m_label = label->AddComponent<OmbrelUiLabel>();
        root->SetActive(true);
        m_owner = AddNode("Owner");
        // The owner is made the current node, because a notice with an owner fades as soon as the
        // graph stands elsewhere.
        m_graph->m_internalCurrentGraphNode = m_owner;
    }

    void TearDown() override
    {
        // Cleared before the base teardown, so the graph enters it without a current node.
        m_graph->m_internalCurrentGraphNode = nullptr;
        GraphFixture::TearDown();
    }

    void Step(int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i)
            m_engine->Step(c_frame);
    }
    // Frames until the window closes; the count, or -1 after a bound.
    int32_t FramesUntilClosed(int32_t bound = 400)
    {
        // Steps before it looks, so the result is at least 1 even for a window that is already
        // closed. The default bound is about 13 s.
        for (int32_t i = 1; i <= bound; ++i)
        {
            Step();
            if (!Open())
                return i;
        }
        return -1;
    }
    bool Open() const { return m_windows->IsWindowOpen(UserInformWindow::c_windowName); }
    std::string Shown() const { return m_window->m_displayButton->m_label->text(); }
    void PressSpace()
    {
        // The key goes down in the next frame and up in the one after, so the caller must step
        // once for the press to be seen.
        const int32_t frame = Time::frameCount() + 1;
        Input::script().At(frame).KeyPress(KeyCode::Space).At(frame + 1).KeyRelease(KeyCode::Space);
    }

    CWindowManager* m_windows = nullptr;
    UserInformWindow* m_window = nullptr;
    Node* m_owner = nullptr;
};

TEST_F(UserInformWindowTest, ASecondMessageReplacesTheFirstFromTheNextFrameWithItsOwnKeyAndCallback)
{
    int32_t firstCalls = 0;
    int32_t secondCalls = 0;
    // Returns true when no message was showing; the second call returns false because it replaces
    // one.
    EXPECT_TRUE(UserInformWindow::ShowInformMessage("[SPACE] Leave", 5.0f, m_owner, eGameInput::kZenMomentBack, [&firstCalls] { ++firstCalls; }));
    EXPECT_TRUE(Open());
    Step();
    EXPECT_EQ(Shown(), "[SPACE] Leave");
    EXPECT_FALSE(UserInformWindow::ShowInformMessage("Skip", 0.0f, nullptr, eGameInput::kSkipCutscene, [&secondCalls] { ++secondCalls; }));
    EXPECT_EQ(UserInformWindow::s_requestedKey, eGameInput::kSkipCutscene);
    EXPECT_EQ(UserInformWindow::s_owningNode, nullptr);
    EXPECT_FALSE(UserInformWindow::s_messageTimer.Running()) << "the second has no time-out";
    Step();
    EXPECT_EQ(Shown(), "Skip");
    // Ten frames are 0.33 s, just longer than the fade-in, so the key press comes when the notice
    // is fully shown.
    Step(10);

    // Faded in, the key (space serves both inputs) runs the second's callback once; the fade then closes the window.
    PressSpace();
    Step();
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_TRUE(UserInformWindow::InformMessageRunning()) << "the text stays during the fade-out";
    EXPECT_EQ(UserInformWindow::s_requestedKey, eGameInput::kNone);
    const int32_t frames = FramesUntilClosed();
    // The fade-out lasts 9 frames, and the range allows one frame either way for where the first
    // and last steps fall.
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 10);
    EXPECT_FALSE(UserInformWindow::InformMessageRunning());
    EXPECT_EQ(secondCalls, 1);
    EXPECT_TRUE(UserInformWindow::ShowInformMessage("Again", 0.0f, nullptr, eGameInput::kNone, nullptr)) << "none showing any more";
}

TEST_F(UserInformWindowTest, AnUpdateRestartsTheTimeOutAndZeroSecondsWaits)
{
    UserInformWindow::ShowInformMessage("five", 5.0f, nullptr, eGameInput::kNone, nullptr);
    // Four of the five seconds pass before the update. Another 149 frames make 269, or 8.97 s
    // since the show but only 4.97 s since the update, so the timer still runs; two more frames
    // pass the 5 s.
    Step(120);
    UserInformWindow::UpdateInformMessage("updated");
    Step(149);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Shown(), "updated");
    EXPECT_EQ(UserInformWindow::s_messageTimer.Running(), true) << "9 s have not passed";
    Step(2);
    EXPECT_FALSE(UserInformWindow::s_messageTimer.Running()) << "5 s after the update it fades";
    EXPECT_GT(FramesUntilClosed(), 0);

    UserInformWindow::ShowInformMessage("forever", 0.0f, nullptr, eGameInput::kNone, nullptr);
    // Twenty seconds without a time-out show that zero means no limit, not an immediate end.
    Step(600);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Shown(), "forever");
    m_window->Back();
    Step();
    EXPECT_TRUE(Open()) << "the back key never dismisses a notice";
}

TEST_F(UserInformWindowTest, LeavingTheOwnersNodeFadesItEvenWhileInputIsRefused)
{
    UserInformWindow::ShowInformMessage("owned", 0.0f, m_owner, eGameInput::kZenMomentBack, nullptr);
    Step();
    // The owner check must not depend on input, or a notice would remain after its node has been
    // left.
    m_window->SetAcceptingInput(false);
    m_graph->m_internalCurrentGraphNode = AddNode("Elsewhere");
    Step();
    EXPECT_EQ(UserInformWindow::s_owningNode, nullptr);
    EXPECT_GT(FramesUntilClosed(), 0);

    // A closed window stores no update.
    UserInformWindow::UpdateInformMessage("late");
    EXPECT_FALSE(UserInformWindow::InformMessageRunning());

    // An owner that unloads is forgotten at once.
    BrimorData::GraphObjects::ZenMomentGraphObject zen;
    UserInformWindow::ShowInformMessage("[SPACE] Leave", 5.0f, &zen, eGameInput::kZenMomentBack, nullptr);
    // The owner is held as a plain pointer, so unloading must clear it before the object is gone;
    // no frame runs in between.
    zen.Unload();
    EXPECT_EQ(UserInformWindow::s_owningNode, nullptr);
}

// A message shown while the last one fades out turns the fade back in and survives its end.
TEST_F(UserInformWindowTest, AMessageShownDuringTheFadeOutStays)
{
    UserInformWindow::ShowInformMessage("first", 0.0f, m_owner, eGameInput::kNone, nullptr);
    // Twelve frames finish the fade-in. Three more after the node change stop about a third of the
    // way into the 9-frame fade-out, where the second message arrives.
    Step(12);
    m_graph->m_internalCurrentGraphNode = AddNode("Elsewhere");
    Step(3);
    UserInformWindow::ShowInformMessage("second", 0.0f, nullptr, eGameInput::kNone, nullptr);
    // One second is well past the point where the interrupted fade-out would have closed the
    // window.
    Step(30);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Shown(), "second");
    EXPECT_EQ(m_window->m_tweenResetter->m_tween->direction(), UITweener::Direction::Forward);

    UserInformWindow::Clear();
    EXPECT_FALSE(Open()) << "Clear fades out and closes at once";
    EXPECT_FALSE(UserInformWindow::InformMessageRunning());
}

}  // namespace
