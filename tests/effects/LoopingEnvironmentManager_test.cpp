/*
 * Checks how story markers and control events reach the looping environments of a location. The
 * fixture creates a location instance and hangs environments below it, and Gather then makes the
 * static manager collect their controllers and activators. After that, Cross fires a marker by
 * name and action, while control events and direct calls queue a normalized time on the active
 * controller. The manager works on what was last gathered, so the tests build their environments
 * before they call Gather.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/LoopingEnvironmentActivator.h"
#include "effects/LoopingEnvironmentController.h"
#include "effects/LoopingEnvironmentManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Entity.h"
#include "game/master/GameMaster.h"
#include "storydata/LocationInstance.h"
#include "storydata/LoopingEnvironmentActivator.h"
#include "storydata/LoopingEnvironmentControl.h"
#include "tests/timeline/TimelineFixture.h"

namespace {

using QuorvEngine::Entity;
using Action = PlotloomData::LoopingEnvironmentActivator::eCustomEnvironmentActivatorActionType;

class LoopingEnvironmentTest : public TimelineFixture
{
protected:
    void SetUp() override
    {
        // The base fixture supplies the engine, the game master and the captured output used
        // below. Its fatal failures do not stop this function by themselves, hence the check that
        // follows.
        TimelineFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_location.nodeName = "Train";
        m_location.CreateInstance();
        ASSERT_NE(m_location.Instance(), nullptr);
    }

    // An environment root under the location with its activator and a controller below it.
    ::LoopingEnvironmentActivator* Environment(const std::string& name, bool active)
    {
        Entity* root = Entity::Create(name, m_engine->entryScene());
        root->transform()->SetParent(m_location.Instance()->transform());
        Entity* animated = Entity::Create(name + "Loop", m_engine->entryScene());
        animated->transform()->SetParent(root->transform());
        // The leading colons pick the scene component. PlotloomData has a marker type with the
        // same name, which Cross uses.
        auto* activator = root->AddComponent<::LoopingEnvironmentActivator>();
        activator->m_environmentName = name;
        activator->m_primaryControl = animated->AddComponent<LoopingEnvironmentController>();
        // The state is set last, when the name and the control are already assigned. The
        // controller sits on a child node, so switching the root switches it as well.
        root->SetActive(active);
        return activator;
    }

    void Gather()
    {
        // Both passes are needed: one collects the controllers and the other the activators that
        // markers look up by name.
        LoopingEnvironmentManager::UpdateCurrentControllers(&m_location);
        LoopingEnvironmentManager::UpdateCurrentActivators(&m_location);
    }

    static void Cross(Action action, const std::string& name)
    {
        // A local marker is enough, because Started is called on it directly and no timeline has
        // to run.
        PlotloomData::LoopingEnvironmentActivator marker;
        marker.envName = name;
        marker.customAction = action;
        marker.Started();
    }

    // A member and not a local of SetUp, since Gather hands its address to the manager in the test
    // body.
    PlotloomData::LocationInstance m_location;
};

TEST_F(LoopingEnvironmentTest, MarkersSwitchEnvironmentsAndAnUnknownActionShowsTheNamedOneAlone)
{
    auto* forest = Environment("Forest", true);
    auto* coast = Environment("Coast", false);
    auto* tunnel = Environment("Tunnel", false);
    Gather();
    EXPECT_EQ(LoopingEnvironmentManager::ActiveController(), forest->m_primaryControl.get());
    EXPECT_TRUE(m_output.Warnings().empty());

    // 9 stands for a value without a case of its own. It takes the path that shows the named
    // environment, hides the other two and moves the active controller along.
    Cross(static_cast<Action>(9), "Coast");
    EXPECT_FALSE(forest->entity()->activeSelf());
    EXPECT_TRUE(coast->entity()->activeSelf());
    EXPECT_FALSE(tunnel->entity()->activeSelf());
    EXPECT_EQ(LoopingEnvironmentManager::ActiveController(), coast->m_primaryControl.get());

    Cross(Action::kTurnOnSpecific, "Tunnel");
    EXPECT_TRUE(tunnel->entity()->activeSelf());
    // Turning on one environment adds it to those showing and leaves the active controller where
    // it was, on Coast.
    EXPECT_EQ(LoopingEnvironmentManager::ActiveController(), coast->m_primaryControl.get());
    Cross(Action::kTurnOffSpecific, "Coast");
    EXPECT_FALSE(coast->entity()->activeSelf());
    // The actions for all environments use no name, so an empty one raises no lookup.
    Cross(Action::kTurnOnAll, "");
    EXPECT_TRUE(forest->entity()->activeSelf() && coast->entity()->activeSelf());
    Cross(Action::kTurnOffAll, "");
    EXPECT_FALSE(forest->entity()->activeSelf() || coast->entity()->activeSelf() || tunnel->entity()->activeSelf());
    EXPECT_EQ(LoopingEnvironmentManager::ActiveController(), nullptr);
}

TEST_F(LoopingEnvironmentTest, UnknownNamesAndMissingControllersAreReported)
{
    auto* forest = Environment("Forest", true);
    Environment("Coast", false);
    Gather();

    // An action of kNone also tries to show the named environment, so an unknown name ends in the
    // error for activating. The name is looked up before anything is hidden, which is why Forest
    // is still active afterwards.
    Cross(Action::kNone, "Desert");
    EXPECT_TRUE(m_output.HasError(
        "Looping Environment Manager: Attempted to activate Looping Environment Activator that does not exist: Desert"));
    EXPECT_TRUE(m_output.HasMsg("Valid Environment Activator Names"));
    EXPECT_TRUE(m_output.HasMsg("Coast"));
    EXPECT_TRUE(forest->entity()->activeSelf());
    Cross(Action::kTurnOnSpecific, "Desert");
    EXPECT_TRUE(m_output.HasError(
        "Looping Environment Manager: Attempted to turn on a Looping Environment Activator that does not exist: Desert"));
    Cross(Action::kTurnOffSpecific, "Desert");
    EXPECT_TRUE(m_output.HasError(
        "Looping Environment Manager: Attempted to turn off a Looping Environment Activator that does not exist: Desert"));

    // With everything off there is no active controller to take the time, so the call returns
    // false and logs an error.
    Cross(Action::kTurnOffAll, "");
    EXPECT_FALSE(LoopingEnvironmentManager::SetNTimeOnCurrent(0.5f));
    EXPECT_TRUE(m_output.HasError(
        "Looping Environment Manager: Attempted to set normalized time on Looping Environment that Doesn't Exist or is Disabled"));
}

TEST_F(LoopingEnvironmentTest, GatheringChecksNamesAndTheActiveActivator)
{
    auto* first = Environment("Forest", true);
    auto* second = Environment("Forest", true);
    // The two environments break two separate rules, a single active activator and unique names,
    // so one is reported as a warning and the other as an error.
    Gather();
    EXPECT_TRUE(m_output.HasWarning(
        "Looping Environment Manager: Multiple Looping Environment Activators were found to be currently active in the Quorv Scene."));
    EXPECT_TRUE(m_output.HasError("Multiple Activators in the current scene share the same Environment Name: Forest"));
    // The last active activator's control is driven; the controllers' own pass picked the same one.
    EXPECT_EQ(LoopingEnvironmentManager::ActiveController(), second->m_primaryControl.get());
    // The check above only tells the two apart if their controls are different objects.
    EXPECT_NE(first->m_primaryControl.get(), second->m_primaryControl.get());
}

TEST_F(LoopingEnvironmentTest, AControlEventClampsItsTimeAndQueuesItWhileActive)
{
    auto* forest = Environment("Forest", true);
    Gather();
    PlotloomData::LoopingEnvironmentControl control;
    // The event covers 1.0 to 3.0 on the timeline.
    control.startTime = 1.0f;
    control.duration = 2.0f;
    control.SetNormalizedTime(1.4f);
    EXPECT_FLOAT_EQ(control.normalizedTime(), 1.0f);
    control.SetNormalizedTime(-0.5f);
    EXPECT_FLOAT_EQ(control.normalizedTime(), 0.0f);
    // Sets the time again, because the call before left it at 0. The value queued below must be
    // the clamped 1.0 and not 1.4.
    control.SetNormalizedTime(1.4f);

    Timeline::TimelineInfo info;
    info.PreviousTime = 0.0f;
    info.CurrentTime = 0.5f;
    // The step from 0 to 0.5 ends before the event starts, so nothing may be queued.
    control.UpdateTime(info);
    EXPECT_FALSE(forest->m_primaryControl->m_activatedThisFrame);
    info.CurrentTime = 1.5f;
    // 1.5 lies inside the event. No frame runs in this test, so the queued time is still waiting
    // on the controller and can be read.
    control.UpdateTime(info);
    EXPECT_TRUE(forest->m_primaryControl->m_activatedThisFrame);
    EXPECT_FLOAT_EQ(forest->m_primaryControl->m_currentNTime, 1.0f);
}

TEST_F(LoopingEnvironmentTest, QueuedTimesLandLateAndPauseCausesStopAndStartTheActiveLoop)
{
    auto* forest = Environment("Forest", true);
    Environment("Coast", false);
    LoopingEnvironmentController* loop = forest->m_primaryControl.get();
    // The clip and the animator controller belong to this test, and the animator is given plain
    // pointers to them. They must live as long as the animator does.
    auto clip = std::make_unique<QuorvEngine::AnimationClip>();
    clip->SetName("Trees");
    clip->length = 4.0f;
    auto controller = std::make_unique<QuorvEngine::AnimatorController>();
    controller->states.push_back({"Trees", clip.get(), 1, true});
    auto* animator = loop->entity()->AddComponent<QuorvEngine::Animator>();
    animator->controller = controller.get();
    Gather();
    Frames(1);

    // Several queues in a frame: the last one lands, late in that frame.
    loop->SetDrivenValue(0.2f);
    ASSERT_TRUE(LoopingEnvironmentManager::SetNTimeOnCurrent(0.75f));
    Frames(1);
    EXPECT_FALSE(loop->m_activatedThisFrame);
    // Exactly 0.75 shows that the jump comes after the animator has advanced in the frame. A jump
    // before it would add that frame's share of the 4 s clip.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);

    // Each cause added pauses, each one removed resumes, whatever causes are left.
    m_master->PauseGame(true, GameMaster::ePauseCause::kPauseWindow, false);
    EXPECT_FLOAT_EQ(animator->speed, 0.0f);
    // The second cause leaves the speed at 0, and removing the first one sets it back to 1
    // although the video cause remains.
    m_master->PauseGame(true, GameMaster::ePauseCause::kVideo, false);
    m_master->PauseGame(false, GameMaster::ePauseCause::kPauseWindow, false);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f) << "the video cause is still set";
    m_master->PauseGame(false, GameMaster::ePauseCause::kVideo, false);

    // A controller whose node has no animator reports and changes nothing.
    auto* coast = Environment("Bare", true);
    m_output.Clear();
    // The controller sits on the child node named BareLoop, which has no animator, so the error
    // has to name that node and not the root.
    coast->m_primaryControl->SetSpeed(0.0f);
    EXPECT_EQ(m_output.Errors().size(), 1u) << m_output.Dump();
    EXPECT_NE(m_output.Dump().find("BareLoop"), std::string::npos);
    // Removes the animator before the clip and the controller are freed at the end of this scope,
    // since the engine outlives both.
    QuorvEngine::DestroyImmediate(loop->entity()->GetComponent<QuorvEngine::Animator>());
}

}  // namespace
