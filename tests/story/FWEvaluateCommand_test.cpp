/*
 * Executes story commands through the game-state manager and checks their effect on the model, the
 * screens, the game mode and the story events. Value, item and objective commands change the model
 * directly, while a keyword command picks its action from a list of words. Calls to screens are
 * recorded in m_calls and model changes in m_events, and the tests compare these lists whole, so
 * an extra call fails as well as a missing one. Words that match no built-in keyword are fired as
 * a story event, with the first word as its key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "frontend/MovieWindow.h"
#include "game/master/GameModeManager.h"
#include "screens/TutorialWindow.h"
#include "story/AmbientObject.h"
#include "story/FWEvaluateCommand.h"
#include "story/FreeroamGraphObject.h"
#include "story/FreeroamObject.h"
#include "story/GraphManager.h"
#include "story/ModeHeaderObject.h"
#include "story/TimeDelayObject.h"
#include "story/FWExecuteModeHeaderCommand.h"
#include "story/FWInventoryCommand.h"
#include "story/FWSetObjectiveCommand.h"
#include "story/FWShowCommand.h"
#include "story/FWValueChangeCommand.h"
#include "story/OmbrelEventManager.h"
#include "tests/story/GameStateFixture.h"
#include "support/TestWindows.h"
#include "ui/windows/CWindowManager.h"

namespace {

class StoryCommandTest : public BrimorTest::GameStateFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the windows are created in the engine's entry
        // scene.
        GameStateFixture::SetUp();
        QuorvEngine::Entity* ui = QuorvEngine::Entity::Create("UI", m_engine->entryScene());
        m_windows = ui->AddComponent<CWindowManager>();
        m_tutorial = BrimorTest::MakeWindow<TutorialWindow>(m_engine->entryScene());
        m_movie = BrimorTest::MakeWindow<MovieWindow>(m_engine->entryScene());
        // Drops whatever was recorded while the windows were being built.
        m_calls.Clear();
    }

    // Runs a keyword command and answers what it asked of the screens and the story.
    std::vector<std::string> Keywords(std::vector<std::string> flags)
    {
        FWEvaluateCommand command;
        command.flags = std::move(flags);
        // Cleared before each command, so the answer holds the calls of this one alone.
        m_calls.Clear();
        m_manager->ExecuteCommand(&command);
        return m_calls.Calls();
    }

    CWindowManager* m_windows = nullptr;
    TutorialWindow* m_tutorial = nullptr;
    MovieWindow* m_movie = nullptr;
};

TEST_F(StoryCommandTest, ValueItemAndObjectiveCommandsChangeTheModel)
{
    FWValueChangeCommand value;
    value.variable = "Foo";
    // The operation is left at its default, which sets the value: 5, then 5 + 5 = 10, then 10 - 3
    // = 7.
    value.opVal = 5;
    m_manager->ExecuteCommand(&value);
    value.thisOp = FWValueChangeCommand::eValueOp::kAdd;
    m_manager->ExecuteCommand(&value);
    value.thisOp = FWValueChangeCommand::eValueOp::kSub;
    value.opVal = 3;
    m_manager->ExecuteCommand(&value);
    // An unknown operation must leave the 7 alone and raise no event, so the list below has three
    // entries for Foo, not four.
    value.thisOp = static_cast<FWValueChangeCommand::eValueOp>(7);
    m_manager->ExecuteCommand(&value);
    EXPECT_EQ(Model().GetVal("Foo"), 7);

    FWInventoryCommand give;
    give.giveObject = "Pebble";
    give.giveTarget = "tolvi";
    m_manager->ExecuteCommand(&give);
    EXPECT_TRUE(Model().HasItem("tolvi", "Pebble"));
    give.thisOp = FWInventoryCommand::eItemOp::kDrop;
    m_manager->ExecuteCommand(&give);
    EXPECT_EQ(Model().GetOwner("Pebble"), "");

    FWSetObjectiveCommand objective;
    objective.textKey = "OBJ_FIND_THE_BOAT";
    m_manager->ExecuteCommand(&objective);
    EXPECT_EQ(Model().GetCurrentObjective(), "OBJ_FIND_THE_BOAT");
    EXPECT_EQ(m_events, (std::vector<std::string>{"Foo=5", "Foo=10", "Foo=7", "Pebble>tolvi", "Pebble>", "objective"}));

    // Nothing is compared from here on. The test passes if a null command and a null model are
    // simply ignored.
    m_manager->ExecuteCommand(nullptr);
    value.Do(nullptr);
    give.Do(nullptr);
    objective.Do(nullptr);
}

TEST_F(StoryCommandTest, KeywordsOpenScreensSetFlagsAndFireStoryEvents)
{
    EXPECT_EQ(Keywords({"open", "phone", "burner"}),
              (std::vector<std::string>{"BrimorUI.OpenBurnerSMS", "CWindowManager.OpenWindow BurnerSMSWindow"}));
    // "burner" alone opens nothing; the phone has to be named as well.
    EXPECT_EQ(Keywords({"open", "burner"}), (std::vector<std::string>{}));
    // "sms" makes no difference once "journal" is in the list.
    EXPECT_EQ(Keywords({"open", "journal", "sms"}), (std::vector<std::string>{"BrimorUI.OpenJournal "}));
    // The words may come in either order.
    EXPECT_EQ(Keywords({"sms", "open"}), (std::vector<std::string>{"BrimorUI.OpenJournalToSMS"}));
    EXPECT_EQ(Keywords({"Open", "journal"}), (std::vector<std::string>{})) << "keywords keep their letter case; the rest fires an event";
    // The capitalised keyword was fired as an event and can leave an unknown-key error, which
    // would spoil the check for no errors further down.
    m_output.Clear();
    EXPECT_EQ(Keywords({"minorchoice"}), (std::vector<std::string>{"BrimorUI.MinorChoiceMade"}));
    EXPECT_EQ(Keywords({"show", "burner"}), (std::vector<std::string>{"BrimorUI.ShowBurnerNotification"}));
    EXPECT_EQ(Keywords({"hide", "burner"}), (std::vector<std::string>{"BrimorUI.HideBurnerNotification"}));
    EXPECT_EQ(Keywords({"show", "phone"}), (std::vector<std::string>{}));
    // The names are joined with a space after each one and appended straight to the heading, which
    // accounts for the missing space before "Mara" and the one at the end.
    EXPECT_EQ(Keywords({"dialogunlocked", "Mara", "Tolvi"}), (std::vector<std::string>{"BrimorUI.NewDialogAvailable New Dialog UnlockedMara Tolvi "}));
    // Outside a free-roam node these change nothing.
    EXPECT_EQ(Keywords({"refreshfreeroam", "door"}), (std::vector<std::string>{}));
    EXPECT_EQ(Keywords({"triggermodeheader"}), (std::vector<std::string>{}));
    EXPECT_EQ(Keywords({"resethinttimer"}), (std::vector<std::string>{}));
    EXPECT_EQ(Keywords({}), (std::vector<std::string>{}));

    // Without a value, or with one that is neither true nor false, the flag stays as it was. Valid
    // values may have spaces around them and any letter case.
    Keywords({"setflag", "journal_foundmap"});
    EXPECT_FALSE(Model().GetFlag("journal_foundmap"));
    Keywords({"setflag", "journal_foundmap", "maybe"});
    EXPECT_FALSE(Model().GetFlag("journal_foundmap"));
    Keywords({"setflag", "journal_foundmap", " True "});
    EXPECT_TRUE(Model().GetFlag("journal_foundmap"));
    Keywords({"setflag", "journal_foundmap", "FALSE"});
    EXPECT_FALSE(Model().GetFlag("journal_foundmap"));

    OmbrelEventManager& events = *m_master->m_eventManager;
    std::vector<std::string> heard;
    // Registered as "Toggle" but fired as "toggle" and "TOGGLE", so event keys are matched without
    // regard to case. The words after the key reach the callback joined by single spaces.
    events.RegisterCallback("Toggle", OmbrelEventManager::EventCallback::Keyed(this, [&heard](const std::string& p) { heard.push_back(p); }));
    Keywords({"toggle", "lights"});
    Keywords({"TOGGLE"});
    Keywords({"toggle", "audiovolume", "gulls", "0.5"});
    EXPECT_EQ(heard, (std::vector<std::string>{"lights", "", "audiovolume gulls 0.5"}));
    EXPECT_TRUE(m_output.Errors().empty());
    Keywords({"Whistle", "twice"});
    // The key is reported in small letters, and its parameter is left out of the message.
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{"Unknown event key: whistle"}));
}

TEST_F(StoryCommandTest, TheModeHeaderIsRequestedByKeywordOrByAModeHeaderCommandWithoutKeywords)
{
    GameModeManager& modes = *m_master->m_gameModeManager;
    // Cleared before each case, so a request left over from the one before cannot make the next
    // check pass.
    modes.SetExecuteModeHeader(false);
    FWEvaluateCommand plain;
    m_manager->ExecuteCommand(&plain);
    EXPECT_FALSE(modes.ShouldExecuteModeHeader());
    // The only difference from the plain command above is the type: with no keywords, this one
    // requests the mode header.
    FWExecuteModeHeaderCommand header;
    m_manager->ExecuteCommand(&header);
    EXPECT_TRUE(modes.ShouldExecuteModeHeader());

    modes.SetExecuteModeHeader(false);
    plain.flags = {"modeheader"};
    m_manager->ExecuteCommand(&plain);
    EXPECT_TRUE(modes.ShouldExecuteModeHeader());

    // With keywords the mode-header command is a keyword command like any other.
    modes.SetExecuteModeHeader(false);
    header.flags = {"minorchoice"};
    m_calls.Clear();
    m_manager->ExecuteCommand(&header);
    EXPECT_FALSE(modes.ShouldExecuteModeHeader());
    EXPECT_TRUE(m_calls.Has("BrimorUI.MinorChoiceMade"));
}

TEST_F(StoryCommandTest, FreeRoamKeywordsReachTheCurrentFreeRoamAreaAndTheHintTimerItsWait)
{
    PlotloomData::GraphObjects::FreeroamGraphObject node;
    PlotloomData::FreeroamObject area;
    area.nodeName = "Harbour";
    node.modeObject = &area;
    GraphManager& graph = *m_master->m_graphManager;
    // Sets the current node directly instead of walking the graph to it. It is taken back below,
    // before the local node goes out of scope.
    graph.m_internalCurrentGraphNode = &node;
    EXPECT_EQ(Keywords({"refreshfreeroam", "door"}), (std::vector<std::string>{"FreeroamObject.RefreshSpecificHotspot door"}));
    // A single hotspot is refreshed only when exactly one word follows the keyword. With two
    // words, or none, all current hotspots are refreshed.
    EXPECT_EQ(Keywords({"refreshfreeroam", "door", "x"}), (std::vector<std::string>{"FreeroamObject.RefreshCurrentHotspots"}));
    EXPECT_EQ(Keywords({"refreshfreeroam"}), (std::vector<std::string>{"FreeroamObject.RefreshCurrentHotspots"}));
    EXPECT_EQ(Keywords({"triggermodeheader"}), (std::vector<std::string>{"FreeroamObject.EvaluateModeHeader"}));
    graph.m_internalCurrentGraphNode = nullptr;

    PlotloomData::AmbientObject hint;
    PlotloomData::TimeDelayObject wait;
    // The keyword reaches the wait only through a hint that is unfinished, not paused and has a
    // current step. The cases below take away the second and the third of these in turn.
    hint.m_finished = false;
    hint.m_currentTriggerable = &wait;
    PlotloomData::ModeHeaderObject::s_currentHintAmbient = &hint;
    EXPECT_EQ(Keywords({"resethinttimer"}), (std::vector<std::string>{"TimeDelayObject.Resume"}));
    hint.m_paused = true;
    EXPECT_EQ(Keywords({"resethinttimer"}), (std::vector<std::string>{})) << "a paused hint keeps its wait";
    hint.m_paused = false;
    hint.m_currentTriggerable = nullptr;
    EXPECT_EQ(Keywords({"resethinttimer"}), (std::vector<std::string>{}));
    // This pointer is static and outlives the test, so it must not be left aimed at the local
    // hint.
    PlotloomData::ModeHeaderObject::s_currentHintAmbient = nullptr;
}

TEST_F(StoryCommandTest, TutorialKeywordsOpenTheTutorialAtTheirLessonAndEpisode)
{
    using L = TutorialWindow::eCurrentLesson;
    using E = TutorialWindow::eCurrentEpisode;
    struct Row
    {
        const char* keyword;
        L lesson;
        E episode;
    };
    // Keyword numbers do not follow lesson or episode order, so each pairing is written out.
    const Row rows[] = {
        {"tutorial1", L::kCamera, E::kE1},
        {"tutorial2", L::kObjective, E::kE1},
        {"tutorial3", L::kCamera, E::kE2},
        {"tutorial4", L::kWalk, E::kE2},
        {"tutorial5", L::kObjective, E::kE2},
        {"tutorial6", L::kWalk, E::kE3},
        {"tutorial7", L::kObjective, E::kE3},
        {"tutorial8", L::kRun, E::kE3},
        {"tutorial9", L::kCustomizationCamera, E::kE1},
        {"tutorial10", L::kCustomizationCamera, E::kE2},
        {"tutorial11", L::kCustomizationCamera, E::kE3},
        {"tutorial_telescope", L::kTelescope, E::kE4},
        {"tutorial_close", L::kCloseWindow, E::kE4},
    };
    for (const Row& row : rows)
    {
        // Starts each row from a lesson that no row expects, so a keyword that changes nothing
        // cannot pass on the value left by the row before.
        m_tutorial->SetTutorial(L::kInteract, E::kE1);
        EXPECT_EQ(Keywords({"open", row.keyword}), (std::vector<std::string>{"CWindowManager.OpenWindow TutorialWindow reopen"})) << row.keyword;
        EXPECT_EQ(m_tutorial->m_currentLesson, row.lesson) << row.keyword;
        EXPECT_EQ(m_tutorial->m_currentEpisode, row.episode) << row.keyword;
    }
    // The table's order decides between two keywords, not the list's.
    Keywords({"open", "tutorial_close", "tutorial8"});
    EXPECT_EQ(m_tutorial->m_currentLesson, L::kRun);
}

TEST_F(StoryCommandTest, ShowCommandsHandTheRecordToItsScreen)
{
    using G = FWShowCommand::eStoryGroupType;
    // One record is used for every row with only its group changed, so the group alone decides
    // which screen gets it.
    FWShowCommand show;
    show.dataScriptName = "Journal_Harbour";
    struct Row
    {
        G group;
        std::vector<std::string> calls;
    };
    // A poster asks nothing of any screen, and kOther is handled just like kSMS.
    const Row rows[] = {
        {G::kJournal, {"DiaryTabUI.JournalPageUnlocked Journal_Harbour"}},
        {G::kOpenJournal, {"BrimorUI.OpenJournal Journal_Harbour"}},
        {G::kPoster, {}},
        {G::kCharBio, {"PeopleTabUI.CharBioUnlocked Journal_Harbour"}},
        {G::kOther, {"BrimorUI.ShowSMSNotification Journal_Harbour false"}},
        {G::kSMS, {"BrimorUI.ShowSMSNotification Journal_Harbour false"}},
        {G::kVideo, {"MovieWindow.PlayMovie Journal_Harbour false true"}},
    };
    for (const Row& row : rows)
    {
        show.groupType = row.group;
        m_calls.Clear();
        m_manager->ExecuteCommand(&show);
        EXPECT_EQ(m_calls.Calls(), row.calls) << static_cast<int32_t>(row.group);
    }
    // One row of the table is a video, so exactly one movie is queued. It fades in and out over 3
    // s each, and its fade-in colour is fully opaque.
    ASSERT_EQ(m_movie->m_movieQueue.size(), 1u);
    EXPECT_EQ(m_movie->m_movieQueue[0].m_FadeInTime, 3.0f);
    EXPECT_EQ(m_movie->m_movieQueue[0].m_FadeOutTime, 3.0f);
    EXPECT_EQ(m_movie->m_movieQueue[0].m_colorIn.a, 255);

    // The group is still kVideo from the last row. Without a script name the command must warn and
    // stop before it reaches the movie window.
    show.dataScriptName.clear();
    m_calls.Clear();
    m_manager->ExecuteCommand(&show);
    EXPECT_TRUE(m_calls.Calls().empty());
    EXPECT_TRUE(m_output.HasWarning("FWShowCommand.Do - Has no dataScriptName to fire off."));
}

}  // namespace
