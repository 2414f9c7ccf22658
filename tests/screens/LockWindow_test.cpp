/*
 * Exercises a combination-lock window from key presses through to the story variables it changes.
 * The fixture wires a puzzle node to a follow-up node in a small graph and hangs three wheels on
 * both the window and its menu. Most tests enter the node, turn or dial wheels, apply, and then
 * compare the wheel labels, the two variables and the graph's current node. Time moves only in
 * fixed steps, so delays are stated as frame counts, and the graph is updated by hand before its
 * current node is compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "screens/LockComboUI.h"
#include "screens/LockWindow.h"
#include "story/EditableDataGraph.h"
#include "story/LockPuzzleGraphObject.h"
#include "story/LockPuzzleObject.h"
#include "tests/story/EntryScriptFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaptureOutput.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using BrimorData::GraphObjects::LockPuzzleGraphObject;

namespace {

// A three-wheel lock window under a window manager, and a lock-puzzle node with code 3-1-4 over a
// game-state model that holds its two variables.
class LockWindowTest : public EntryScriptFixture
{
protected:
    // At 30 frames a second, the half-second wheel repeat is 15 frames and the 1.5 s success delay
    // is 45.
    static constexpr float c_frame = 1.0f / 30.0f;

    void SetUp() override
    {
        EntryScriptFixture::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // These names must match attemptVariable and successVariable below, since the tests read
        // the results back by name.
        for (const char* name : {"CRATE_TRIES", "CRATE_OPEN"})
        {
            auto variable = std::make_unique<StoryVariable>();
            variable->nodeName = variable->objectName = name;
            m_story.variables.push_back(std::move(variable));
        }
        m_story.Init();
        Model().Bind(&m_story);
        m_puzzle->nodeName = "CrateLock";
        m_puzzle->code = {3, 1, 4};
        m_puzzle->attemptVariable = "CRATE_TRIES";
        m_puzzle->successVariable = "CRATE_OPEN";
        // The second wrong attempt ends the puzzle, so a test that wants the window to stay open
        // may fail only once.
        m_puzzle->failsForHintSeq = 2;

        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        Entity* root = Entity::Create(std::string(LockWindow::c_windowName), m_engine->entryScene());
        // The window is assembled under an inactive root and switched on and off only after its
        // references are set. Whatever runs on activation then finds a complete window, and the
        // test still starts with it closed.
        root->SetActive(false);
        m_window = root->AddComponent<LockWindow>();
        m_window->m_locked = Child(root, "Locked");
        m_window->m_unlocked = Child(root, "Unlocked");
        Entity* wheels = Child(root, "Wheels");
        m_menu = wheels->AddComponent<ButtonMenu>();
        // The menu moves sideways between wheels, which leaves up and down free to turn the chosen
        // one.
        m_menu->m_allowedDir = ButtonMenu::eMenuDirection::kHorizontal;
        for (int32_t i = 0; i < 3; ++i)
        {
            Entity* wheelEntity = Child(wheels, "Wheel" + std::to_string(i));
            auto* wheel = wheelEntity->AddComponent<LockComboUI>();
            wheel->m_numberLabel = Child(wheelEntity, "Number")->AddComponent<OmbrelUiLabel>();
            // The same wheel goes into both lists in the same order, so menu button 0 is also the
            // wheel of the first code digit.
            m_window->m_numbers.emplace_back(wheel);
            m_menu->m_buttons.emplace_back(wheel);
        }
        m_window->m_numberMenu = m_menu;
        root->SetActive(true);
        root->SetActive(false);

        m_node = GraphNode("Crate", m_puzzle.get());
        m_after = GraphNode("AfterCrate", nullptr);
        auto link = std::make_unique<DataEditor::Graph::EditableDataObjectGraphedConnection>();
        link->from = m_node;
        link->to = m_after;
        m_graphData.connections.push_back(std::move(link));
        m_graphData.PostLoad(nullptr);
        m_graph->m_continuousPlayMode = true;
    }
    void TearDown() override
    {
        // The graph lets go of its current node first, while the node and its puzzle still exist.
        // The time scale is global and one test sets it to 0, so it is put back for the tests that
        // follow.
        m_graph->Clear();
        Time::SetTimeScale(1.0f);
        EntryScriptFixture::TearDown();
        m_puzzle.reset();
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // The graph data owns the node. The returned pointer stays valid when the vector grows,
    // because only the owning pointers move, not the nodes.
    template <class T = LockPuzzleGraphObject>
    T* GraphNode(const std::string& name, DataEditor::ModeObject* mode)
    {
        auto node = std::make_unique<T>();
        node->nodeName = name;
        node->modeObject = mode;
        node->containingGraph = &m_graphData;
        T* raw = node.get();
        m_graphData.graphNodes.push_back(std::move(node));
        return raw;
    }
    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine->Step(c_frame);
    }
    // One frame lets the window open. The first wheel is then selected explicitly, so the arrow
    // keys act on wheel 0.
    void EnterPuzzle()
    {
        m_graph->SetCurrentGraphNode(m_node);
        Frames(1);
        m_menu->m_currentButton = 0;
    }
    // Sets the wheels directly, without input or repeat timing. There must be no more digits than
    // wheels, as the index is unchecked; with fewer, the remaining wheels keep their numbers.
    void Dial(std::vector<int32_t> digits)
    {
        for (size_t i = 0; i < digits.size(); ++i)
            m_window->m_numbers[i]->SetNumber(digits[i]);
    }
    // Reads the label texts, not the stored numbers, so a wheel that turns without refreshing its
    // label is noticed.
    std::vector<int32_t> Wheels() const
    {
        std::vector<int32_t> shown;
        for (const Ref<LockComboUI>& wheel : m_window->m_numbers)
            shown.push_back(std::stoi(wheel->m_numberLabel->text()));
        return shown;
    }
    bool Open() const { return m_windows->IsWindowOpen(LockWindow::c_windowName); }

    // Held by pointer so that TearDown can destroy it after the base fixture has shut down; the
    // graph node keeps only a raw pointer to it.
    std::unique_ptr<BrimorData::LockPuzzleObject> m_puzzle = std::make_unique<BrimorData::LockPuzzleObject>();
    DataEditor::Graph::EditableDataGraph m_graphData;
    CWindowManager* m_windows = nullptr;
    LockWindow* m_window = nullptr;
    ButtonMenu* m_menu = nullptr;
    LockPuzzleGraphObject* m_node = nullptr;
    DataEditor::Graph::EditableDataObjectGraphed* m_after = nullptr;
};

TEST_F(LockWindowTest, HoldingUpTurnsOnceAtOnceThenEveryHalfSecondAndAReleaseReArms)
{
    EnterPuzzle();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Wheels(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_TRUE(m_window->m_locked->activeSelf());
    EXPECT_FALSE(m_window->m_unlocked->activeSelf());

    // Input is scripted from the next frame on. The release 36 frames later makes a 1.2 s hold, so
    // steps fall at frames 0, 15 and 30 and the wheel goes from 0 to 3.
    const int32_t start = Time::frameCount() + 1;
    Input::script().At(start).KeyPress(KeyCode::UpArrow).At(start + 36).KeyRelease(KeyCode::UpArrow);
    Frames(40);
    EXPECT_EQ(m_window->m_numbers[0]->CurrentNumber(), 3) << "1.2 s held: at 0, 0.5 and 1.0 s";

    // Two quick taps, well inside the repeat delay, are two steps.
    for (int32_t tap = 0; tap < 2; ++tap)
    {
        // A tap and its pause take four frames, about 0.13 s. If the release did not re-arm the
        // wheel, the second press would be lost and the wheel would stop at 2 instead of 1.
        const int32_t at = Time::frameCount() + 1;
        Input::script().At(at).KeyPress(KeyCode::DownArrow).At(at + 2).KeyRelease(KeyCode::DownArrow);
        Frames(4);
    }
    EXPECT_EQ(m_window->m_numbers[0]->CurrentNumber(), 1);
    EXPECT_EQ(Wheels(), (std::vector<int32_t>{1, 0, 0}));
}

TEST_F(LockWindowTest, TheWheelWrapsBothWays)
{
    struct Case
    {
        int32_t from;
        bool up;
        int32_t expected;
    };
    // Both ends of the 0 to 9 range wrap, and 4 checks an ordinary step each way. The wheel is
    // called directly, so the window need not be open.
    for (const Case& c : {Case{0, false, 9}, Case{9, true, 0}, Case{4, true, 5}, Case{4, false, 3}})
    {
        LockComboUI* wheel = m_window->m_numbers[1].get();
        wheel->SetNumber(c.from);
        c.up ? wheel->UpPressed() : wheel->DownPressed();
        EXPECT_EQ(wheel->CurrentNumber(), c.expected) << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(wheel->m_numberLabel->text(), std::to_string(c.expected));
    }
}

TEST_F(LockWindowTest, AWrongCodeCountsAndTheRightOneSucceedsOneAndAHalfSecondsLater)
{
    EnterPuzzle();
    Dial({3, 1, 5});
    m_window->ApplyPressed();
    EXPECT_EQ(Model().GetVal("CRATE_TRIES"), 1);
    EXPECT_TRUE(Open()) << "the wheels stay as set";
    EXPECT_EQ(Wheels(), (std::vector<int32_t>{3, 1, 5}));

    Dial({3, 1, 4});
    // Starting from 0 makes the later check for 1 meaningful: applying the right code must itself
    // restore the scale.
    Time::SetTimeScale(0.0f);  // the puzzle node paused the game
    m_window->ApplyPressed();
    EXPECT_TRUE(m_window->m_unlocked->activeSelf());
    EXPECT_FALSE(m_window->m_locked->activeSelf());
    EXPECT_FALSE(m_window->AcceptingInput());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(40);
    EXPECT_EQ(Model().GetVal("CRATE_OPEN"), 0) << "1.33 s: not yet";
    // 48 frames in all are 1.6 s, just past the delay. Checking at 40 and 48 rather than at
    // exactly 45 keeps rounding out of the result.
    Frames(8);
    EXPECT_EQ(Model().GetVal("CRATE_OPEN"), 1);
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), m_after);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Model().GetVal("CRATE_TRIES"), 1);
    EXPECT_TRUE(m_output.HasMsg("LockWindow: attempt 3-1-5 is wrong"));
    EXPECT_TRUE(m_output.HasMsg("LockWindow: attempt 3-1-4 opens the lock"));
}

TEST_F(LockWindowTest, TheFailureAtTheHintThresholdEndsWithoutSuccess)
{
    EnterPuzzle();
    for (int32_t attempt = 0; attempt < 2; ++attempt)
    {
        // Dials 0-0-0 and then 0-0-1, both wrong, so the second reaches the threshold of 2.
        // Success and failure follow the same link, and only CRATE_OPEN tells them apart.
        Dial({0, 0, attempt});
        m_window->ApplyPressed();
    }
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), m_after);
    EXPECT_EQ(Model().GetVal("CRATE_OPEN"), 0);
    EXPECT_FALSE(Open());
}

TEST_F(LockWindowTest, ASolvedLockShowsTheCodeAndDoesNotTurn)
{
    // Must be set before the node is entered, because the opening decides whether the wheels show
    // zeros or the code.
    Model().SetValue("CRATE_OPEN", 1, false);
    EnterPuzzle();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Wheels(), (std::vector<int32_t>{3, 1, 4}));
    EXPECT_TRUE(m_window->m_unlocked->activeSelf());
    const int32_t at = Time::frameCount() + 1;
    Input::script().At(at).KeyPress(KeyCode::UpArrow).At(at + 3).KeyRelease(KeyCode::UpArrow);
    Frames(5);
    EXPECT_EQ(Wheels(), (std::vector<int32_t>{3, 1, 4}));
}

TEST_F(LockWindowTest, BackLeavesItUnsolvedAndLetsTheStoryGoOn)
{
    EnterPuzzle();
    m_window->Back();
    EXPECT_FALSE(Open());
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), m_after);
    EXPECT_EQ(Model().GetVal("CRATE_OPEN"), 0);
}

TEST_F(LockWindowTest, BadSetUpsAreRefusedWithoutACrash)
{
    // Outside a lock-puzzle mode the window closes itself.
    m_windows->OpenWindow(m_window, false);
    Frames(1);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(m_output.HasWarning("LockWindow: opened outside a lock puzzle, closing"));

    // A code longer than the wheels can never match.
    m_puzzle->code = {3, 1, 4, 1};
    m_puzzle->failsForHintSeq = 5;
    EnterPuzzle();
    // The wheels match the first three digits of 3-1-4-1, yet this counts as a wrong attempt: a
    // matching prefix is not enough.
    Dial({3, 1, 4});
    m_window->ApplyPressed();
    EXPECT_EQ(Model().GetVal("CRATE_TRIES"), 1);
    EXPECT_EQ(Model().GetVal("CRATE_OPEN"), 0);
    EXPECT_TRUE(m_output.HasWarning("LockWindow: the code has 4 digits but the lock only 3 wheels; it can never open"));
}

TEST_F(LockWindowTest, ADirectionHeldFromBeforeTheLockOpensTurnsNothingUntilLetGo)
{
    const int32_t held = Time::frameCount() + 1;
    // The key goes down a frame before the puzzle is entered and stays down for more than 15
    // frames after it. That rules out both an immediate step and a delayed repeat.
    Input::script().At(held).KeyPress(KeyCode::UpArrow).At(held + 20).KeyRelease(KeyCode::UpArrow);
    Frames(1);
    EnterPuzzle();
    ASSERT_TRUE(Open());
    Frames(25);
    EXPECT_EQ(m_window->m_numbers[0]->CurrentNumber(), 0) << "held through the opening";
    const int32_t again = Time::frameCount() + 1;
    Input::script().At(again).KeyPress(KeyCode::UpArrow).At(again + 2).KeyRelease(KeyCode::UpArrow);
    Frames(4);
    EXPECT_EQ(m_window->m_numbers[0]->CurrentNumber(), 1) << "a fresh press turns";
}

TEST_F(LockWindowTest, AWarmFrameWithAHeldWheelAllocatesNothing)
{
    EnterPuzzle();
    const int32_t at = Time::frameCount() + 1;
    Input::script().At(at).KeyPress(KeyCode::UpArrow);
    Frames(20);
    // Up to the next step (its select cue is the audio layer's), then the held frames until the one after.
    const int32_t before = m_window->m_numbers[0]->CurrentNumber();
    // The limit of 30 updates, twice the repeat delay, makes a stuck wheel fail the assertion
    // below instead of looping forever.
    for (int32_t i = 0; i < 30 && m_window->m_numbers[0]->CurrentNumber() == before; ++i)
        m_window->Update();
    ASSERT_NE(m_window->m_numbers[0]->CurrentNumber(), before);
    BrimorTest::AllocationCounter counter;
    // Twelve updates are 0.4 s, short of the next step, so no select cue falls inside the count.
    // Calling the window directly also keeps the engine's own frame work out of it.
    for (int32_t i = 0; i < 12; ++i)
        m_window->Update();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_TRUE(m_window->m_moveTimer.Running());
}

}  // namespace
