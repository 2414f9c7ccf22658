// The backtalk challenge: its three versions' scoring and timers, the decision and the window's pips,
// hourglass and bar, in a booted game whose graph sits on a dialogue-choice node.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/util/CallRecorder.h"
#include "screens/BacktalkManager.h"
#include "screens/DialogWindow.h"
#include "story/BacktalkEndGraphObject.h"
#include "story/BacktalkGraphObject.h"
#include "story/BacktalkObject.h"
#include "story/BacktalkValueObject.h"
#include "story/ChoiceObject.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/DialogChoiceObject.h"
#include "story/GameStateManager.h"
#include "story/StoryExport.h"
#include "support/AllocationCounter.h"
#include "tests/story/GraphFixture.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using BrimorData::BacktalkObject;
using BrimorData::GraphObjects::BacktalkEndGraphObject;
using BrimorData::GraphObjects::BacktalkGraphObject;
using PlotloomData::ChoiceObject;
using PlotloomData::DialogChoiceObject;
using PlotloomData::GraphObjects::DialogChoiceGraphObject;

namespace {

class BacktalkManagerTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_master->m_gameStateManager->BuildFromStoryExport(&m_export);
        m_master->m_gameStateManager->m_initialDataLoaded = true;
        m_backtalk = m_master->m_backtalkManager.get();
    }

    void TearDown() override
    {
        m_backtalk->ResetBacktalk();
        m_graph->m_internalCurrentGraphNode = nullptr;
        m_graph->SetNextNode(nullptr);
        GraphFixture::TearDown();
    }

    template <class T>
    T* Widget(Entity* parent, const std::string& name)
    {
        Entity* entity = Entity::Create(name, m_engine->entryScene());
        entity->transform()->SetParent(parent->transform(), false);
        return entity->AddComponent<T>();
    }

    // The window's backtalk widgets as the sample's asset has them: four pips a side.
    DialogWindow* MakeWindow(int32_t version)
    {
        Entity* root = Entity::Create(std::string(DialogWindow::c_windowName), m_engine->entryScene());
        root->SetActive(false);
        auto* window = root->AddComponent<DialogWindow>();
        window->m_btVersion = version;
        Entity* parent = Entity::Create("Backtalk", m_engine->entryScene());
        parent->transform()->SetParent(root->transform(), false);
        window->m_btParent = Ref<Entity>(parent);
        window->m_backtalkBar = Widget<UISlider>(parent, "Bar");
        window->m_backtalkBar->foregroundWidget = Widget<UISprite>(window->m_backtalkBar->entity(), "Fill");
        window->m_btTimer = Widget<UISlider>(parent, "Hourglass");
        window->m_btTimerSprite = Widget<UISprite>(parent, "Face");
        window->m_btTimerSprite2 = Widget<UISprite>(parent, "Face2");
        window->m_btTimerSprites.emplace_back(Widget<UISprite>(parent, "Timer"));
        window->m_btTimerSprites.back()->entity()->SetActive(false);
        window->m_btTimerBG = Widget<UISprite>(parent, "BG");
        window->m_btOpponentSprite.emplace_back(Widget<UISprite>(parent, "Opponent"));
        window->m_btGreenTable = Widget<UITable>(parent, "Green");
        window->m_btRedTable = Widget<UITable>(parent, "Red");
        for (int32_t i = 0; i < 4; ++i)
        {
            window->m_btGreenPoints.emplace_back(Widget<UISlider>(window->m_btGreenTable->entity(), "G" + std::to_string(i)));
            window->m_btRedPoints.emplace_back(Widget<UISlider>(window->m_btRedTable->entity(), "R" + std::to_string(i)));
        }
        root->SetActive(true);
        return window;
    }

    ChoiceObject* AddOption(DialogChoiceObject& choice, const std::string& key, float value)
    {
        auto option = std::make_unique<ChoiceObject>();
        option->localizationKey = key;
        auto backtalkValue = std::make_unique<BrimorData::BacktalkValueObject>();
        backtalkValue->BacktalkValue = value;
        option->AddChild(std::move(backtalkValue));
        ChoiceObject* raw = option.get();
        choice.AddChild(std::move(option));
        return raw;
    }

    // A challenge whose graph sits on a dialogue-choice node with a winning and a losing option.
    void Start(DialogWindow* window, float drain, int32_t required, int32_t possible, float start = 0.0f, float succeed = 5.0f)
    {
        m_data = Mode<BacktalkObject>("Argue");
        m_data->DrainRate = drain;
        m_data->RequiredPoints = required;
        m_data->PointsPossible = possible;
        m_data->StartValue = start;
        m_data->SucceedValue = succeed;
        m_data->Opponent = "Dockhand";
        m_end = AddNode<BacktalkEndGraphObject>("ArgueEnds");
        m_data->BacktalkEnd = m_end;
        m_node = AddNode<BacktalkGraphObject>("Argue", m_data);
        auto* choice = Mode<DialogChoiceObject>("Answer");
        m_win = AddOption(*choice, "win", 1.0f);
        m_lose = AddOption(*choice, "lose", -1.0f);
        m_choiceNode = AddNode<DialogChoiceGraphObject>("AnswerNode", choice);
        m_graph->m_internalCurrentGraphNode = m_choiceNode;
        m_backtalk->SetCurrentBTNode(m_node);
        if (window != nullptr)
        {
            EXPECT_EQ(m_backtalk->Version(), window->BTVersion());
        }
    }

    // A pick applied at once: the choice node is current and the node's entry allows the interrupt.
    void Pick(ChoiceObject* option)
    {
        m_backtalk->ChoiceMade(option);
        m_backtalk->AllowInterrupt();
        m_choiceNode->m_choiceMade = nullptr;
        m_backtalk->ResetChoices();
    }

    StoryExport m_export;
    CWindowManager* m_windows = nullptr;
    BacktalkManager* m_backtalk = nullptr;
    BacktalkObject* m_data = nullptr;
    BacktalkGraphObject* m_node = nullptr;
    BacktalkEndGraphObject* m_end = nullptr;
    DialogChoiceGraphObject* m_choiceNode = nullptr;
    ChoiceObject* m_win = nullptr;
    ChoiceObject* m_lose = nullptr;
};

TEST_F(BacktalkManagerTest, VersionThreeDrainsAfterTheGraceAndLosesAPointEveryDrainRateSeconds)
{
    DialogWindow* window = MakeWindow(3);
    Start(window, 5.0f, 3, 5);
    m_backtalk->ChoicesShown();
    struct Row
    {
        float at;        // seconds after the options appeared
        float hourglass; // the window's hourglass value
        int32_t lost;
    };
    // The timer starts after 0.5 s, the hourglass reads 1 - e / 4.75 and is empty at 5.25 s, the point
    // goes at 5.5 s and the next grace starts at once.
    const std::vector<Row> rows = {{0.5f, 1.0f, 0}, {3.0f, 1.0f - 2.5f / 4.75f, 0}, {5.25f, 0.0f, 0}, {5.5f, 1.0f, 1}, {6.0f, 1.0f, 1}, {11.0f, 1.0f, 2}};
    float now = 0.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.at);
        while (now < row.at)
        {
            Frames(1, 0.25f);
            now += 0.25f;
        }
        EXPECT_FLOAT_EQ(window->m_btTimer->value(), row.hourglass);
        EXPECT_EQ(m_backtalk->m_pointsLost, row.lost);
    }
    EXPECT_TRUE(window->m_btTimerSprites[0]->entity()->activeSelf()) << "the timer shows while it runs";

    // A pick stops both timers and hides the hourglass; its sound token goes with it.
    m_backtalk->ChoiceMade(m_win);
    EXPECT_FALSE(m_backtalk->m_pointsTimer.Running());
    EXPECT_FALSE(m_backtalk->m_choicesVisible.Running());
    EXPECT_FALSE(window->m_btTimerSprites[0]->entity()->activeSelf());
    EXPECT_EQ(window->m_timerToken, nullptr);
    EXPECT_FLOAT_EQ(window->m_btTimer->value(), 0.0f);
}

TEST_F(BacktalkManagerTest, ThreeOfFiveShowsTwoPipsASideAndTheThirdWinOrLossShowsItsFace)
{
    for (const bool winning : {true, false})
    {
        SCOPED_TRACE(winning);
        DialogWindow* window = MakeWindow(3);
        Start(window, 5.0f, 3, 5);
        int32_t shownGreen = 0;
        int32_t shownRed = 0;
        for (size_t i = 0; i < 4; ++i)
        {
            shownGreen += window->m_btGreenPoints[i]->entity()->activeSelf() ? 1 : 0;
            shownRed += window->m_btRedPoints[i]->entity()->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shownGreen, 2);
        EXPECT_EQ(shownRed, 2);

        Pick(winning ? m_win : m_lose);
        if (winning)
        {
            EXPECT_FLOAT_EQ(window->m_btGreenPoints[0]->value(), 1.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ(window->m_btRedPoints[1]->value(), 1.0f) << "red pips fill from the last one";
        }
        Pick(winning ? m_win : m_lose);
        EXPECT_TRUE(m_backtalk->BacktalkRunning());
        m_backtalk->ChoiceMade(winning ? m_win : m_lose);
        m_backtalk->AllowInterrupt();
        EXPECT_FALSE(m_backtalk->BacktalkRunning());
        EXPECT_EQ(window->m_btTimerSprite->spriteName(), winning ? "quenna_icon" : "dockhand_icon");
        EXPECT_TRUE(m_end->m_succeeded == winning);
        // A pick was pending, so the decision leaves the graph alone; it leaves through the pick.
        EXPECT_EQ(m_choiceNode->m_choiceMade, winning ? m_win : m_lose);
        // The window holds itself open for 8 s of game time after the decision.
        EXPECT_TRUE(window->m_waitingToClose);
        Frames(33, 0.25f);
        EXPECT_FALSE(window->m_waitingToClose);
        m_backtalk->ResetBacktalk();
        EXPECT_FALSE(m_backtalk->InBacktalk());
        EXPECT_FALSE(window->m_btParent->activeSelf());
        QuorvEngine::DestroyImmediate(window->entity());
    }
    // Either way the opponent's count and the backtalk counter grew by one.
    EXPECT_FLOAT_EQ(m_master->m_gameStateManager->GetFloatValue("Dockhand", 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(m_master->m_gameStateManager->GetFloatValue("i32_Tbacktalk", 0.0f), 2.0f);
}

TEST_F(BacktalkManagerTest, VersionTwoDrainsOnlyWhileOptionsShowAndVersionOneHoldsItsTarget)
{
    DialogWindow* drain = MakeWindow(2);
    Start(drain, 1.0f, 2, 4, 0.0f, 4.0f);
    Pick(m_win);
    ASSERT_EQ(m_backtalk->m_points, 1);
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(m_backtalk->CurrentValue(), 1.0f) << "no options on screen, no drain";
    m_backtalk->ChoicesShown();
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(m_backtalk->CurrentValue(), 0.5f);
    Frames(2, 0.25f);
    EXPECT_EQ(m_backtalk->m_points, 0) << "falling to the previous point's worth moves the point";
    EXPECT_EQ(m_backtalk->m_pointsLost, 1);
    m_backtalk->ResetBacktalk();
    QuorvEngine::DestroyImmediate(drain->entity());

    // Version 1: +3 at 4 of 6 targets 6 and turns the bar green; with no step the bar holds still.
    DialogWindow* bar = MakeWindow(1);
    Start(bar, 0.0f, 0, 0, 4.0f, 6.0f);
    auto* big = AddOption(*m_choiceNode->dialogChoice(), "big", 3.0f);
    Pick(big);
    EXPECT_FLOAT_EQ(m_backtalk->m_targetValue, 6.0f);
    EXPECT_EQ(m_backtalk->m_targetDir, 1);
    EXPECT_TRUE(bar->m_backtalkBar->foregroundWidget->color() == Color(0.0f, 1.0f, 0.0f, 1.0f));
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(m_backtalk->CurrentValue(), 4.0f);
    EXPECT_FLOAT_EQ(bar->m_backtalkBar->value(), 4.0f / 6.0f);
}

TEST_F(BacktalkManagerTest, AnInterruptingPickScoresOnceAndADecisionWithAPickPendingMovesTheGraphNextTick)
{
    MakeWindow(3);
    Start(nullptr, 5.0f, 1, 2);
    // The opponent is still talking: the pick waits, a marker lets it cut in, and the choice node's
    // entry afterwards only records it.
    m_graph->m_internalCurrentGraphNode = m_node;
    Connect(m_node, m_choiceNode);
    Build();
    m_backtalk->ChoiceMade(m_lose);
    EXPECT_EQ(m_backtalk->m_pointsLost, 0);
    m_backtalk->AllowInterrupt();
    EXPECT_EQ(m_backtalk->m_pointsLost, 1);
    m_graph->m_internalCurrentGraphNode = m_choiceNode;
    m_backtalk->AllowInterrupt();
    EXPECT_EQ(m_backtalk->m_pointsLost, 1) << "scored once";
    EXPECT_EQ(m_choiceNode->m_choiceMade, m_lose);

    // The winning pick decides while pending; once the graph has left the choice node the tick sends it
    // to the end node.
    m_choiceNode->m_choiceMade = nullptr;
    m_backtalk->ResetChoices();
    m_graph->m_internalCurrentGraphNode = m_node;
    m_backtalk->ChoiceMade(m_win);
    m_backtalk->AllowInterrupt();
    EXPECT_FALSE(m_backtalk->BacktalkRunning());
    EXPECT_TRUE(m_end->m_succeeded);
    m_graph->SetNextNode(nullptr);
    m_graph->m_exitQueued = false;
    m_backtalk->Update();
    EXPECT_EQ(m_graph->NextNode(), m_end);
}

TEST_F(BacktalkManagerTest, AWarmVersionThreeTickAllocatesNothing)
{
    DialogWindow* window = MakeWindow(3);
    Start(window, 5.0f, 3, 5);
    m_backtalk->ChoicesShown();
    // Past the grace the hourglass shows; from then on each tick only moves values.
    for (int32_t i = 0; i < 4; ++i)
        m_backtalk->Update();
    Frames(20, 1.0f / 30.0f);
    // The fixture's call log would take the tick's own record line.
    CallRecorder::Install(nullptr);
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 30; ++i)
        m_backtalk->Update();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GT(m_backtalk->m_pointsTimer.TimeElapsed(), 0.0f);
}

TEST_F(BacktalkManagerTest, BadDataIsReportedAndReadsAsTheSafeValues)
{
    // An unknown version is the bar for manager and window alike; no points possible divide by one.
    DialogWindow* window = MakeWindow(7);
    Start(window, 5.0f, 0, 0);
    EXPECT_EQ(m_backtalk->Version(), 1);
    m_backtalk->ResetBacktalk();
    QuorvEngine::DestroyImmediate(window->entity());

    DialogWindow* drained = MakeWindow(2);
    m_output.Clear();
    Start(drained, 5.0f, 7, 0);
    EXPECT_TRUE(m_output.HasWarning("PointsPossible 0 is below 1")) << m_output.Dump();
    EXPECT_FLOAT_EQ(drained->m_btV2PerItem, 1.0f);
    EXPECT_FALSE(m_backtalk->BacktalkRunning()) << "version 2 without the points possible is lost at once";
    m_backtalk->ResetBacktalk();
    QuorvEngine::DestroyImmediate(drained->entity());

    DialogWindow* pips = MakeWindow(3);

    m_output.Clear();
    Start(pips, 5.0f, 6, 12);
    EXPECT_TRUE(m_output.HasWarning("Backtalk UI does not handle 5 green points")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasWarning("Backtalk UI does not handle 6 red points")) << m_output.Dump();
    for (int32_t i = 0; i < 7; ++i)
        Pick(m_lose);
    EXPECT_EQ(m_backtalk->m_pointsLost, 7);
    EXPECT_FALSE(m_backtalk->BacktalkRunning());

    // A challenge without data reads 0 and an empty opponent.
    m_backtalk->ResetBacktalk();
    BacktalkGraphObject bare;
    m_backtalk->SetCurrentBTNode(&bare);
    EXPECT_EQ(m_backtalk->Opponent(), "");
    EXPECT_FLOAT_EQ(m_backtalk->DrainRate(), 0.0f);
    m_backtalk->ResetBacktalk();
}

}  // namespace
