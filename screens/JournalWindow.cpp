/*
 * Runs the journal as a modal window that pauses the game, plays its own music and cues, and
 * passes input to the current tab. Awake makes sure the tabs exist and gives them a pointer back
 * to the window before their Init; OnOpen resets them, opens the current one and starts the
 * counters that _Close logs. m_currentTab is the shared index on which input, texts and the
 * closing cue depend. Pages and text messages go to fixed positions in m_tabs, so the order of
 * that list matters.
 */
#include "screens/JournalWindow.h"

#include "audio/ZaltAudioVoice.h"
#include "effects/MajorChoiceImageEffect.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "online/AnalyticFunctions.h"
#include "screens/DiaryTabUI.h"
#include "screens/GraffitiTabUI.h"
#include "screens/JournalPageUIData.h"
#include "screens/LocationTabUI.h"
#include "screens/JournalTabUI.h"
#include "screens/PeopleTabUI.h"
#include "screens/SMSTabUI.h"
#include "story/EntryObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_ENUM(JournalWindow::eJournalTab, "JournalWindow+eJournalTab")
{
    type.Add("kDiary", JournalWindow::eJournalTab::kDiary)
        .Add("kPeople", JournalWindow::eJournalTab::kPeople)
        .Add("kGraffiti", JournalWindow::eJournalTab::kGraffiti)
        .Add("kLocations", JournalWindow::eJournalTab::kLocations)
        .Add("kSMS", JournalWindow::eJournalTab::kSMS);
}

QUORV_REGISTER_TYPE(JournalWindow, "JournalWindow", CModalWindow)
{
    type.Field("m_tabs", &JournalWindow::m_tabs);
    type.Field("m_options", &JournalWindow::m_options);
    // The handlers a layout binds to the tab headers and the options bar.
    type.Message("DiaryTabClicked", &JournalWindow::DiaryTabClicked);
    type.Message("PeopleTabClicked", &JournalWindow::PeopleTabClicked);
    type.Message("GraffitiTabClicked", &JournalWindow::GraffitiTabClicked);
    type.Message("LocationTabClicked", &JournalWindow::LocationTabClicked);
    type.Message("SMSTabClicked", &JournalWindow::SMSTabClicked);
    type.Message("BackPressed", &JournalWindow::BackPressed);
    type.Message("PreviousPressed", &JournalWindow::PreviousPressed);
    type.Message("NextPressed", &JournalWindow::NextPressed);
    type.Message("SelectPressed", &JournalWindow::SelectPressed);
    type.Message("ExitPressed", &JournalWindow::ExitPressed);
}

using Priority = ZaltAudioManager::ePriorityLevel;
using ePauseCause = GameMaster::ePauseCause;

namespace {

ZaltAudioManager::ZaltPlayParams Cue(const char* name, Priority priority)
{
    ZaltAudioManager::ZaltPlayParams params;
    params.ClipName = name;
    params.cueSheet = "Global";
    params.Priority = priority;
    return params;
}

// Null when there is no master or no state manager; OnOpen then leaves the message tab accessible.
GameStateModel* Model()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
}

void MenuSounds(BrimorUI::eMenuSounds sounds) { BrimorUI::SetCurrentMenuSounds(sounds); }

}  // namespace

// Tabs play these shared params too, for instance through PlayPageCue. Awake fills them after the
// tabs' Init, so a tab must not play a cue from its Init.
void JournalWindow::BuildCueParams()
{
    s_openParams = Cue("UI_Diary_Open", Priority::Low);
    s_pageParams = Cue("UI_Page", Priority::Low);
    s_closeParams = Cue("UI_Diary_Close", Priority::Low);
    s_smsOpenParams = Cue("SMS_Open", Priority::Low);
    s_smsCloseParams = Cue("SMS_Close", Priority::Low);
    s_journalMusic = Cue("PauseMusic", Priority::High);
    s_TypingParams = Cue("SMS_Write", Priority::Low);
    s_SendPerams = Cue("SMS_Send", Priority::Low);
    s_RecievedPerams = Cue("SMS_Receive", Priority::Low);
}

// The cue is recorded and logged before the audio manager is looked up, so it leaves its trace
// even when there is no audio to play it.
void JournalWindow::PlayCue(const ZaltAudioManager::ZaltPlayParams& params)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("JournalWindow.Cue " + params.ClipName);
    CommonTools::Output::Msg("Journal cue " + params.ClipName);
    if (ZaltAudioManager* audio = ZaltAudioManager::Singleton())
        audio->Play(params, 0, -1.0f, false);
}

// An index outside the list gives null, just like an empty slot, so callers need one test for both
// cases.
JournalTabUI* JournalWindow::Tab(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_tabs.size()))
        return nullptr;
    return m_tabs[static_cast<size_t>(index)].get();
}

// ---- creation ----

void JournalWindow::MakeDefaultTabs()
{
    // A layout without its tabs still gets a working journal: one plain tab of each kind, each with
    // an empty detail view to take pages.
    static constexpr const char* names[c_numTabs] = {"DiaryTab", "PeopleTab", "GraffitiTab", "LocationsTab", "SMSTab"};
    // A partly filled list is dropped first, so that the position decides the kind of tab. The
    // positions must agree with the fixed indices used elsewhere: AddPage sends pages to 0 and 1,
    // and SMSTabClicked opens 4.
    m_tabs.clear();
    for (int32_t i = 0; i < c_numTabs; ++i) {
        QuorvEngine::Entity* node = QuorvEngine::Entity::Create(names[i]);
        node->transform()->SetParent(transform(), false);
        JournalTabUI* tab = nullptr;
        if (i == 0)
            tab = node->AddComponent<DiaryTabUI>();
        else if (i == 1)
            tab = node->AddComponent<PeopleTabUI>();
        else if (i == 2)
            tab = node->AddComponent<GraffitiTabUI>();
        else if (i == 3)
            tab = node->AddComponent<LocationTabUI>();
        else if (i == 4)
            tab = node->AddComponent<SMSTabUI>();
        else
            tab = node->AddComponent<JournalTabUI>();
        QuorvEngine::Entity* specific = QuorvEngine::Entity::Create("Pages");
        specific->transform()->SetParent(node->transform(), false);
        tab->m_specific = specific;
        m_tabs.emplace_back(tab);
    }
}

void JournalWindow::Awake()
{
    CModalWindow::Awake();
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &JournalWindow::SetControlType);
    m_moveTimer.Init(c_delayTime);
    // A wrong count or a single empty slot makes the whole list incomplete. OnOpen and ResetWindow
    // later use the entries without a null test and rely on this check.
    bool complete = static_cast<int32_t>(m_tabs.size()) == c_numTabs;
    for (const auto& tab : m_tabs)
        complete = complete && tab;
    if (!complete) {
        if (!m_tabs.empty())
            CommonTools::Output::WarningMsg("JournalWindow - the layout's tabs are incomplete; plain tabs are used");
        MakeDefaultTabs();
    }
    for (const auto& tab : m_tabs) {
        // Set before Init, so that a tab's own Init can already reach the window.
        tab->m_window = this;
        tab->Init();
    }
    BuildCueParams();
}

void JournalWindow::OnDestroy()
{
    // Pairs with the subscription in Awake; without it a scheme change would still call into the
    // destroyed window.
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &JournalWindow::SetControlType);
    CModalWindow::OnDestroy();
}

// ---- opening and closing ----

void JournalWindow::OnOpen()
{
    CModalWindow::OnOpen();
    // The tab shown on opening counts as the first page seen; header clicks and NextTab add to it.
    a_pagesSeen = 1;
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr)
        master->PauseGame(true, ePauseCause::kJournal, true);
    if (ZaltAudioManager* audio = ZaltAudioManager::Singleton())
        s_journalMusicTokenID = audio->PlaySound(s_journalMusic, s_journalMusicToken, s_journalMusicTokenID, 0, 0.3f, false);
    // The voice is paused, not stopped, so that _Close can resume it with the same token and ID.
    if (MajorChoiceImageEffect::s_MajorChoicetoken != nullptr) {
        if (ZaltAudioVoice* voice = MajorChoiceImageEffect::s_MajorChoicetoken->GetVoice(MajorChoiceImageEffect::s_MajorChoiceTokenID))
            voice->Pause(MajorChoiceImageEffect::s_MajorChoiceTokenID);
    }
    // Access has to be settled before ResetWindow, because ResetTab shows or hides the inactive
    // sprite by it. When the journal opens straight on the message tab, its access stays as it
    // was.
    if (m_currentTab != eJournalTab::kSMS) {
        if (JournalTabUI* sms = Tab(static_cast<int32_t>(eJournalTab::kSMS))) {
            const GameStateModel* model = Model();
            sms->m_accessible = model == nullptr || !model->GetFlag(c_smsDisabledVariable);
        }
    }
    // Must come before OpenToTab: ResetTab deactivates its tab, so in the other order the tab just
    // opened would be closed again.
    ResetWindow();
    if (JournalTabUI* tab = CurrentTab())
        tab->OpenToTab();
    m_moveTimer.Reset();
    a_timeSpentInJournal = 0.0f;
    a_timeSpentInSMS = 0.0f;
    CommonTools::Output::Msg("Journal opened on tab " + QuorvEngine::EnumValueName(m_currentTab));
    // A forced opening plays no opening cue and does not change the menu sounds here. The flag is
    // cleared at once, so it holds for one opening.
    if (m_forceToSMS) {
        m_forceToSMS = false;
        a_viewingSMS = true;
    } else if (m_currentTab == eJournalTab::kSMS) {
        PlayCue(s_smsOpenParams);
        MenuSounds(BrimorUI::eMenuSounds::kSMS);
    } else {
        PlayCue(s_openParams);
    }
    // ResetTab has hidden the unread markers, so each tab now works out its own again.
    for (const auto& tab : m_tabs)
        tab->UpdateUnread();
}

void JournalWindow::ResetWindow()
{
    for (const auto& tab : m_tabs)
        tab->ResetTab();
    SetControlType();
}

// Gives back what OnOpen took: the pause, the journal music (faded out) and the paused voice. The
// closing cue depends on m_currentTab, which therefore has to name the last tab shown until this
// has run.
void JournalWindow::_Close()
{
    CModalWindow::_Close();
    if (GameMaster* master = GameMaster::Instance())
        master->PauseGame(false, ePauseCause::kJournal, false);
    if (s_journalMusicToken != nullptr) {
        if (ZaltAudioVoice* voice = s_journalMusicToken->GetVoice(s_journalMusicTokenID))
            voice->Stop(s_journalMusicTokenID, 0.3f);
    }
    if (MajorChoiceImageEffect::s_MajorChoicetoken != nullptr) {
        if (ZaltAudioVoice* voice = MajorChoiceImageEffect::s_MajorChoicetoken->GetVoice(MajorChoiceImageEffect::s_MajorChoiceTokenID))
            voice->Unpause(MajorChoiceImageEffect::s_MajorChoiceTokenID);
    }
    // A visit that included the messages is logged twice, once with the time spent there and once
    // with the time of the whole journal. The casts cut fractions, so 12.9 seconds are logged as
    // 12.
    if (a_viewingSMS)
        AnalyticFunctions::LogSMS(true, a_pagesSeen, static_cast<int32_t>(a_timeSpentInSMS));
    AnalyticFunctions::LogSMS(false, a_pagesSeen, static_cast<int32_t>(a_timeSpentInJournal));
    MenuSounds(BrimorUI::eMenuSounds::kMenu);
    PlayCue(m_currentTab == eJournalTab::kSMS ? s_smsCloseParams : s_closeParams);
    CommonTools::Output::Msg("Journal closed, pages seen " + std::to_string(a_pagesSeen));
}

// ---- per frame ----

void JournalWindow::Update()
{
    GameMaster* master = GameMaster::Instance();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (AcceptingInput() && input != nullptr) {
        if (input->GetInputState(eGameInput::kMenuTabLeft) == eInputState::kDown)
            PreviousTab();
        if (input->GetInputState(eGameInput::kMenuTabRight) == eInputState::kDown)
            NextTab();
        if (input->GetInputState(eGameInput::kMenuSelect, true, false, true) == eInputState::kDown)
            SelectPressed();
        // The window may have closed above; the journal input closes it only while it is open.
        if (entity()->activeSelf() && input->GetInputState(eGameInput::kOpenJournal) == eInputState::kDown)
            ExitPressed();
        const float axis = input->GetAxis(eGameInput::kMenuNavigateX);
        m_moveTimer.Update(QuorvEngine::Time::unscaledDeltaTime());
        // A held direction repeats. The first push acts at once because the timer is not running,
        // and Restart then blocks further steps until c_delayTime has passed. Letting go during
        // the delay resets the timer, so the next push acts at once again; letting go after it
        // needs no reset, as an elapsed timer lets the next push through anyway.
        if (!m_moveTimer.Running() || m_moveTimer.IsElapsed()) {
            if (axis < 0.0f) {
                m_moveTimer.Restart();
                PreviousPressed();
            } else if (axis > 0.0f) {
                m_moveTimer.Restart();
                NextPressed();
            }
        } else if (axis == 0.0f) {
            m_moveTimer.Reset();
        }
    }
    // These clocks run even while input is not accepted. Unscaled time does not depend on the time
    // scale, so they keep counting while the journal holds the game paused.
    const float dt = QuorvEngine::Time::unscaledDeltaTime();
    a_timeSpentInJournal += dt;
    if (a_viewingSMS)
        a_timeSpentInSMS += dt;
}

// ---- tabs ----

void JournalWindow::SetCurrentTab(eJournalTab newTab)
{
    if (JournalTabUI* tab = CurrentTab())
        tab->DeactivateTab();
    m_currentTab = newTab;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("JournalWindow.SetCurrentTab " + QuorvEngine::EnumValueName(newTab));
}

void JournalWindow::ActivateTab(eJournalTab newTab)
{
    if (JournalTabUI* tab = CurrentTab())
        tab->DeactivateTab();
    m_currentTab = newTab;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("JournalWindow.ActivateTab " + QuorvEngine::EnumValueName(newTab));
    if (JournalTabUI* tab = CurrentTab())
        tab->ActivateTab();
}

void JournalWindow::ChangeTab(int32_t from, int32_t to)
{
    // Set before either tab is touched, so code run by their DeactivateTab or ActivateTab that
    // asks the window for its current tab already gets the new one.
    m_currentTab = static_cast<eJournalTab>(to);
    if (JournalTabUI* tab = Tab(from))
        tab->DeactivateTab();
    if (JournalTabUI* tab = Tab(to))
        tab->ActivateTab();
    LogTab();
}

// A header click and the tab-right input leave the same line, so a road reads alike either way.
void JournalWindow::LogTab() const
{
    CommonTools::Output::Msg("Journal tab " + QuorvEngine::EnumValueName(m_currentTab));
}

void JournalWindow::PreviousTab()
{
    const int32_t count = static_cast<int32_t>(m_tabs.size());
    if (count == 0)
        return;
    const int32_t start = static_cast<int32_t>(m_currentTab);
    int32_t index = start;
    // Skips missing and inaccessible tabs, and ends at the start after a full round, so it stops
    // even when no other tab is available. From tab 0 of five with tab 4 inaccessible, the index
    // goes to 4, is refused, and settles on 3 if that one is accessible.
    do {
        index = index == 0 ? count - 1 : index - 1;
    } while (index != start && !(Tab(index) != nullptr && Tab(index)->m_accessible));
    if (index == start)
        return;
    ChangeTab(start, index);
    if (index == 4) {
        PlayCue(s_smsOpenParams);
        MenuSounds(BrimorUI::eMenuSounds::kSMS);
    } else if (index == 3) {
        PlayCue(s_smsCloseParams);
        MenuSounds(BrimorUI::eMenuSounds::kMenu);
    } else {
        PlayCue(s_pageParams);
    }
}

void JournalWindow::NextTab()
{
    const int32_t count = static_cast<int32_t>(m_tabs.size());
    if (count == 0)
        return;
    const int32_t start = static_cast<int32_t>(m_currentTab);
    int32_t index = start;
    // Same search in the other direction: from tab 3 of five with tab 4 inaccessible, (3 + 1) % 5
    // = 4 is refused and (4 + 1) % 5 = 0 is tried next.
    do {
        index = (index + 1) % count;
    } while (index != start && !(Tab(index) != nullptr && Tab(index)->m_accessible));
    if (index == start)
        return;
    // Counted after the search has found another tab, so a press that leads nowhere is not a page
    // seen.
    ++a_pagesSeen;
    ChangeTab(start, index);
    if (index == 0) {
        PlayCue(s_smsCloseParams);
        MenuSounds(BrimorUI::eMenuSounds::kMenu);
    } else if (index == 4) {
        PlayCue(s_smsOpenParams);
        MenuSounds(BrimorUI::eMenuSounds::kSMS);
    } else {
        PlayCue(s_pageParams);
    }
}

// Has to run before m_currentTab changes, because it looks at the tab being left: leaving the
// messages plays their closing cue and restores the menu sounds, while leaving another tab plays
// the page cue.
void JournalWindow::HeaderClicked()
{
    ++a_pagesSeen;
    if (m_currentTab == eJournalTab::kSMS) {
        PlayCue(s_smsCloseParams);
        MenuSounds(BrimorUI::eMenuSounds::kMenu);
    } else {
        PlayCue(s_pageParams);
    }
}

void JournalWindow::DiaryTabClicked()
{
    HeaderClicked();
    // The diary is opened through OpenToTab, as when the window opens, and not through ActivateTab
    // like the other headers. The window's ActivateTab would have switched the old tab off, so
    // that is done by hand here.
    if (JournalTabUI* tab = CurrentTab())
        tab->DeactivateTab();
    m_currentTab = eJournalTab::kDiary;
    if (JournalTabUI* diary = Tab(0))
        diary->OpenToTab();
    LogTab();
}

void JournalWindow::PeopleTabClicked()
{
    HeaderClicked();
    ActivateTab(1);
    LogTab();
}

void JournalWindow::GraffitiTabClicked()
{
    HeaderClicked();
    ActivateTab(2);
    LogTab();
}

void JournalWindow::LocationTabClicked()
{
    HeaderClicked();
    ActivateTab(3);
    LogTab();
}

void JournalWindow::SMSTabClicked()
{
    // From here on Update adds to the message time and _Close writes the extra message entry.
    // HeaderClicked is not used, since this header needs the opening cue and the message sounds
    // whichever tab is being left.
    a_viewingSMS = true;
    ++a_pagesSeen;
    PlayCue(s_smsOpenParams);
    MenuSounds(BrimorUI::eMenuSounds::kSMS);
    ActivateTab(4);
    LogTab();
}

// ---- buttons ----

void JournalWindow::SelectPressed()
{
    JournalTabUI* tab = CurrentTab();
    // While the selection view is visible, the choice belongs to its buttons, whose Chosen calls
    // the tab; a press is passed on from here once that view is hidden.
    if (tab != nullptr && !tab->SelectionShownInScene())
        tab->SelectInSpecific();
}

void JournalWindow::PreviousPressed()
{
    JournalTabUI* tab = CurrentTab();
    // Without this test a sideways push in the selection view would turn the pages of the hidden
    // detail view.
    if (tab != nullptr && tab->SpecificShownInScene())
        tab->LeftInSpecific();
}

void JournalWindow::NextPressed()
{
    JournalTabUI* tab = CurrentTab();
    if (tab != nullptr && tab->SpecificShownInScene())
        tab->RightInSpecific();
}

void JournalWindow::ExitPressed()
{
    // The tab is told first, while it is still current and the window has not begun to close. The
    // base Back is called directly because this class's own Back may just return to the selection
    // view.
    if (JournalTabUI* tab = CurrentTab())
        tab->ExitTab();
    CModalWindow::Back();
}

void JournalWindow::BackPressed()
{
    JournalTabUI* tab = CurrentTab();
    // The diary is left out of the step back to a selection view and goes to Back, which closes
    // the window for it.
    if (tab != nullptr && dynamic_cast<DiaryTabUI*>(tab) == nullptr && !tab->SelectionShownInScene())
        tab->BackInSpecific();
    else
        Back();
}

void JournalWindow::Back()
{
    JournalTabUI* tab = CurrentTab();
    // Closes from the diary, or from a selection view with the detail view switched off; otherwise
    // it goes back one step. On a people tab with default behaviour and its details open, the
    // first Back returns to the selection and the second closes the journal.
    if (tab == nullptr || dynamic_cast<DiaryTabUI*>(tab) != nullptr || (tab->SelectionShownInScene() && !tab->SpecificActiveSelf()))
        CModalWindow::Back();
    else
        tab->BackInSpecific();
}

// ---- routing ----

void JournalWindow::AddPage(JournalPageUIData* page)
{
    if (page == nullptr)
        return;
    // The page's own flag picks the tab, whichever tab is current, so pages can be handed over
    // before their tab is shown.
    if (JournalTabUI* tab = Tab(page->m_bioPage ? 1 : 0))
        tab->AddPage(page);
}

void JournalWindow::ShowOptions(bool showPrevious, bool showNext, bool showSelect, bool showExit, const std::string& selectTextKey,
                                bool hideSelectOnPC)
{
    BottomRightButtons* options = m_options.get();
    if (options == nullptr)
        return;
    options->SetVisible(0, showPrevious, true);
    options->SetVisible(1, showNext, true);
    // Slot 2 is accessed directly for its PC flag and its label, so it needs the size and null
    // tests that the other slots leave to SetVisible. The flag is set before SetVisible, so that
    // call can already take it into account.
    if (options->m_buttons.size() > 2 && options->m_buttons[2]) {
        ButtonTweener* select = options->m_buttons[2].get();
        select->m_hideOnPC = hideSelectOnPC;
        options->SetVisible(2, showSelect, true);
        if (select->m_label)
            select->m_label->SetTextKey(selectTextKey);
    }
    options->SetVisible(4, showExit, true);
}

void JournalWindow::TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& textKey, eJournalTab tab)
{
    // Text for a tab that is not current is dropped, neither stored nor passed on, so the caller
    // has to make the tab current first.
    if (tab != m_currentTab)
        return;
    m_currentTabText.push_back(text);
    CommonTools::Output::Msg("Journal: " + (entry != nullptr ? entry->nodeName + ": " : std::string()) + text);
    if (JournalTabUI* current = CurrentTab())
        current->TextTriggered(entry, text, textKey);
}

// Runs on a scheme change and on ResetWindow, so tabs get the chance to adapt on opening as well
// as while the journal is shown.
void JournalWindow::SetControlType()
{
    (void)BrimorUI::CurrentScheme();
    for (const auto& tab : m_tabs) {
        if (tab)
            tab->UpdateControlType();
    }
}

void JournalWindow::UpdateAcceptingInput()
{
    // The base goes first, since AcceptingInput() is read after it. The result reaches the current
    // tab and the options bar; the other tabs are not told.
    CModalWindow::UpdateAcceptingInput();
    if (JournalTabUI* tab = CurrentTab())
        tab->UpdateAcceptingInput(AcceptingInput());
    if (BottomRightButtons* options = m_options.get())
        options->UpdateAcceptingInput(AcceptingInput());
}

// ---- text messages ----

SMSTabUI* JournalWindow::SMSTab() const { return dynamic_cast<SMSTabUI*>(Tab(static_cast<int32_t>(eJournalTab::kSMS))); }

std::optional<std::string> JournalWindow::SetSMSContact(std::string_view dataScriptName)
{
    SMSTabUI* tab = SMSTab();
    // Without a message tab the answer is an empty optional, and no contact is set.
    return tab != nullptr ? tab->SetSMSContact(dataScriptName) : std::nullopt;
}
