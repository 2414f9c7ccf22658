/*
 * Runs ambient scripts, area headers and hints through the ambient manager and checks who is
 * triggered, paused, resumed or stopped, and in what order. At most one priority ambient runs at a
 * time: it pauses other scripts, and normal requests made meanwhile wait until it ends. Scripts
 * requested for an area are also listed under that area, so leaving or entering it pauses or
 * resumes them together. The fixture's log records the step events, and many tests clear it just
 * before the call under test so that they can compare the exact order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/master/GameModeManager.h"
#include "story/AmbientManager.h"
#include "story/AmbientObject.h"
#include "story/BehaviorObject.h"
#include "story/FreeroamObject.h"
#include "story/GraphManager.h"
#include "story/ModeHeaderObject.h"
#include "story/ModeHeaderVOObject.h"
#include "storydata/SceneObject.h"
#include "tests/story/EntryScriptFixture.h"
#include "timeline/FWActorBehaviorComponent.h"

namespace {

using PlotloomData::AmbientObject;
using PlotloomData::EntryObject;
using PlotloomData::FreeroamObject;
using PlotloomData::ModeHeaderObject;

using Log = std::vector<std::string>;

// Owns the areas itself, while scripts made by the base fixture's helpers belong to that fixture.
// Tests that need a script to disappear midway hold it in their own unique_ptr instead.
class AmbientManagerTest : public EntryScriptFixture
{
protected:
    void SetUp() override
    {
        EntryScriptFixture::SetUp();
        m_ambients = m_master->m_ambientManager.get();
        m_modes = m_master->m_gameModeManager.get();
    }

    void TearDown() override
    {
        // The graph leaves its area first and the areas are destroyed last, after the base
        // teardown, so nothing taken down in between is left with a pointer to a deleted area.
        m_master->m_graphManager->SetCurrentMode(nullptr);
        EntryScriptFixture::TearDown();
        m_areas.clear();
    }

    // An enabled free-roam area that the story graph is in.
    FreeroamObject* Area(const std::string& name)
    {
        // Held by unique_ptr so that the returned pointer stays valid when the vector grows.
        auto area = std::make_unique<FreeroamObject>();
        area->nodeName = name;
        area->SetEnabled(true);
        m_areas.push_back(std::move(area));
        // Each call moves the graph to the newest area, so a test that makes Harbour and then
        // Market is in Market.
        m_master->m_graphManager->SetCurrentMode(m_areas.back().get());
        return m_areas.back().get();
    }

    // A script of one long step.
    EntryObject* Long(const std::string& name)
    {
        EntryObject* script = Script(name);
        // A length of 300 is far more than the tests here run, so such a script ends only when it
        // is stopped.
        Step(script, name, 300);
        return script;
    }

    // Reads the saved hint total, taking 0 when none has been stored yet.
    float TotalHints() const { return m_master->m_gameStateManager->GetFloatValue("i32_Thints", 0.0f); }

    std::vector<std::unique_ptr<FreeroamObject>> m_areas;
    AmbientManager* m_ambients = nullptr;
    GameModeManager* m_modes = nullptr;
};

// Covers the hand-over between two priority ambients: the old one is stopped, what it had paused
// is resumed, and only then does the new one pause the others and start.
TEST_F(AmbientManagerTest, APriorityRequestReplacesTheRunningOneAndPausesTheOthers)
{
    FreeroamObject* harbour = Area("Harbour");
    FreeroamObject* market = Area("Market");
    EntryObject* chatter = Long("chatter");
    EntryObject* talk = Script("talk");
    // This script carries a voice line, so it is paused as audio, while chatter, which has a plain
    // step, is paused as a script.
    PlotloomData::VOObject* talkLine = Voice(talk, "talkline", "Line");
    EntryObject* first = Long("first");
    EntryObject* second = Long("second");
    m_ambients->HandleEntryObjectForMode(chatter, harbour, false);
    m_ambients->HandleEntryObjectForMode(talk, market, false);
    // The priority request belongs to Harbour, so chatter pauses and talk, listed under Market,
    // goes on.
    m_ambients->HandleEntryObjectForMode(first, harbour, true);
    EXPECT_TRUE(chatter->isPaused()) << "a priority ambient of a mode pauses that mode's scripts";
    EXPECT_FALSE(talk->isPaused());
    int32_t firstFinished = 0;
    first->m_callback.Subscribe([&] { ++firstFinished; });
    m_log.clear();

    // Without a mode the request reaches beyond one area: talk in Market is now paused too, and no
    // priority mode is recorded.
    m_ambients->HandleGenericEntryObject(second, true, nullptr);
    EXPECT_EQ(m_log, (Log{"stop first", "resume chatter", "pause chatter", "trigger second"}));
    EXPECT_EQ(firstFinished, 0) << "a stopped priority ambient does not finish";
    EXPECT_TRUE(first->Finished());
    // The line on an audio step was paused as an audio ambient, before the new priority paused the rest.
    EXPECT_TRUE(talk->isPaused());
    // isPaused also covers the audio pause, while paused stays false for it. Code that needs to
    // know whether a script is halted in either way must ask isPaused.
    EXPECT_FALSE(talk->paused());
    EXPECT_FALSE(Playing(talkLine));
    EXPECT_TRUE(chatter->paused());
    EXPECT_EQ(m_ambients->CurrentPriorityAmbient(), second);
    EXPECT_TRUE(m_ambients->RunningPriorityAmbient());
    EXPECT_EQ(m_ambients->CurrentPriorityMode(), nullptr);
}

TEST_F(AmbientManagerTest, NormalRequestsDuringAPriorityAmbientStartAfterItLastToFirst)
{
    EntryObject* priority = Script("priority");
    // Length 2 keeps the priority script running while the two requests below arrive, and lets it
    // end within the four frames stepped later.
    Step(priority, "p", 2);
    EntryObject* early = Script("early");
    Step(early, "a");
    EntryObject* late = Script("late");
    Step(late, "b");
    m_ambients->HandleGenericEntryObject(priority, true, nullptr);
    m_ambients->HandleGenericEntryObject(early, false, nullptr);
    m_ambients->HandleGenericEntryObject(late, false, nullptr);
    EXPECT_EQ(m_log, (Log{"trigger p"}));
    // The queue keeps the order of the requests, but it is emptied from the back: early and late
    // go in, and late's step b is triggered before early's step a.
    EXPECT_EQ(m_ambients->triggerOnPriorityFinished(), (std::vector<EntryObject*>{early, late}));

    Frames(4);
    EXPECT_EQ(m_log, (Log{"trigger p", "trigger b", "trigger a"}));
    EXPECT_FALSE(m_ambients->RunningPriorityAmbient());
    EXPECT_EQ(m_ambients->CurrentPriorityAmbient(), nullptr);
    EXPECT_TRUE(m_ambients->triggerOnPriorityFinished().empty());
}

TEST_F(AmbientManagerTest, ResumingAModeWhileItsPriorityAmbientIsPausedResumesOnlyThatOne)
{
    FreeroamObject* harbour = Area("Harbour");
    EntryObject* chatter = Long("chatter");
    EntryObject* priority = Long("priority");
    m_ambients->HandleEntryObjectForMode(chatter, harbour, false);
    m_ambients->HandleEntryObjectForMode(priority, harbour, true);
    // Pauses the priority ambient along with the rest, as happens when the area is left, so the
    // resume below has two paused scripts to choose from.
    m_ambients->PauseTriggeredObjectsForMode(harbour, nullptr);
    ASSERT_TRUE(priority->isPaused());
    ASSERT_TRUE(chatter->isPaused());
    m_log.clear();

    harbour->ResumeTriggeredObjects();
    EXPECT_EQ(m_log, (Log{"resume priority"}));
    EXPECT_TRUE(chatter->isPaused()) << "the others wait for the priority ambient to end";
    // Resuming must not subscribe to the finish callback again, or the end of the ambient would be
    // handled twice.
    EXPECT_EQ(priority->m_callback.Count(), 1);
    priority->StopEntryObject();
    // Called directly instead of waiting for a frame. With the priority script stopped, chatter is
    // free to resume.
    m_ambients->HandlePriorityAmbient();
    EXPECT_EQ(m_log, (Log{"resume priority", "stop priority", "resume chatter"}));
}

TEST_F(AmbientManagerTest, AModeListMayHoldAScriptTwiceAndAStopRemovesOneListing)
{
    FreeroamObject* harbour = Area("Harbour");
    EntryObject* chatter = Long("chatter");
    m_ambients->HandleGenericEntryObject(chatter, false, harbour);
    // The same request again adds a second listing under the area but triggers nothing new. The
    // area then holds 2 entries, while the set of triggered scripts holds 1.
    m_ambients->HandleGenericEntryObject(chatter, false, harbour);
    ASSERT_NE(m_ambients->ObjectsOfMode(harbour), nullptr);
    EXPECT_EQ(m_ambients->ObjectsOfMode(harbour)->size(), 2u);
    EXPECT_EQ(m_ambients->objectsTriggered().size(), 1u);
    EXPECT_EQ(Count("trigger chatter"), 1u) << "the second request resumed the running script";

    chatter->StopEntryObject();
    // One stop takes one listing away, from 2 to 1, so the length of an area's list is not the
    // number of scripts running in it.
    EXPECT_EQ(m_ambients->ObjectsOfMode(harbour)->size(), 1u);
    EXPECT_TRUE(m_ambients->objectsTriggered().empty());
}

TEST_F(AmbientManagerTest, AModeHeaderPlaysItsVoiceLineOncePerRequest)
{
    FreeroamObject* harbour = Area("Harbour");
    auto* header = Add<ModeHeaderObject>(harbour, "Header");
    auto* hello = Voice<PlotloomData::ModeHeaderVOObject>(header, "hello", "Knock");
    // Asks for the header once. EvaluateModeHeader uses the request up when it starts the line, so
    // a later evaluation stays silent until someone sets it again.
    m_modes->SetExecuteModeHeader(true);

    harbour->EvaluateModeHeader();
    EXPECT_TRUE(Playing(hello));
    EXPECT_FALSE(m_modes->ShouldExecuteModeHeader());
    EXPECT_EQ(m_ambients->CurrentPriorityAmbient(), header);
    EXPECT_EQ(m_ambients->CurrentPriorityMode(), harbour);
    // Seventy frames outlast the voice line, after which the header finishes and gives up its
    // priority.
    Frames(70);
    EXPECT_TRUE(header->Finished());
    EXPECT_FALSE(m_ambients->RunningPriorityAmbient());

    harbour->EvaluateModeHeader();
    EXPECT_EQ(hello->m_token, nullptr) << "the request was used up";
    EXPECT_TRUE(header->Finished());
    EXPECT_FALSE(m_ambients->RunningPriorityAmbient());
}

TEST_F(AmbientManagerTest, AHintAmbientStartsOnceRestartsWhenFinishedAndCountsTheHints)
{
    FreeroamObject* harbour = Area("Harbour");
    auto* header = Add<ModeHeaderObject>(harbour, "Header");
    auto* hint = Add<AmbientObject>(header, "Hint");
    Step(hint, "hinting", 300);
    Add<AmbientObject>(header, "Later");  // only the first ambient met counts
    // The second ambient is reached through the header's last child. Its step must never appear in
    // the log, since the hint is the first ambient found.
    Step(header->m_children.back().get(), "later");
    // With no header request pending, evaluation goes straight to the hint and no voice line holds
    // it back.
    m_modes->SetExecuteModeHeader(false);
    // Given a value other than zero so that the reset to 0 at the start of the hint can be seen.
    Model().SetValue("HINT_PROGRESS", 5);

    harbour->EvaluateModeHeader();
    EXPECT_EQ(m_log, (Log{"trigger hinting"}));
    EXPECT_EQ(ModeHeaderObject::CurrentHintAmbient(), hint);
    EXPECT_EQ(Model().GetVal("HINT_PROGRESS"), 0);
    EXPECT_EQ(TotalHints(), 1.0f);
    EXPECT_EQ(Model().m_hintsSinceLastBoundary, 1);
    ASSERT_NE(m_ambients->ObjectsOfMode(harbour), nullptr);
    // The hint is listed under the area, which is what lets it pause and resume when the player
    // leaves and returns.
    EXPECT_NE(std::find(m_ambients->ObjectsOfMode(harbour)->begin(), m_ambients->ObjectsOfMode(harbour)->end(), hint),
              m_ambients->ObjectsOfMode(harbour)->end());

    // Set again to show that a hint already running is left alone: the progress stays 5 and the
    // total stays 1.
    Model().SetValue("HINT_PROGRESS", 5);
    harbour->EvaluateModeHeader();
    EXPECT_EQ(Count("trigger hinting"), 1u) << "a running hint goes on";
    EXPECT_EQ(Model().GetVal("HINT_PROGRESS"), 5);
    EXPECT_EQ(TotalHints(), 1.0f);

    // A stopped hint counts as finished, so the next evaluation triggers it anew, resets the
    // progress and raises the total to 2.
    hint->StopEntryObject();
    harbour->EvaluateModeHeader();
    EXPECT_EQ(Count("trigger hinting"), 2u) << "a finished hint starts again";
    EXPECT_EQ(Model().GetVal("HINT_PROGRESS"), 0);
    EXPECT_EQ(TotalHints(), 2.0f);
    EXPECT_EQ(Count("trigger later"), 0u);

    // The current hint is static and would outlive the level, so a reload must stop it as well as
    // forget it.
    ModeHeaderObject::HandleAmbientForLevelReload();
    EXPECT_EQ(ModeHeaderObject::CurrentHintAmbient(), nullptr);
    EXPECT_TRUE(hint->Finished());
}

TEST_F(AmbientManagerTest, LeavingFreeRoamDuringTheVoiceLineStopsTheHeaderAndReenteringResumesTheHint)
{
    FreeroamObject* harbour = Area("Harbour");
    auto* header = Add<ModeHeaderObject>(harbour, "Header");
    auto* hint = Add<AmbientObject>(header, "Hint");
    Step(hint, "look");
    Step(hint, "wander", 300);
    auto* hello = Voice<PlotloomData::ModeHeaderVOObject>(header, "hello", "Line");
    // With the request set, the header's line takes priority first and the hint has to queue
    // behind it.
    m_modes->SetExecuteModeHeader(true);
    harbour->ResumeTriggeredObjects();
    harbour->EvaluateModeHeader();
    EXPECT_TRUE(Playing(hello));
    EXPECT_TRUE(m_log.empty()) << "the hint waits for the priority line";

    // Stopping the header ends the priority ambient, which releases the waiting hint. It runs
    // through its short first step into wander and is then paused with the area, all inside this
    // one call.
    harbour->PauseTriggeredObjects(nullptr);
    EXPECT_TRUE(header->Finished());
    EXPECT_FALSE(Playing(hello));
    EXPECT_EQ(m_log, (Log{"trigger look", "trigger wander", "pause wander"}));
    EXPECT_TRUE(hint->isPaused());

    // The request was used up on the first visit, so coming back resumes the hint in the step
    // where it was paused, and neither the line nor the first step plays again.
    harbour->ResumeTriggeredObjects();
    harbour->EvaluateModeHeader();
    EXPECT_EQ(m_log, (Log{"trigger look", "trigger wander", "pause wander", "resume wander"}));
    EXPECT_EQ(hello->m_token, nullptr) << "the line played once for its request";
    EXPECT_FALSE(hint->isPaused());
    EXPECT_FALSE(m_ambients->RunningPriorityAmbient());
}

TEST_F(AmbientManagerTest, AfterAPurgeThePriorityRecordNamesItsScriptUntilItGoes)
{
    auto priority = std::make_unique<EntryObject>();
    priority->nodeName = "priority";
    Step(priority.get(), "p", 300);
    m_ambients->HandleGenericEntryObject(priority.get(), true, nullptr);
    // A purge finishes the script but keeps it as the current priority ambient. Whether one is
    // still running must therefore be read from RunningPriorityAmbient, not from the pointer being
    // set.
    m_ambients->PurgeAllAmbients();
    EXPECT_TRUE(priority->Finished());
    EXPECT_FALSE(m_ambients->RunningPriorityAmbient());
    EXPECT_TRUE(m_ambients->objectsTriggered().empty());
    EXPECT_EQ(m_ambients->CurrentPriorityAmbient(), priority.get());

    // Destroying the script clears the record, so the manager is not left with a pointer to freed
    // memory.
    priority.reset();
    EXPECT_EQ(m_ambients->CurrentPriorityAmbient(), nullptr);
}

TEST_F(AmbientManagerTest, AScriptThatGoesLeavesNoListingBehindAndAHintNoneAfterIt)
{
    FreeroamObject* harbour = Area("Harbour");
    auto waiting = std::make_unique<EntryObject>();
    Step(waiting.get(), "w", 300);
    EntryObject* priority = Long("priority");
    m_ambients->HandleGenericEntryObject(priority, true, harbour);
    // Requested while a priority ambient runs, so this script is waiting in the queue when it is
    // destroyed.
    m_ambients->HandleGenericEntryObject(waiting.get(), false, harbour);
    auto hint = std::make_unique<AmbientObject>();
    // Set directly, without a header, because only the clearing on destruction matters here.
    ModeHeaderObject::s_currentHintAmbient = hint.get();
    waiting.reset();
    hint.reset();
    EXPECT_TRUE(m_ambients->triggerOnPriorityFinished().empty());
    // The entry that remains is the priority script, which is still alive.
    EXPECT_EQ(m_ambients->ObjectsOfMode(harbour)->size(), 1u);
    EXPECT_EQ(ModeHeaderObject::CurrentHintAmbient(), nullptr);
}

TEST_F(AmbientManagerTest, AHintSetsUpTheBehavioursOfItsBehaviourStepsBeforeTheyRun)
{
    PlotloomCommon::FWActorBehaviorComponent idle;
    idle.name = "Idle";
    DataEditor::SceneObject gull;
    gull.nodeName = "Gull";
    auto* hint = Script<AmbientObject>("Hint");
    auto* step = Add<PlotloomData::BehaviorObject>(hint, "settle");
    step->behavior = &idle;
    step->target = &gull;
    // This step has a behaviour but no target, so setup must pass over it; the target's list below
    // holds just the one entry from the first step.
    Add<PlotloomData::BehaviorObject>(hint, "untargeted")->behavior = &idle;

    hint->SetupBehaviorComponents();
    EXPECT_EQ(gull.m_delayedBehaviorCreateList, (std::vector<PlotloomCommon::FWActorBehaviorComponent*>{&idle}))
        << "without an instance the target makes the behaviour once it has one";
    EXPECT_FALSE(static_cast<PlotloomData::BehaviorObject*>(hint->m_children[1].get())->Trigger()) << "no target, no switch";
    gull.m_delayedBehaviorCreateList.clear();
}

}  // namespace
