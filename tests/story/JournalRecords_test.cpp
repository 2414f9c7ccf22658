/*
 * Checks how journal pages, character bios, message threads and posters decide that they are shown
 * or seen, and where their content goes. Flags and the entry's own fields answer the first
 * question. Running an entry with Trigger or InstantTraversal hands its steps to a screen, chosen
 * by the kind of entry, the journal's current tab and the windows that are open. The tests open
 * windows one at a time and look at the other screens too, so the order of those steps matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/GameDataManager.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/JournalWindow.h"
#include "screens/LocationTabUI.h"
#include "screens/SMSTabUI.h"
#include "screens/TextMessageUI.h"
#include "foundation/util/CEntityPool.h"
#include "screens/PosterWindow.h"
#include "screens/TreasureMapWindow.h"
#include "story/ActionObject.h"
#include "story/CharacterBioObject.h"
#include "story/JournalObject.h"
#include "story/PosterObject.h"
#include "story/SMSObject.h"
#include "story/SMSTextObject.h"
#include "storydata/EpisodeObject.h"
#include "tests/story/EntryScriptFixture.h"
#include "support/TestWindows.h"
#include "ui/windows/CWindowManager.h"

namespace {

using PlotloomData::ActionObject;
using PlotloomData::CharacterBioObject;
using PlotloomData::JournalObject;
using PlotloomData::PosterObject;
using PlotloomData::SMSObject;

using Lines = std::vector<std::string>;

// Puts a window manager and the four screens that can receive an entry's content into the entry
// scene. The windows start closed, and a test opens those it needs.
class JournalRecordsTest : public EntryScriptFixture
{
protected:
    void SetUp() override
    {
        EntryScriptFixture::SetUp();
        QuorvEngine::Entity* ui = QuorvEngine::Entity::Create("UI", m_engine->entryScene());
        m_windows = ui->AddComponent<CWindowManager>();
        m_journal = BrimorTest::MakeWindow<JournalWindow>(m_engine->entryScene());
        m_posterWindow = BrimorTest::MakeWindow<PosterWindow>(m_engine->entryScene());
        m_map = BrimorTest::MakeWindow<TreasureMapWindow>(m_engine->entryScene());
        m_burner = BrimorTest::MakeWindow<BurnerSMSWindow>(m_engine->entryScene());
    }

    void TearDown() override
    {
        // The voice-over test points this at an episode on its own stack, which is gone by now, so
        // the pointer has to be cleared before the base teardown runs.
        m_master->m_gameDataManager->currentEpisode = nullptr;
        EntryScriptFixture::TearDown();
    }

    // Adds a step that shows text. The steps share the name "text"; what reaches a screen is
    // actionText.
    static ActionObject* Text(DataEditor::EditableDataObjectTreed* parent, const std::string& text)
    {
        ActionObject* step = Add<ActionObject>(parent, "text");
        step->actionText = text;
        return step;
    }

    CWindowManager* m_windows = nullptr;
    JournalWindow* m_journal = nullptr;
    PosterWindow* m_posterWindow = nullptr;
    TreasureMapWindow* m_map = nullptr;
    BurnerSMSWindow* m_burner = nullptr;
};

TEST_F(JournalRecordsTest, EntriesShowAndCountAsSeenByTheirKindAndFlags)
{
    JournalObject* first = Script<JournalObject>("Arrival");
    JournalObject* later = Script<JournalObject>("Storm");
    later->day = 2;
    EXPECT_TRUE(first->ShouldShow()) << "day 0 is always shown";
    EXPECT_FALSE(later->ShouldShow());
    // The flag is named after the kind and the entry: "Show_Page" and "Storm". Once it is set, the
    // day no longer holds the page back.
    Model().SetFlag("Show_PageStorm", true);
    EXPECT_TRUE(later->ShouldShow());
    later->SetSeen(true);
    EXPECT_TRUE(Model().GetFlag("Seen_PageStorm"));

    CharacterBioObject* bio = Script<CharacterBioObject>("Mara");
    bio->unlockedAtStart = true;
    EXPECT_TRUE(bio->ShouldShow());
    // An entry unlocked from the start is shown through its own field, without any flag being
    // written.
    EXPECT_FALSE(Model().GetFlag("Show_BioMara"));
    bio->SetShouldShow(true);
    EXPECT_TRUE(Model().GetFlag("Show_BioMara")) << "the setter still writes the flag";

    SMSObject* thread = Script<SMSObject>("Tolvi");
    EXPECT_FALSE(thread->Seen());
    // For a thread this counts as both shown and seen, so it does not turn up as unread.
    thread->unlockedAtStart = true;
    EXPECT_TRUE(thread->Seen());
    EXPECT_TRUE(thread->ShouldShow());
    thread->contact = "Old VAKKO";
    EXPECT_TRUE(thread->specialSMS());

    PosterObject* poster = Script<PosterObject>("Gull");
    poster->textureName = "Gull";
    // Both general setters do nothing on a poster: it stays hidden although told to show, stays
    // seen although told otherwise, and no flag is written. Posters are tracked by location
    // instead.
    poster->SetShouldShow(true);
    poster->SetSeen(false);
    EXPECT_FALSE(poster->ShouldShow());
    EXPECT_TRUE(poster->Seen());
    EXPECT_FALSE(Model().GetFlag("Show_Postergull"));
}

TEST_F(JournalRecordsTest, APosterFlagNamesItsTextureAndLocation)
{
    PosterObject* poster = Script<PosterObject>("Gull");
    poster->textureName = "Gull";
    poster->SetShouldShowAtLocation("Old Pier", true);
    // The texture name is lower-cased, while the location keeps its case and gets underscores for
    // spaces: "Gull" at "Old Pier" gives gull_Old_Pier.
    EXPECT_TRUE(Model().GetFlag("Show_Postergull_Old_Pier"));
    EXPECT_TRUE(poster->ShouldShowAtLocation("Old Pier"));
    EXPECT_FALSE(poster->ShouldShowAtLocation("Harbour"));

    // The tag takes the place of textureName, also in the flag names: "Wave_Blue" is saved as
    // wave_blue.
    poster->dataTags[std::string(PosterObject::c_imageOverride)] = "Wave_Blue";
    EXPECT_EQ(poster->GetTextureName(), "Wave_Blue");
    EXPECT_EQ(poster->ShouldShowSaveName(), "Show_Posterwave_blue");
    poster->SetShouldShowAtLocation("Harbour", true);
    // The setter still writes its flag under the new name, so the refusal below does not come from
    // a missing flag.
    EXPECT_TRUE(Model().GetFlag("Show_Posterwave_blue_Harbour"));
    EXPECT_FALSE(poster->ShouldShowAtLocation("Harbour")) << "an override is never shown at a location";
}

TEST_F(JournalRecordsTest, TextStepsReachTheScreenTheirEntryBelongsTo)
{
    JournalObject* page = Script<JournalObject>("Arrival");
    Text(page, "We came by the night ferry.");
    page->Trigger();
    EXPECT_EQ(m_journal->m_currentTabText, (Lines{"We came by the night ferry."})) << "a page's text reaches a closed journal";

    m_journal->m_currentTabText.clear();
    CharacterBioObject* bio = Script<CharacterBioObject>("Mara");
    Text(bio, "Mara keeps the lighthouse.");
    bio->InstantTraversal();
    EXPECT_TRUE(m_journal->m_currentTabText.empty()) << "the people tab is not the current one";
    // The journal is still closed here, so a bio needs only its tab to be the current one.
    m_journal->m_currentTab = JournalWindow::eJournalTab::kPeople;
    bio->InstantTraversal();
    EXPECT_EQ(m_journal->m_currentTabText, (Lines{"Mara keeps the lighthouse."}));

    m_journal->m_currentTabText.clear();
    // The right tab is already chosen, which leaves the closed journal as the only reason for the
    // text not arriving.
    m_journal->m_currentTab = JournalWindow::eJournalTab::kSMS;
    SMSObject* thread = Script<SMSObject>("Tolvi");
    Text(thread, "Two new messages");
    thread->InstantTraversal();
    EXPECT_TRUE(m_journal->m_currentTabText.empty()) << "a thread's text needs the journal open";
    // Opening the journal has to keep the chosen tab, or the second run would find another one.
    m_windows->OpenWindow(JournalWindow::c_windowName, false);
    thread->InstantTraversal();
    EXPECT_EQ(m_journal->m_currentTabText, (Lines{"Two new messages"}));
}

TEST_F(JournalRecordsTest, APosterTextGoesToTheFirstOpenScreenAndAReplayRunsOnlyTheTextSteps)
{
    PosterObject* poster = Script<PosterObject>("Gull");
    PlotloomData::VOObject* voice = Voice(poster, "read", "Line");
    Text(poster, "Gulls over the pier");
    // Limits a run to the text steps, so the voice step added before the text is passed over.
    poster->m_actionObjectsOnly = true;

    poster->InstantTraversal();
    EXPECT_TRUE(m_posterWindow->m_posterText.empty()) << "no screen is open";
    m_windows->OpenWindow(TreasureMapWindow::c_windowName, false);
    poster->InstantTraversal();
    EXPECT_TRUE(m_map->m_posters->m_posterText.empty()) << "the map is not showing this poster";
    // The map keeps only a pointer to this local record, so it must be taken out of the list again
    // before the test ends.
    PosterWindow::PosterUIData record;
    record.m_poster = poster;
    m_map->m_posters->m_currentPosters.push_back(&record);
    poster->InstantTraversal();
    EXPECT_EQ(m_map->m_posters->m_posterText, "Gulls over the pier");
    // Without a posters node the poster window closes as it opens: the map still takes the text.
    m_windows->OpenWindow(PosterWindow::c_windowName, false);
    EXPECT_FALSE(m_windows->IsWindowOpen(PosterWindow::c_windowName));
    poster->InstantTraversal();
    // A poster's text is added to what is already there on a new line, so the second run leaves
    // the same line twice.
    EXPECT_EQ(m_map->m_posters->m_posterText, "Gulls over the pier\nGulls over the pier");
    EXPECT_TRUE(m_posterWindow->m_posterText.empty());
    EXPECT_EQ(voice->m_token, nullptr) << "the replay plays no sound";
    // The map is still open and still shows this poster, but the journal on its locations tab
    // comes first and takes the text alone.
    m_journal->m_currentTab = JournalWindow::eJournalTab::kLocations;
    m_windows->OpenWindow(JournalWindow::c_windowName, false);
    poster->InstantTraversal();
    EXPECT_EQ(m_journal->m_currentTabText, (Lines{"Gulls over the pier"}));
    EXPECT_EQ(m_map->m_posters->m_posterText, "Gulls over the pier\nGulls over the pier");
    m_map->m_posters->m_currentPosters.clear();

    // With the limit lifted, the same entry also plays its voice step.
    poster->m_actionObjectsOnly = false;
    poster->Trigger();
    EXPECT_TRUE(Playing(voice));
}

TEST_F(JournalRecordsTest, AMessageStepGoesToTheJournalWhenOpenElseToTheBurnerPhone)
{
    SMSObject* thread = Script<SMSObject>("Tolvi");
    auto* message = Add<PlotloomData::SMSTextObject>(thread, "hello");
    message->sender = "Tolvi";
    message->content = "Meet me at the pier.";
    SMSTabUI* tab = m_journal->SMSTab();
    ASSERT_NE(tab, nullptr);
    // The journal's message tab and the burner phone share one base class, so both get their
    // bubble the same way. It is assigned before InitThreadView, and the pools are read only after
    // that call.
    for (SMSThreadView* view : {static_cast<SMSThreadView*>(tab), static_cast<SMSThreadView*>(m_burner)}) {
        view->m_message = QuorvEngine::Entity::Create("Bubble", m_engine->entryScene())->AddComponent<TextMessageUI>();
        view->InitThreadView(1);
    }
    // Counts the bubbles in use, not those waiting in the pool.
    auto bubbles = [](const SMSThreadView* view) { return view->m_messagePool->m_activeObjects.size(); };

    thread->Trigger();
    ASSERT_EQ(bubbles(m_burner), 1u);
    // The pool holds its objects by a base type, so the cast is needed to reach the message behind
    // the bubble.
    EXPECT_EQ(static_cast<TextMessageUI*>(m_burner->m_messagePool->m_activeObjects[0].get())->m_textMessage, message);
    EXPECT_EQ(bubbles(tab), 0u);
    EXPECT_EQ(message->SMSParent(), thread);

    m_windows->OpenWindow(JournalWindow::c_windowName, false);
    thread->Trigger();
    EXPECT_EQ(bubbles(tab), 1u);
    // The burner keeps its earlier bubble and gets no second one: a message goes to one of the two
    // screens, never both.
    EXPECT_EQ(bubbles(m_burner), 1u);
}

TEST_F(JournalRecordsTest, AVoiceOverPicksItsSheetFromItsEntryAndItsClip)
{
    BrimorData::EpisodeObject episode;
    episode.nodeName = "E2";
    JournalObject* page = Script<JournalObject>("Arrival");
    PlotloomData::VOObject* pageVoice = Voice(page, "read", "Line");
    // Without a current episode the page falls back to the first episode's sheet.
    EXPECT_EQ(pageVoice->GetSheet(), "E1PosterVO");
    m_master->m_gameDataManager->currentEpisode = &episode;
    // The sheet is worked out at each call from the episode's nodeName, so the same voice-over now
    // gives "E2" followed by "PosterVO".
    EXPECT_EQ(pageVoice->GetSheet(), "E2PosterVO");

    CharacterBioObject* bio = Script<CharacterBioObject>("Mara");
    // The page's voice has this same clip name, so there the kind of entry decided the sheet; for
    // a bio it is the general dialogue one.
    EXPECT_EQ(Voice(bio, "said", "Line")->GetSheet(), "Dialogue");
    EntryObject* script = Script("Plain");
    // Here the clip makes the difference: "Line_M" belongs to the monologue sheet, and a
    // voice-over with no clip set ends up there as well.
    EXPECT_EQ(Voice(script, "thought", "Line_M")->GetSheet(), "Monologue");
    EXPECT_EQ(Add<PlotloomData::VOObject>(script, "none")->GetSheet(), "Monologue");
}

}  // namespace
