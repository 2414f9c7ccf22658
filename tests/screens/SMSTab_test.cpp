/*
 * Exercises text-message threads on their two screens, the journal's tab and the burner phone,
 * down to a single bubble. Tests that need stored threads build JSON with Project, Thread and
 * Message, let Write encrypt it into the data folder and then call Journal(), after which the
 * threads can be looked up in SMSTabUI's static map. SetSMSContact then files a thread by name and
 * leaves it pending, and opening the window shows it. Furnish gives both screens the same
 * hand-made template widgets. The time scale, the current scene and the screen size are global
 * state that outlives a test body, so the tests set them back by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Screen.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/files/Encrypto.h"
#include "foundation/util/CEntityPool.h"
#include "game/catalogue/GameDataManager.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/JournalWindow.h"
#include "screens/SMSTabUI.h"
#include "screens/TextMessageUI.h"
#include "story/ActionObject.h"
#include "story/GameStateManager.h"
#include "story/SMSObject.h"
#include "story/SMSTextObject.h"
#include "storydata/LevelObject.h"
#include "support/AllocationCounter.h"
#include "support/TestWindows.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/widgets/ContactUI.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CWindowManager.h"

using PlotloomData::SMSObject;
using PlotloomData::SMSTextObject;
using QuorvEngine::Entity;

namespace {

// A message bubble as the phone templates lay it out: text label, box, divider and one intro tween.
TextMessageUI* MakeBubble(QuorvEngine::Transform* parent)
{
    Entity* row = Entity::Create("Bubble");
    // A null parent leaves the row as a root entity; the tests that ask for one destroy it
    // themselves with DestroyImmediate.
    if (parent != nullptr)
        row->transform()->SetParent(parent, false);
    auto* bubble = row->AddComponent<TextMessageUI>();
    // Each widget gets an entity of its own, so that one part, such as the divider, can be
    // switched on or off without hiding the rest of the row.
    auto child = [&](const char* name) {
        Entity* e = Entity::Create(name);
        e->transform()->SetParent(row->transform(), false);
        return e;
    };
    bubble->m_messageLabel = child("Text")->AddComponent<OmbrelUiLabel>();
    bubble->m_contactName = child("Sender")->AddComponent<OmbrelUiLabel>();
    bubble->m_timeStamp = child("Time")->AddComponent<OmbrelUiLabel>();
    bubble->m_background = child("Box")->AddComponent<QuorvEngine::UISprite>();
    bubble->m_backgroundLine = child("Line")->AddComponent<QuorvEngine::UISprite>();
    auto* tween = row->AddComponent<QuorvEngine::TweenScale>();
    auto* tweens = row->AddComponent<CTweensResetter>();
    // The resetter refers to the row's single tween, which is why the tests can read the intro's
    // state from m_tweens[0].
    tweens->m_tweens.emplace_back(tween);
    bubble->m_tween = tweens;
    return bubble;
}

// The widgets both phone screens drive: a contact list of 111-unit rows in a three-row view and a
// conversation in a 600-unit view.
void Furnish(SMSThreadView& view, QuorvEngine::Transform* parent)
{
    Entity* list = Entity::Create("ContactList");
    list->transform()->SetParent(parent, false);
    auto* listView = list->AddComponent<QuorvEngine::UIScrollView>();
    listView->movement = QuorvEngine::UIScrollView::Movement::Vertical;
    // Three rows of 111 units: 3 x 111 = 333. The scrolling test works out its expected offsets
    // from these two numbers.
    listView->viewHeight = 333.0f;
    Entity* grid = Entity::Create("Grid");
    grid->transform()->SetParent(list->transform(), false);
    auto* layout = grid->AddComponent<QuorvEngine::UIGrid>();
    layout->arrangement = QuorvEngine::UIGrid::Arrangement::Vertical;
    layout->cellHeight = 111.0f;
    Entity* row = Entity::Create("Contact");
    row->transform()->SetParent(grid->transform(), false);
    view.m_contact = row->AddComponent<ContactUI>();
    view.m_contactGrid = layout;
    view.m_contactScrollView = listView;

    Entity* conversation = Entity::Create("Conversation");
    conversation->transform()->SetParent(parent, false);
    auto* messages = conversation->AddComponent<QuorvEngine::UIScrollView>();
    messages->movement = QuorvEngine::UIScrollView::Movement::Vertical;
    messages->viewHeight = 600.0f;
    Entity* table = Entity::Create("Table");
    table->transform()->SetParent(conversation->transform(), false);
    view.m_messageTable = table->AddComponent<QuorvEngine::UITable>();
    view.m_message = MakeBubble(table->transform());
    view.m_messageScrollView = messages;
    // Called last, once the template row, the template bubble, the grid, the table and both scroll
    // views are assigned. The 3 matches the rows that fit in the 333-unit list view.
    view.InitThreadView(3);
}

// Boots a whole game per test and adds a window manager to the entry scene. The helpers below
// write story data, build the journal and read the results back in a form that compares in one
// line.
class SMSTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        // A failed ASSERT here returns from SetUp, so the frame and the window manager below are
        // skipped instead of running on a null master.
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
    }

    // Runs even when an ASSERT ends the test body early, so a reveal cut short can't leave its
    // time scale to the next test. The scene is cleared before the base teardown, while
    // GameMaster::Instance() can still be reached.
    void TearDown() override
    {
        QuorvEngine::Time::SetTimeScale(1.0f);
        GameMaster::Instance()->m_gameDataManager->currentScene = nullptr;
        GameMasterFixture::TearDown();
    }

    // Call it before Journal(): the tests look threads up as soon as the journal exists. A second
    // call with the same file name replaces the first text.
    void Write(const std::string& file, const std::string& text)
    {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        // Encrypts the buffer in place, so the bytes written below are already the encrypted ones.
        // The stream is binary because newline translation on some platforms would change them.
        Encrypto::EncryptoIt(bytes);
        std::ofstream(m_folder + "/StreamingAssets/Data/DataScripts/" + file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The children must arrive as finished JSON objects with commas between them; an empty string
    // gives an empty m_children array.
    static std::string Project(const std::string& name, const std::string& children)
    {
        return R"({"$type":"PlotloomData.SceneProject","uniqueId":"sms-)" + name + R"(","nodeName":")" + name + R"(","m_children":[)" +
               children + "]}";
    }
    // The text is pasted in unescaped, so a quote, a backslash or a line break in it would break
    // the JSON. The id goes into both the unique id and the node name and has to differ between
    // messages of one file.
    static std::string Message(const std::string& id, const std::string& sender, const std::string& text)
    {
        return R"({"$type":"PlotloomData.SMSTextObject","uniqueId":"msg-)" + id + R"(","nodeName":"m)" + id + R"(","m_children":[],"sender":")" +
               sender + R"(","content":")" + text + R"("})";
    }
    // The unique id joins name and contact, so threads of the same name under two contacts still
    // get different ids. Leaving out the dream argument writes an empty dreamScene, which marks an
    // ordinary thread.
    static std::string Thread(const std::string& name, const std::string& contact, bool atStart, const std::string& messages,
                              const std::string& dream = {})
    {
        return R"({"$type":"PlotloomData.SMSObject","uniqueId":"thread-)" + name + contact + R"(","nodeName":")" + name +
               R"(","m_children":[)" + messages + R"(],"contact":")" + contact + R"(","dreamScene":")" + dream +
               R"(","unlockedAtStart":)" + (atStart ? "true" : "false") + "}";
    }

    // The journal on its text-message tab, the tab furnished with rows and bubbles.
    SMSTabUI* Journal()
    {
        m_journal = BrimorTest::MakeWindow<JournalWindow>(m_engine->entryScene());
        SMSTabUI* tab = m_journal->SMSTab();
        // A journal without the tab is passed on as null, which the callers that use the tab catch
        // with ASSERT_NE.
        if (tab != nullptr) {
            Furnish(*tab, tab->transform());
            Entity* unread = Entity::Create("Unread");
            unread->transform()->SetParent(m_journal->transform(), false);
            tab->m_unreadSprite = unread->AddComponent<QuorvEngine::UISprite>();
        }
        return tab;
    }

    // Both names must be given in lower case, as the map's keys are: the thread written as
    // "Ferry_Late" is found as "ferry_late". Using find instead of operator[] keeps a lookup from
    // adding an empty contact, which would upset the checks on the map's size.
    SMSObject* Find(const std::string& contact, const std::string& thread) const
    {
        auto c = SMSTabUI::s_smsByContact.find(contact);
        if (c == SMSTabUI::s_smsByContact.end())
            return nullptr;
        auto t = c->second.find(thread);
        return t != c->second.end() ? t->second : nullptr;
    }

    // The fallback of -1 can't be mistaken for a stored value here, since delivery positions start
    // at 0.
    float Value(const std::string& name) const { return m_master->m_gameStateManager->GetFloatValue(name, -1.0f); }

    // Puts entity name and contact into one string, such as "New00 SMS_CHARACTER_FERRYMAN", so a
    // single comparison covers the order, the numbering and the contact of the rows. The contact
    // keeps the case of the story data, unlike the lower-case selection list.
    static std::vector<std::string> Names(const std::vector<ContactUI*>& rows)
    {
        std::vector<std::string> names;
        for (const ContactUI* row : rows)
            names.push_back(row->entity()->name() + " " + row->m_contact);
        return names;
    }

    GameMaster* m_master = nullptr;
    CWindowManager* m_windows = nullptr;
    // Null until Journal() is called, so tests that file threads through it have to build the
    // journal first, even when they look only at the burner phone.
    JournalWindow* m_journal = nullptr;
};

TEST_F(SMSTest, BubbleLayoutSenderLineAndBoxHeightFollowTheThreadTheSenderAndTheLines)
{
    struct Case
    {
        const char* contact;
        const char* sender;
        const char* text;
        TextMessageUI::eLayout layout;
        int32_t height;
        const char* senderLine;
    };
    // Heights stay at the minimum for up to two lines and then grow by 41 a line: five lines give
    // 211 + 3 x 41 = 334, or 155 + 3 x 41 = 278 on the burner. In an ordinary thread "Quenna" and
    // "SMS_CHARACTER_QUENNA" count as the player but "quenna_friend" doesn't. In a burner thread a
    // name containing "harrowe" in any case is the sent side, and the sender line keeps the raw
    // name.
    const Case cases[] = {
        {"SMS_CHARACTER_FERRYMAN", "SMS_CHARACTER_FERRYMAN", "one", TextMessageUI::eLayout::kReceived, 211,
         "JOURNAL_CODE_SMS_FROM: SMS_CHARACTER_FERRYMAN"},
        {"SMS_CHARACTER_FERRYMAN", "SMS_CHARACTER_QUENNA", "one\ntwo", TextMessageUI::eLayout::kSent, 211,
         "JOURNAL_CODE_SMS_FROM: JOURNAL_CODE_SMS_ME"},
        {"SMS_CHARACTER_FERRYMAN", "Quenna", "a\nb\nc", TextMessageUI::eLayout::kSent, 252, "JOURNAL_CODE_SMS_FROM: JOURNAL_CODE_SMS_ME"},
        {"SMS_CHARACTER_FERRYMAN", "quenna_friend", "a\nb\nc\nd\ne", TextMessageUI::eLayout::kReceived, 334,
         "JOURNAL_CODE_SMS_FROM: quenna_friend"},
        {"SMS_VAKKO", "SMS_CHARACTER_HARROWE", "one", TextMessageUI::eLayout::kSentBurner, 155, "JOURNAL_CODE_SMS_FROM: SMS_CHARACTER_HARROWE"},
        {"SMS_VAKKO", "mr_HarRowe", "a\nb\nc", TextMessageUI::eLayout::kSentBurner, 196, "JOURNAL_CODE_SMS_FROM: mr_HarRowe"},
        {"SMS_VAKKO", "SMS_CHARACTER_QUENNA", "a\nb\nc\nd\ne", TextMessageUI::eLayout::kReceivedBurner, 278,
         "JOURNAL_CODE_SMS_FROM: SMS_CHARACTER_QUENNA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sender) + " / " + c.text);
        SMSObject thread;
        thread.contact = c.contact;
        auto message = std::make_unique<SMSTextObject>();
        message->parent = &thread;
        message->sender = c.sender;
        message->content = c.text;
        // Taken before the move, which empties the unique_ptr. The thread owns the message from
        // then on and lives to the end of the iteration, longer than the bubble that points at it.
        SMSTextObject* raw = message.get();
        thread.AddChild(std::move(message));
        TextMessageUI* bubble = MakeBubble(nullptr);
        // Starting hidden, the divider can be visible afterwards only if Setup switched it on.
        bubble->m_backgroundLine->entity()->SetActive(false);
        bubble->Setup(raw, 0, false);
        EXPECT_EQ(bubble->m_layout, c.layout);
        EXPECT_EQ(bubble->BackgroundHeight(), c.height);
        EXPECT_EQ(bubble->m_contactName->text(), c.senderLine);
        EXPECT_EQ(bubble->m_messageLabel->text(), c.text);
        EXPECT_EQ(bubble->m_timeStamp->text(), "") << "no action step, no stamp";
        // The divider shows for the player's ordinary messages; a burner row leaves it as it was.
        EXPECT_EQ(bubble->m_backgroundLine->entity()->activeSelf(), c.layout == TextMessageUI::eLayout::kSent);
        // Shrinks the box to the minimum of its layout whatever the text: the five-line rows go
        // from 334 to 211 and from 278 to 155.
        bubble->ShowMinBG();
        EXPECT_EQ(bubble->BackgroundHeight(), thread.specialSMS() ? 155 : 211);
        // Set up without tweening in, the row rests at the middle of its intro.
        auto* tween = bubble->m_tween->m_tweens[0].get();
        EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.5f);
        EXPECT_FALSE(tween->enabled());
        // Release drops the bubble's hold on the message, which the null sender shows; the entity
        // itself stays and is destroyed separately.
        bubble->Release();
        EXPECT_EQ(bubble->sender(), nullptr);
        QuorvEngine::Engine::DestroyImmediate(bubble->entity());
    }
}

TEST_F(SMSTest, BubbleTheFirstActionStepUnderAMessageIsItsTimeStamp)
{
    SMSObject thread;
    thread.contact = "SMS_CHARACTER_FERRYMAN";
    auto message = std::make_unique<SMSTextObject>();
    message->parent = &thread;
    message->content = "Tide's turning.";
    auto stamp = std::make_unique<PlotloomData::ActionObject>();
    stamp->actionText = "21:04";
    auto later = std::make_unique<PlotloomData::ActionObject>();
    later->actionText = "21:05";
    // The order of these two calls decides the result: both steps carry a text, and the one added
    // first becomes the stamp.
    message->AddChild(std::move(stamp));
    message->AddChild(std::move(later));
    SMSTextObject* raw = message.get();
    thread.AddChild(std::move(message));
    TextMessageUI* bubble = MakeBubble(nullptr);
    // The last argument starts the intro tween, in contrast to the layout test, which passes false
    // and finds the tween disabled at its middle.
    bubble->Setup(raw, 3, true);
    EXPECT_EQ(bubble->m_timeStamp->text(), "21:04");
    EXPECT_TRUE(bubble->m_tween->m_tweens[0]->enabled()) << "tweened in";
    QuorvEngine::Engine::DestroyImmediate(bubble->entity());
}

TEST_F(SMSTest, TheStoreFilesThreadsOnceNewContactsComeFirstAndBurnerOrdersStay)
{
    Write("SMSs_DIALOG.et.bytes", Project("SMSs_DIALOG", ""));
    // Seven threads, one for each filing rule: two unlocked from the start, one delivered later,
    // one that repeats "Ferry_Start" in other case, one without a contact, one burner and one tied
    // to a dream level. Three contacts remain: Pell, the ferryman and the burner's.
    Write("SMS.et.bytes",
          Project("SMS", Thread("Pell_Hello", "SMS_CHARACTER_PELL", true, Message("1", "SMS_CHARACTER_PELL", "Hi")) + "," +
                             Thread("Ferry_Start", "SMS_CHARACTER_FERRYMAN", true, Message("2", "SMS_CHARACTER_FERRYMAN", "Welcome")) + "," +
                             Thread("Ferry_Late", "SMS_CHARACTER_FERRYMAN", false, Message("3", "SMS_CHARACTER_FERRYMAN", "Late")) + "," +
                             Thread("FERRY_START", "SMS_CHARACTER_FERRYMAN", false, Message("4", "SMS_CHARACTER_FERRYMAN", "Again")) + "," +
                             Thread("Orphan", "", true, "") + "," + Thread("Burner_One", "SMS_VAKKO", false, Message("5", "SMS_VAKKO", "Psst")) +
                             "," + Thread("Dream_Fog", "SMS_CHARACTER_PELL", false, Message("6", "SMS_CHARACTER_PELL", "Fog"), "E1_Dream")));
    SMSTabUI* tab = Journal();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(m_output.HasWarning("FERRY_START")) << "the first of a repeated thread name is kept";
    EXPECT_EQ(SMSTabUI::s_smsByContact.size(), 3u) << "the thread without a contact is left out";
    EXPECT_EQ(SMSTabUI::m_dreamScenes, (std::vector<std::string>{"e1_dream"}));

    // Filing: the contact once, none for a second time or an unknown name.
    EXPECT_EQ(m_journal->SetSMSContact("ferry_LATE"), std::optional<std::string>("sms_character_ferryman"));
    EXPECT_EQ(tab->m_newSMS, Find("sms_character_ferryman", "ferry_late"));
    // An ordinary thread that was already filed gives no contact, the same answer as an unknown
    // name, so a caller can't tell the two apart. The burner thread further down answers with its
    // contact again.
    EXPECT_EQ(m_journal->SetSMSContact("Ferry_Late"), std::nullopt);
    EXPECT_EQ(m_journal->SetSMSContact("Nobody"), std::nullopt);

    tab->ActivateTab();
    // The ferryman counts as new because the thread still to reveal is his; Pell has only a thread
    // from the start. Row indices run on across both lists, new ones first, so the first old row
    // gets index 1 and matches its place in m_currentSelections.
    EXPECT_EQ(Names(tab->m_newContacts), (std::vector<std::string>{"New00 SMS_CHARACTER_FERRYMAN"}));
    EXPECT_EQ(Names(tab->m_oldContacts), (std::vector<std::string>{"Old00 SMS_CHARACTER_PELL"}));
    EXPECT_EQ(tab->m_currentSelections, (std::vector<std::string>{"sms_character_ferryman", "sms_character_pell"}));
    EXPECT_EQ(tab->m_newContacts[0]->m_index, 0);
    EXPECT_EQ(tab->m_oldContacts[0]->m_index, 1);
    EXPECT_EQ(tab->m_newSMS, nullptr) << "the list clears the thread still to reveal";
    EXPECT_TRUE(tab->UnreadShown());

    // A burner thread: ordered once, never listed in the tab.
    EXPECT_EQ(m_journal->SetSMSContact("burner_one"), std::optional<std::string>("sms_vakko"));
    SMSObject* burner = Find("sms_vakko", "burner_one");
    EXPECT_EQ(BurnerSMSWindow::s_newSMS, burner);
    // The first burner thread delivered takes position 0, and the index moves on to 1, the
    // position the next one will get.
    EXPECT_EQ(Value("BurnerSMSOrder_burner_one"), 0.0f);
    EXPECT_EQ(Value("BurnerSMSIndex"), 1.0f);
    // Hidden again and no longer pending, the thread looks undelivered except for its stored
    // position. Filing it must find that position and keep it: taking a new one would leave
    // position 0 empty, and a burner conversation stops at the first gap.
    burner->SetShouldShow(false);
    BurnerSMSWindow::s_newSMS = nullptr;
    EXPECT_EQ(m_journal->SetSMSContact("Burner_One"), std::optional<std::string>("sms_vakko"));
    EXPECT_EQ(BurnerSMSWindow::s_newSMS, nullptr) << "filed again, not new";
    EXPECT_EQ(Value("BurnerSMSOrder_burner_one"), 0.0f);
    EXPECT_EQ(Value("BurnerSMSIndex"), 1.0f);
    tab->SetupSelection();
    EXPECT_EQ(tab->m_currentSelections.size(), 2u);

    // A dream level shows exactly its own threads, whatever their show flags.
    BrimorData::LevelObject dream;
    // Differs in case from the "E1_Dream" in the data and from the stored "e1_dream", so the match
    // has to ignore case. Dream_Fog was never filed, yet its contact is listed.
    dream.nodeName = "E1_DREAM";
    GameMaster::Instance()->m_gameDataManager->currentScene = &dream;
    EXPECT_TRUE(tab->DreamSMS());
    tab->SetupSelection();
    EXPECT_EQ(Names(tab->m_newContacts), (std::vector<std::string>{"New00 SMS_CHARACTER_PELL"}));
    EXPECT_TRUE(tab->m_oldContacts.empty());
    // The level is a local that dies when this body ends, before TearDown runs, so the pointer to
    // it is cleared here.
    GameMaster::Instance()->m_gameDataManager->currentScene = nullptr;
}

TEST_F(SMSTest, ANewThreadRevealsBubbleByBubbleAndEveryStopRestoresTheTimeScale)
{
    Write("SMS.et.bytes", Project("SMS", Thread("Ferry_Late", "SMS_CHARACTER_FERRYMAN", false,
                                                Message("1", "SMS_CHARACTER_FERRYMAN", "Ferry's late.") + "," +
                                                    Message("2", "SMS_CHARACTER_FERRYMAN", "Fog on the sound.") + "," +
                                                    Message("3", "SMS_CHARACTER_QUENNA", "I'll wait."))));
    SMSTabUI* tab = Journal();
    ASSERT_NE(tab, nullptr);
    m_journal->SetSMSContact("Ferry_Late");
    // The tab is chosen before the window opens, so the journal comes up on the messages. With a
    // thread pending it goes straight into the conversation, skipping the contact list.
    m_journal->SetCurrentTab(JournalWindow::eJournalTab::kSMS);
    m_windows->OpenWindow(JournalWindow::c_windowName, false);
    ASSERT_TRUE(m_master->Paused());
    // The bubbles are all created at once and the later ones kept inactive until their turn. The
    // thread counts as seen from the moment it opens, not from the end of the reveal.
    ASSERT_EQ(tab->m_activeMessages.size(), 3u);
    EXPECT_TRUE(tab->m_activeMessages[0]->entity()->activeSelf());
    EXPECT_FALSE(tab->m_activeMessages[1]->entity()->activeSelf());
    EXPECT_FALSE(tab->m_activeMessages[2]->entity()->activeSelf());
    EXPECT_EQ(tab->m_activeMessages[2]->entity()->name(), "TextMessage02");
    EXPECT_TRUE(Find("sms_character_ferryman", "ferry_late")->Seen());

    // What bubble 1 shows, frame by frame, as changes.
    std::vector<std::string> shown;
    int32_t frames = 0;
    // The limit of 400 frames, 20 s at 0.05 s each, turns a reveal that never ends into a failed
    // check instead of a hang.
    for (; frames < 400 && tab->Revealing(); ++frames) {
        Frames(1, 0.05f);
        const TextMessageUI* second = tab->m_activeMessages[1];
        // Only a change of text is recorded, so the many frames that show the same dots collapse
        // into one entry. The expected four entries therefore mean that the dots ran through once
        // and didn't start over.
        if (second->entity()->activeSelf() && (shown.empty() || shown.back() != second->m_messageLabel->text()))
            shown.push_back(second->m_messageLabel->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{".", "..", "...", "Fog on the sound."}));
    // 0.5 s + 2 x (2.4 s + a frame) at 0.05 s frames.
    EXPECT_NEAR(frames * 0.05f, 5.4f, 0.2f);
    // TextMessage02 is the player's line and TextMessage01 the contact's, so typing is heard for
    // the player only. This check accepts "SMS_CHARACTER_QUENNA" as the player, while the closing
    // cue below does not.
    EXPECT_TRUE(m_output.HasMsg("SMS typing TextMessage02 . (typing heard)")) << m_output.Dump();
    EXPECT_FALSE(m_output.HasMsg("SMS typing TextMessage01 . (typing heard)"));
    // The player's line spelled "SMS_CHARACTER_QUENNA" is not exactly "quenna": both end on the received cue.
    const std::vector<std::string> infos = m_output.Infos();
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Journal cue SMS_Receive"), 2);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Journal cue SMS_Send"), 0);
    EXPECT_EQ(QuorvEngine::Time::timeScale(), 0.0f) << "back to the pause's time scale";

    // Stopped early by going back, changing tab, a reset or closing the journal, the time scale is
    // put back all the same.
    struct Stop
    {
        const char* name;
        std::function<void()> stop;
    };
    const Stop stops[] = {
        {"back", [&] { tab->BackInSpecific(); }},
        {"tab change", [&] { m_journal->NextTab(); }},
        {"reset", [&] { tab->ResetTab(); }},
        {"closing", [&] { m_windows->CloseWindow(JournalWindow::c_windowName); }},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        // The closing case leaves the journal shut, so a case placed after it needs the window
        // opened again.
        if (!m_windows->IsWindowOpen(JournalWindow::c_windowName))
            m_windows->OpenWindow(JournalWindow::c_windowName, false);
        m_journal->m_currentTab = JournalWindow::eJournalTab::kSMS;
        tab->entity()->SetActive(true);
        // Rebuilds what the previous stop may have changed: the thread is unseen and pending again
        // and its contact selected. SetupSpecific then starts a new reveal from these fields.
        Find("sms_character_ferryman", "ferry_late")->SetSeen(false);
        tab->m_newSMS = Find("sms_character_ferryman", "ferry_late");
        tab->m_currentSelection = "sms_character_ferryman";
        tab->SetupSpecific();
        ASSERT_TRUE(tab->Revealing());
        Frames(3, 0.05f);
        // A reveal runs on game time, which the pause holds at 0, so the tab sets the scale to 1
        // while it lasts.
        EXPECT_EQ(QuorvEngine::Time::timeScale(), 1.0f);
        // The journal's pause holds while the phone stops, closing aside (which lifts it).
        QuorvEngine::Time::SetTimeScale(1.0f);
        // A pause under a second cause stays in force when closing the journal lifts the journal's
        // own, so the closing case has to end at 0 like the other three.
        m_master->PauseGame(true, GameMaster::ePauseCause::kPoster, false);
        stop.stop();
        EXPECT_FALSE(tab->Revealing());
        EXPECT_EQ(QuorvEngine::Time::timeScale(), 0.0f);
        // Lifts the extra pause before the next pass; left in place, it would still be in force
        // when the journal reopens.
        m_master->PauseGame(false, GameMaster::ePauseCause::kPoster, false);
    }
}

TEST_F(SMSTest, AHighlightedRowScrollsIntoViewAndATallConversationAnchorsAtTheBottom)
{
    // An empty project keeps the store out of the way: the list gets a content height without any
    // rows, and the conversation is filled by hand.
    Write("SMS.et.bytes", Project("SMS", ""));
    SMSTabUI* tab = Journal();
    ASSERT_NE(tab, nullptr);
    tab->entity()->SetActive(true);
    QuorvEngine::UIScrollView* list = tab->m_contactScrollView.get();
    // Six rows in a view of three.
    list->SetContentHeight(6 * 111.0f);
    list->ResetPosition(false);
    tab->m_scrollStartingPos = 0.0f;
    struct Case
    {
        int32_t row;
        float y;
    };
    // Row 4 below the view scrolls by its overhang; row 1 above it aligns its top; a visible one stays.
    for (const Case& c : {Case{4, 222.0f}, Case{1, 111.0f}, Case{2, 111.0f}, Case{5, 333.0f}, Case{0, 0.0f}}) {
        // Each case starts from the offset the last one left. Row 4 spans 444 to 555, so the view
        // moves to 555 - 333 = 222. Row 1 starts at 111, above that, and becomes the top. Row 2
        // spans 222 to 333, inside the view from 111 to 444, and nothing moves. Row 5 ends at 666
        // and gives 333, the furthest offset.
        tab->ContactHighlighted(c.row);
        EXPECT_FLOAT_EQ(list->transform()->localPosition().y, c.y) << "row " << c.row;
    }
    // Without its view the list stays where it was.
    list->viewHeight = 0.0f;
    // The same row 5 moved the list to 333 a moment ago, so staying at 0 shows that the missing
    // view height stops the scroll.
    tab->ContactHighlighted(5);
    EXPECT_FLOAT_EQ(list->transform()->localPosition().y, 0.0f);

    // Bubbles of 211 in a view of 600: two sit at the top, four anchor at the bottom.
    SMSObject thread;
    thread.contact = "SMS_CHARACTER_FERRYMAN";
    thread.unlockedAtStart = true;
    std::vector<SMSTextObject*> messages;
    for (int32_t i = 0; i < 4; ++i) {
        auto message = std::make_unique<SMSTextObject>();
        message->parent = &thread;
        message->content = "line";
        messages.push_back(message.get());
        thread.AddChild(std::move(message));
    }
    QuorvEngine::UIScrollView* conversation = tab->m_messageScrollView.get();
    for (size_t i = 0; i < messages.size(); ++i) {
        tab->AddMessage(messages[i]);
        tab->SetupMessageScrollView();
        // By height alone two bubbles take 422 units and fit, while three take 633 and overflow
        // the 600-unit view, so the switch comes at the third. In both states there is nothing
        // further toward the end: a short conversation fits and a tall one already rests there.
        const bool tall = i >= 2;
        EXPECT_EQ(conversation->CanMoveTowardStart(), tall) << i + 1 << " bubbles";
        EXPECT_FALSE(conversation->CanMoveTowardEnd());
    }
    // The bubbles point at messages owned by the local thread, so they are released before it goes
    // out of scope.
    tab->ReleaseBubbles();
}

class BurnerTest : public SMSTest
{
protected:
    // The phone has two panels, the contact menu and the messages parent; the tests tell which
    // screen is up by which of them is active. Journal() comes first in the tests that use this.
    BurnerSMSWindow* Phone()
    {
        BurnerSMSWindow* phone = BrimorTest::MakeWindow<BurnerSMSWindow>(m_engine->entryScene());
        Furnish(*phone, phone->transform());
        Entity* menu = Entity::Create("Contacts");
        menu->transform()->SetParent(phone->transform(), false);
        phone->m_contactMenu = menu->AddComponent<ButtonMenu>();
        phone->m_messagesParent = Entity::Create("Messages");
        phone->m_messagesParent->transform()->SetParent(phone->transform(), false);
        return phone;
    }

    // Lists the texts in the order of the pool's active rows. The cast is unchecked, so the pool
    // must hold nothing but TextMessageUI rows, each with a message set.
    std::vector<std::string> Shown(const BurnerSMSWindow* phone) const
    {
        std::vector<std::string> texts;
        for (const auto& row : phone->m_messagePool->m_activeObjects)
            texts.push_back(static_cast<const TextMessageUI*>(row.get())->m_textMessage->content);
        return texts;
    }
};

TEST_F(BurnerTest, ConversationsFollowTheDeliveryPositionsUpToTheFirstGapAndBackLeavesThePendingThread)
{
    Write("SMS.et.bytes", Project("SMS", Thread("A", "SMS_VAKKO_X", false, Message("a", "SMS_VAKKO_X", "A")) + "," +
                                             Thread("C", "SMS_VAKKO_X", false, Message("c", "SMS_VAKKO_X", "C")) + "," +
                                             Thread("U", "SMS_VAKKO_X", true, Message("u", "SMS_VAKKO_X", "U")) + "," +
                                             Thread("B", "SMS_VAKKO_Y", false, Message("b", "SMS_VAKKO_Y", "B"))));
    Journal();
    BurnerSMSWindow* phone = Phone();
    // The filing order gives the positions: A takes 0, B takes 1 and C takes 2. C, filed last, is
    // the pending thread.
    for (const char* name : {"A", "B", "C"})
        m_journal->SetSMSContact(name);
    ASSERT_EQ(BurnerSMSWindow::s_newSMS, Find("sms_vakko_x", "c"));

    // Pending: the phone opens on its thread's contact; position 1 is Y's, so X shows A only after U.
    m_windows->OpenWindow(BurnerSMSWindow::c_windowName, false);
    EXPECT_TRUE(phone->m_messagesParent->activeSelf());
    EXPECT_FALSE(phone->m_contactMenu->entity()->activeSelf());
    // U is unlocked from the start, holds no position and comes first. The walk then takes A at
    // position 0 and ends at 1, which belongs to the other contact, so C at position 2 stays out
    // although it is the pending one.
    EXPECT_EQ(Shown(phone), (std::vector<std::string>{"U", "A"}));
    EXPECT_TRUE(m_master->Paused());

    // Going back gives up the pending thread and returns its rows to the pool, so the phone can
    // open on the contact list next time.
    phone->Back();
    EXPECT_EQ(BurnerSMSWindow::s_newSMS, nullptr);
    EXPECT_TRUE(phone->m_contactMenu->entity()->activeSelf());
    EXPECT_FALSE(phone->m_messagesParent->activeSelf());
    EXPECT_TRUE(Shown(phone).empty());
    EXPECT_EQ(phone->m_currentContacts, (std::vector<std::string>{"sms_vakko_x", "sms_vakko_y"}));

    // Y's only thread holds position 1; position 0 is not Y's, so the run ends at once.
    phone->m_currentContactIndex = 1;
    phone->SetupSpecific();
    EXPECT_TRUE(Shown(phone).empty());

    m_windows->CloseWindow(BurnerSMSWindow::c_windowName);
    EXPECT_FALSE(m_master->Paused());
    m_windows->OpenWindow(BurnerSMSWindow::c_windowName, false);
    EXPECT_TRUE(phone->m_contactMenu->entity()->activeSelf()) << "reopened on the list";
    EXPECT_TRUE(phone->m_showBack);
}

TEST_F(BurnerTest, WithNothingDeliveredTheJournalInputKeepsThePhoneOpenAndThePlaceFollowsTheScreen)
{
    Write("SMS.et.bytes", Project("SMS", Thread("A", "SMS_VAKKO_X", true, Message("a", "SMS_VAKKO_X", "A"))));
    Journal();
    BurnerSMSWindow* phone = Phone();
    m_windows->OpenWindow(BurnerSMSWindow::c_windowName, false);
    EXPECT_FALSE(phone->m_showBack);
    // Press and release fall in separate frames, so the phone gets to see both. The same input
    // must not close it while back is disallowed.
    QuorvEngine::Input::script().KeyPress(QuorvEngine::KeyCode::Tab);
    Frames(1);
    QuorvEngine::Input::script().KeyRelease(QuorvEngine::KeyCode::Tab);
    Frames(1);
    EXPECT_TRUE(m_windows->IsWindowOpen(BurnerSMSWindow::c_windowName));
    phone->Back();
    EXPECT_FALSE(m_windows->IsWindowOpen(BurnerSMSWindow::c_windowName)) << "the back key still closes it";

    // Back allowed only when the phone is showing or nothing is pending.
    BurnerSMSWindow::s_newSMS = Find("sms_vakko_x", "a");
    // The phone was closed just above, so the pending thread alone decides here: the request is
    // refused while one waits and granted once it is cleared.
    phone->EnableBack(true);
    EXPECT_FALSE(phone->m_showBack);
    BurnerSMSWindow::s_newSMS = nullptr;
    phone->EnableBack(true);
    EXPECT_TRUE(phone->m_showBack);

    struct Case
    {
        int32_t width, height;
        float y;
    };
    // A 4:3 screen moves the phone down by 125 units and a 16:9 screen leaves it at 0. The place
    // is worked out when the window is made, hence a new window for each size.
    for (const Case& c : {Case{1024, 768, -125.0f}, Case{1920, 1080, 0.0f}}) {
        QuorvEngine::Screen::width = c.width;
        QuorvEngine::Screen::height = c.height;
        BurnerSMSWindow* placed = BrimorTest::MakeWindow<BurnerSMSWindow>(m_engine->entryScene());
        EXPECT_FLOAT_EQ(placed->transform()->localPosition().y, c.y) << c.width << "x" << c.height;
    }
    // The screen size is static and would carry over into later tests, so it is set explicitly,
    // whichever case ran last.
    QuorvEngine::Screen::width = 1920;
    QuorvEngine::Screen::height = 1080;
}

TEST_F(SMSTest, ReopeningALongConversationMakesNoNewRowAndAHeldArrowAllocatesNothing)
{
    std::string messages;
    // The comma goes before every message but the first, because JSON allows no trailing one.
    for (int32_t i = 0; i < 40; ++i)
        messages += (i > 0 ? "," : "") + Message(std::to_string(i), "SMS_CHARACTER_FERRYMAN", "line " + std::to_string(i));
    Write("SMS.et.bytes", Project("SMS", Thread("Long", "SMS_CHARACTER_FERRYMAN", true, messages)));
    SMSTabUI* tab = Journal();
    ASSERT_NE(tab, nullptr);
    m_journal->SetCurrentTab(JournalWindow::eJournalTab::kSMS);
    tab->m_currentSelection = "sms_character_ferryman";
    m_windows->OpenWindow(JournalWindow::c_windowName, false);
    ASSERT_EQ(tab->m_messagePool->m_activeObjects.size(), 40u);
    // Read after the first opening, when the pool has grown to hold the whole conversation. An
    // equal number after reopening means that the 40 rows were reused and none was created.
    const int32_t made = tab->m_messagePool->m_numAllocated;
    m_windows->CloseWindow(JournalWindow::c_windowName);
    m_windows->OpenWindow(JournalWindow::c_windowName, false);
    EXPECT_EQ(tab->m_messagePool->m_activeObjects.size(), 40u);
    EXPECT_EQ(tab->m_messagePool->m_numAllocated, made);
    EXPECT_TRUE(tab->m_messageScrollView->CanMoveTowardStart()) << "anchored at its latest message";

    // Created only now, so that opening the windows doesn't count. The loop calls the arrow
    // handler ten times without stepping the engine, which leaves the handler's own allocations as
    // the ones measured.
    BrimorTest::AllocationCounter counter;
    for (int32_t frame = 0; frame < 10; ++frame)
        tab->UpArrowPressed(tab->m_arrowUp.get());
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
