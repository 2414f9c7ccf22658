/*
 * Checks how a free-roam area picks its hotspots, ties them to tagged scene nodes and takes over
 * the follow camera, and how its graph node enters and leaves it. A test builds a tree of
 * hotspots, conditionals and verbs under an area and calls PostCreate where links or the boundary
 * verb matter. It then activates the area directly or makes its node current in the graph. Results
 * are read from the objects' own fields, from m_output for reported errors and from m_calls for
 * the order of camera and UI calls. Set-up order matters: follow camera and scene nodes come
 * before the step that looks for them, unless their absence is the case under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CharController.h"
#include "actors/FW_Hotspot.h"
#include "actors/HotspotObject.h"
#include "camera/CameraInstance.h"
#include "camera/FablewickCameraManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "game/master/GameModeManager.h"
#include "screens/FreeRoamWindow.h"
#include "story/ConditionalObject.h"
#include "story/FW_Tag.h"
#include "story/StoryVerb.h"
#include "storydata/LightInstance.h"
#include "storydata/PropInstance.h"
#include "storydata/SceneProject.h"
#include "tests/support/CallLog.h"
#include "tools/PlotloomClient.h"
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
    // Name and parent are set before AddChild, so the parent receives a finished node. Ownership
    // moves to the parent, and the returned pointer is only a view that lasts as long as the
    // parent keeps the child.
    template <class T>
    T* Child(DataEditor::EditableDataObjectTreed& parent, const std::string& name)
    {
        auto child = std::make_unique<T>();
        child->nodeName = name;
        child->parent = &parent;
        // Taken before the move below, which leaves child null.
        T* raw = child.get();
        parent.AddChild(std::move(child));
        return raw;
    }

    HotspotObject* Hotspot(DataEditor::EditableDataObjectTreed& parent, const std::string& name) { return Child<HotspotObject>(parent, name); }

    // The conditional owns the condition. The caller gets a plain pointer through the out
    // parameter and flips holds on it later, to change what is available without rebuilding the
    // tree.
    ConditionalObject* Conditional(DataEditor::EditableDataObjectTreed& parent, const std::string& name, TestCondition** condition)
    {
        ConditionalObject* conditional = Child<ConditionalObject>(parent, name);
        auto test = std::make_unique<TestCondition>();
        *condition = test.get();
        conditional->conditional = std::move(test);
        return conditional;
    }

    HotspotObject* TaggedHotspot(DataEditor::EditableDataObjectTreed& parent, const std::string& name)
    {
        // The node name doubles as the tag reference, so a TaggedHotspot and a SceneHotspot made
        // with the same string are a matching pair.
        HotspotObject* hotspot = Hotspot(parent, name);
        hotspot->tagReference = name;
        return hotspot;
    }

    // A scene node with a tag of that name and a hotspot component, switched off as a level leaves
    // hotspots until their area links them.
    FW_Hotspot* SceneHotspot(const std::string& name)
    {
        QuorvEngine::Entity* entity = QuorvEngine::Entity::Create(name, m_engine->entryScene());
        // The node is switched off before its components are added, so the tag already has its
        // friendlyName when the entity is switched on below. The late-tag case relies on this:
        // making the "Late" node is all it does to get the link.
        entity->SetActive(false);
        entity->AddComponent<FW_Tag>()->friendlyName = name;
        auto* hotspot = entity->AddComponent<FW_Hotspot>();
        entity->SetActive(true);
        entity->SetActive(false);
        return hotspot;
    }

    // The hotspot owns the verb node, but the StoryVerb stays with the caller. Pass one that lives
    // as long as the area is used.
    PlotloomData::VerbObject* Verb(DataEditor::EditableDataObjectTreed& hotspot, const std::string& name, StoryVerb* story)
    {
        auto* verb = Child<PlotloomData::VerbObject>(hotspot, name);
        verb->storyVerb = story;
        return verb;
    }

    // The authoring client with its camera manager in scene mode, and one story camera active in it.
    PlotloomData::CameraInstance* StoryCameras()
    {
        QuorvEngine::Entity* tools = QuorvEngine::Entity::Create("Tools", m_engine->entryScene());
        m_client = tools->AddComponent<PlotloomClient>();
        // Scene mode is set before the shot is activated, so the shot becomes the active camera of
        // that mode. Areas entered afterwards find it as the story camera they take over from.
        m_client->camMgr.ToggleCameraMode(FablewickCameraManager::eCameraMode::kScene, "", false);
        PlotloomData::CameraInstance* shot = Camera("Shot");
        m_client->camMgr.ActivateCamera(shot);
        return shot;
    }

    // Each camera sits behind its own unique_ptr, so pointers handed out earlier stay valid when
    // the vector grows.
    PlotloomData::CameraInstance* Camera(const std::string& name)
    {
        m_cameras.push_back(std::make_unique<PlotloomData::CameraInstance>());
        m_cameras.back()->nodeName = name;
        return m_cameras.back().get();
    }

    // Null until StoryCameras runs. Camera works without it, since it only makes the instance.
    PlotloomClient* m_client = nullptr;
    // Destroyed with the fixture, after the test body has ended, so areas can go on pointing at
    // these cameras for the whole test.
    std::vector<std::unique_ptr<PlotloomData::CameraInstance>> m_cameras;
};

TEST_F(FreeroamTest, OnlyActiveHotspotsBehindActiveHoldingConditionsAreAvailableInChildOrder)
{
    auto* area = Mode<FreeroamObject>("Harbour");
    EXPECT_TRUE(area->GetAvailableHotspots().empty()) << "an area without hotspots";

    // The tree in child order: Crate, LowTide (Shell, AtNight (Lantern), Crab), SwitchedOff
    // (Hidden), Rope, Sleeping. Crab after the nested conditional and Rope after the outer ones
    // show that the walk climbs back and carries on with the next sibling.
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
    // The condition itself is left as made, and the Gate case below shows that a fresh
    // TestCondition holds. So it is the inactive flag alone that keeps Hidden out.
    switchedOff->m_active = false;
    Hotspot(*switchedOff, "Hidden");
    HotspotObject* rope = Hotspot(*area, "Rope");
    HotspotObject* sleeping = Hotspot(*area, "Sleeping");
    sleeping->m_active = false;

    tide->holds = true;
    // Only Lantern drops out. Crab, its parent's next sibling, must still be found.
    night->holds = false;
    EXPECT_EQ(area->GetAvailableHotspots(), (Hotspots{crate, shell, crab, rope})) << "a failing condition hides its children";
    night->holds = true;
    EXPECT_EQ(area->GetAvailableHotspots(), (Hotspots{crate, shell, lantern, crab, rope})) << "children come before the remaining siblings";
    // The night condition still holds here, yet Lantern goes too: a failing outer condition cuts
    // off everything below it, nested conditionals included.
    tide->holds = false;
    EXPECT_EQ(area->GetAvailableHotspots(), (Hotspots{crate, rope}));
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();

    // A conditional whose parent no longer holds it: the walk answers what it found so far.
    auto* elsewhere = Mode<FreeroamObject>("Elsewhere");
    auto* adrift = Mode<FreeroamObject>("Adrift");
    TestCondition* open = nullptr;
    ConditionalObject* gate = Conditional(*adrift, "Gate", &open);
    HotspotObject* bell = Hotspot(*gate, "Bell");
    // Adrift still lists the gate as a child, so the walk goes down and finds Bell. Climbing back,
    // it looks for the gate among the children of Elsewhere, does not find it, reports the error
    // and stops.
    gate->parent = elsewhere;
    EXPECT_EQ(adrift->GetAvailableHotspots(), (Hotspots{bell}));
    EXPECT_TRUE(m_output.HasError("FreeroamObject.AvailableHotspotHelper: Could not find current parent in parent.parent's context!"));
}

TEST_F(FreeroamTest, TheVelocityEstimateIsHalfTheSlopeOverTheLastHundredthOfASecond)
{
    // Without a curve the answer is zero, not a crash.
    EXPECT_EQ(FreeroamObject::FindVelocityOnCurve(nullptr, 0.5f), 0.0f);
    std::unique_ptr<DataEditor::AnimCurveData> line = BrimorTest::LineCurve(4.0f);
    // With slope 4 the value grows by 0.04 over the last 0.01 seconds. That is 0.04 / 0.01 = 4,
    // and half of it is 2.
    EXPECT_NEAR(FreeroamObject::FindVelocityOnCurve(line.get(), 0.5f), 2.0f, 1e-3f);
    std::unique_ptr<DataEditor::AnimCurveData> flat = BrimorTest::ConstantCurve(3.0f);
    EXPECT_NEAR(FreeroamObject::FindVelocityOnCurve(flat.get(), 0.5f), 0.0f, 1e-4f);
}

TEST_F(FreeroamTest, TheFirstVisitRaisesTheModeHeaderFlagAndAVerbsExitLeavesThroughItsNode)
{
    // Needed before the area is entered. Without a follow camera the hand-over logs an error,
    // which would fail the check for an empty error list further down.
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

    // Cleared by hand before each entry, so that a raised flag can only come from the entry
    // itself.
    modes.SetExecuteModeHeader(false);
    m_graph->SetCurrentGraphNode(node);
    EXPECT_TRUE(modes.ShouldExecuteModeHeader()) << "the first visit";
    EXPECT_EQ(modes.CurrentMode(), eGameMode::kFreeRoam);
    EXPECT_EQ(area->m_runTimes, 1) << "activated once since it was made";
    EXPECT_FALSE(node->ShouldExit());

    // A verb names its exit target: the graph leaves through it at its next update.
    node->m_exitGraphObject = pier;
    EXPECT_TRUE(node->ShouldExit());
    // Only Home is connected to the node's output. Arriving at Pier therefore shows that the named
    // exit wins over the connections.
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), pier);
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();

    // The second visit leaves the flag alone and forgets the earlier exit.
    modes.SetExecuteModeHeader(false);
    m_graph->SetCurrentGraphNode(node);
    EXPECT_FALSE(modes.ShouldExecuteModeHeader());
    // If the old exit stayed set, ShouldExit would be true at once and the next update would throw
    // the player straight out again.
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
    // The precondition of the whole test: the fixture gives the master no follow camera unless
    // FollowCam is called.
    ASSERT_EQ(m_master->followCamera(), nullptr);
    SceneHotspot("Crate");
    auto* area = Mode<FreeroamObject>("Harbour");
    HotspotObject* crate = TaggedHotspot(*area, "Crate");
    area->PostCreate();
    // PostCreate has already linked and activated the crate. Switching it off by hand makes the
    // reactivation by Activate visible.
    crate->ActivateHotspot(false);
    area->Activate();
    EXPECT_TRUE(crate->m_hotspotActivated) << "the hotspots still activate";
    EXPECT_TRUE(m_output.HasError(
        "Error in FreeroamObject.Enable(), tried to enable a freeroam but there is no instance of FollowCamera attached to the game master"));
    // The count is -1 on a new area and reaches 1 after one entry with a follow camera. Here the
    // activation stops at the missing camera and the count stays at 0.
    EXPECT_EQ(area->m_runTimes, 0);
}

TEST_F(FreeroamTest, AvailableHotspotsLinkToTheirTaggedSceneNodesAndRefreshWhenTheStoryChanges)
{
    FW_Hotspot* crateNode = SceneHotspot("Crate");
    FW_Hotspot* shellNode = SceneHotspot("Shell");
    auto* area = Mode<FreeroamObject>("Harbour");
    HotspotObject* crate = TaggedHotspot(*area, "Crate");
    TestCondition* lowTide = nullptr;
    ConditionalObject* tide = Conditional(*area, "LowTide", &lowTide);
    lowTide->holds = false;
    HotspotObject* shell = TaggedHotspot(*tide, "Shell");
    // Same tag reference as the first Crate. The earlier one in child order keeps the scene node,
    // and this one stays unlinked and out of m_hotspotChildren.
    HotspotObject* twin = TaggedHotspot(*area, "Crate");
    // No scene node carries this tag yet, so PostCreate can't link it, but the request stays open
    // until the tag turns up.
    HotspotObject* late = TaggedHotspot(*area, "Late");
    // Does the first linking. The Crate and Shell nodes already exist at this point, so their tags
    // can be found straight away.
    area->PostCreate();

    EXPECT_EQ(area->m_hotspotChildren, (Hotspots{crate})) << "a failing condition, a duplicate and a missing tag link nothing";
    EXPECT_EQ(crateNode->hotspotObject(), crate);
    EXPECT_EQ(crate->fwHotspot.get(), crateNode);
    EXPECT_TRUE(crateNode->entity()->activeSelf()) << "linking switches the scene node on";
    EXPECT_TRUE(crate->m_hotspotActivated);
    EXPECT_EQ(shellNode->hotspotObject(), nullptr);
    EXPECT_EQ(twin->fwHotspot.get(), nullptr);
    EXPECT_TRUE(m_output.HasError("Duplicate tag linked: Crate. Two hotspot objects in Fablewick cannot have the same friendly name!"));

    // A tag that registers after the area asked for it links through the tag manager.
    FW_Hotspot* lateNode = SceneHotspot("Late");
    EXPECT_EQ(area->m_hotspotChildren, (Hotspots{crate, late}));
    EXPECT_EQ(lateNode->hotspotObject(), late);
    EXPECT_EQ(area->GetAssociatedFWHotspots(), (std::vector<FW_Hotspot*>{crateNode, lateNode}));

    // The story makes the shell available: a refresh links it, in child order.
    lowTide->holds = true;
    // A full refresh rebuilds the list from the tree, so Shell lands between Crate and Late
    // although it was linked last.
    area->RefreshCurrentHotspots();
    EXPECT_EQ(area->m_hotspotChildren, (Hotspots{crate, shell, late}));
    EXPECT_EQ(shellNode->hotspotObject(), shell);
    EXPECT_TRUE(shell->m_hotspotActivated);

    // One hotspot by name, in any letter case: gone from the story, it is deactivated and released.
    lowTide->holds = false;
    area->RefreshSpecificHotspot("SHELL");
    EXPECT_EQ(area->m_hotspotChildren, (Hotspots{crate, late}));
    EXPECT_FALSE(shell->m_hotspotActivated);
    EXPECT_EQ(shellNode->hotspotObject(), nullptr);
    // The entry is keyed by the tag as written, "Shell", and the request in capitals must still
    // remove it. Left behind, it would offer a hotspot that the story has withdrawn.
    EXPECT_FALSE(area->m_linkableHotspots.contains("Shell"));
    lowTide->holds = true;
    area->RefreshSpecificHotspot("shell");
    // Unlike the full refresh, the refresh of one hotspot appends: Shell now follows Late instead
    // of preceding it. Don't count on child order after this call.
    EXPECT_EQ(area->m_hotspotChildren, (Hotspots{crate, late, shell}));
    EXPECT_EQ(shellNode->hotspotObject(), shell);
}

TEST_F(FreeroamTest, TheBoundaryVerbIsTheFirstAvailableOneAndTouchingTheBoundaryUsesIt)
{
    FollowCam();
    StoryVerb walk;
    StoryVerb boundary;
    // The flag on the StoryVerb is what marks a boundary, not the verb's name or place. Bench
    // comes first in the tree but is passed over because its verb has no such flag.
    boundary.flags = StoryVerb::StoryVerbFlag::kBoundary;
    auto* area = Mode<FreeroamObject>("Harbour");
    HotspotObject* bench = Hotspot(*area, "Bench");
    Verb(*bench, "Sit", &walk);
    HotspotObject* fence = Hotspot(*area, "Fence");
    PlotloomData::VerbObject* climb = Verb(*fence, "Climb", &boundary);
    // A second boundary verb on the same hotspot, which must lose to Climb because it comes later.
    PlotloomData::VerbObject* leave = Verb(*fence, "Leave", &boundary);
    area->PostCreate();
    EXPECT_EQ(area->m_boundaryHotspotObj, fence);
    EXPECT_EQ(area->m_boundaryVerb, climb);

    auto* node = AddNode<FreeroamGraphObject>("Roam", area);
    Node* street = AddNode("Street");
    Node* pier = AddNode("Pier");
    Connect(node, pier);
    // Set after PostCreate has chosen the verb, so the target has to be read when the boundary is
    // touched. Street has no connection from the node, while Pier is both connected and the target
    // of Leave, so ending at Street can only come from Climb.
    climb->exitTarget = street;
    leave->exitTarget = pier;
    Build();
    m_graph->SetCurrentGraphNode(node);
    // The trigger only names the exit. The graph moves at the following update.
    area->TriggerBoundary();
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), street);

    auto* bare = Mode<FreeroamObject>("Bare");
    bare->PostCreate();
    // With no hotspots there is no boundary verb, and the trigger must pass quietly, without an
    // error.
    bare->TriggerBoundary();
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(FreeroamTest, AFreeLookAreaIsReenteredWhereItWasLeftUntilACheckpointReset)
{
    FollowCamera* follow = FollowCam();
    PlotloomData::CameraInstance* shot = StoryCameras();
    // A position and colour weight unlike the defaults, so that the checks after entry can tell
    // they were taken over from the story camera.
    shot->SetLocalPosition(QuorvEngine::Vector3(4.0f, 5.0f, 6.0f));
    shot->colorCorrectionWeight = 0.75f;
    PlotloomData::CameraInstance* lookout = Camera("LookoutCam");
    auto* area = Mode<FreeroamObject>("Lookout");
    // Most of these settings come back as arguments in the expected calls: the sensitivity (2, 3)
    // as the first two drivable values, the aim limits as the pivot limit, the lock position as
    // the lock point.
    area->isFreeLook = true;
    area->doesModifyCamera = true;
    area->initialAimDirection = QuorvEngine::Vector3(1.0f, 0.0f, 0.0f);
    area->cameraAimLimits = QuorvEngine::Vector4(10.0f, 20.0f, 30.0f, 40.0f);
    area->mouseSensitivityOverride = QuorvEngine::Vector2(2.0f, 3.0f);
    area->lockTypeEnum = FreeroamObject::eLockType::kPoint;
    area->lockPosition = QuorvEngine::Vector3(1.0f, 2.0f, 3.0f);
    area->overlayCookie = OverlayCookie::eCookieChoices::kBinoculars;
    area->freeroamCamera = lookout;
    area->PostCreate();
    auto* node = AddNode<FreeroamGraphObject>("Look", area);
    Node* away = AddNode("Away");
    Connect(node, away);
    Build();
    // Only these entries are compared, in the order they were logged. The list also names calls
    // that a step must not make: CharController.DeactivateNavAgent is in neither expected
    // sequence, so neither entering nor leaving may call it.
    const std::vector<std::string> watched = {
        "FreeRoamWindow.AddAllTriggers", "FollowCamera.AimCamera (1, 0, 0)", "FollowCamera.AimCamera (0, 0, -1)",
        "FollowCamera.LockCameraToPoint (1, 2, 3)", "CharController.DeactivateNavAgent", "FollowCamera.SetDrivenCam LookoutCam",
        "FollowCamera.RevertDrivableValues", "FollowCamera.SetDrivableValues 2 3 0 0 0 0", "FollowCamera.rotationPivotLimit (10, 20, 30, 40)",
        "FollowCamera.PutCameraInPlace", "BrimorUI.currentViewCookie kBinoculars", "FablewickCameraManager.ActivateCamera LookoutCam",
        "FollowCamera.SetDrivenCam none", "FollowCamera.rotationPivotLimit (-1, -1, -1, -1)", "BrimorUI.currentViewCookie kNone"};

    m_calls.Clear();
    m_graph->SetCurrentGraphNode(node);
    // The order is part of the check. RevertDrivableValues comes before SetDrivableValues, so the
    // area's own sensitivity is what remains, and the aim, lock and limits are in place before
    // PutCameraInPlace.
    EXPECT_EQ(m_calls.Only(watched),
              (std::vector<std::string>{"FablewickCameraManager.ActivateCamera LookoutCam", "FreeRoamWindow.AddAllTriggers",
                                        "FollowCamera.AimCamera (1, 0, 0)", "FollowCamera.LockCameraToPoint (1, 2, 3)",
                                        "FollowCamera.SetDrivenCam LookoutCam", "FollowCamera.RevertDrivableValues",
                                        "FollowCamera.SetDrivableValues 2 3 0 0 0 0", "FollowCamera.rotationPivotLimit (10, 20, 30, 40)",
                                        "FollowCamera.PutCameraInPlace", "BrimorUI.currentViewCookie kBinoculars"}))
        << m_calls.Dump();
    EXPECT_TRUE(follow->m_isFreelook);
    EXPECT_EQ(follow->m_fromColorCorrectionSettings.m_colorCorrectionWeight, 0.75f);
    EXPECT_EQ(lookout->localPosition(), QuorvEngine::Vector3(4.0f, 5.0f, 6.0f)) << "the area's camera starts where the story camera was";

    // The player looks behind; leaving remembers it and hands the camera back.
    follow->transform()->SetRotation(QuorvEngine::Quaternion(0.0f, 1.0f, 0.0f, 0.0f));  // facing -z
    // The rotation above is a half turn about y, which takes forward (0, 0, 1) to (0, 0, -1), the
    // direction expected on return. It and the two locked values must be set before the update
    // below, because leaving is when they are recorded.
    follow->m_currentLockedHorizontal = 0.5f;
    follow->m_currentLockedVertical = 0.25f;
    m_calls.Clear();
    node->m_exitGraphObject = away;
    m_graph->Update();
    ASSERT_EQ(m_graph->CurrentGraphNode(), away);
    EXPECT_EQ(m_calls.Only(watched), (std::vector<std::string>{"FollowCamera.SetDrivenCam none", "FollowCamera.RevertDrivableValues",
                                                                "FollowCamera.rotationPivotLimit (-1, -1, -1, -1)",
                                                                "BrimorUI.currentViewCookie kNone"}))
        << m_calls.Dump();
    EXPECT_FALSE(follow->m_isFreelook);

    // Back again: the camera looks where it was left, with the authored centre.
    m_calls.Clear();
    m_graph->SetCurrentGraphNode(node);
    EXPECT_TRUE(m_calls.Has("FollowCamera.AimCamera (0, 0, -1)")) << m_calls.Dump();
    EXPECT_FALSE(m_calls.Has("FollowCamera.AimCamera (1, 0, 0)"));
    EXPECT_EQ(follow->m_retroactiveCenterAimDirection, area->initialAimDirection);
    // The horizontal value 0.5 becomes x and the vertical value 0.25 becomes y.
    EXPECT_EQ(follow->m_retroactiveAimValues, QuorvEngine::Vector2(0.5f, 0.25f));

    // After a checkpoint reset it starts at the authored direction again.
    m_graph->SetCurrentGraphNode(away);
    // Reset after leaving, not before: leaving records the current direction again and would undo
    // an earlier reset.
    area->ResetValuesForCheckpoint();
    m_calls.Clear();
    m_graph->SetCurrentGraphNode(node);
    EXPECT_TRUE(m_calls.Has("FollowCamera.AimCamera (1, 0, 0)")) << m_calls.Dump();
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(FreeroamTest, AWalkingAreaHidesLightsAndPropsAndLeavesThePivotUnlimitedWithoutCameraOverrides)
{
    FollowCamera* follow = FollowCam();
    StoryCameras();
    auto project = std::make_unique<PlotloomData::SceneProject>();
    // Lights and props have opposite defaults. A light is hidden unless it opts out through
    // dontHideInFreeroam or is the car's light, while a prop is hidden only if it opts in through
    // hideInFreeroam.
    auto* lamp = Child<PlotloomData::LightInstance>(*project, "Lamp");
    auto* carLight = Child<PlotloomData::LightInstance>(*project, "carlight");
    auto* porch = Child<PlotloomData::LightInstance>(*project, "Porch");
    porch->dontHideInFreeroam = true;
    auto* crate = Child<PlotloomData::PropInstance>(*project, "Crate");
    crate->hideInFreeroam = true;
    auto* barrel = Child<PlotloomData::PropInstance>(*project, "Barrel");
    // All start switched on, so that one found off afterwards was hidden by the area.
    for (auto* object : std::vector<DataEditor::SceneObject*>{lamp, carLight, porch, crate, barrel})
        object->SetActive(true);
    auto* area = Mode<FreeroamObject>("Street");
    area->m_owningProject = project.get();
    area->freeroamCamera = Camera("StreetCam");
    area->PostCreate();
    // A limit other than -1, so that the reset to unlimited can be seen. The area leaves
    // doesModifyCamera unset, so it must drop this limit and send no zeroed drivable values
    // either.
    follow->SetRotationPivotLimit(QuorvEngine::Vector4(1.0f, 1.0f, 1.0f, 1.0f));

    m_calls.Clear();
    area->Activate();
    EXPECT_FALSE(lamp->active());
    EXPECT_TRUE(carLight->active()) << "the car's light stays on, in any letter case";
    EXPECT_TRUE(porch->active());
    EXPECT_FALSE(crate->active());
    EXPECT_TRUE(barrel->active());
    EXPECT_EQ(follow->rotationPivotLimit(), QuorvEngine::Vector4(-1.0f, -1.0f, -1.0f, -1.0f));
    EXPECT_FALSE(m_calls.Has("FollowCamera.SetDrivableValues 0 0 0 0 0 0"));
    // The area's camera was not the main one: the screen waits a moment before it shows again.
    EXPECT_TRUE(FreeRoamWindow::s_hideUI);
    // Enough frames for the wait to run out. Flag and coroutine handle are both static, so a wait
    // still pending here would carry over into later tests.
    Frames(10);
    EXPECT_FALSE(FreeRoamWindow::s_hideUI);
    EXPECT_EQ(FreeroamObject::s_waitToEnableFreeroamUICoroutine.id, 0u);
    // The project is local and is destroyed when this body ends, so the area must let go of it
    // first.
    area->m_owningProject = nullptr;
}

TEST_F(FreeroamTest, AuthoringEditsReachTheFollowCameraOnlyWhileTheAreaIsCurrent)
{
    auto* area = Mode<FreeroamObject>("Lookout");
    auto* other = Mode<FreeroamObject>("Elsewhere");
    // Put in place by hand, without entering the area, so that the camera changes below can come
    // only from the attribute edits.
    m_graph->m_currentMode = area;
    // Edits go through SetAttribute because that raises the property change. Assigning the field
    // directly would not reach the camera.
    area->SetAttribute("lockTypeEnum", QuorvEngine::Value(int32_t{2}));
    EXPECT_TRUE(m_output.HasWarning(
        "FreeroamObject.PropertyChanged, attempted to update FollowCamera lock type but no FollowCamera is attached to the game master"));

    FollowCamera* follow = FollowCam();
    // The same value as before, now with a camera present: the edit has to be passed on even
    // though the number has not changed.
    area->SetAttribute("lockTypeEnum", QuorvEngine::Value(int32_t{2}));
    EXPECT_TRUE(follow->m_isPositionHeadLocked);
    area->SetAttribute("cameraAimLimits", QuorvEngine::Value(QuorvEngine::Vector4(5.0f, 6.0f, 7.0f, 8.0f)));
    EXPECT_EQ(follow->rotationPivotLimit(), QuorvEngine::Vector4(5.0f, 6.0f, 7.0f, 8.0f));
    other->SetAttribute("cameraAimLimits", QuorvEngine::Value(QuorvEngine::Vector4(1.0f, 1.0f, 1.0f, 1.0f)));
    EXPECT_EQ(follow->rotationPivotLimit(), QuorvEngine::Vector4(5.0f, 6.0f, 7.0f, 8.0f)) << "an area not in play changes nothing";
    // Set by hand, so it is cleared by hand before the fixture is torn down.
    m_graph->m_currentMode = nullptr;
}

TEST_F(FreeroamTest, ACheckpointResetForgetsTheFreeLookDirectionAndAimValues)
{
    auto* area = Mode<FreeroamObject>("Lookout");
    // Non-zero values, so that the reset to zero can be seen.
    area->m_previousFreeLookDirection = QuorvEngine::Vector3(0.0f, 0.0f, 1.0f);
    area->m_previousFreeLookAimValues = QuorvEngine::Vector2(0.3f, -0.2f);
    area->ResetValuesForCheckpoint();
    // A zero direction means that nothing is remembered, which is why the next entry falls back to
    // the authored initialAimDirection.
    EXPECT_EQ(area->m_previousFreeLookDirection, QuorvEngine::Vector3());
    EXPECT_EQ(area->m_previousFreeLookAimValues, QuorvEngine::Vector2());
}

}  // namespace

namespace {

// A plain TEST without the fixture: the verb stands alone, with no parent, hotspot or booted game,
// and must still answer.
TEST(VerbObjectTest, TheIntegerSlotIsTheEnumeratedSlotAndLabelsComeFromTheSharedSheet)
{
    PlotloomData::VerbObject verb;
    // Checked both ways: writing the integer 3 reads back as kLeft, and assigning kRight reads
    // back as the integer 1. Renumbering the enum would therefore change what stored integers
    // mean.
    verb.SetAttribute("verbPosition", QuorvEngine::Value(int32_t{3}));
    EXPECT_EQ(verb.verbPositionEnum, PlotloomData::VerbObject::eInteractionLoc::kLeft);
    verb.verbPositionEnum = PlotloomData::VerbObject::eInteractionLoc::kRight;
    EXPECT_EQ(verb.verbPosition(), 1);
    EXPECT_EQ(verb.LocalizationSheet(), "global");
}

}  // namespace
