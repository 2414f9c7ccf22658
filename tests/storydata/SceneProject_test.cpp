/*
 * Builds small scene projects in memory and checks what loading, activating, enabling and
 * unloading do to the objects inside them. A test makes a project, hangs modes, objects and
 * timeline events under it, and runs both load phases once the tree is complete, because the late
 * phase sorts events and records the objects it finds. It then switches the active project or
 * enables a mode, and reads the outcome from enabled flags, timeline lookups and counters. The
 * active project is reached through a static call, so the projects of one test affect each other
 * through it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "story/EditableDataGraph.h"
#include "storydata/ModeObject.h"
#include "storydata/ModeObjectInternalCamera.h"
#include "storydata/SceneProject.h"
#include "storydata/TimelineDurationEvent.h"
#include "tests/timeline/TimelineFixture.h"
#include "timeline/IBakedAnimDataProvider.h"

namespace {

using DataEditor::ModeObject;
using DataEditor::SceneObject;
using PlotloomData::SceneProject;

// A duration event that writes its late load and its endings into a shared log.
struct LoggingEvent : DataEditor::TimelineDurationEvent
{
    // Stays null for an event made outside AddEvent, and such an event then logs nothing.
    std::vector<std::string>* log = nullptr;
    // Tests compare this with an earlier reading, so calls made during loading or enabling do not
    // distort the result.
    int32_t ended = 0;

    // The base class runs first, then the name is appended, so the log records the order in which
    // the late load reached the events.
    void PostLoadLate() override
    {
        DataEditor::TimelineDurationEvent::PostLoadLate();
        if (log != nullptr)
            log->push_back(nodeName);
    }
    void Ended() override { ++ended; }
};

// Stands in for real baked animation: it accepts initialisation, ignores data and counts unload
// calls, so a test can tell one unload from none or two.
struct CountingProvider : BakedAnims::IBakedAnimDataProvider
{
    bool Initialize(SceneProject*) override { return true; }
    void ApplyBakedAnimData(PlotloomData::Sequence*, float) override {}
    void OnUnload() override { ++unloads; }
    int32_t unloads = 0;
};

class SceneProjectTest : public TimelineFixture
{
protected:
    // The order matters: the level manager lets go of the fixture's level, then the projects are
    // destroyed while the timeline fixture still stands, and the base is torn down last.
    void TearDown() override
    {
        if (m_master != nullptr && m_master->m_levelManager)
            m_master->m_levelManager->m_currentlyLoadedLevel = nullptr;
        m_projects.clear();
        TimelineFixture::TearDown();
    }

    // The fixture owns the project, while the level lists it by raw pointer. Holding it through
    // unique_ptr keeps that pointer valid when m_projects grows for a second project.
    SceneProject* MakeProject(const std::string& name)
    {
        auto project = std::make_unique<SceneProject>();
        project->nodeName = name;
        m_projects.push_back(std::move(project));
        m_level.m_sceneProjects.push_back(m_projects.back().get());
        m_master->m_levelManager->m_currentlyLoadedLevel = &m_level;
        return m_projects.back().get();
    }

    // Ownership moves to the parent, so the returned pointer is good for as long as the parent
    // keeps the child. The raw pointer is taken before the move empties the unique_ptr.
    template <class T = SceneObject>
    T* Add(DataEditor::EditableDataObjectTreed& parent, const std::string& name)
    {
        auto object = std::make_unique<T>();
        object->nodeName = name;
        T* raw = object.get();
        parent.AddChild(std::move(object));
        raw->parent = &parent;
        return raw;
    }

    // The event is filed in the mode's table under its owner. Indexing creates the owner's entry
    // on first use, so the first call for each owner fixes that owner's place in the table.
    LoggingEvent* AddEvent(ModeObject& mode, SceneObject& owner, const std::string& name, float start)
    {
        auto event = std::make_unique<LoggingEvent>();
        event->nodeName = name;
        event->startTime = start;
        event->duration = 1.0f;
        event->mode = &mode;
        event->SetOwner(&owner);
        event->log = &m_log;
        LoggingEvent* raw = event.get();
        mode.timelineEventsPerSceneObject[&owner].push_back(std::move(event));
        return raw;
    }

    // Call this after the whole tree and its events are in place; objects added later miss both
    // phases.
    static void Load(SceneProject& project)
    {
        project.PostLoad(nullptr);
        project.PostLoadLate();
    }

    // Copies the main timeline's callbacks into a list and looks for the pairing of this object
    // with SceneObject::TimeChanged, so the same method registered for another object does not
    // count.
    bool OnMainTimeline(SceneObject& object) const
    {
        Timeline::CallbackList list;
        m_main->GetTimeChangedCallbacks(list);
        return list.Contains(QuorvEngine::SubscriptionKey::Member(&object, &SceneObject::TimeChanged));
    }

    LoadLevel m_level;
    std::vector<std::unique_ptr<SceneProject>> m_projects;
    // Events keep a raw pointer to this log. TearDown destroys the projects before the fixture's
    // members go, so the log outlives them.
    std::vector<std::string> m_log;
};

TEST_F(SceneProjectTest, TheLateLoadSortsEachModeAndLeavesEveryObjectDisabledInTheStoredOrder)
{
    SceneProject* project = MakeProject("Harbour");
    ModeObject* mode = Add<ModeObject>(*project, "Arrival");
    SceneObject* crane = Add(*project, "Crane");
    SceneObject* boat = Add(*project, "Boat");
    SceneObject* gull = Add(*crane, "Gull");
    // Stored in the order boat, crane: walks over the table keep it, whatever the keys' addresses.
    AddEvent(*mode, *boat, "boat3", 3.0f);
    AddEvent(*mode, *boat, "boat1", 1.0f);
    AddEvent(*mode, *boat, "boat2", 2.0f);
    AddEvent(*mode, *crane, "crane0", 0.5f);

    Load(*project);

    // boat3 comes first although it starts last, at 3.0: the late load reaches the events in
    // stored order, so the sort cannot have come before it.
    EXPECT_EQ(m_log, (std::vector<std::string>{"boat3", "boat1", "boat2", "crane0"}));
    std::vector<std::string> sorted;
    for (const auto& event : mode->timelineEventsPerSceneObject[boat])
        sorted.push_back(event->nodeName);
    EXPECT_EQ(sorted, (std::vector<std::string>{"boat1", "boat2", "boat3"}));
    std::vector<SceneObject*> keys;
    for (const auto& [key, events] : mode->timelineEventsPerSceneObject)
        keys.push_back(key);
    // Sorting works within one owner's list. The owners keep their places, boat before crane, even
    // though crane was added to the project first.
    EXPECT_EQ(keys, (std::vector<SceneObject*>{boat, crane}));

    // The cast gives the braced list one element type; a ModeObject pointer beside SceneObject
    // pointers would not deduce.
    for (SceneObject* object : {static_cast<SceneObject*>(mode), crane, boat, gull})
        EXPECT_FALSE(object->Enabled()) << object->nodeName;
    // Disabled, yet still told of the main timeline, so that enabling later needs no new registration.
    EXPECT_TRUE(OnMainTimeline(*crane));
    EXPECT_TRUE(OnMainTimeline(*gull));
    EXPECT_FALSE(OnMainTimeline(*mode));
    // Stops the test here if the list is absent, since reading an empty optional is undefined.
    ASSERT_TRUE(project->m_sceneObjTempList.has_value());
    // Each object after its own descendants.
    EXPECT_EQ(*project->m_sceneObjTempList, (std::vector<SceneObject*>{mode, gull, crane, boat}));
}

TEST_F(SceneProjectTest, MakingAProjectActiveSwitchesTheObjectsOfBothProjectsAndEndsTheModeTimelines)
{
    SceneProject* quay = MakeProject("Quay");
    SceneObject* quayLamp = Add(*quay, "QuayLamp");
    ModeObject* quayMode = Add<ModeObject>(*quay, "QuayMode");
    SceneProject* harbour = MakeProject("Harbour");
    SceneObject* crane = Add(*harbour, "Crane");
    ModeObject* arrival = Add<ModeObject>(*harbour, "Arrival");
    ModeObject* departure = Add<ModeObject>(*harbour, "Departure");
    LoggingEvent* departureEvent = AddEvent(*departure, *crane, "wave", 0.0f);
    Load(*quay);
    Load(*harbour);

    // Gives the coming switch something to turn off: quay's lamp and mode are both enabled before
    // harbour takes over.
    quay->SetActiveProject(quayMode);
    EXPECT_TRUE(quayLamp->Enabled());
    EXPECT_TRUE(quayMode->Enabled());
    EXPECT_EQ(SceneProject::ActiveProject(), quay);

    PlotloomData::Sequence* cutscene = MakeSequence("Cutscene", 0.0f, 5.0f);
    PlotloomData::Sequence* behaviour = MakeSequence("Behaviour", 0.0f, 5.0f);
    TimelineManager::StartTimelineFor(cutscene, 0.0f, false, false, false);
    TimelineManager::StartTimelineFor(behaviour, 0.0f, true, false, true);
    // Departure is enabled by hand so that activating harbour with another mode has to disable it.
    // The count is read afterwards, so the check below sees the switch alone.
    departure->InitEnabled(true);
    const int32_t endedBefore = departureEvent->ended;

    harbour->SetActiveProject(arrival);
    EXPECT_TRUE(harbour->IsActiveProject());
    EXPECT_FALSE(quay->IsActiveProject());
    EXPECT_EQ(SceneProject::ActiveProject(), harbour);
    EXPECT_FALSE(quayLamp->Enabled());
    EXPECT_FALSE(quayMode->Enabled());
    EXPECT_TRUE(crane->Enabled());
    EXPECT_TRUE(arrival->Enabled());
    EXPECT_FALSE(departure->Enabled());
    // Disabling a mode ends its duration events.
    EXPECT_EQ(departureEvent->ended, endedBefore + 1);
    // A sequence whose own timeline has ended is looked up as the main timeline. True therefore
    // means the cutscene was ended, and false means the behaviour, started with different flags,
    // still runs.
    EXPECT_TRUE(TimelineManager::GetTimeline(cutscene)->IsMainTimeline());
    EXPECT_FALSE(TimelineManager::GetTimeline(behaviour)->IsMainTimeline());

    // Again: nothing changes and nothing ends.
    TimelineManager::StartTimelineFor(cutscene, 0.0f, false, false, false);
    // Harbour is active already, so the mode passed in is ignored: arrival stays enabled,
    // departure stays disabled and the restarted cutscene keeps its own timeline.
    harbour->SetActiveProject(departure);
    EXPECT_FALSE(TimelineManager::GetTimeline(cutscene)->IsMainTimeline());
    EXPECT_TRUE(arrival->Enabled());
    EXPECT_FALSE(departure->Enabled());
}

TEST_F(SceneProjectTest, EnablingAModeActivatesItsProjectEvenWhenTheModeIsEnabledAlready)
{
    SceneProject* quay = MakeProject("Quay");
    SceneProject* harbour = MakeProject("Harbour");
    SceneObject* crane = Add(*harbour, "Crane");
    ModeObject* arrival = Add<ModeObject>(*harbour, "Arrival");
    AddEvent(*arrival, *crane, "lift", 0.0f);
    Load(*quay);
    Load(*harbour);
    quay->SetActiveProject(nullptr);
    // Arrival is now enabled while quay was the last project activated, so the Enable call below
    // asks for a state the mode already has. An early return on an unchanged flag would leave
    // harbour inactive.
    arrival->InitEnabled(true);

    arrival->Enable(true, nullptr);
    EXPECT_EQ(SceneProject::ActiveProject(), harbour);
    // Nothing enabled the crane directly; it comes on because its project became active.
    EXPECT_TRUE(crane->Enabled());
    EXPECT_TRUE(arrival->Enabled());
}

TEST_F(SceneProjectTest, AnInternalCameraModeBuildsItsRecordWithLimitsAndCopiesLiveEditsUnchanged)
{
    SceneProject* harbour = MakeProject("Harbour");
    auto* lens = Add<DataEditor::ModeObjectInternalCamera>(*harbour, "Lens");
    auto* other = Add<DataEditor::ModeObjectInternalCamera>(*harbour, "OtherLens");
    Load(*harbour);
    // Focal length and far clipping lie below the limits applied when the record is built: 0.02
    // becomes 0.1 and 0.5 becomes 1.0. Aperture 2.8 passes through unchanged.
    lens->focalLength = 0.02f;
    lens->clippingFar = 0.5f;
    lens->aperture = 2.8f;
    lens->m_blurSamples = PlotloomData::CameraInstance::eBlurSamples::k16;

    lens->Enable(true, nullptr);
    ASSERT_NE(lens->m_cam, nullptr);
    EXPECT_FLOAT_EQ(lens->m_cam->focalLength, 0.1f);
    EXPECT_FLOAT_EQ(lens->m_cam->clippingFar, 1.0f);
    EXPECT_FLOAT_EQ(lens->m_cam->clippingNear, 0.01f);
    EXPECT_FLOAT_EQ(lens->m_cam->aperture, 2.8f);
    EXPECT_EQ(lens->m_cam->blurSamples, PlotloomData::CameraInstance::eBlurSamples::k16);

    // Not the graph's current mode: live edits leave the record alone.
    lens->focalLength = 0.03f;
    lens->PropertyChanged("focalLength");
    EXPECT_FLOAT_EQ(lens->m_cam->focalLength, 0.1f);

    // As the current mode, lens has a named edit copied straight into its record, so 0.02 arrives
    // as 0.02 and is not raised to 0.1.
    m_graph->m_currentMode = lens;
    lens->focalLength = 0.02f;
    lens->PropertyChanged("focalLength");
    EXPECT_FLOAT_EQ(lens->m_cam->focalLength, 0.02f);
    lens->clippingFar = 0.25f;
    lens->PropertyChanged("clippingFar");
    EXPECT_FLOAT_EQ(lens->m_cam->clippingFar, 0.25f);
    // Any other name rebuilds the record, limits included.
    lens->PropertyChanged("nodeName");
    EXPECT_FLOAT_EQ(lens->m_cam->focalLength, 0.1f);
    EXPECT_FLOAT_EQ(lens->m_cam->clippingFar, 1.0f);

    // Enabling builds a record but does not make this the graph's current mode, which is still
    // lens. The edit to 7 stays in the object and the record keeps 0.
    other->Enable(true, nullptr);
    ASSERT_NE(other->m_cam, nullptr);
    other->kernelSize = 7;
    other->PropertyChanged("kernelSize");
    EXPECT_EQ(other->m_cam->kernelSize, 0);
    EXPECT_FLOAT_EQ(other->clippingNear(), 0.01f);
    // The mode belongs to a project that TearDown destroys before the base fixture, so the graph
    // must not go on pointing at it.
    m_graph->m_currentMode = nullptr;
}

TEST_F(SceneProjectTest, TheGraphIsLookedUpUntilFoundAndUnloadingLeavesNothingPointingIn)
{
    SceneProject* harbour = MakeProject("Harbour");
    // A failed lookup is not remembered: this null answer does not stop the next call from finding
    // the graph added in between.
    EXPECT_EQ(harbour->SceneGraph(), nullptr);
    auto* graph = Add<DataEditor::Graph::EditableDataGraph>(*harbour, "Graph");
    EXPECT_EQ(harbour->SceneGraph(), graph);

    // The test keeps its own shared reference, so the counter can still be read after the project
    // drops the provider.
    auto provider = std::make_shared<CountingProvider>();
    harbour->m_bakedAnimDataProvider = provider;
    Load(*harbour);
    // The project must be the active one before unloading, or the null check after it would prove
    // nothing.
    harbour->SetActiveProject(nullptr);
    ASSERT_EQ(SceneProject::ActiveProject(), harbour);

    harbour->Unload();
    EXPECT_EQ(SceneProject::ActiveProject(), nullptr);
    EXPECT_FALSE(harbour->IsActiveProject());
    EXPECT_FALSE(harbour->m_sceneObjTempList.has_value());
    EXPECT_EQ(provider->unloads, 1);
    EXPECT_EQ(harbour->m_bakedAnimDataProvider, nullptr);
}

}  // namespace
