/*
 * Tests the debug window's lists of story state and timelines, then the playback notes and the
 * actor info window. The fixture builds the window by hand from bare entities, fills its fields
 * while it is inactive and generates the rows from the model. From there the tests change the
 * model, the filters or the registered timelines and read the result back from the labels and grid
 * rows. Timelines are shared through the static TimelineManager, so the fixture registers its own
 * and takes them out again.
 */
#include "tools/DebugWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "camera/CameraInstance.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "storydata/NoteEvent.h"
#include "storydata/TimelineEvent.h"
#include "support/AllocationCounter.h"
#include "tests/story/GameStateFixture.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "tools/FWInfoWindow.h"
#include "tools/PlaybackWindow.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/OmbrelUiInput.h"

namespace {

using QuorvEngine::Entity;

class DebugWindowTest : public BrimorTest::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        Entity* root = Entity::Create("DebugWindow", m_engine->entryScene());
        // The root stays inactive until its fields are set, so the window does not become active
        // with null labels or grids.
        root->SetActive(false);
        m_window = root->AddComponent<DebugWindow>();
        auto child = [root](const std::string& name) {
            Entity* node = Entity::Create(name, root->scene());
            node->transform()->SetParent(root->transform(), false);
            return node;
        };
        auto label = [&child](const std::string& name) { return child(name)->AddComponent<OmbrelUiLabel>(); };
        // The fields are assigned directly, so a field added to DebugWindow that it uses without a
        // null check needs a line here as well.
        m_window->m_stateNameLabel = label("Name");
        m_window->m_stateValueLabel = label("Value");
        m_window->m_stateInitialLabel = label("Initial");
        m_window->m_stateSearchLabel = child("Search")->AddComponent<OmbrelUiInput>();
        m_window->m_currentEpisodeFilter = label("Episode");
        m_window->m_currentSceneFilter = label("Scene");
        m_window->m_timelineNameLabel = label("TimelineName");
        m_window->m_timelineTimeLabel = label("TimelineTime");
        m_window->m_timelineSpriteHighlight = child("Highlight")->AddComponent<QuorvEngine::UISprite>();
        // The warning's sprite and its tween share one entity.
        Entity* warning = child("Warning");
        m_window->m_mainCharWarning = warning->AddComponent<QuorvEngine::UISprite>();
        m_window->m_mainCharWarningTween = warning->AddComponent<QuorvEngine::TweenAlpha>();
        Entity* stateGrid = child("StateGrid");
        m_window->m_stateValueGrid = stateGrid->AddComponent<QuorvEngine::UIGrid>();
        // This header is in the grid before any row is generated. Its name starts with '-', which
        // sorts before the digits, so it stays above the numbered rows.
        Entity* header = Entity::Create("-00Labels", root->scene());
        header->transform()->SetParent(stateGrid->transform(), false);
        m_window->m_timelineValueGrid = child("TimelineGrid")->AddComponent<QuorvEngine::UIGrid>();
        m_window->m_stateScrollView = child("StateScroll")->AddComponent<QuorvEngine::UIScrollView>();
        m_window->m_timelineScrollView = child("TimelineScroll")->AddComponent<QuorvEngine::UIScrollView>();
        root->SetActive(true);
        // Fills the list here, so each test starts with rows for the model's variables and items.
        m_window->GenerateStateFromCurentModel();
    }

    void TearDown() override
    {
        // The manager is given raw pointers, so each timeline is unregistered before clear()
        // destroys it.
        for (const auto& timeline : m_timelines)
            TimelineManager::UnregisterTimeline(timeline.get());
        m_timelines.clear();
        GameStateFixture::TearDown();
    }

    // Row names of the state grid in order, visible ones only.
    std::vector<std::string> ShownRows() const
    {
        std::vector<std::string> names;
        const QuorvEngine::Transform* grid = m_window->m_stateValueGrid->transform();
        for (int32_t i = 0; i < grid->childCount(); ++i)
            if (grid->GetChild(i)->entity()->activeSelf())
                names.push_back(grid->GetChild(i)->entity()->name());
        return names;
    }

    std::string Field(const std::string& name) const
    {
        // at() throws for a name without a row, so a missing entry fails the test instead of
        // reading as an empty field.
        return std::string(m_window->m_currentEntriesDictionary.at(name).inputValue->value());
    }

    // Brings the fixture's timelines to the given count, adding and removing at the back so that
    // earlier ones survive. movingMain counts from 1 and 0 means none: Timelines(10, 3) keeps ten
    // and marks the third alone. The flag is rewritten for each of them, so marks from an earlier
    // call are cleared.
    void Timelines(size_t count, size_t movingMain)
    {
        while (m_timelines.size() < count)
        {
            m_timelines.push_back(std::make_unique<Timeline>(nullptr));
            m_timelines.back()->SetTimelineName("T" + std::to_string(m_timelines.size()));
            TimelineManager::RegisterNewTimeline(m_timelines.back().get());
        }
        while (m_timelines.size() > count)
        {
            // Unregistered first, because pop_back destroys the timeline.
            TimelineManager::UnregisterTimeline(m_timelines.back().get());
            m_timelines.pop_back();
        }
        for (size_t i = 0; i < m_timelines.size(); ++i)
            m_timelines[i]->m_modifiesMainCharacter = i + 1 == movingMain;
    }

    DebugWindow* m_window = nullptr;
    std::vector<std::unique_ptr<Timeline>> m_timelines;
};

TEST_F(DebugWindowTest, TheStateListIsTheModelsOwnListsSortedWithHeadersKept)
{
    // Rows are numbered in tens with three digits, and item rows carry an "A" and start again at
    // 000. The order ignores case: "Foo" comes after "e4_s04_tookphoto", while a plain byte
    // comparison would put it before "bar".
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"-00Labels", "000_bar", "010_e1_graffiti_gull", "020_e4_s01_mirrorphoto",
                                                     "030_e4_s04_tookphoto", "040_Foo", "A-00Item Labels", "A000_Pebble", "A010_Shell"}));
    EXPECT_EQ(Model().variables.front()->Name(), "bar") << "the model's own list is sorted";
    EXPECT_EQ(Model().items.front()->Name(), "Pebble");
    EXPECT_EQ(Field("Foo"), "2");
    EXPECT_EQ(Field("Pebble"), "") << "no owner: empty when listed";
    EXPECT_EQ(Field("Shell"), "mara");

    // The fields follow every change of the model; an item back to nobody reads NONE.
    Model().SetValue("Foo", 9);
    Model().Give("Pebble", "tolvi");
    EXPECT_EQ(Field("Foo"), "9");
    EXPECT_EQ(Field("Pebble"), "tolvi");
    Model().Take("Pebble");
    EXPECT_EQ(Field("Pebble"), "NONE");
}

TEST_F(DebugWindowTest, SearchAndNumberFilterTable)
{
    // The cases run in order on one window and build on each other. Lowering the episode at 0
    // leaves it at 0, four steps up make it 4, and the next case adds scene 1 to that. Moving a
    // case changes what the later ones see.
    const struct
    {
        const char* name;
        std::function<void()> act;
        std::string search;
        std::vector<std::string> rows;
    } cases[] = {
        {"an empty text shows every row", [this] { m_window->UpdateVisibleStateLabels("", nullptr); }, "",
         {"-00Labels", "000_bar", "010_e1_graffiti_gull", "020_e4_s01_mirrorphoto", "030_e4_s04_tookphoto", "040_Foo", "A-00Item Labels",
          "A000_Pebble", "A010_Shell"}},
        {"a capital search matches lower-case names", [this] { m_window->UpdateVisibleStateLabels("E4_", nullptr); }, "",
         {"-00Labels", "020_e4_s01_mirrorphoto", "030_e4_s04_tookphoto", "A-00Item Labels"}},
        {"lower case matches capitals", [this] { m_window->UpdateVisibleStateLabels("foo", nullptr); }, "", {"-00Labels", "040_Foo", "A-00Item Labels"}},
        {"episode down at 0 stays 0 and clears the text", [this] { m_window->DecreaseCurrentEpisode(); }, "",
         {"-00Labels", "000_bar", "010_e1_graffiti_gull", "020_e4_s01_mirrorphoto", "030_e4_s04_tookphoto", "040_Foo", "A-00Item Labels",
          "A000_Pebble", "A010_Shell"}},
        {"episode 4", [this] { for (int i = 0; i < 4; ++i) m_window->IncreaseCurrentEpisode(); }, "E4_",
         {"-00Labels", "020_e4_s01_mirrorphoto", "030_e4_s04_tookphoto", "A-00Item Labels"}},
        {"episode 4 scene 1", [this] { m_window->IncreaseCurrentScene(); }, "E4_S01_", {"-00Labels", "020_e4_s01_mirrorphoto", "A-00Item Labels"}},
        {"episode 2 scene 5", [this] { m_window->ShowEntriesForEpiScene(2, 5); }, "E2_S05_", {"-00Labels", "A-00Item Labels"}},
        {"episode 0 scene 5", [this] { m_window->ShowEntriesForEpiScene(0, 5); }, "S05_", {"-00Labels", "A-00Item Labels"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.act();
        // The expected text stays empty for direct UpdateVisibleStateLabels calls, which filter
        // the rows without writing to the search field. The episode and scene calls do write it:
        // episode 4 with scene 1 gives "E4_S01_", with the scene padded to two digits, and a 0
        // leaves its part out.
        EXPECT_EQ(m_window->m_stateSearchLabel->value(), c.search);
        // The two header rows stay visible even when no entry matches, as with "E2_S05_".
        EXPECT_EQ(ShownRows(), c.rows);
        // No frame runs inside the loop, so 3 is the value each filter call leaves behind,
        // including those that show every row.
        EXPECT_EQ(m_window->m_updateScrollBounds, 3);
    }
    // Still 4 and 1 after the last two cases: ShowEntriesForEpiScene filters for the numbers it is
    // given without changing the current ones.
    EXPECT_EQ(m_window->m_currentEpisode, 4);
    EXPECT_EQ(m_window->m_currentScene, 1);
    EXPECT_EQ(m_window->m_currentSceneFilter->text(), "01");
}

TEST_F(DebugWindowTest, SubmittedValuesAndOwnersReachTheModelAndBadOnesAreIgnored)
{
    const struct
    {
        const char* variable;
        const char* text;
        // Each row starts from the value the one before it left. Spaces around a number are
        // accepted, so " -3 " sets -3, and the four after it must leave that alone: a letter, an
        // empty text, a number beyond 32 bits and a fraction.
        int32_t value;
    } values[] = {{"Foo", "7", 7}, {"Foo", " -3 ", -3}, {"Foo", "x7", -3}, {"Foo", "", -3}, {"Foo", "99999999999", -3}, {"Foo", "1.5", -3}};
    for (const auto& c : values)
    {
        SCOPED_TRACE(c.text);
        m_window->SetVariableHandler(c.variable, c.text);
        EXPECT_EQ(Model().GetVal("Foo"), c.value);
    }
    const struct
    {
        const char* owner;
        // An unknown name keeps the previous owner, so "nobody" leaves "tolvi". The word none
        // clears the owner in whatever case it is typed.
        const char* expected;
    } owners[] = {{"tolvi", "tolvi"}, {"nobody", "tolvi"}, {"NoNe", ""}, {"mara", "mara"}};
    for (const auto& c : owners)
    {
        SCOPED_TRACE(c.owner);
        m_window->SetItemHandler("Shell", c.owner);
        EXPECT_EQ(Model().GetOwner("Shell"), c.expected);
    }
}

TEST_F(DebugWindowTest, TimelineRowsAreReusedAndTheWarningBlinksOnceForALaterMover)
{
    Timelines(12, 0);
    m_window->GenerateTimelinesFromActive();
    // The mark goes on the first timeline in the window's own list, which need not be one of the
    // fixture's, hence the check for at least 12 below.
    m_window->m_currentTimelines.front()->m_modifiesMainCharacter = true;
    m_window->GenerateTimelinesFromActive();
    const size_t listed = m_window->m_currentTimelines.size();
    ASSERT_GE(listed, 12u);
    EXPECT_EQ(m_window->m_timelineNameLabel->text(), "Timelines " + std::to_string(listed));
    EXPECT_EQ(m_window->m_mainCharWarning->color(), DebugWindow::c_goodGreen) << "only the first listed mover";
    EXPECT_FALSE(m_window->m_mainCharWarningTween->enabled());
    // Row names count from 0 and end in the time with two decimals: with 12 listed, the last is
    // "Timeline11.00".
    EXPECT_EQ(m_window->m_allocatedTimelines.back().entry->name(), "Timeline" + std::to_string(listed - 1) + ".00");

    // Two timelines go and the third becomes the mover. As it is not first in the list, the
    // warning turns red and its tween starts.
    Timelines(10, 3);
    m_window->GenerateTimelinesFromActive();
    EXPECT_EQ(m_window->m_timelineNameLabel->text(), "Timelines " + std::to_string(listed - 2));
    // Rows are kept for reuse: the number allocated stays the same and the two spare ones at the
    // end are switched off.
    EXPECT_EQ(m_window->m_allocatedTimelines.size(), listed);
    EXPECT_FALSE(m_window->m_allocatedTimelines[listed - 1].entry->activeSelf());
    EXPECT_FALSE(m_window->m_allocatedTimelines[listed - 2].entry->activeSelf());
    EXPECT_EQ(m_window->m_mainCharWarning->color(), DebugWindow::c_badRed);
    EXPECT_TRUE(m_window->m_mainCharWarningTween->enabled());
    // The frames let the tween move away from 0. Had the next call restarted it, the factor would
    // read 0 again.
    Frames(3);
    m_window->GenerateTimelinesFromActive();
    EXPECT_NE(m_window->m_mainCharWarningTween->tweenFactor(), 0.0f) << "blinking on, not restarted every frame";

    // The frame step allocates nothing once its rows exist.
    Timelines(12, 0);
    Frames(2);
    // The counter is created after the hidden rows are back in use and two frames have run, so
    // that preparation is not counted.
    BrimorTest::AllocationCounter counter;
    for (int i = 0; i < 5; ++i)
        m_window->GenerateTimelinesFromActive();
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(DebugWindowTest, PlaybackNotesShowInTheToolViewerOnlyAndFwInfoListsActorsEvents)
{
    Entity* node = Entity::Create("PlaybackWindow", m_engine->entryScene());
    // Inactive until m_note is set, for the same reason as the debug window in the fixture.
    node->SetActive(false);
    auto* playback = node->AddComponent<PlaybackWindow>();
    playback->m_note = Entity::Create("Note", m_engine->entryScene())->AddComponent<OmbrelUiLabel>();
    node->SetActive(true);
    PlotloomData::NoteEvent first, second;
    first.noteText = "Look left";
    second.noteText = "Hold";
    const std::vector<PlotloomData::NoteEvent*> notes{&first, &second};
    playback->UpdateNotes(&notes);
    EXPECT_EQ(playback->m_note->text(), "") << "a standalone game changes nothing";
    // The build target is read on each call, so changing it on the running master takes effect
    // with the next UpdateNotes.
    m_master->m_buildTarget = GameMaster::eBuildTarget::kToolViewer;
    playback->UpdateNotes(&notes);
    // Each note is followed by three spaces, the last one too. A null list then clears the label.
    EXPECT_EQ(playback->m_note->text(), "Look left   Hold   ");
    playback->UpdateNotes(nullptr);
    EXPECT_EQ(playback->m_note->text(), "");

    auto* info = Entity::Create("FWInfoWindow", m_engine->entryScene())->AddComponent<FWInfoWindow>();
    info->m_actorInfo = Entity::Create("ActorInfo", m_engine->entryScene())->AddComponent<OmbrelUiLabel>();
    PlotloomData::ActorInstance actor;
    actor.nodeName = "Quenna";
    PlotloomData::CameraInstance camera;
    DataEditor::TimelineEvent onActor, onCamera;
    onActor.SetOwner(&actor);
    onCamera.SetOwner(&camera);
    // Events are filed under the actor that owns them, and one owned by something else is dropped.
    info->AddEvent(&onCamera);
    EXPECT_TRUE(info->m_actorList.empty()) << "an event owned by a camera";
    info->AddEvent(&onActor);
    // Adding the same event again does not add a second actor, but its name is listed twice, as
    // the text below shows.
    info->AddEvent(&onActor);
    ASSERT_EQ(info->m_actorList.size(), 1u);
    info->PrintActorInfo();
    // The expected name is taken from the event's own type information, so renaming the type does
    // not break the comparison.
    const std::string type(onActor.GetType().name);
    EXPECT_EQ(info->m_actorInfo->text(), "Quenna:\n\t\t- Events: " + type + " " + type + " \n\t\t- Anims: (none)\n");
    // Printing empties each actor's event list but keeps the actor, so a second print without new
    // events shows "(none)" under the same name.
    EXPECT_TRUE(info->m_actorList.front().second.m_eventList.empty());
    info->PrintActorInfo();
    EXPECT_EQ(info->m_actorInfo->text(), "Quenna:\n\t\t- Events: (none)\n\t\t- Anims: (none)\n") << "the actor stays listed";
}

}  // namespace
