#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UISprite.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "screens/DiaryTabUI.h"
#include "screens/JournalPageUIData.h"
#include "screens/JournalTabUI.h"
#include "screens/JournalWindow.h"
#include "screens/PeopleTabUI.h"
#include "story/ActionObject.h"
#include "story/CharacterBioObject.h"
#include "story/GameStateManager.h"
#include "story/JournalObject.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "support/AllocationCounter.h"
#include "support/TestWindows.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/JoystickInputManager.h"
#include "tests/story/EntryScriptFixture.h"
#include "ui/hub/BrimorUI.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using PlotloomData::CharacterBioObject;
using PlotloomData::JournalObject;

namespace {

// A tab that counts its exit step.
class CountingTab : public JournalTabUI
{
public:
    void ExitTab() override { ++m_exits; }
    int32_t m_exits = 0;
};

// The journal window with its plain tabs, fed diary entries and biographies directly (as the data
// projects would) and a page object for each.
class JournalWindowTest : public EntryScriptFixture
{
protected:
    void SetUp() override
    {
        EntryScriptFixture::SetUp();
        Entity* ui = Entity::Create("UI", m_engine->entryScene());
        m_windows = ui->AddComponent<CWindowManager>();
        CallRecorder::Install(&m_calls);
        m_episode.nodeName = "E1";
        m_master->m_gameDataManager->currentEpisode = &m_episode;
    }
    void TearDown() override
    {
        CallRecorder::Install(nullptr);
        m_master->m_gameDataManager->currentEpisode = nullptr;
        m_master->m_gameDataManager->currentScene = nullptr;
        EntryScriptFixture::TearDown();
    }

    JournalObject* Entry(const std::string& name, int32_t day, const std::string& dream = {})
    {
        JournalObject* entry = Script<JournalObject>(name);
        entry->day = day;
        entry->dreamScene = dream;
        Add<PlotloomData::ActionObject>(entry, "text")->actionText = name + " text";
        DiaryTabUI::s_journalData.m_entries.emplace_back(ToLower(name), entry);
        return entry;
    }
    CharacterBioObject* Bio(const std::string& name, bool atStart)
    {
        CharacterBioObject* bio = Script<CharacterBioObject>(name);
        bio->unlockedAtStart = atStart;
        PeopleTabUI::s_charBioData.m_entries.emplace_back(ToLower(name), bio);
        return bio;
    }
    static std::string ToLower(std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    }

    void MakeJournal(const std::vector<std::string>& pages, const std::vector<std::string>& bioPages = {})
    {
        m_journal = BrimorTest::MakeWindow<JournalWindow>(m_engine->entryScene());
        m_journal->SetAcceptingInput(true);
        // Unread markers for the diary and people headers.
        for (int32_t i = 0; i < 2; ++i) {
            Entity* marker = Entity::Create("Unread", m_engine->entryScene());
            m_journal->Tab(i)->m_unreadSprite = marker->AddComponent<UISprite>();
        }
        for (const std::string& name : pages)
            m_journal->AddPage(PageObject(name + "(Clone)", false));
        for (const std::string& name : bioPages)
            m_journal->AddPage(PageObject(name + "BioPage", true));
        DiaryTabUI::PagesAdded();
    }
    JournalPageUIData* PageObject(const std::string& name, bool bio)
    {
        auto* page = Entity::Create(name, m_engine->entryScene())->AddComponent<JournalPageUIData>();
        page->m_bundleName = name;
        page->m_bioPage = bio;
        return page;
    }
    void Open() { m_windows->OpenWindow(std::string(JournalWindow::c_windowName), false); }
    void Close() { m_windows->CloseWindow(std::string(JournalWindow::c_windowName)); }
    bool IsOpen() const { return m_windows->IsWindowOpen(std::string(JournalWindow::c_windowName)); }

    DiaryTabUI* Diary() const { return dynamic_cast<DiaryTabUI*>(m_journal->Tab(0)); }
    PeopleTabUI* People() const { return dynamic_cast<PeopleTabUI*>(m_journal->Tab(1)); }
    // The cues played since the last call.
    std::vector<std::string> Cues()
    {
        std::vector<std::string> cues;
        for (const std::string& call : m_calls) {
            if (call.rfind("JournalWindow.Cue ", 0) == 0)
                cues.push_back(call.substr(18));
        }
        m_calls.clear();
        return cues;
    }
    std::string ShownPage() const
    {
        const DiaryTabUI* diary = Diary();
        if (diary->m_currentPage < 0 || diary->m_currentPage >= static_cast<int32_t>(diary->m_currentPages.size()))
            return "none";
        return diary->m_currentPages[static_cast<size_t>(diary->m_currentPage)]->Data()->nodeName;
    }
    float Stored(std::string_view name) const { return m_master->m_gameStateManager->GetFloatValue(name, -7.0f); }

    using Tab = JournalWindow::eJournalTab;
    using Sounds = BrimorUI::eMenuSounds;

    CWindowManager* m_windows = nullptr;
    JournalWindow* m_journal = nullptr;
    BrimorData::EpisodeObject m_episode;
    std::vector<std::string> m_calls;
};

TEST_F(JournalWindowTest, TabStepsSkipShutTabsAndPlayTheCueOfWhereTheyLand)
{
    Entry("Arrival", 0);
    MakeJournal({"Arrival"});
    BrimorUI::InitSoundParams();
    Open();
    EXPECT_EQ(Cues(), (std::vector<std::string>{"UI_Diary_Open"}));
    EXPECT_EQ(m_journal->a_pagesSeen, 1);
    EXPECT_TRUE(m_journal->Tab(0)->entity()->activeSelf());

    // Every other tab shut: the steps change nothing and play nothing.
    for (int32_t i = 1; i < 5; ++i)
        m_journal->Tab(i)->m_accessible = false;
    m_journal->NextTab();
    m_journal->PreviousTab();
    EXPECT_EQ(m_journal->m_currentTab, Tab::kDiary);
    EXPECT_TRUE(Cues().empty());
    EXPECT_EQ(m_journal->a_pagesSeen, 1);

    struct Step
    {
        bool next;
        Tab from;
        Tab to;
        const char* cue;
        Sounds sounds;
    };
    m_journal->Tab(4)->m_accessible = true;
    m_journal->Tab(2)->m_accessible = true;
    BrimorUI::SetCurrentMenuSounds(Sounds::kMenu);
    const Step steps[] = {
        {false, Tab::kDiary, Tab::kSMS, "SMS_Open", Sounds::kSMS},     // wraps back to the messages
        {true, Tab::kSMS, Tab::kDiary, "SMS_Close", Sounds::kMenu},    // wraps on to the diary
        {true, Tab::kDiary, Tab::kGraffiti, "UI_Page", Sounds::kMenu}, // past the shut people tab
        {true, Tab::kGraffiti, Tab::kSMS, "SMS_Open", Sounds::kSMS},
        {false, Tab::kSMS, Tab::kGraffiti, "UI_Page", Sounds::kSMS},   // past the shut locations tab: cue set kept
    };
    for (const Step& step : steps) {
        ASSERT_EQ(m_journal->m_currentTab, step.from);
        if (step.next)
            m_journal->NextTab();
        else
            m_journal->PreviousTab();
        EXPECT_EQ(m_journal->m_currentTab, step.to);
        EXPECT_EQ(Cues(), (std::vector<std::string>{step.cue})) << static_cast<int32_t>(step.to);
        EXPECT_EQ(BrimorUI::s_MenuSounds, step.sounds) << static_cast<int32_t>(step.to);
        EXPECT_TRUE(m_journal->Tab(static_cast<int32_t>(step.to))->entity()->activeSelf());
        EXPECT_FALSE(m_journal->Tab(static_cast<int32_t>(step.from))->entity()->activeSelf());
    }
    EXPECT_EQ(m_journal->a_pagesSeen, 4);  // the opening and the three next steps

    // Closing on a plain tab plays the diary close, restores the menu cues and reports twice when
    // the messages were viewed.
    m_journal->SMSTabClicked();
    EXPECT_EQ(m_journal->a_pagesSeen, 5);
    m_journal->PreviousTab();
    Cues();
    Close();
    EXPECT_EQ(Cues(), (std::vector<std::string>{"UI_Diary_Close"}));
    EXPECT_EQ(BrimorUI::s_MenuSounds, Sounds::kMenu);
}

TEST_F(JournalWindowTest, OpeningPausesShutsTheMessagesWhenDisabledAndClosingReports)
{
    Entry("Arrival", 0);
    MakeJournal({"Arrival"});
    Model().SetFlag("sms_disabled", true);
    Open();
    EXPECT_TRUE(m_master->Paused());
    EXPECT_FALSE(m_journal->Tab(4)->m_accessible);
    m_journal->NextTab();  // people is reachable, the messages are not
    m_journal->NextTab();
    m_journal->NextTab();
    m_journal->NextTab();
    EXPECT_EQ(m_journal->m_currentTab, Tab::kDiary);
    m_calls.clear();
    Close();
    EXPECT_FALSE(m_master->Paused());
    std::vector<std::string> stats;
    for (const std::string& call : m_calls) {
        if (call.rfind("AnalyticFunctions.LogSMS", 0) == 0)
            stats.push_back(call);
    }
    EXPECT_EQ(stats, (std::vector<std::string>{"AnalyticFunctions.LogSMS false 5 0"}));

    // Opened on the messages, the flag leaves their tab as it was; a forced opening plays no cue.
    m_journal->Tab(4)->m_accessible = true;
    m_journal->SetCurrentTab(Tab::kSMS);
    m_journal->m_forceToSMS = true;
    m_calls.clear();
    Open();
    EXPECT_TRUE(m_journal->Tab(4)->m_accessible);
    EXPECT_TRUE(Cues().empty());
    EXPECT_TRUE(m_journal->a_viewingSMS);
    Close();
    stats.clear();
    for (const std::string& call : m_calls) {
        if (call.rfind("AnalyticFunctions.LogSMS", 0) == 0)
            stats.push_back(call);
    }
    EXPECT_EQ(stats, (std::vector<std::string>{"AnalyticFunctions.LogSMS true 1 0", "AnalyticFunctions.LogSMS false 1 0"}));
}

TEST_F(JournalWindowTest, TheJournalInputExitsTheTabAndTheBackKeyClosesWithoutIt)
{
    Entry("Arrival", 0);
    MakeJournal({"Arrival"});
    auto* counting = m_journal->Tab(2)->entity()->AddComponent<CountingTab>();
    counting->m_window = m_journal;
    m_journal->m_tabs[2] = counting;
    m_journal->SetCurrentTab(Tab::kGraffiti);
    Open();
    // A header bound in a layout reaches its handler by name.
    EXPECT_TRUE(EventDelegate(m_journal, "PeopleTabClicked").Execute());
    EXPECT_EQ(m_journal->m_currentTab, Tab::kPeople);
    EXPECT_EQ(m_journal->a_pagesSeen, 2);
    m_journal->ActivateTab(Tab::kGraffiti);
    m_journal->ExitPressed();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(counting->m_exits, 1);
    Open();
    // The plain tab sits in its selection view (it has no menu, so none is shown): back closes.
    m_journal->Back();
    EXPECT_EQ(counting->m_exits, 1);
}

TEST_F(JournalWindowTest, TheDiaryOpensAtTheEpisodesStartPageThenWhereItWasLeft)
{
    Entry("Arrival", 0);
    JournalObject* storm = Entry("Storm", 1);
    Entry("Quay", 1);
    // The start pages come from loading; as loaded, day 0 starts at 1 and day 1 at 2.
    MakeJournal({"Storm", "Quay", "Arrival", "Orphan"});
    Diary()->m_startPage = {1, 2, 999, 999};
    EXPECT_EQ(Diary()->m_journalPages.size(), 3u);  // the orphan page stays unlisted

    Open();  // a new episode (1): its start page, 2, past the one page shown: the last
    EXPECT_EQ(Diary()->m_numPages, 1);
    EXPECT_EQ(ShownPage(), "Arrival");
    EXPECT_EQ(Stored(DiaryTabUI::DiaryEpisodeSaveName), 1.0f);
    Close();

    DiaryTabUI::JournalPageUnlocked("STORM");  // any letter case
    EXPECT_TRUE(storm->ShouldShow());
    Diary()->m_currentPage = 0;
    Open();  // same episode: the page last shown
    EXPECT_EQ(Diary()->m_numPages, 2);
    EXPECT_EQ(ShownPage(), "Arrival");
    EXPECT_TRUE(Diary()->UnreadShown());  // the storm page is not seen yet
    m_journal->NextPressed();             // the detail view is shown: the page turns, wrapping
    EXPECT_EQ(ShownPage(), "Storm");
    EXPECT_EQ(Stored(DiaryTabUI::DiaryPageSaveName), 1.0f);
    EXPECT_TRUE(storm->Seen());
    m_journal->NextPressed();
    EXPECT_EQ(ShownPage(), "Arrival");
    Close();

    // Chosen before opening, the page survives the reset.
    DiaryTabUI::SetCurrentPageFromDataScriptName("storm");
    Open();
    EXPECT_EQ(ShownPage(), "Storm");
    EXPECT_EQ(Diary()->m_currentPages[1]->entity()->activeSelf(), true);
    Close();

    // In a dream scene only its own pages, nothing stored or seen, always from page 0.
    JournalObject* dream = Entry("Fog", 2, "E1_Dream");
    Diary()->m_dreamScenes.push_back("e1_dream");
    m_journal->AddPage(PageObject("Fog", false));
    BrimorData::LevelObject scene;
    scene.nodeName = "E1_Dream";
    m_master->m_gameDataManager->currentScene = &scene;
    m_master->m_gameStateManager->SetFloatValue(DiaryTabUI::DiaryPageSaveName, 5.0f);
    Open();
    EXPECT_EQ(ShownPage(), "Fog");
    EXPECT_FALSE(dream->Seen());
    EXPECT_EQ(Stored(DiaryTabUI::DiaryPageSaveName), 5.0f);
    Close();
    m_master->m_gameDataManager->currentScene = nullptr;
}

TEST_F(JournalWindowTest, ThePeopleTabListsShownBiographiesWithAButtonAndAPage)
{
    Entry("Arrival", 0);
    Bio("Mara", true);
    Bio("Oskar", true);   // shown, but no button
    Bio("Pell", false);   // locked
    MakeJournal({"Arrival"}, {"Mara", "Oskar", "Pell"});
    EXPECT_EQ(People()->m_charBioPages.size(), 3u);
    EXPECT_EQ(People()->m_charBioPages[0]->entity()->name(), "mara");
    // The selection menu: one button per biography, by name.
    Entity* menuNode = Entity::Create("Pictures");
    menuNode->transform()->SetParent(People()->transform(), false);
    auto* menu = menuNode->AddComponent<ButtonMenu>();
    std::vector<JournalSelectionUI*> buttons;
    for (const char* name : {"MARA", "Pell"}) {
        auto* button = Entity::Create(name)->AddComponent<JournalSelectionUI>();
        button->transform()->SetParent(menuNode->transform(), false);
        button->m_name = name;
        menu->m_buttons.emplace_back(button);
        buttons.push_back(button);
    }
    People()->m_selection = menu;
    People()->Init();
    EXPECT_EQ(People()->m_selectionNames, (std::vector<std::string>{"MARA", "Pell"}));

    m_journal->SetCurrentTab(Tab::kPeople);
    Open();
    EXPECT_EQ(People()->m_currentSelections, (std::vector<std::string>{"mara", "oskar"}));
    EXPECT_EQ(People()->m_numPages, 1);
    EXPECT_TRUE(buttons[0]->enabled());
    EXPECT_TRUE(People()->UnreadShown());
    EXPECT_FALSE(buttons[1]->enabled());  // locked
    menu->m_currentButton = 0;
    People()->SelectInSelection();
    EXPECT_TRUE(People()->SpecificShownInScene());
    EXPECT_TRUE(People()->m_currentPages[0]->entity()->activeSelf());
    EXPECT_TRUE(People()->m_currentPages[0]->Data()->Seen());
    // In the detail view back returns to the pictures; there back closes.
    m_journal->Back();
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(People()->SelectionShownInScene());
    m_journal->Back();
    EXPECT_FALSE(IsOpen());
}

TEST_F(JournalWindowTest, AHeldAxisTurnsAPageEveryHalfSecondAndAWarmFrameAllocatesNothing)
{
    for (const char* name : {"P00", "P01", "P02", "P03", "P04", "P05", "P06", "P07", "P08", "P09"})
        Entry(name, 0);
    MakeJournal({"P00", "P01", "P02", "P03", "P04", "P05", "P06", "P07", "P08", "P09"});
    // Twelve selection buttons on the people tab's menu, none of them shown.
    Entity* menuNode = Entity::Create("Pictures");
    menuNode->transform()->SetParent(People()->transform(), false);
    auto* menu = menuNode->AddComponent<MultiNavMenu>();
    for (int32_t i = 0; i < 12; ++i) {
        auto* button = Entity::Create("S" + std::to_string(i))->AddComponent<JournalSelectionUI>();
        button->transform()->SetParent(menuNode->transform(), false);
        menu->m_buttons.emplace_back(button);
    }
    People()->m_selection = menu;
    People()->Init();
    // This fixture's own services allocate in a frame; the open journal must add nothing to that.
    Frames(20, 0.1f);
    int64_t closedFrames = 0;
    {
        BrimorTest::AllocationCounter counter;
        Frames(3, 0.1f);
        closedFrames = counter.count();
    }
    Open();
    ASSERT_EQ(Diary()->m_numPages, 10);
    const int32_t first = Diary()->m_currentPage;

    BrimorTest::FakeThumbstick stick{eJoystickKey::kLeftStickX, eJoystickKey::kLeftStickY};
    JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&stick);
    Frames(20, 0.1f);
    {
        BrimorTest::AllocationCounter counter;
        Frames(3, 0.1f);
        EXPECT_EQ(counter.count(), closedFrames) << "an open journal without input";
    }
    stick.m_horizontal = 1.0f;
    std::vector<int32_t> seen;
    for (int32_t frame = 0; frame < 10; ++frame) {
        Frames(1, 0.125f);
        seen.push_back((Diary()->m_currentPage - first + 10) % 10);
    }
    // At once, then after each further half second.
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3}));
    stick.m_horizontal = 0.0f;
    Frames(1, 0.1f);
    stick.m_horizontal = -1.0f;
    Frames(1, 0.1f);
    EXPECT_EQ((Diary()->m_currentPage - first + 10) % 10, 2) << "released to exactly 0, the next push acts at once";
    stick.m_horizontal = 0.0f;
    Frames(1, 0.1f);

    // Paging through all ten pages keeps one page, and so at most one art request, alive.
    for (int32_t i = 0; i < 10; ++i) {
        m_journal->NextPressed();
        int32_t shown = 0;
        int32_t requested = 0;
        for (JournalPageUIData* page : Diary()->m_journalPages) {
            shown += page->entity()->activeSelf() ? 1 : 0;
            requested += page->m_bundle ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        EXPECT_LE(requested, 1);
    }
    JoystickInputManager::Singleton()->UnregisterDigitalThumbstick(&stick);
}

}  // namespace
