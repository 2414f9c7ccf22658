/*
 * Checks how a sequence gets its times from the markers filed in it, and how the story graph
 * enters, skips, leaves and fast-forwards sequences. The fixture hangs sequences and scene objects
 * under one project and files events in a sequence's table by owner. Most tests set the times by
 * hand, connect nodes and let the graph run, or call a marker's Started themselves to stand for
 * its crossing. Playback state is spread over the graph, the timelines and static members of the
 * scene objects, so tests reset a value before checking that a step sets it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "game/master/GameModeManager.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/Sequence.h"
#include "story/SequenceGraphObject.h"
#include "storydata/ExecutableEvent.h"
#include "storydata/MarkerEvent.h"
#include "storydata/SceneProject.h"
#include "storydata/SequenceContinuousLoopPointMarker.h"
#include "storydata/SequenceContinuousOutPointMarker.h"
#include "storydata/SequenceInPointMarker.h"
#include "storydata/SequenceOutPointMarker.h"
#include "storydata/TimelineDurationEvent.h"
#include "tests/story/GraphFixture.h"

namespace {

using DataEditor::SceneObject;
using PlotloomData::Sequence;
using SequenceNode = PlotloomData::GraphObjects::SequenceGraphObject;

// A marker that counts its crossings.
struct CountingMarker : DataEditor::MarkerEvent
{
    int32_t started = 0;
    void Started() override { ++started; }
};

// A marker whose crossing fails.
struct FailingMarker : DataEditor::MarkerEvent
{
    // The text comes back in the error that the fast-forward logs, which shows that the exception
    // was caught there and its message kept.
    void Started() override { throw std::runtime_error("the gull flew off"); }
};

// Counts its runs like the marker above, but as a command, the kind of event that still runs when
// an empty sequence is skipped.
struct CountingCommand : PlotloomData::ExecutableEvent
{
    int32_t started = 0;
    void Started() override { ++started; }
};

class SequenceTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_project.nodeName = "Harbour";
    }

    // Makes a named object that m_project owns and returns it raw, so it lives as long as the
    // fixture. T defaults to a plain scene object, for owners that need no behaviour.
    template <class T = SceneObject>
    T* Object(const std::string& name)
    {
        auto object = std::make_unique<T>();
        object->nodeName = name;
        T* raw = object.get();
        m_project.AddChild(std::move(object));
        raw->parent = &m_project;
        raw->m_owningProject = &m_project;
        return raw;
    }

    // An event filed under a scene object in a mode's table; its own mode may differ.
    template <class T>
    T* File(DataEditor::ModeObject& table, SceneObject& owner, float start, DataEditor::ModeObject* mode = nullptr,
            float duration = 0.0f)
    {
        auto event = std::make_unique<T>();
        event->startTime = start;
        // Only duration events have this field. For any other type the argument is ignored, so
        // passing one there has no effect.
        if constexpr (std::is_base_of_v<DataEditor::TimelineDurationEvent, T>)
            event->duration = duration;
        // Without a mode given the event belongs to the table it lies in. Giving another one makes
        // a stray, filed here but owned elsewhere.
        event->mode = mode != nullptr ? mode : &table;
        event->SetOwner(&owner);
        T* raw = event.get();
        // Events are grouped by owner and keep the order in which they were filed.
        table.timelineEventsPerSceneObject[&owner].push_back(std::move(event));
        return raw;
    }

    PlotloomData::SceneProject m_project;
};

TEST_F(SequenceTest, TheTimesComeFromTheSequencesOwnMarkersAndEvents)
{
    // The times can come from different owners: here bus holds the in-point and gull the out-point
    // that counts, and both go into one result.
    auto* sequence = Object<Sequence>("Arrival");
    auto* other = Object<DataEditor::ModeObject>("Roam");
    SceneObject* bus = Object("Bus");
    SceneObject* gull = Object("Gull");
    File<PlotloomData::SequenceInPointMarker>(*sequence, *bus, 1.0f);
    File<DataEditor::TimelineDurationEvent>(*sequence, *bus, 2.0f, nullptr, 4.0f);  // ends at 6, past the out-point
    File<PlotloomData::SequenceOutPointMarker>(*sequence, *bus, 4.0f);
    File<PlotloomData::SequenceOutPointMarker>(*sequence, *gull, 5.0f);  // met last: wins
    File<PlotloomData::SequenceContinuousOutPointMarker>(*sequence, *gull, 4.5f);
    File<PlotloomData::SequenceContinuousLoopPointMarker>(*sequence, *gull, 4.25f);
    // Another mode's events, in its own table and filed in this one, move nothing.
    File<PlotloomData::SequenceOutPointMarker>(*other, *bus, 9.0f);
    // Were this one counted, the end and the maximum would both come out as 8 instead of 5 and 6.
    File<PlotloomData::SequenceOutPointMarker>(*sequence, *gull, 8.0f, other);

    sequence->PostLoadLate();
    EXPECT_FLOAT_EQ(sequence->sequenceStartTime, 1.0f);
    EXPECT_FLOAT_EQ(sequence->sequenceEndTime, 5.0f);
    // The maximum reaches the end of the longest event, 2 + 4 = 6, and may lie past the out-point
    // at 5.
    EXPECT_FLOAT_EQ(sequence->sequenceMaxTime, 6.0f);
    EXPECT_FLOAT_EQ(sequence->sequenceContinuousEndTime, 4.5f);
    EXPECT_FLOAT_EQ(sequence->sequenceContinuousLoopTime, 4.25f);

    auto* noOut = Object<Sequence>("NoOut");
    File<DataEditor::TimelineDurationEvent>(*noOut, *bus, 1.0f, nullptr, 2.5f);
    auto* empty = Object<Sequence>("Empty");
    noOut->PostLoadLate();
    empty->PostLoadLate();
    // With no out-point the end is that of the last event, 1 + 2.5 = 3.5; with no events at all it
    // is 0.
    EXPECT_FLOAT_EQ(noOut->sequenceEndTime, 3.5f);
    EXPECT_FLOAT_EQ(empty->sequenceEndTime, 0.0f);
    // -1 stands for no continuous end. Zero could not, being a valid time.
    EXPECT_FLOAT_EQ(empty->sequenceContinuousEndTime, -1.0f);

    // Authoring: an added event raises the max; moving an in-point moves the start at once.
    auto* late = File<CountingMarker>(*sequence, *bus, 7.0f);
    // Raises the maximum from 6 to 7 without a new PostLoadLate.
    sequence->EventAdded(late);
    EXPECT_FLOAT_EQ(sequence->sequenceMaxTime, 7.0f);
    // Filed under the sequence itself, which is a scene object too and can own events.
    auto* in = File<PlotloomData::SequenceInPointMarker>(*sequence, *sequence, 0.5f);
    in->PropertyChanged("startTime");
    EXPECT_FLOAT_EQ(sequence->sequenceStartTime, 0.5f);
    // The new time is set, but the change is announced under another property's name, so the start
    // is not worked out again and stays at 0.5.
    in->startTime = 0.75f;
    in->PropertyChanged("nodeName");
    EXPECT_FLOAT_EQ(sequence->sequenceStartTime, 0.5f);
}

TEST_F(SequenceTest, AnEmptySpanIsSkippedAndItsCommandsStillRunOnce)
{
    auto* sequence = Object<Sequence>("Blink");
    SceneObject* bus = Object("Bus");
    auto* command = File<CountingCommand>(*sequence, *bus, 2.0f);
    // Start and end are equal, so the span is empty and the node has nothing to play, while the
    // command sits exactly on that point.
    sequence->sequenceStartTime = sequence->sequenceEndTime = 2.0f;
    m_graph->m_continuousPlayMode = true;
    auto* before = AddNode("Before");
    auto* blink = AddNode<SequenceNode>("BlinkNode", sequence);
    auto* after = AddNode("After");
    Connect(before, blink);
    Connect(blink, after);
    auto* nowhere = AddNode<SequenceNode>("Nowhere");
    Build();
    EXPECT_TRUE(nowhere->SkipNode());

    m_graph->SetCurrentGraphNode(before);
    // One step from before lands on after: the empty sequence is passed within the same move, with
    // its command run once and the sequence left disabled.
    m_graph->GoToNextNode();
    EXPECT_EQ(m_graph->CurrentGraphNode(), after);
    EXPECT_EQ(command->started, 1);
    EXPECT_FALSE(sequence->Enabled());

    // Entered without a sequence: reported, and left at once.
    EXPECT_FALSE(nowhere->OnEnter());
    EXPECT_TRUE(m_output.HasError("Error in SequenceGraphObject.OnEnter - tried to activate a sequence that was null."));
}

TEST_F(SequenceTest, EnteringASequenceSwitchesToCutsceneAndFiresTheEventsAtItsStart)
{
    auto* sequence = Object<Sequence>("Arrival");
    SceneObject* bus = Object("Bus");
    // The marker is filed under the bus, which has to be enabled and listening for time changes to
    // take part when the time jumps to the start.
    bus->InitEnabled(true);
    bus->RegisterForTimeChanged();
    auto* atStart = File<CountingMarker>(*sequence, *bus, 3.0f);
    sequence->sequenceStartTime = 3.0f;
    sequence->sequenceEndTime = 6.0f;
    // A leftover mark from earlier continuous play; entering the sequence the normal way must
    // clear it.
    sequence->BeginContinuous();
    auto* node = AddNode<SequenceNode>("ArrivalNode", sequence);
    Build();
    // Puts the main timeline at 0 and pauses it, so that the 3.0 found afterwards comes from
    // entering the node and not from playing.
    m_main->UpdateSceneTime(0.0f, TimelineGamePlayState::Pause);

    m_graph->SetCurrentGraphNode(node);
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kCutscene);
    EXPECT_FALSE(sequence->isContinuous());
    EXPECT_TRUE(sequence->Enabled());
    EXPECT_FLOAT_EQ(m_main->CurrentTime(), 3.0f);
    // The marker lies exactly on the start time, which counts as crossed on entry, and just once.
    EXPECT_EQ(atStart->started, 1);
    EXPECT_FALSE(node->ShouldExit());
}

TEST_F(SequenceTest, EnablingForATimelineRegistersTheActingObjectsOnlyOnAnOwnTimeline)
{
    auto* sequence = Object<Sequence>("Arrival");
    SceneObject* bus = Object("Bus");
    SceneObject* gull = Object("Gull");
    SceneObject* crane = Object("Crane");
    File<CountingMarker>(*sequence, *bus, 1.0f);
    // A second event for the bus, which must still be registered a single time.
    File<CountingMarker>(*sequence, *bus, 2.0f);
    File<CountingMarker>(*sequence, *gull, 1.0f);
    sequence->sequenceEndTime = 5.0f;

    // On the main timeline the sequence is enabled, but none of its objects are put on the list to
    // register.
    sequence->SetEnableForTimelineObjects(m_main, true);
    EXPECT_TRUE(sequence->Enabled());
    EXPECT_TRUE(Sequence::objectsToRegister.empty());
    sequence->SetEnableForTimelineObjects(m_main, false);
    EXPECT_FALSE(sequence->Enabled());

    // Given a timeline of its own, the sequence registers the objects that have events in it. The
    // crane has none and stays out.
    TimelineManager::StartTimelineFor(sequence, 0.0f, false, false, false);
    EXPECT_EQ(Sequence::objectsToRegister, (std::vector<SceneObject*>{bus, gull}));
    Timeline::CallbackList listeners;
    TimelineManager::GetTimeline(sequence)->GetTimeChangedCallbacks(listeners);
    // Rebuilds the key an object subscribes under, from its address and the TimeChanged method,
    // and looks it up among the timeline's callbacks.
    auto on = [&listeners](SceneObject* object) {
        return listeners.Contains(QuorvEngine::SubscriptionKey::Member(object, &SceneObject::TimeChanged));
    };
    EXPECT_TRUE(on(bus));
    EXPECT_TRUE(on(gull));
    EXPECT_FALSE(on(crane));
    // The timeline is held by the manager and refers to the sequence, so it is ended before the
    // fixture frees that sequence.
    TimelineManager::EndTimelineFor(sequence, true);
}

TEST_F(SequenceTest, TheOutPointEndsTheNodeOrStopsTheStoryWhereItCannot)
{
    auto* sequence = Object<Sequence>("Arrival");
    SceneObject* bus = Object("Bus");
    auto* out = File<PlotloomData::SequenceOutPointMarker>(*sequence, *bus, 4.0f);
    // The end is set well past the marker, so reaching 4 does not finish the sequence by itself
    // and the marker is what ends the node.
    sequence->sequenceEndTime = 10.0f;
    EXPECT_FALSE(out->evaluateDuringSkip());
    auto* node = AddNode<SequenceNode>("ArrivalNode", sequence);
    auto* next = AddNode("Next");
    Connect(node, next);
    Build();
    m_graph->m_continuousPlayMode = true;
    m_graph->SetCurrentGraphNode(node);
    PlayMain(4.0f);

    out->Started();
    EXPECT_TRUE(m_output.HasMsg("Reached Sequence End Marker"));
    EXPECT_TRUE(m_output.HasMsg("zenGraph null"));
    // The marker only queues the exit; the node is not left inside the call, and the main timeline
    // goes on playing.
    EXPECT_TRUE(m_graph->ExitQueued());
    EXPECT_TRUE(m_main->Playing());

    // Without continuous play the story may not move on by itself, so the same marker stops the
    // timeline where it stands, at 4.
    m_graph->m_continuousPlayMode = false;
    out->Started();
    EXPECT_EQ(m_main->PlayState(), TimelineGamePlayState::Stop);
    EXPECT_FLOAT_EQ(m_main->CurrentTime(), 4.0f);
}

TEST_F(SequenceTest, AContinuousSequenceIdlesAtItsEndBehindTheChoice)
{
    auto* sequence = Object<Sequence>("Arrival");
    SceneObject* bus = Object("Bus");
    auto* out = File<PlotloomData::SequenceOutPointMarker>(*sequence, *bus, 6.0f);
    sequence->BeginContinuous();
    // Starts the sequence as the continuous timeline, which is the one the out-point acts on in
    // this test.
    TimelineManager::StartTimelineFor(sequence, 5.0f, false, true, false);
    Timeline* continuous = TimelineManager::continuousTimeline();
    ASSERT_NE(continuous, nullptr);

    struct Case
    {
        float loop;
        float end;
        float jump;
    };
    // The jump goes to the later of the two times: loop 5.5 and end 5 give 5.5, loop 4 and end 5
    // give 5.
    for (const Case& c : {Case{5.5f, 5.0f, 5.5f}, Case{4.0f, 5.0f, 5.0f}})
    {
        sequence->sequenceContinuousLoopTime = c.loop;
        sequence->sequenceContinuousEndTime = c.end;
        // Put back to -1 in each round, so the value checked was set by this round's crossing and
        // not by the one before.
        continuous->m_changeTimeAfterSet = -1.0f;
        DataEditor::SceneObject::s_forceFullEvaluateNext = false;
        out->Started();
        EXPECT_FLOAT_EQ(continuous->m_changeTimeAfterSet, c.jump) << c.loop;
        EXPECT_TRUE(DataEditor::SceneObject::s_forceFullEvaluateNext);
    }
    // With neither time set there is nowhere to loop to: no jump is asked for and the timeline
    // stops.
    sequence->sequenceContinuousLoopTime = -1.0f;
    sequence->sequenceContinuousEndTime = -1.0f;
    continuous->m_changeTimeAfterSet = -1.0f;
    out->Started();
    EXPECT_FLOAT_EQ(continuous->m_changeTimeAfterSet, -1.0f);
    EXPECT_EQ(continuous->PlayState(), TimelineGamePlayState::Stop);
}

TEST_F(SequenceTest, AContinuousOutPointBeforeADialogueChoiceMakesTheSequenceContinuous)
{
    auto* sequence = Object<Sequence>("Arrival");
    SceneObject* bus = Object("Bus");
    auto* outPoint = File<PlotloomData::SequenceContinuousOutPointMarker>(*sequence, *bus, 4.0f);
    sequence->sequenceEndTime = 10.0f;
    auto* node = AddNode<SequenceNode>("ArrivalNode", sequence);
    // A skipped node stands between the sequence and the choice; the look ahead has to pass over
    // it to find the choice.
    auto* skipped = AddNode("Skipped");
    skipped->skip = true;
    auto* choice = AddNode<PlotloomData::GraphObjects::DialogChoiceGraphObject>("Choice");
    auto* hill = AddNode("Hill");
    Connect(node, skipped);
    Connect(skipped, choice);
    Build();
    m_graph->m_continuousPlayMode = true;
    m_graph->SetCurrentGraphNode(node);

    outPoint->Started();
    EXPECT_TRUE(m_output.HasMsg("Reached Sequence Continuous End Marker"));
    EXPECT_TRUE(sequence->isContinuous());
    EXPECT_TRUE(m_graph->ExitQueued());
    EXPECT_TRUE(DataEditor::SceneObject::s_forceFullEvaluateNext);
    // A sequence that plays continuously already is not switched again.
    EXPECT_FALSE(outPoint->ActivateContinuousPlayback(m_main));

    // Anything else ahead: reported, and the node is left all the same.
    sequence->EndContinuous();
    // The last connection made is the one from the skipped node to the choice; it now leads to a
    // plain node.
    m_story.connections.back()->to = hill;
    m_graph->m_exitQueued = false;
    outPoint->Started();
    EXPECT_FALSE(sequence->isContinuous());
    EXPECT_TRUE(m_output.HasError("Continuous Out Point Detected when no following dialog graph object was detected!"));
    EXPECT_TRUE(m_graph->ExitQueued());
}

TEST_F(SequenceTest, TheFastForwardCrossesEachSequenceOnceWithItsOutPointsSilent)
{
    // The fast-forward also moves the sounds to the time it reached, and that needs an audio
    // manager in the scene.
    QuorvEngine::Entity* audioRoot = QuorvEngine::Entity::Create("Audio", m_engine->entryScene());
    audioRoot->AddComponent<ZaltAudioManager>();
    auto* first = Object<Sequence>("BusPullsAway");
    auto* second = Object<Sequence>("LookDownTheSteps");
    SceneObject* bus = Object("Bus");
    auto* wave = File<CountingMarker>(*first, *bus, 1.0f);
    File<PlotloomData::SequenceOutPointMarker>(*first, *bus, 2.0f);
    auto* horn = File<CountingMarker>(*second, *bus, 3.0f);
    File<PlotloomData::SequenceOutPointMarker>(*second, *bus, 4.5f);
    first->sequenceEndTime = 2.0f;
    // The second sequence starts at 2, where the first ends, so each marker lies inside the span
    // of its own sequence: the wave at 1, the horn at 3.
    second->sequenceStartTime = 2.0f;
    second->sequenceEndTime = 4.5f;
    Node* one = AddNode<SequenceNode>("One", first);
    Node* two = AddNode<SequenceNode>("Two", second);
    Node* elsewhere = AddNode("Elsewhere");
    Build();
    // Given a known entry first, so the checks can tell a history left alone by a null or empty
    // path from one replaced by a real path.
    m_graph->m_visitedGraphObjects = {elsewhere};

    m_graph->TraverseImmediatelyAlongPath(nullptr);
    const std::vector<Node*> empty;
    m_graph->TraverseImmediatelyAlongPath(&empty);
    EXPECT_EQ(m_graph->m_visitedGraphObjects, (std::vector<Node*>{elsewhere}));

    const std::vector<Node*> path{one, two};
    m_graph->TraverseImmediatelyAlongPath(&path);
    EXPECT_EQ(wave->started, 1);
    EXPECT_EQ(horn->started, 1);
    // The out-points lie inside the crossed spans but are not evaluated during a skip; otherwise
    // they would queue an exit in the middle of the path.
    EXPECT_FALSE(m_output.HasMsg("Reached Sequence End Marker"));
    EXPECT_FALSE(m_graph->TraversalSkipping());
    EXPECT_FALSE(DataEditor::SceneObject::s_forceFullEvaluate);
    EXPECT_EQ(m_graph->m_visitedGraphObjects, path);
    // The time crossed adds up over the path: 2 for the first sequence and 4.5 - 2 = 2.5 for the
    // second.
    EXPECT_FLOAT_EQ(GraphManager::m_totalTraversalTime, 4.5f);
    EXPECT_TRUE(m_calls.Has("ZaltAudioManager.SetTimeAllSounds 4.5"));
    EXPECT_TRUE(TimelineManager::GetTimeline(second)->IsMainTimeline());
}

TEST_F(SequenceTest, AFailureInsideTheFastForwardIsReportedAndItsFinishingStepsStillRun)
{
    auto* sequence = Object<Sequence>("BusPullsAway");
    SceneObject* bus = Object("Bus");
    File<FailingMarker>(*sequence, *bus, 1.0f);
    sequence->sequenceEndTime = 2.0f;
    Node* one = AddNode<SequenceNode>("One", sequence);
    Build();
    // Switched on beforehand, so the check at the end shows that the failure did not leave it off.
    m_master->m_gameModeManager->SetExecuteModeHeader(true);

    const std::vector<Node*> path{one};
    // The exception does not leave this call. The skipping flag is lowered and the visited path
    // recorded as after a success.
    m_graph->TraverseImmediatelyAlongPath(&path);
    EXPECT_TRUE(m_output.HasError("GraphManager.TraverseImmediatelyAlongPath: Failed due to an exception: the gull flew off"));
    EXPECT_FALSE(m_graph->TraversalSkipping());
    EXPECT_EQ(m_graph->m_visitedGraphObjects, path);
    EXPECT_TRUE(m_master->m_gameModeManager->ShouldExecuteModeHeader());
    // This static outlives the test, so it is cleared by hand and cannot reach the next one.
    DataEditor::SceneObject::s_forceFullEvaluate = false;
}

TEST_F(SequenceTest, SelectingASequenceJumpsTheGraphToItsNodeAndSwitchesToCutscene)
{
    auto* sequence = Object<Sequence>("Arrival");
    sequence->sequenceEndTime = 10.0f;
    // The node goes into a graph under the sequence's own project, because the search for a
    // sequence's node starts from there and not from the fixture's story.
    auto graph = std::make_unique<DataEditor::Graph::EditableDataGraph>();
    auto node = std::make_unique<SequenceNode>();
    node->nodeName = "ArrivalNode";
    node->modeObject = sequence;
    node->containingGraph = graph.get();
    SequenceNode* raw = node.get();
    graph->graphNodes.push_back(std::move(node));
    m_project.AddChild(std::move(graph));
    // Starts in another mode, so that the cutscene mode found after the selection is the
    // selection's doing.
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);

    EXPECT_EQ(GraphManager::FindGraphNodeForModeObject(sequence), raw);
    sequence->Selected();
    EXPECT_EQ(m_graph->CurrentGraphNode(), raw);
    EXPECT_TRUE(sequence->Enabled());
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kCutscene);
    // The current node belongs to m_project and not to the fixture's story, so the graph lets go
    // of it before tear-down.
    m_graph->Clear();
}

}  // namespace
