#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/HotspotObject.h"
#include "game/master/GameModeManager.h"
#include "story/ConditionalObject.h"
#include "story/FreeroamGraphObject.h"
#include "story/FreeroamObject.h"
#include "story/VerbObject.h"
#include "tests/story/GraphFixture.h"
#include "tests/timeline/KeyCurves.h"

namespace {

using PlotloomData::ConditionalObject;
using PlotloomData::FreeroamObject;
using PlotloomData::GraphObjects::FreeroamGraphObject;
using Hotspots = std::vector<HotspotObject*>;

// Free-roam areas and their nodes in a booted game, with hotspot trees built in code.
class FreeroamTest : public GraphFixture
{
protected:
    template <class T>
    T* Child(DataEditor::EditableDataObjectTreed& parent, const std::string& name)
    {
        auto child = std::make_unique<T>();
        child->nodeName = name;
        child->parent = &parent;
        T* raw = child.get();
        parent.AddChild(std::move(child));
        return raw;
    }

    HotspotObject* Hotspot(DataEditor::EditableDataObjectTreed& parent, const std::string& name) { return Child<HotspotObject>(parent, name); }

    ConditionalObject* Conditional(DataEditor::EditableDataObjectTreed& parent, const std::string& name, TestCondition** condition)
    {
        ConditionalObject* conditional = Child<ConditionalObject>(parent, name);
        auto test = std::make_unique<TestCondition>();
        *condition = test.get();
        conditional->conditional = std::move(test);
        return conditional;
    }
};

TEST_F(FreeroamTest, OnlyActiveHotspotsBehindActiveHoldingConditionsAreAvailableInChildOrder)
{
    auto* area = Mode<FreeroamObject>("Harbour");
    EXPECT_TRUE(area->GetAvailableHotspots().empty()) << "an area without hotspots";

    HotspotObject* crate = Hotspot(*area, "Crate");
    TestCondition* tide = nullptr;
    ConditionalObject* lowTide = Conditional(*area, "LowTide", &tide);
    HotspotObject* shell = Hotspot(*lowTide, "Shell");
    TestCondition* night = nullptr;
    ConditionalObject* atNight = Conditional(*lowTide, "AtNight", &night);
    HotspotObject* lantern = Hotspot(*atNight, "Lantern");
    HotspotObject* crab = Hotspot(*lowTide, "Crab");
    TestCondition* always = nullptr;
    ConditionalObject* switchedOff = Conditional(*area, "SwitchedOff", &always);
    switchedOff->m_active = false;
    Hotspot(*switchedOff, "Hidden");
    HotspotObject* rope = Hotspot(*area, "Rope");
    HotspotObject* sleeping = Hotspot(*area, "Sleeping");
    sleeping->m_active = false;

    tide->holds = true;
    night->holds = false;
    EXPECT_EQ(area->GetAvailableHotspots(), (Hotspots{crate, shell, crab, rope})) << "a failing condition hides its children";
    night->holds = true;
    EXPECT_EQ(area->GetAvailableHotspots(), (Hotspots{crate, shell, lantern, crab, rope})) << "children come before the remaining siblings";
    tide->holds = false;
    EXPECT_EQ(area->GetAvailableHotspots(), (Hotspots{crate, rope}));
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();

    // A conditional whose parent no longer holds it: the walk answers what it found so far.
    auto* elsewhere = Mode<FreeroamObject>("Elsewhere");
    auto* adrift = Mode<FreeroamObject>("Adrift");
    TestCondition* open = nullptr;
    ConditionalObject* gate = Conditional(*adrift, "Gate", &open);
    HotspotObject* bell = Hotspot(*gate, "Bell");
    gate->parent = elsewhere;
    EXPECT_EQ(adrift->GetAvailableHotspots(), (Hotspots{bell}));
    EXPECT_TRUE(m_output.HasError("FreeroamObject.AvailableHotspotHelper: Could not find current parent in parent.parent's context!"));
}

TEST_F(FreeroamTest, TheVelocityEstimateIsHalfTheSlopeOverTheLastHundredthOfASecond)
{
    EXPECT_EQ(FreeroamObject::FindVelocityOnCurve(nullptr, 0.5f), 0.0f);
    std::unique_ptr<DataEditor::AnimCurveData> line = BrimorTest::LineCurve(4.0f);
    EXPECT_NEAR(FreeroamObject::FindVelocityOnCurve(line.get(), 0.5f), 2.0f, 1e-3f);
    std::unique_ptr<DataEditor::AnimCurveData> flat = BrimorTest::ConstantCurve(3.0f);
    EXPECT_NEAR(FreeroamObject::FindVelocityOnCurve(flat.get(), 0.5f), 0.0f, 1e-4f);
}

TEST_F(FreeroamTest, TheFirstVisitRaisesTheModeHeaderFlagAndAVerbsExitLeavesThroughItsNode)
{
    FollowCam();
    auto* area = Mode<FreeroamObject>("Harbour");
    EXPECT_EQ(area->m_runTimes, -1);
    area->PostCreate();
    auto* node = AddNode<FreeroamGraphObject>("Roam", area);
    Node* pier = AddNode("Pier");
    Node* home = AddNode("Home");
    Connect(node, home);
    Build();
    GameModeManager& modes = *m_master->m_gameModeManager;

    modes.SetExecuteModeHeader(false);
    m_graph->SetCurrentGraphNode(node);
    EXPECT_TRUE(modes.ShouldExecuteModeHeader()) << "the first visit";
    EXPECT_EQ(modes.CurrentMode(), eGameMode::kFreeRoam);
    EXPECT_EQ(area->m_runTimes, 1) << "activated once since it was made";
    EXPECT_FALSE(node->ShouldExit());

    // A verb names its exit target: the graph leaves through it at its next update.
    node->m_exitGraphObject = pier;
    EXPECT_TRUE(node->ShouldExit());
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), pier);
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();

    // The second visit leaves the flag alone and forgets the earlier exit.
    modes.SetExecuteModeHeader(false);
    m_graph->SetCurrentGraphNode(node);
    EXPECT_FALSE(modes.ShouldExecuteModeHeader());
    EXPECT_EQ(node->m_exitGraphObject, nullptr);

    // Asked to leave with no exit node: reported, and the output connections decide.
    EXPECT_EQ(node->GetNext(true), home);
    EXPECT_TRUE(m_output.HasError("Error in FreeroamGraphObject.GetNext() - invalid choice or output connection when leaving a freeroam."));

    // A node passed by a fast-forward counts as visited.
    auto* passed = AddNode<FreeroamGraphObject>("Passed", area);
    passed->Visited();
    modes.SetExecuteModeHeader(false);
    ASSERT_TRUE(passed->Enter(nullptr));
    EXPECT_FALSE(modes.ShouldExecuteModeHeader());
}

TEST_F(FreeroamTest, WithoutAFollowCameraTheHandOverIsReportedAndSkipped)
{
    ASSERT_EQ(m_master->followCamera(), nullptr);
    auto* area = Mode<FreeroamObject>("Harbour");
    area->PostCreate();
    area->Activate();
    EXPECT_TRUE(m_output.HasError(
        "Error in FreeroamObject.Enable(), tried to enable a freeroam but there is no instance of FollowCamera attached to the game master"));
    EXPECT_EQ(area->m_runTimes, 0);
}

TEST_F(FreeroamTest, ACheckpointResetForgetsTheFreeLookDirectionAndAimValues)
{
    auto* area = Mode<FreeroamObject>("Lookout");
    area->m_previousFreeLookDirection = QuorvEngine::Vector3(0.0f, 0.0f, 1.0f);
    area->m_previousFreeLookAimValues = QuorvEngine::Vector2(0.3f, -0.2f);
    area->ResetValuesForCheckpoint();
    EXPECT_EQ(area->m_previousFreeLookDirection, QuorvEngine::Vector3());
    EXPECT_EQ(area->m_previousFreeLookAimValues, QuorvEngine::Vector2());
}

}  // namespace

namespace {

TEST(VerbObjectTest, TheIntegerSlotIsTheEnumeratedSlotAndLabelsComeFromTheSharedSheet)
{
    PlotloomData::VerbObject verb;
    verb.SetAttribute("verbPosition", QuorvEngine::Value(int32_t{3}));
    EXPECT_EQ(verb.verbPositionEnum, PlotloomData::VerbObject::eInteractionLoc::kLeft);
    verb.verbPositionEnum = PlotloomData::VerbObject::eInteractionLoc::kRight;
    EXPECT_EQ(verb.verbPosition(), 1);
    EXPECT_EQ(verb.LocalizationSheet(), "global");
}

}  // namespace
