/*
 * Runs the dialogue window in a booted engine and checks how options are laid out on buttons, how
 * a pick travels and what is recorded. SetupChoices fills m_currentChoices and the button labels
 * from a choice node; a direction press or a click then starts the chosen wait, and its end calls
 * ChoiceButtonPressed, which writes the option to the node or, during a backtalk, to the manager.
 * Slots are numbered up 0, right 1, down 2, left 3, and most expectations are lists in that order.
 * The fixture builds the window and the nodes, makes each new node current in the graph, and keeps
 * a call log from which tests read order and counts. Process-wide state touched on the way has to
 * be put back, or it reaches the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/master/GameModeManager.h"
#include "actors/ActorInstance.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/input/KeyBinding.h"
#include "ui/input/SpriteKeyboundSwapper.h"
#include "ui/widgets/CTweenResetter.h"
#include "foundation/util/CallRecorder.h"
#include "screens/BTTutorialWindow.h"
#include "screens/BacktalkManager.h"
#include "screens/ConsequenceWindow.h"
#include "screens/CustomizationWindow.h"
#include "screens/DialogWindow.h"
#include "screens/SubtitleWindow.h"
#include "screens/UIJitter.h"
#include "screens/UserInformWindow.h"
#include "support/AllocationCounter.h"
#include "story/BacktalkGraphObject.h"
#include "story/BacktalkObject.h"
#include "story/BacktalkValueObject.h"
#include "story/ChoiceObject.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/DialogChoiceObject.h"
#include "story/GameStateManager.h"
#include "story/SequenceGraphObject.h"
#include "story/StoryExport.h"
#include "tests/story/GraphFixture.h"
#include "tests/support/CaptureOutput.h"
#include "tests/support/TestWindows.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using PlotloomData::ChoiceObject;
using PlotloomData::DialogChoiceObject;
using PlotloomData::GraphObjects::DialogChoiceGraphObject;
using Pos = ChoiceObject::eChoicePositions;

namespace {

// A dialogue window as its asset builds it: two selections of four labelled buttons, eight markers
// and four tween groups, in a booted game with a window manager; every neighbour call recorded.
class DialogWindowTest : public GraphFixture
{
protected:
    // The base set-up comes first because the engine, its entry scene and the master used below
    // belong to it. The recorder is installed last, so the log starts empty and holds no calls
    // from the boot or the story build.
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        // The export is an empty one passed by address; as a fixture member it outlives the test
        // body and TearDown.
        m_master->m_gameStateManager->BuildFromStoryExport(&m_export);
        m_master->m_gameStateManager->m_initialDataLoaded = true;
        CallRecorder::Install(&m_calls);
    }

    // Undoes the set-up from the outside in. The recorder goes first, since it holds a pointer to
    // m_calls, which dies with the fixture; the graph then lets go of its current node before the
    // base tears the story down.
    void TearDown() override
    {
        CallRecorder::Install(nullptr);
        m_graph->m_internalCurrentGraphNode = nullptr;
        // These two are statics of the wardrobe window, so a value left by one test would change
        // how the next one's pick is handled.
        CustomizationWindow::s_DLCOutfitSelect = false;
        CustomizationWindow::s_DLCChoiceValue = 0;
        GraphFixture::TearDown();
    }

    // Builds one group of four labelled buttons under the given parent and returns its selection.
    // Loop index, list position and eInteractMenu value are the same number, so m_choices[3] is
    // the button that answers left.
    ChoiceSelectionUI* MakeSelection(Entity* parent, const std::string& name)
    {
        // The group wakes with its fields set, as from an asset.
        Entity* group = Entity::Create(name, m_engine->entryScene());
        group->SetActive(false);
        group->transform()->SetParent(parent->transform(), false);
        auto* selection = group->AddComponent<ChoiceSelectionUI>();
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            Entity* entity = Entity::Create(name + std::to_string(slot), m_engine->entryScene());
            entity->transform()->SetParent(group->transform(), false);
            // Buttons stand 100 units apart, slot 2 at x = 200, so no two share a place.
            entity->transform()->SetLocalPosition(Vector3(static_cast<float>(slot * 100), 0.0f, 0.0f));
            auto* button = entity->AddComponent<ChoiceUI>();
            button->m_joyButton = static_cast<eInteractMenu>(slot);
            Entity* label = Entity::Create("Label", m_engine->entryScene());
            label->transform()->SetParent(entity->transform(), false);
            button->m_label = label->AddComponent<OmbrelUiLabel>();
            selection->m_choices[static_cast<size_t>(slot)] = button;
        }
        group->SetActive(true);
        return selection;
    }

    // Builds the whole window on an inactive root and activates it last, once both selections, the
    // markers and the tween groups are assigned, so the window wakes with its parts in place. With
    // complete false the markers and tween groups are left out, while both selections are still
    // made.
    DialogWindow* MakeWindow(bool complete = true)
    {
        Entity* root = Entity::Create(std::string(DialogWindow::c_windowName), m_engine->entryScene());
        root->SetActive(false);
        auto* window = root->AddComponent<DialogWindow>();
        window->m_choiceUI = MakeSelection(root, "Choice");
        window->m_btChoiceUI = MakeSelection(root, "Backtalk");
        if (complete)
            for (int32_t i = 0; i < 8; ++i)
            {
                Entity* marker = Entity::Create("Starter" + std::to_string(i), m_engine->entryScene());
                marker->transform()->SetParent(root->transform(), false);
                window->m_btStarter.emplace_back(marker);
            }
        if (complete)
            for (int32_t i = 0; i < 4; ++i)
            {
                Entity* tweens = Entity::Create("Tweens" + std::to_string(i), m_engine->entryScene());
                tweens->transform()->SetParent(root->transform(), false);
                window->m_choiceTweens.emplace_back(tweens->AddComponent<CTweensResetter>());
            }
        root->SetActive(true);
        return window;
    }

    // Adds an option with the text "<key> text" and returns a raw pointer to it for later
    // comparison. The choice owns the option after AddChild; moving a unique_ptr leaves the object
    // where it is, so the raw pointer stays good for as long as the choice keeps the option.
    ChoiceObject* AddOption(DialogChoiceObject& choice, const std::string& key, Pos preferred = Pos::kAuto, TestCondition** condition = nullptr)
    {
        auto option = std::make_unique<ChoiceObject>();
        option->text = key + " text";
        option->localizationKey = key;
        option->preferredChoice = preferred;
        if (condition != nullptr)
        {
            // The condition is handed out the same way: the option owns it, and the caller keeps a
            // plain pointer through which it can flip the result between layouts.
            auto test = std::make_unique<TestCondition>();
            *condition = test.get();
            option->conditional = std::move(test);
        }
        ChoiceObject* raw = option.get();
        choice.AddChild(std::move(option));
        return raw;
    }

    // A dialogue-choice node with one option per key, current in the graph.
    DialogChoiceGraphObject* Node(DialogChoiceObject** choiceOut, const std::vector<std::string>& keys = {})
    {
        auto* choice = Mode<DialogChoiceObject>("Answer" + std::to_string(m_modes.size()));
        for (const std::string& key : keys)
            AddOption(*choice, key);
        auto* node = AddNode<DialogChoiceGraphObject>("Choice" + std::to_string(m_modes.size()), choice);
        // A pick is written only while its node is the graph's current one, so the new node is
        // made current here. Calling this helper a second time therefore also moves the graph away
        // from the earlier node.
        m_graph->m_internalCurrentGraphNode = node;
        *choiceOut = choice;
        return node;
    }

    // Reads the laid-out list as keys, with "none" for an empty entry. In an ordinary layout the
    // index is the slot (up, right, down, left); in a backtalk layout it is the listing order, so
    // the same position means something different there.
    static std::vector<std::string> Keys(const DialogWindow& window)
    {
        std::vector<std::string> keys;
        for (const ChoiceObject* option : window.m_currentChoices)
            keys.push_back(option != nullptr ? option->localizationKey : "none");
        return keys;
    }

    // Looks only at the ordinary selection, not the backtalk one. A disabled button reads as "off"
    // whatever text its label still holds.
    static std::string Shown(const DialogWindow& window, int32_t slot)
    {
        const ChoiceUI* button = window.m_choiceUI->Button(slot);
        return button->enabled() ? button->m_label->text() : "off";
    }

    // The calls of the window and its neighbours, without the frame's own steps.
    std::vector<std::string> WindowCalls() const
    {
        std::vector<std::string> calls;
        // Keeps the recorded order, so a comparison with a list checks the sequence as well as the
        // presence of the calls. Only these three prefixes pass; calls of other neighbours are
        // dropped and have to be checked through m_calls or Count.
        for (const std::string& call : m_calls)
            if (call.starts_with("DialogWindow.") || call.starts_with("ConsequenceWindow.") || call.starts_with("BacktalkManager.ChoiceMade"))
                calls.push_back(call);
        return calls;
    }

    // Matches the whole entry, argument included: "DialogWindow.ChoiceMade 1" counts picks of the
    // right slot and nothing else.
    size_t Count(std::string_view call) const { return static_cast<size_t>(std::count(m_calls.begin(), m_calls.end(), call)); }

    StoryExport m_export;
    CWindowManager* m_windows = nullptr;
    std::vector<std::string> m_calls;
};

// Options with a preferred slot are placed from the last to the first, then the others fill what
// is free in the order left, right, up, down. In the first case B prefers up and takes slot 0, A
// then gets left (3) and C right (1), which leaves down empty.
TEST_F(DialogWindowTest, TheLayoutTakesPreferredSlotsFromTheLastOptionThenFreeSlotsLeftRightUpDown)
{
    struct Case
    {
        const char* name;
        // Positions are numbered differently from slots: 0 is automatic, 1 left, 2 right, 3 up and
        // 4 down.
        std::vector<std::pair<std::string, int32_t>> options;  // key, preferred position
        std::vector<std::string> expected;                      // slot order
    };
    // When both prefer left, B is seen first because the walk starts at the end, so A falls back
    // to right, the next free slot. With five plain options the first four fill left, right, up
    // and down, and E gets no button. The values 9 and -2 match no position, so those options are
    // placed like automatic ones.
    const std::vector<Case> cases = {
        {"one prefers up", {{"A", 0}, {"B", 3}, {"C", 0}}, {"B", "C", "none", "A"}},
        {"both prefer left", {{"A", 1}, {"B", 1}}, {"none", "A", "none", "B"}},
        {"five plain", {{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", 0}}, {"C", "B", "D", "A"}},
        {"a position outside the table counts as none", {{"A", 9}, {"B", -2}}, {"none", "B", "none", "A"}},
        {"every preference", {{"A", 4}, {"B", 2}, {"C", 3}, {"D", 1}}, {"C", "B", "A", "D"}},
    };
    // One window serves all the cases, so each layout must also take down the one before it: the
    // two-option case after the five plain ones expects up and down to be off again.
    DialogWindow* window = MakeWindow();
    for (const Case& c : cases)
    {
        DialogChoiceObject* choice = nullptr;
        DialogChoiceGraphObject* node = Node(&choice);
        for (const auto& [key, preferred] : c.options)
            AddOption(*choice, key, static_cast<Pos>(preferred));
        EXPECT_TRUE(window->SetupChoices(node)) << c.name;
        EXPECT_EQ(Keys(*window), c.expected) << c.name;
        EXPECT_EQ(window->m_lastChoice, node) << c.name;
        for (int32_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(Shown(*window, slot), c.expected[static_cast<size_t>(slot)] == "none" ? "off" : c.expected[static_cast<size_t>(slot)] + " text")
                << c.name << " slot " << slot;
    }
}

// An option whose condition fails is left out before slots are given away. A prefers left but
// fails, so left is still free when B asks for a place.
TEST_F(DialogWindowTest, FailingConditionsTakeNoSlotAndAllFailingTakesTheFallbackOrWaits)
{
    DialogWindow* window = MakeWindow();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice);
    TestCondition* failing = nullptr;
    TestCondition* other = nullptr;
    AddOption(*choice, "A", Pos::kLeft, &failing);
    AddOption(*choice, "B", Pos::kAuto, &other);
    failing->holds = false;
    ASSERT_TRUE(window->SetupChoices(node));
    EXPECT_EQ(Keys(*window), (std::vector<std::string>{"none", "none", "none", "B"})) << "B takes the first free slot, left";
    EXPECT_FALSE(node->m_useFallbackExit);

    other->holds = false;
    // With every option failing the call still returns true: the node counts as handled, and it
    // either waits or, once a fallback is set, marks itself to leave through it. False is the
    // answer for a missing node or one that has no options at all.
    EXPECT_TRUE(window->SetupChoices(node));
    EXPECT_FALSE(node->m_useFallbackExit) << "without a fallback the node waits";

    auto* fallback = AddNode<PlotloomData::GraphObjects::SequenceGraphObject>("Fallback");
    choice->fallbackGraphObject = fallback;
    EXPECT_TRUE(window->SetupChoices(node));
    // The fallback flag belongs to the node, not to the window, so the layout decides here and the
    // graph acts on it when it leaves the node.
    EXPECT_TRUE(node->m_useFallbackExit);
    EXPECT_EQ(Keys(*window), (std::vector<std::string>{"none", "none", "none", "none"}));

    // No node, or none without options: the buttons are hidden.
    EXPECT_FALSE(window->SetupChoices(nullptr));
    EXPECT_FALSE(window->m_choiceUI->entity()->activeSelf());
    DialogChoiceObject* empty = nullptr;
    EXPECT_FALSE(window->SetupChoices(Node(&empty)));
}

// With one visible option and autoComplete set, SetupChoices makes the pick itself, without
// waiting for input or for a button's chosen wait. Because the animation path is skipped, neither
// the ChoiceMade callback nor the consequence indicator runs, even for a major choice.
TEST_F(DialogWindowTest, OneVisibleOptionOnAnAutoCompleteNodeIsWrittenAndClearedInTheSameCall)
{
    auto* subtitles = BrimorTest::MakeWindow<SubtitleWindow>(m_engine->entryScene());
    DialogWindow* window = MakeWindow();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice);
    choice->autoComplete = true;
    choice->isMajorChoice = true;
    ChoiceObject* only = AddOption(*choice, "only", Pos::kDown);
    // Dropping the entries logged while the windows were built leaves the counts below to
    // SetupChoices alone.
    m_calls.clear();
    ASSERT_TRUE(window->SetupChoices(node));
    EXPECT_EQ(node->m_choiceMade, only);
    EXPECT_TRUE(window->m_currentChoices.empty()) << "cleared in that call";
    EXPECT_FALSE(window->m_choiceUI->entity()->activeSelf());
    EXPECT_EQ(Count("ConsequenceWindow.MajorChoiceMade"), 0u);
    EXPECT_EQ(Count("DialogWindow.ChoiceMade 2"), 0u) << "no button animation, no ChoiceMade";
    // The pick clears the choices first and the subtitle flag is set afterwards, so the flag
    // outlives the call. It goes down only with the next ResetChoices.
    EXPECT_TRUE(subtitles->IsUnderDialog()) << "kept as it is: set after the pick";
    window->ResetChoices();
    EXPECT_FALSE(subtitles->IsUnderDialog());
}

// The indicator is started per option, not per layout, hence three starts for three options. The
// texts are looked up by slot: the first option sits at left (3), the second at right (1) and the
// third at up (0).
TEST_F(DialogWindowTest, AMajorChoiceUpperCasesItsTextsAndStartsTheIndicatorOncePerOption)
{
    BrimorTest::MakeWindow<ConsequenceWindow>(m_engine->entryScene());
    DialogWindow* window = MakeWindow();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice, {"Stay", "go", "wait"});
    choice->isMajorChoice = true;
    m_calls.clear();
    ASSERT_TRUE(window->SetupChoices(node));
    EXPECT_EQ(Count("ConsequenceWindow.MajorChoiceStarted"), 3u);
    EXPECT_EQ(Shown(*window, 3), "STAY TEXT");
    EXPECT_EQ(Shown(*window, 1), "GO TEXT");
    EXPECT_EQ(Shown(*window, 0), "WAIT TEXT");
}

// Follows one pick from press to record: the press calls ChoiceMade and freezes input, the end of
// the tween calls ChoiceButtonPressed, and only then does the node receive the option. The test
// ends the tween by hand, so no frame has to run.
TEST_F(DialogWindowTest, ADirectionPickWritesTheSecondOptionAfterTheAnimationInThisOrder)
{
    BrimorTest::MakeWindow<ConsequenceWindow>(m_engine->entryScene());
    DialogWindow* window = MakeWindow();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice, {"first", "second"});
    choice->isMajorChoice = true;
    ASSERT_TRUE(window->SetupChoices(node));
    ASSERT_EQ(Keys(*window), (std::vector<std::string>{"none", "second", "none", "first"}));
    m_calls.clear();
    // The flag is a static of another class, so it is lowered before the pick to prove the pick
    // raised it, and lowered again at the end for the tests that follow.
    PlotloomData::ActorInstance::s_ForceSampleThisFrame = false;

    EXPECT_TRUE(window->m_choiceUI->ButtonPressed(eInteractMenu::kRight));
    EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"DialogWindow.ChoiceMade 1", "ConsequenceWindow.MajorChoiceMade"}));
    EXPECT_TRUE(window->m_choiceUI->freezeSelection);
    // Both selections are frozen, not just the one that was pressed, so the other group cannot
    // take a pick during the wait either.
    EXPECT_TRUE(window->m_btChoiceUI->freezeSelection);
    EXPECT_FALSE(window->m_choiceUI->m_acceptingInput);
    EXPECT_FALSE(window->m_choiceUI->Button(3)->enabled()) << "the other buttons are disabled";
    EXPECT_FALSE(window->m_choiceUI->ButtonPressed(eInteractMenu::kLeft)) << "a second pick is refused";
    EXPECT_EQ(node->m_choiceMade, nullptr) << "written only when the animation has ended";

    // The end of the first chosen tween completes the pick.
    window->m_choiceUI->Button(1)->ChosenTweenFinished();
    EXPECT_EQ(WindowCalls(),
              (std::vector<std::string>{"DialogWindow.ChoiceMade 1", "ConsequenceWindow.MajorChoiceMade", "DialogWindow.ChoiceButtonPressed 1"}));
    EXPECT_TRUE(PlotloomData::ActorInstance::s_ForceSampleThisFrame);
    // Right is slot 1 and also the second place in the free-slot order, so it holds the second
    // option, m_choices[1].
    EXPECT_EQ(node->m_choiceMade, choice->m_choices[1]);
    EXPECT_TRUE(window->m_currentChoices.empty());
    EXPECT_EQ(window->m_lastChoice, node) << "the pick keeps the node laid out";
    PlotloomData::ActorInstance::s_ForceSampleThisFrame = false;
}

// Chosen() enters at the button rather than at the selection, so it locks the selection and
// disables the other buttons but skips the ChoiceMade callback. Both routes meet again at
// ChosenTweenFinished.
TEST_F(DialogWindowTest, AClickLocksTheSelectionWithoutTheMadeCallbackAndTheTweenEndCompletesIt)
{
    DialogWindow* window = MakeWindow();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice, {"first", "second"});
    ASSERT_TRUE(window->SetupChoices(node));
    m_calls.clear();

    window->m_choiceUI->Button(3)->Chosen();
    EXPECT_FALSE(window->m_choiceUI->m_acceptingInput);
    EXPECT_FALSE(window->m_choiceUI->Button(1)->enabled());
    EXPECT_TRUE(WindowCalls().empty()) << "no choice-made callback on the click path";
    window->m_choiceUI->Button(3)->ChosenTweenFinished();
    // The end is reported twice on purpose: the first report uses up the wait, so the second must
    // not send the pick again.
    window->m_choiceUI->Button(3)->ChosenTweenFinished();
    EXPECT_EQ(Count("DialogWindow.ChoiceButtonPressed 3"), 1u) << "once";
    EXPECT_EQ(node->m_choiceMade, choice->m_choices[0]);
}

// With one option only left (slot 3) is filled, so up finds an empty entry, and 7, -1 and 9 lie
// outside the four slots. None of them may write to the node or index the list.
TEST_F(DialogWindowTest, PicksThatFindNoOptionRecordNothingAndNeverReadPastTheList)
{
    DialogWindow* window = MakeWindow();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice, {"first"});
    ASSERT_TRUE(window->SetupChoices(node));

    // An empty slot, a slot outside the four, the graph moved on.
    window->ChoiceButtonPressed(eInteractMenu::kUp);
    EXPECT_EQ(node->m_choiceMade, nullptr);
    window->ChoiceButtonPressed(static_cast<eInteractMenu>(7));
    window->ChoiceButtonPressed(static_cast<eInteractMenu>(-1));
    EXPECT_EQ(node->m_choiceMade, nullptr);
    EXPECT_FALSE(window->m_choiceUI->ButtonPressed(static_cast<eInteractMenu>(9)));

    // A press that finds nothing still clears the layout, so the node has to be laid out again
    // before each further attempt.
    ASSERT_TRUE(window->SetupChoices(node));
    // A shorter list than the slot (as a backtalk list left behind) records nothing and still clears.
    window->m_currentChoices.resize(1);
    // Left asks for index 3 of a list cut down to one entry, so the bound has to come from the
    // list's size and not from the number of slots.
    window->ChoiceButtonPressed(eInteractMenu::kLeft);
    EXPECT_EQ(node->m_choiceMade, nullptr);
    EXPECT_FALSE(window->m_choiceUI->entity()->activeSelf());

    ASSERT_TRUE(window->SetupChoices(node));
    DialogChoiceObject* later = nullptr;
    // Building another node makes that one current, so the window still shows the first node while
    // the graph stands elsewhere. The press then clears the buttons but leaves the old node
    // without a choice.
    Node(&later, {"elsewhere"});
    window->ChoiceButtonPressed(eInteractMenu::kLeft);
    EXPECT_EQ(node->m_choiceMade, nullptr) << "the graph moved on";
    EXPECT_TRUE(window->m_currentChoices.empty());
}

// During a backtalk the list keeps the listing order and a pick turns its slot into an index: left
// 0, right 1, up 2, down 3. So up reads m_choices[2], and the manager receives the option instead
// of the node.
TEST_F(DialogWindowTest, ABacktalkLayoutPlacesInListingOrderAndSendsThePickToTheManager)
{
    DialogWindow* window = MakeWindow();
    BrimorData::GraphObjects::BacktalkGraphObject challenge;
    // A bar half full: the challenge runs until the player answers.
    BrimorData::BacktalkObject data;
    data.StartValue = 5.0f;
    data.SucceedValue = 10.0f;
    challenge.modeObject = &data;
    // The manager's current node is what switches the layout to the backtalk buttons, so it has to
    // be set before SetupChoices runs.
    m_master->m_backtalkManager->SetCurrentBTNode(&challenge);
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice, {"one", "two", "three", "four"});
    ASSERT_TRUE(window->SetupChoices(node));
    EXPECT_EQ(Keys(*window), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(window->m_btChoiceUI->Button(3)->m_label->text(), "one text");
    EXPECT_EQ(window->m_btChoiceUI->Button(0)->m_label->text(), "three text");
    // The timer runs while the options can be answered. ChoiceMade stops it as soon as the pick is
    // made, ahead of the ChoiceButtonPressed that delivers the option.
    EXPECT_TRUE(m_master->m_backtalkManager->m_choicesVisible.Running());
    // False here does not mean that the node has no options. The layout already on screen is kept,
    // and its four entries are still there afterwards.
    EXPECT_FALSE(window->SetupChoices(node)) << "the node on screen is not laid out again";
    EXPECT_EQ(Keys(*window).size(), 4u);

    window->ChoiceMade(eInteractMenu::kUp);
    EXPECT_FALSE(m_master->m_backtalkManager->m_choicesVisible.Running());
    window->ChoiceButtonPressed(eInteractMenu::kUp);
    EXPECT_EQ(m_master->m_backtalkManager->m_choice, choice->m_choices[2]) << "up sends the third";
    EXPECT_EQ(node->m_choiceMade, nullptr) << "the manager takes the pick, not the node";

    // A shorter list: the index has no entry; nothing is recorded and the buttons stay.
    window->ResetWindow();
    m_master->m_backtalkManager->SetCurrentBTNode(&challenge);
    DialogChoiceObject* two = nullptr;
    DialogChoiceGraphObject* shortNode = Node(&two, {"a", "b"});
    ASSERT_TRUE(window->SetupChoices(shortNode));
    // The earlier pick is wiped so that a null after the press proves nothing was sent. Down asks
    // for index 3 and the list has two entries.
    m_master->m_backtalkManager->m_choice = nullptr;
    window->ChoiceButtonPressed(eInteractMenu::kDown);
    EXPECT_EQ(m_master->m_backtalkManager->m_choice, nullptr);
    EXPECT_EQ(Keys(*window).size(), 2u);
    // The challenge is a local of this test, so the manager must drop its pointer before the test
    // returns.
    m_master->m_backtalkManager->SetCurrentBTNode(nullptr);
}

// Covers two side effects of a pick. An option that carries the tutorial's start value moves the
// tutorial window to its started step in ChoiceMade, and a pick made while the wardrobe variant is
// on sets the stored wardrobe value back to 0 in ChoiceButtonPressed.
TEST_F(DialogWindowTest, TheWardrobeVariantAndTheTutorialMarkerAnswerTheirSlots)
{
    auto* tutorial = BrimorTest::MakeWindow<BTTutorialWindow>(m_engine->entryScene());
    DialogWindow* window = MakeWindow();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice);
    ChoiceObject* left = AddOption(*choice, "left", Pos::kLeft);
    ChoiceObject* up = AddOption(*choice, "up", Pos::kUp);
    auto value = std::make_unique<BrimorData::BacktalkValueObject>();
    value->BacktalkValue = BTTutorialWindow::s_tutorialStartValue;
    up->AddChild(std::move(value));
    ASSERT_TRUE(window->SetupChoices(node));
    EXPECT_TRUE(window->m_btStarter[0]->activeSelf()) << "an option with backtalk values shows its markers";
    EXPECT_FALSE(window->m_btStarter[6]->activeSelf());

    window->ChoiceMade(eInteractMenu::kUp);
    EXPECT_EQ(tutorial->m_currentStep, BTTutorialWindow::eBTTutorialStep::kStarted);

    CustomizationWindow::s_DLCOutfitSelect = true;
    // A value other than 0 is stored first, so the 0 read after the pick can only come from the
    // pick.
    CustomizationWindow::s_DLCChoiceValue = 5;
    window->ChoiceButtonPressed(eInteractMenu::kLeft);
    EXPECT_EQ(CustomizationWindow::s_DLCChoiceValue, 0);
    EXPECT_EQ(node->m_choiceMade, left);
}

// FullClear and Clear choose the alpha a cleared button rests at, 0 or its disabled alpha, and the
// glyph shows it after SetControlType, which is why each clear is followed by that call.
TEST_F(DialogWindowTest, ButtonsClearToTheirAlphasAndTheStatisticsRowRoundsHalvesToEven)
{
    DialogWindow* window = MakeWindow();
    ChoiceUI* button = window->m_choiceUI->Button(0);
    Entity* glyph = Entity::Create("Glyph", m_engine->entryScene());
    button->m_controllerBtn = glyph->AddComponent<UISprite>();
    button->m_disabledAlpha = 0.25f;
    button->FullClear();
    button->SetControlType();
    EXPECT_EQ(button->m_controllerBtn->alpha(), 0.0f);
    button->Clear();
    button->SetControlType();
    EXPECT_EQ(button->m_controllerBtn->alpha(), 0.25f);

    struct Case
    {
        float fraction;
        int32_t percent;
    };
    // 0.125 and 0.375 are exact in binary, so their percentages are true halves: 12.5 goes to the
    // even 12 and 37.5 to the even 38. Not-a-number and infinity have no percentage and give 0,
    // which keeps them out of the integer conversion.
    for (const Case c : {Case{0.125f, 12}, Case{0.375f, 38}, Case{1.0f, 100}, Case{std::numeric_limits<float>::quiet_NaN(), 0},
                         Case{std::numeric_limits<float>::infinity(), 0}})
        EXPECT_EQ(ChoiceOptionUI::ToPercent(c.fraction), c.percent) << c.fraction;
    Entity* row = Entity::Create("Row", m_engine->entryScene());
    auto* option = row->AddComponent<ChoiceOptionUI>();
    option->m_percent = Entity::Create("Percent", m_engine->entryScene())->AddComponent<OmbrelUiLabel>();
    option->SetWorldPercent(0.125f);
    option->ShowStats(true);
    EXPECT_EQ(option->m_percent->text(), "12%");
}

// Missing parts are reported when the window wakes, one message for each part, and the window goes
// on working with what it has. This one lacks the down button, the backtalk selection, the markers
// and the tween groups.
TEST_F(DialogWindowTest, AWindowShortOfItsPartsIsReportedByNameAndStillLaysOut)
{
    BrimorTest::CaptureOutput output;
    Entity* root = Entity::Create(std::string(DialogWindow::c_windowName), m_engine->entryScene());
    root->SetActive(false);
    auto* window = root->AddComponent<DialogWindow>();
    window->m_choiceUI = MakeSelection(root, "Choice");
    // Only the button of slot 2 is taken out, and the selection keeps its four places. The fourth
    // option is therefore still stored for down and can be picked by slot, though nothing displays
    // it.
    window->m_choiceUI->m_choices[2] = nullptr;
    root->SetActive(true);
    EXPECT_TRUE(output.HasError("DialogWindow: the choice buttons are short of four")) << output.Dump();
    EXPECT_TRUE(output.HasError("DialogWindow: the backtalk choice buttons")) << output.Dump();
    EXPECT_TRUE(output.HasError("DialogWindow: the backtalk-starter markers")) << output.Dump();
    EXPECT_TRUE(output.HasError("DialogWindow: the choice tween groups")) << output.Dump();

    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice, {"a", "b", "c", "d"});
    EXPECT_TRUE(window->SetupChoices(node));
    EXPECT_EQ(window->m_currentChoices.size(), 4u);
    window->ChoiceButtonPressed(eInteractMenu::kDown);
    EXPECT_EQ(node->m_choiceMade, choice->m_choices[3]) << "the option of the slot, though its button is missing";
}

// Back() leaves the window open, so a player cannot leave a choice unanswered that way.
// CloseWindow is refused while m_waitingToClose is set; the refused close is not carried out later
// by itself but has to be asked for again.
TEST_F(DialogWindowTest, TheWindowCloseWaitsWhileHeldAndTheBackKeyDoesNothing)
{
    DialogWindow* window = MakeWindow();
    window->OpenWindow(false);
    m_engine->Step(1.0f / 30.0f);
    ASSERT_TRUE(m_windows->IsWindowOpen(DialogWindow::c_windowName));
    window->Back();
    EXPECT_TRUE(m_windows->IsWindowOpen(DialogWindow::c_windowName));
    window->m_waitingToClose = true;
    window->CloseWindow();
    EXPECT_TRUE(m_windows->IsWindowOpen(DialogWindow::c_windowName));
    window->m_waitingToClose = false;
    window->CloseWindow();
    EXPECT_FALSE(m_windows->IsWindowOpen(DialogWindow::c_windowName));
}

// Direction inputs read each frame: up beats right, a frozen selection takes nothing and input that
// the game mode blocks is not read.
TEST_F(DialogWindowTest, DirectionKeysPickByTheirOrderUnlessFrozenOrBlocked)
{
    DialogWindow* window = MakeWindow();
    window->OpenWindow(false);
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice, {"a", "b", "c", "d"});
    // Scripts the press for the coming frame and the release for the one after, then runs both.
    // The second frame also lets a pick finish when its button has no chosen animation, so a press
    // made through this helper can end with the option already recorded.
    const auto press = [this](std::initializer_list<KeyCode> keys) {
        const int32_t frame = Time::frameCount() + 1;
        for (const KeyCode key : keys)
            Input::script().At(frame).KeyPress(key).At(frame + 1).KeyRelease(key);
        m_engine->Step(1.0f / 30.0f);
        m_engine->Step(1.0f / 30.0f);
    };
    ASSERT_TRUE(window->SetupChoices(node));
    m_calls.clear();
    window->m_choiceUI->freezeSelection = true;
    press({KeyCode::W});
    EXPECT_EQ(Count("DialogWindow.ChoiceMade 0"), 0u) << "frozen";

    window->m_choiceUI->freezeSelection = false;
    m_master->m_gameModeManager->blockInput = true;
    press({KeyCode::W});
    EXPECT_EQ(Count("DialogWindow.ChoiceMade 0"), 0u) << "blocked";
    m_master->m_gameModeManager->blockInput = false;

    // Both keys go down in the same frame and right is listed first, so the result comes from the
    // order in which the window checks directions, not from the order of the keys.
    press({KeyCode::D, KeyCode::W});
    EXPECT_EQ(Count("DialogWindow.ChoiceMade 0"), 1u) << "up beats right";
    EXPECT_EQ(Count("DialogWindow.ChoiceMade 1"), 0u);
    // Up is the third slot to be filled, so W picks the third option, "c".
    EXPECT_EQ(node->m_choiceMade, choice->m_choices[2]) << "without a chosen animation the wait ends in the next frame";
}

// The pick completes after the chosen animation's time, held while the pause window is open; the
// graph then leaves through the picked option.
TEST_F(DialogWindowTest, TheChosenWaitIsHeldUnderThePauseWindowThenTheGraphLeavesThroughThePick)
{
    DialogWindow* window = MakeWindow();
    window->OpenWindow(false);
    Entity* pauseRoot = Entity::Create("PauseWindow", m_engine->entryScene());
    // The pause window is a plain overlay on an entity with that name; no more of it is needed to
    // hold the wait.
    auto* pause = pauseRoot->AddComponent<COverlayWindow>();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice, {"stay", "go"});
    auto* target = AddNode("Going");
    choice->m_choices[1]->graphObject = target;
    ASSERT_TRUE(window->SetupChoices(node));
    ChoiceUI* right = window->m_choiceUI->Button(1);
    // A chosen time of 0.2 s is six frames of 1/30 s, so the twelve frames run below would be
    // twice enough if the wait were not held.
    right->m_tweenDuration = 0.2f;
    m_calls.clear();

    ASSERT_TRUE(window->m_choiceUI->ButtonPressed(eInteractMenu::kRight));
    pause->OpenWindow(false);
    for (int32_t i = 0; i < 12; ++i)
        m_engine->Step(1.0f / 30.0f);
    EXPECT_EQ(Count("DialogWindow.ChoiceButtonPressed 1"), 0u) << "held while the pause window is open";
    EXPECT_TRUE(right->m_waitingForTween);
    pause->CloseWindow();
    // One frame after the pause window closes is enough for the pick to arrive, so the chosen time
    // is not started afresh when the hold ends.
    m_engine->Step(1.0f / 30.0f);
    EXPECT_EQ(Count("DialogWindow.ChoiceButtonPressed 1"), 1u) << "in the first free frame";
    EXPECT_EQ(node->m_choiceMade, choice->m_choices[1]);
    EXPECT_TRUE(node->ShouldExit());
    // The node leads to the object connected to the picked option. Only the second option has a
    // target here, so this result also shows which option was read.
    EXPECT_EQ(node->GetNext(false), target);
}

// Three options are needed because the up button, which carries the jitter, is the third to be
// filled. The same click is tried under two base animations: the boundary animation leaves the
// button untouched and the selection still accepting, and the jog lets the pick through.
TEST_F(DialogWindowTest, TheBoundaryAnimationIgnoresAPickAndTheJitterRestsWhileAButtonIsTaken)
{
    DialogWindow* window = MakeWindow();
    window->OpenWindow(false);
    ChoiceUI* up = window->m_choiceUI->Button(0);
    Entity* shaking = Entity::Create("Shaking", m_engine->entryScene());
    shaking->transform()->SetParent(up->entity()->transform(), false);
    shaking->transform()->SetLocalPosition(Vector3(10.0f, 20.0f, 0.0f));
    up->m_jitter = shaking->AddComponent<UIJitter>();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice, {"a", "b", "c"});
    ASSERT_TRUE(window->SetupChoices(node));
    EXPECT_TRUE(up->m_jitter->enabled()) << "set up, the label trembles";

    Entity* body = Entity::Create("Hero", m_engine->entryScene());
    auto* hero = body->AddComponent<CharController>();
    m_master->SetMainCharacter(hero);
    hero->m_baseAnim = CharAnimSet::kBoundary;
    m_calls.clear();
    up->Chosen();
    EXPECT_FALSE(up->m_waitingForTween) << "ignored during the boundary animation";
    EXPECT_TRUE(window->m_choiceUI->m_acceptingInput);

    hero->m_baseAnim = CharAnimSet::kJog;
    up->Chosen();
    EXPECT_TRUE(up->m_waitingForTween);
    // The shaking is switched off for the length of the chosen wait, so it does not move the label
    // while the button's own animation plays.
    EXPECT_FALSE(up->m_jitter->enabled()) << "still while picked";
    // The character is local to this test's scene, so the master lets go of it before the fixture
    // is torn down.
    m_master->SetMainCharacter(nullptr);
}

// The tremble hops over four points around its place, 0.3 s at each after a first random stay.
TEST_F(DialogWindowTest, TheJitterVisitsItsFourPointsInTurn)
{
    Entity* label = Entity::Create("Label", m_engine->entryScene());
    // The label is placed before the component is added, because the four points are laid around
    // the position it has when the jitter wakes.
    label->transform()->SetLocalPosition(Vector3(100.0f, 50.0f, 0.0f));
    auto* jitter = label->AddComponent<UIJitter>();
    const Vector3 base(100.0f, 50.0f, 0.0f);
    for (int32_t i = 0; i < UIJitter::c_numPoints; ++i)
        EXPECT_EQ(jitter->m_points[static_cast<size_t>(i)], base + UIJitter::s_pointOffsets[static_cast<size_t>(i)]);
    EXPECT_EQ(label->transform()->localPosition(), jitter->m_points[static_cast<size_t>(jitter->m_currentPoint)]);
    EXPECT_LE(jitter->m_timer.TimeSet(), UIJitter::c_time);
    const int32_t first = jitter->m_currentPoint;
    // A first stay of 0.1 s, then one hop each 0.3 s.
    jitter->m_timer.Init(0.1f);
    for (int32_t i = 0; i < 10; ++i)
        m_engine->Step(1.0f / 30.0f);
    EXPECT_EQ(jitter->m_currentPoint, (first + 1) % 4);
    EXPECT_FLOAT_EQ(jitter->m_timer.TimeSet(), UIJitter::c_time);
    // Nine more frames bring the total to about 0.63 s, past the second hop at about 0.4 s and
    // short of the third at about 0.7 s. The remainder by 4 covers a random start on the last
    // point, from which the next hop goes back to the first.
    for (int32_t i = 0; i < 9; ++i)
        m_engine->Step(1.0f / 30.0f);
    EXPECT_EQ(jitter->m_currentPoint, (first + 2) % 4);
    EXPECT_EQ(label->transform()->localPosition(), jitter->m_points[static_cast<size_t>((first + 2) % 4)]);
}

// Four options and a notice up, no input: warm frames allocate nothing, though the notice writes its
// label every frame.
TEST_F(DialogWindowTest, AWarmFrameWithFourOptionsAndANoticeAllocatesNothing)
{
    DialogWindow* window = MakeWindow();
    window->OpenWindow(false);
    for (const Ref<ChoiceUI>& button : window->m_choiceUI->m_choices)
    {
        Entity* label = button->m_label->entity();
        button->m_jitter = label->AddComponent<UIJitter>();
    }
    auto* notice = BrimorTest::MakeWindow<UserInformWindow>(m_engine->entryScene());
    Entity* message = Entity::Create("Message", m_engine->entryScene());
    message->transform()->SetParent(notice->entity()->transform(), false);
    notice->m_displayButton = message->AddComponent<ButtonTweener>();
    notice->m_displayButton->m_label = Entity::Create("Label", m_engine->entryScene())->AddComponent<OmbrelUiLabel>();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice, {"a", "b", "c", "d"});
    ASSERT_TRUE(window->SetupChoices(node));
    ASSERT_TRUE(UserInformWindow::ShowInformMessage("[SPACE] Leave", 0.0f, node, eGameInput::kZenMomentBack, nullptr));
    // These frames let first-time work, such as filling the label, happen before counting starts.
    // The check after them makes sure the notice really shows its text, as an idle notice would
    // make the zero below meaningless.
    for (int32_t i = 0; i < 3; ++i)
        m_engine->Step(1.0f / 30.0f);
    ASSERT_EQ(notice->m_displayButton->m_label->text(), "[SPACE] Leave");

    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 30; ++i)
    {
        // The updates are called directly rather than through an engine step, so the count covers
        // the selection, the notice and the four jitters and not the rest of the frame.
        window->m_choiceUI->Update();
        notice->Update();
        for (const Ref<ChoiceUI>& button : window->m_choiceUI->m_choices)
            button->m_jitter->Update();
    }
    EXPECT_EQ(counter.count(), 0);
}

// The key glyph follows the scheme: an animated pad glyph outside the mouse scheme, the input's sprite
// and, where it animates, its key animation in the mouse scheme; with a required click it shows only
// while the interact input is down or held.
TEST_F(DialogWindowTest, TheKeyGlyphFollowsTheSchemeAndWaitsForTheClickWhereOneIsRequired)
{
    using Scheme = UICamera::ControlScheme;
    DialogWindow* window = MakeWindow();
    window->OpenWindow(false);
    ChoiceUI* up = window->m_choiceUI->Button(0);
    Entity* glyph = Entity::Create("Glyph", m_engine->entryScene());
    glyph->transform()->SetParent(up->entity()->transform(), false);
    up->m_controllerBtn = glyph->AddComponent<UISprite>();
    up->m_controllerBtnAnim = glyph->AddComponent<UISpriteAnimation>();
    up->m_button = eGameInput::kActionUp;

    UICamera::SetCurrentScheme(Scheme::Controller);
    up->Setup("text", "", "global", false);
    EXPECT_EQ(up->m_controllerBtn->spriteName(), BrimorUI::GetSpriteName(eGameInput::kActionUp));
    EXPECT_TRUE(up->m_controllerBtnAnim->enabled());
    EXPECT_EQ(up->m_controllerBtn->alpha(), 1.0f);

    UICamera::SetCurrentScheme(Scheme::Mouse);
    // The mouse-scheme checks below hold only for an input whose key has an animation, so this is
    // settled first instead of letting them fail for a reason that is hard to read.
    ASSERT_TRUE(BrimorUI::CanAnimate(eGameInput::kActionUp)) << "W animates";
    up->SetControlType();
    EXPECT_EQ(up->m_controllerBtnAnim->namePrefix(), BrimorUI::GetSpritePrefix(eGameInput::kActionUp));
    EXPECT_TRUE(up->m_controllerBtnAnim->enabled());

    // A required click: hidden until the interact input (the left button) is down.
    up->Setup("text", "", "global", true);
    EXPECT_FALSE(glyph->activeSelf());
    // No release is scripted, so the button counts as down from the next frame on. The glyph is
    // then asked for again through ShowKey, which reads the input at that moment.
    Input::script().At(Time::frameCount() + 1).KeyPress(KeyCode::Mouse0);
    m_engine->Step(1.0f / 30.0f);
    up->ShowKey(true, true);
    EXPECT_TRUE(glyph->activeSelf());

    // Taken down, the glyph dims to its disabled alpha with the animation off.
    up->Clear();
    // Clear on its own does not touch the glyph in this test's sequence; SetControlType is the
    // call after which the dimmed alpha and the stopped animation are read.
    up->SetControlType();
    EXPECT_EQ(up->m_controllerBtn->alpha(), up->m_disabledAlpha);
    EXPECT_FALSE(up->m_controllerBtnAnim->enabled());
    // The scheme is shared by all UI code, so the test hands it back as touch and does not leave
    // the mouse scheme to later tests.
    UICamera::SetCurrentScheme(Scheme::Touch);
}

// The interact prompt takes its glyph from the interact input's keys: the first animated key decides,
// else the last key; key glyphs under the selection are sized to match.
TEST_F(DialogWindowTest, TheInteractPromptScansTheInteractKeys)
{
    DialogWindow* window = MakeWindow();
    ChoiceSelectionUI& selection = *window->m_choiceUI;
    Entity* prompt = Entity::Create("Prompt", m_engine->entryScene());
    prompt->transform()->SetParent(selection.entity()->transform(), false);
    selection.m_mouseSprite = prompt->AddComponent<UISprite>();
    // The prompt starts at 60 by 30 and must measure 120 wide after each of the five calls. The
    // width is therefore a fixed result; doubling the current width would already give 240 on the
    // second call.
    selection.m_mouseSprite->SetDimensions(60, 30);
    auto* animation = prompt->AddComponent<UISpriteAnimation>();
    Entity* extra = Entity::Create("Extra", m_engine->entryScene());
    extra->transform()->SetParent(prompt->transform(), false);
    Entity* keyGlyph = Entity::Create("KeyGlyph", m_engine->entryScene());
    keyGlyph->transform()->SetParent(selection.entity()->transform(), false);
    keyGlyph->AddComponent<UISprite>();
    auto* swapper = keyGlyph->AddComponent<SpriteKeyboundSwapper>();
    // The key glyph stays inactive throughout, so the swapper sizes below also show that inactive
    // children of the selection are reached.
    keyGlyph->SetActive(false);
    KeyBinding& interact = *m_master->m_inputManager->GetKeyBinding(eGameInput::kInteract);
    // A copy and not a reference: the cases overwrite the live binding, and this is what restores
    // it at the end.
    const std::vector<int32_t> keys = interact.m_key;

    struct Case
    {
        std::vector<int32_t> keys;
        std::string sprite;
        bool animated;
        int32_t swapperSize;  // 0: swappers untouched
        bool extraShown;
    };
    // The keys are scanned in order. With {323, 100} both keys are animated and the first one
    // decides, so the result equals that of 323 alone. With {326, 324} neither is, so the last
    // key, 324, gives the sprite; with {32, 326} it is 326.
    const std::vector<Case> cases = {
        {{100}, "back", true, 60, true},
        {{323}, "mouseA", true, 0, false},
        {{323, 100}, "mouseA", true, 0, false},
        {{326, 324}, "back", false, 100, false},
        {{32, 326}, BrimorUI::GetSpriteName(static_cast<KeyCode>(326)), false, 60, false},
    };
    for (const Case& c : cases)
    {
        interact.m_key = c.keys;
        extra->SetActive(true);
        // Both the size and the extra child are set back before each call, so a size of 0
        // afterwards means the call left the swapper alone, and a hidden child was hidden by this
        // very call.
        swapper->m_size = 0;
        selection.ShowInteractSprite(true);
        EXPECT_TRUE(prompt->activeSelf());
        EXPECT_EQ(selection.m_mouseSprite->spriteName(), c.sprite) << c.keys.front();
        EXPECT_EQ(animation->enabled(), c.animated) << c.keys.front();
        EXPECT_EQ(selection.m_mouseSprite->width(), 120) << c.keys.front();
        EXPECT_EQ(selection.m_mouseSprite->keepAspectRatio(), UIWidget::AspectRatioSource::BasedOnWidth) << c.keys.front();
        EXPECT_EQ(swapper->m_size, c.swapperSize) << c.keys.front();
        EXPECT_EQ(extra->activeSelf(), c.extraShown) << c.keys.front();
    }
    selection.ShowInteractSprite(false);
    EXPECT_FALSE(prompt->activeSelf());
    interact.m_key = keys;
}

// Options short of text, key or target lay out and are picked without harm; leaving through one
// without a target is reported.
TEST_F(DialogWindowTest, OptionsWithoutTextKeyOrTargetLayOutAndAreReportedWhenLeftThrough)
{
    BrimorTest::CaptureOutput output;
    DialogWindow* window = MakeWindow();
    DialogChoiceObject* choice = nullptr;
    DialogChoiceGraphObject* node = Node(&choice);
    ChoiceObject* bare = AddOption(*choice, "");
    bare->text.clear();
    ChoiceObject* keyless = AddOption(*choice, "keyless");
    keyless->localizationKey.clear();
    ASSERT_TRUE(window->SetupChoices(node));
    EXPECT_EQ(window->m_currentChoices[3], bare);
    EXPECT_EQ(window->m_currentChoices[1], keyless);
    EXPECT_TRUE(window->m_choiceUI->Button(3)->LabelEmpty());
    EXPECT_EQ(Shown(*window, 1), "keyless text");

    window->ChoiceButtonPressed(eInteractMenu::kLeft);
    EXPECT_EQ(node->m_choiceMade, bare);
    EXPECT_TRUE(node->ShouldExit());
    // The pick is accepted and the node is ready to leave; the missing target shows up only here,
    // when the next object is asked for. The returned value is ignored because the reported error
    // is what is checked.
    node->GetNext(false);
    EXPECT_TRUE(output.HasError("Error in DialogChoiceGraphObject.GetNext() - invalid choice or output connection")) << output.Dump();
}

}  // namespace
