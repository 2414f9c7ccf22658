/*
 * Runs the treasure map, from the corner buttons to the place buttons and the posters view.
 * Opening pauses the game, resets the window, then works out the current place, the paths to draw
 * and the places that have posters. The place buttons report highlight and choice back to the
 * window through m_window, and the window answers by opening the posters view for the last
 * highlighted place. Two states steer input and Back: m_postersMode, and whether the posters view
 * is active. The corner buttons are derived from the second, so SetOptions has to run after the
 * view has been switched on or off.
 */
#include "screens/TreasureMapWindow.h"

#include <algorithm>

#include "audio/ZaltAudioVoice.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIRawImage.h"
#include "foundation/output/Output.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "screens/GraffitiTabUI.h"
#include "screens/LocationTabUI.h"
#include "screens/PosterWindow.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GameStateVariableModel.h"
#include "storydata/LevelObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_ENUM(TreasureMapWindow::eEbbmarkLocation, "TreasureMapWindow+eEbbmarkLocation")
{
    type.Add("kSecretLair", TreasureMapWindow::eEbbmarkLocation::kSecretLair)
        .Add("kScaryCave", TreasureMapWindow::eEbbmarkLocation::kScaryCave)
        .Add("kTreasureIsland", TreasureMapWindow::eEbbmarkLocation::kTreasureIsland)
        .Add("kHarnetCastle", TreasureMapWindow::eEbbmarkLocation::kHarnetCastle);
}

QUORV_REGISTER_ENUM(TreasureMapWindow::eMapOptions, "TreasureMapWindow+eMapOptions")
{
    type.Add("kPrevious", TreasureMapWindow::eMapOptions::kPrevious)
        .Add("kNext", TreasureMapWindow::eMapOptions::kNext)
        .Add("kSelect", TreasureMapWindow::eMapOptions::kSelect)
        .Add("kRead", TreasureMapWindow::eMapOptions::kRead)
        .Add("kPosters", TreasureMapWindow::eMapOptions::kPosters)
        .Add("kBack", TreasureMapWindow::eMapOptions::kBack)
        .Add("kPosterBack", TreasureMapWindow::eMapOptions::kPosterBack)
        .Add("kExit", TreasureMapWindow::eMapOptions::kExit);
}

QUORV_REGISTER_TYPE(TreasureMapButton, "TreasureMapButton", MultiNavButton)
{
    type.Field("m_highlight", &TreasureMapButton::m_highlight);
    type.Field("m_location", &TreasureMapButton::m_location);
    type.Field("m_reminderObject", &TreasureMapButton::m_reminderObject);
    type.Field("m_reminderLabel", &TreasureMapButton::m_reminderLabel);
    type.Field("m_unlockedTweens", &TreasureMapButton::m_unlockedTweens);
}

// The strings are the names by which fields and handlers are looked up, so renaming a member in
// the class must not change its string unless the layouts change with it.
QUORV_REGISTER_TYPE(TreasureMapWindow, "TreasureMapWindow", CModalWindow)
{
    type.Field("m_buttons", &TreasureMapWindow::m_buttons);
    type.Field("m_locations", &TreasureMapWindow::m_locations);
    type.Field("m_posters", &TreasureMapWindow::m_posters);
    type.Field("m_options", &TreasureMapWindow::m_options);
    type.Field("m_photos", &TreasureMapWindow::m_photos);
    // The handlers a layout binds to the corner buttons.
    type.Message("PostersPressed", &TreasureMapWindow::PostersPressed);
    type.Message("ExitPressed", &TreasureMapWindow::ExitPressed);
    type.Message("Back", &TreasureMapWindow::Back);
}

using ePauseCause = GameMaster::ePauseCause;
using eMapOptions = TreasureMapWindow::eMapOptions;

namespace {

GameMaster* Master() { return GameMaster::Instance(); }

// Null while there is no game master, no state manager or no current model. Callers must allow for
// each of these.
GameStateModel* Model()
{
    GameMaster* master = Master();
    return master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
}

ZaltAudioManager::ZaltPlayParams PauseMusic()
{
    ZaltAudioManager::ZaltPlayParams params;
    params.ClipName = "FPauseMusic";
    params.cueSheet = "Global";
    params.Priority = ZaltAudioManager::ePriorityLevel::High;
    return params;
}

}  // namespace

// ---- a place ----

void TreasureMapButton::Awake()
{
    MultiNavButton::Awake();
    // Keeps the path still at start. From here on only ShowPath and AnimateUnlock set its tweens.
    if (CTweensResetter* tweens = m_unlockedTweens.get())
        tweens->EnableTweens(false);
}

// Reports the button to the window, which remembers its place for LocationSelected. The objective
// reminder is hidden as soon as a highlight call arrives, and it comes back through the window's
// SetCurrent.
void TreasureMapButton::Highlight(bool select, bool immediate, bool fromMouse)
{
    MultiNavButton::Highlight(select, immediate, fromMouse);
    if (m_window != nullptr)
        m_window->LocationHighlighted(this);
    if (m_reminderObject)
        m_reminderObject->SetActive(false);
}

// Passes on no place of its own: the window opens the posters of the place that
// LocationHighlighted stored last.
void TreasureMapButton::Chosen()
{
    MultiNavButton::Chosen();
    if (m_window != nullptr)
        m_window->LocationSelected();
}

// Clears both the text and the key, so that no earlier objective is left behind when Setup has no
// model to read from.
void TreasureMapButton::ClearReminder()
{
    if (OmbrelUiLabel* label = m_reminderLabel.get()) {
        label->SetText({});
        label->SetTextKey({});
    }
}

// Must run before SetCurrent(true), which shows the reminder only if the label already has text.
// Without a model the label stays empty and the reminder stays hidden.
void TreasureMapButton::Setup()
{
    ClearReminder();
    const GameStateModel* model = Model();
    if (OmbrelUiLabel* label = m_reminderLabel.get(); label != nullptr && model != nullptr)
        label->SetTextKey(std::string(model->GetCurrentObjective()));
}

// A place without posters stays closed to input even when enabled, because m_shouldEnable has the
// last word. Enable(false) closes any place.
void TreasureMapButton::Enable(bool enable) { SetAcceptingInput(m_shouldEnable && enable); }

// With true the highlight shows on the plain map for any place. With false, in posters mode, it
// remains only on places that have posters.
void TreasureMapButton::ShowHighlight(bool showingAll)
{
    if (QuorvEngine::UIRawImage* highlight = m_highlight.get())
        highlight->entity()->SetActive(showingAll || m_shouldEnable);
}

// Sets the path without playing it. Showing uses the reverse direction and hiding the forward one,
// since rewinding forward tweens leaves the path undrawn.
void TreasureMapButton::ShowPath(bool show)
{
    CTweensResetter* tweens = m_unlockedTweens.get();
    if (tweens == nullptr)
        return;
    // Rewound to the start of the direction and left still: a reverse start is the whole path.
    tweens->SetDirection(!show);
    tweens->ResetTweens(false);
    m_pathShown = show;
}

// Plays the same tweens forward from their start, so the path draws itself. It has to follow
// ShowPath, which would otherwise rewind the tweens and leave them still.
void TreasureMapButton::AnimateUnlock()
{
    CTweensResetter* tweens = m_unlockedTweens.get();
    if (tweens == nullptr)
        return;
    tweens->SetDirection(true);
    tweens->ResetTweens(true);
    m_pathShown = true;
    ++m_unlocksPlayed;
    CommonTools::Output::Msg("Map path " + std::to_string(m_location) + " unlocks");
}

// The reminder needs both the current place and a non-empty label, so a story state without an
// objective shows no empty bubble.
void TreasureMapButton::SetCurrent(bool current)
{
    const bool shown = current && m_reminderLabel && !m_reminderLabel->text().empty();
    if (m_reminderObject)
        m_reminderObject->SetActive(shown);
}

bool TreasureMapButton::ReminderShown() const { return m_reminderObject && m_reminderObject->activeSelf(); }

// ---- the map ----

std::string TreasureMapWindow::GetEbbmarkLocationName(eEbbmarkLocation location)
{
    // These names are also the keys that match posters to places, in ShouldShowAtLocation and
    // SetupEbbmarkPosters, so they are not just display text. A number outside the enum, which a
    // button's m_location could hold, gives an empty name.
    switch (location) {
    case eEbbmarkLocation::kSecretLair: return "Upstairs";
    case eEbbmarkLocation::kScaryCave: return "Attic";
    case eEbbmarkLocation::kTreasureIsland: return "Backyard";
    case eEbbmarkLocation::kHarnetCastle: return "Downstairs";
    }
    return {};
}

// The index is the position in m_locations, while poster names use the button's own m_location.
// The list therefore has to be in enum order for paths, current place and posters to agree. A
// position outside the list gives null.
TreasureMapButton* TreasureMapWindow::Location(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_locations.size()))
        return nullptr;
    return m_locations[static_cast<size_t>(index)].get();
}

void TreasureMapWindow::Awake()
{
    CModalWindow::Awake();
    m_moveTimer.Init(c_delayTime);
    if (!m_posters) {
        QuorvEngine::Entity* node = QuorvEngine::Entity::Create("Posters");
        node->transform()->SetParent(transform(), false);
        m_posters = node->AddComponent<LocationTabUI>();
    }
    // The view gets its window before Init and before anything can open it.
    m_posters->m_ebbmarkWindow = this;
    m_posters->Init();
    if (m_locations.size() < c_numLocations)
        CommonTools::Output::WarningMsg("TreasureMapWindow - the layout has " + std::to_string(m_locations.size()) + " of 4 places");
    // The buttons reach the window only through this pointer; until it is set, their highlights
    // and choices are not reported.
    for (const auto& button : m_locations) {
        if (TreasureMapButton* place = button.get())
            place->m_window = this;
    }
    ResetWindow();
    // The menu keeps its selection when it is enabled again, which Back relies on to return to the
    // place just viewed. PostersPressed asks for a reset itself.
    if (ButtonMenu* menu = m_buttons.get())
        menu->m_resetOnEnable = false;
    GameMaster* master = Master();
    if (master != nullptr && master->m_gameStateManager) {
        // The flag records that the subscription was really made, so OnDestroy removes only what
        // was added here.
        master->m_gameStateManager->OnValueChange.SubscribeOnce(this, &TreasureMapWindow::OnVariableChange);
        m_subscribed = true;
    }
    // Collects the variables that stand for photos. They are stored in lower case because
    // OnVariableChange lowers the incoming name before comparing. Without a photo page the list
    // stays empty and no photo alert is raised.
    if (GraffitiPageUI* photos = m_photos.get()) {
        for (const auto& spot : photos->m_graffiti) {
            if (spot && !spot->m_variable.empty())
                m_photoVars.push_back(QuorvEngine::ToLowerInvariant(spot->m_variable));
        }
    }
}

// The master is looked up again, as it may already be gone at shutdown. The handler is removed
// before the base class tears the window down.
void TreasureMapWindow::OnDestroy()
{
    GameMaster* master = Master();
    if (m_subscribed && master != nullptr && master->m_gameStateManager)
        master->m_gameStateManager->OnValueChange.Unsubscribe(this, &TreasureMapWindow::OnVariableChange);
    m_subscribed = false;
    CModalWindow::OnDestroy();
}

void TreasureMapWindow::ShowPhotos(bool shown)
{
    if (GraffitiPageUI* photos = m_photos.get())
        photos->entity()->SetActive(shown);
}

// Asks for the state in the hierarchy, so the view also counts as closed while a parent is
// inactive.
bool TreasureMapWindow::PostersViewOpen() const { return m_posters && m_posters->entity()->activeInHierarchy(); }

void TreasureMapWindow::OnOpen()
{
    CModalWindow::OnOpen();
    GameMaster* master = Master();
    if (master != nullptr)
        master->PauseGame(true, ePauseCause::kJournal, false);
    if (ZaltAudioManager* audio = ZaltAudioManager::Singleton()) {
        // The other sounds are paused before the map's music starts, so the pause does not catch
        // the music as well. The token and its ID are kept for _Close, which finds the voice by
        // them.
        audio->PauseAllSounds(true, false);
        m_tokenID = audio->PlaySound(PauseMusic(), m_token, m_tokenID, 0, 0.3f, false);
    }
    // Clears what the last visit left, such as posters mode or an open view, before the choices
    // below are made.
    ResetWindow();
    GameStateModel* model = Model();
    // The first visit draws every path and ends early: no current place, reminder or posters
    // button. A missing model takes the same way, but then nothing is recorded.
    if (model == nullptr || !model->GetFlag(c_firstTime)) {
        for (int32_t i = 0; i < static_cast<int32_t>(m_locations.size()); ++i) {
            if (TreasureMapButton* place = Location(i))
                place->ShowPath(true);
        }
        // All arguments are false, yet the back button still shows, because SetOptions derives it
        // from the closed posters view.
        SetOptions(false, false, false, false, false);
        if (GraffitiPageUI* photos = m_photos.get())
            photos->Setup();
        if (model != nullptr)
            model->SetFlag(c_firstTime, true);
        CommonTools::Output::Msg("Map opened for the first time: every path drawn");
        return;
    }
    // A level outside the four places, or no current level at all, counts as the first place.
    const GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    const int32_t level = data != nullptr && data->currentScene != nullptr ? static_cast<int32_t>(data->currentScene->location) : 0;
    // Location numbers 11 to 14 become indexes 0 to 3. For example, 13 gives 2, while 15 gives 4,
    // which is out of range and falls back to 0.
    const int32_t current = level - 11 >= 0 && level - 11 < c_numLocations ? level - 11 : 0;
    m_currentLocation = static_cast<eEbbmarkLocation>(current);
    if (GraffitiPageUI* photos = m_photos.get())
        photos->Setup();
    // The label is filled before SetCurrent below, which tests its text to decide whether the
    // reminder shows.
    TreasureMapButton* here = Location(current);
    if (here != nullptr)
        here->Setup();
    SetCurrent();
    const int32_t lastShown = static_cast<int32_t>(model->GetFloatDictValue(c_lastLoc, 0.0f));
    // Only a place beyond the stored one animates. With 0 stored and the current index 3, paths 1
    // and 2 are simply drawn and path 3 draws itself. The default of 0 means that the first place
    // does not animate.
    if (lastShown < current) {
        if (here != nullptr)
            here->AnimateUnlock();
        model->ModifyAddFloatDictValue(c_lastLoc, static_cast<float>(current));
    }
    m_currentSelections = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(m_locations.size()); ++i) {
        TreasureMapButton* place = Location(i);
        if (place == nullptr)
            continue;
        // Worked out afresh at each full opening, since posters may have become visible since the
        // last one. PostersPressed and Back reuse the result.
        place->m_shouldEnable = false;
        const std::string name = GetEbbmarkLocationName(static_cast<eEbbmarkLocation>(place->m_location));
        for (const auto& [key, poster] : PosterWindow::s_posterData) {
            if (poster != nullptr && poster->ShouldShowAtLocation(name)) {
                place->m_shouldEnable = true;
                ++m_currentSelections;
                // One matching poster is enough; stopping here makes m_currentSelections count
                // places and not posters.
                break;
            }
        }
    }
    // The posters button is offered only if at least one place can be chosen, so posters mode does
    // not start with nothing to select.
    SetOptions(false, false, false, m_currentSelections > 0, false);
    const std::string reminder = here != nullptr && here->m_reminderLabel ? here->m_reminderLabel->text() : std::string();
    CommonTools::Output::Msg("Map opened at " + GetEbbmarkLocationName(m_currentLocation) + ": paths 0 to " + std::to_string(current) +
                             ", reminder \"" + reminder + "\", " + std::to_string(m_currentSelections) + " places with posters");
}

// Returns to the plain map: menu off, places closed to input, posters view hidden, photos and all
// highlights shown. Awake calls it too, so it must cope with widgets that the layout lacks.
void TreasureMapWindow::ResetWindow()
{
    CModalWindow::ResetWindow();
    if (ButtonMenu* menu = m_buttons.get())
        menu->SetEnabled(false);
    ClearLocations();
    m_postersMode = false;
    if (m_posters)
        m_posters->entity()->SetActive(false);
    m_moveTimer.Reset();
    ShowPhotos(true);
    for (const auto& button : m_locations) {
        if (TreasureMapButton* place = button.get())
            place->ShowHighlight(true);
    }
}

// Gives back the pause taken in OnOpen under the same cause; the two have to match. The music is
// stopped through the stored token ID, and a voice that can no longer be found is skipped.
void TreasureMapWindow::_Close()
{
    CModalWindow::_Close();
    if (GameMaster* master = Master())
        master->PauseGame(false, ePauseCause::kJournal, false);
    if (m_posters)
        m_posters->ClearPosters();
    if (m_token != nullptr) {
        if (ZaltAudioVoice* voice = m_token->GetVoice(m_tokenID))
            voice->Stop(m_tokenID, 0.3f);
    }
    CommonTools::Output::Msg("Map closed");
}

// The corner buttons are not part of the place menu, so the window's input state has to be handed
// to them separately.
void TreasureMapWindow::UpdateAcceptingInput()
{
    CModalWindow::UpdateAcceptingInput();
    if (BottomRightButtons* options = m_options.get())
        options->UpdateAcceptingInput(AcceptingInput());
}

void TreasureMapWindow::SetOptions(bool showPrevious, bool showNext, bool showSelect, bool showPosters, bool showExit)
{
    const bool viewOpen = PostersViewOpen();
    // The order is that of eMapOptions. Select and read share one argument, as do the two back
    // buttons, and the posters view decides which of each pair shows. With the view closed,
    // PostersPressed asks for select and exit and gets slots 2, 5 and 7.
    const bool shown[8] = {showPrevious, showNext, showSelect && !viewOpen, showSelect && viewOpen, showPosters, !viewOpen, viewOpen, showExit};
    std::copy(std::begin(shown), std::end(shown), std::begin(m_optionShown));
    BottomRightButtons* options = m_options.get();
    if (options == nullptr)
        return;
    // Only the last change lays the table out again.
    for (int32_t i = 0; i < 8; ++i)
        options->SetVisible(i, shown[i], i == 7);
}

// Starts from cleared places so that at most one reminder shows, then draws the paths up to the
// current place. With index 2, paths 0 to 2 are shown and path 3 is hidden.
void TreasureMapWindow::SetCurrent()
{
    ClearLocations();
    const int32_t current = static_cast<int32_t>(m_currentLocation);
    if (TreasureMapButton* here = Location(current))
        here->SetCurrent(true);
    for (int32_t i = 0; i < static_cast<int32_t>(m_locations.size()); ++i) {
        if (TreasureMapButton* place = Location(i))
            place->ShowPath(current >= i);
    }
}

// Hides reminders and closes input but leaves label texts, paths and highlights alone, so
// SetCurrent can bring the reminder back later.
void TreasureMapWindow::ClearLocations()
{
    for (const auto& button : m_locations) {
        if (TreasureMapButton* place = button.get()) {
            place->SetCurrent(false);
            place->SetAcceptingInput(false);
        }
    }
}

// ---- posters ----

void TreasureMapWindow::PostersPressed()
{
    // Takes the reminder off the map; the loop below then opens only the places marked in OnOpen.
    ClearLocations();
    for (const auto& button : m_locations) {
        if (TreasureMapButton* place = button.get()) {
            place->Enable(true);
            place->ShowHighlight(false);
        }
    }
    ShowPhotos(false);
    if (ButtonMenu* menu = m_buttons.get()) {
        // The menu is enabled before it is reset, so selection starts anew each time posters mode
        // is entered.
        menu->SetEnabled(true);
        menu->ResetMenu();
    }
    m_postersMode = true;
    SetOptions(false, false, true, false, true);
    CommonTools::Output::Msg("Map posters mode: " + std::to_string(m_currentSelections) + " places");
}

void TreasureMapWindow::ExitPressed() { CloseWindow(); }

// Remembers the place in advance, because a choice arrives without saying which button made it.
void TreasureMapWindow::LocationHighlighted(TreasureMapButton* button)
{
    if (button != nullptr)
        m_postersLocation = static_cast<eEbbmarkLocation>(button->m_location);
}

void TreasureMapWindow::LocationSelected()
{
    if (!m_posters)
        return;
    m_posters->entity()->SetActive(true);
    m_posters->SetupEbbmarkPosters(GetEbbmarkLocationName(m_postersLocation));
    // The menu and the places are closed while the view is open, so the same input cannot move the
    // selection behind it. Back opens them again.
    if (ButtonMenu* menu = m_buttons.get())
        menu->SetEnabled(false);
    for (const auto& button : m_locations) {
        if (TreasureMapButton* place = button.get())
            place->Enable(false);
    }
}

// Goes back one level at a time: from what ReadShown covers to the place's posters, then to
// posters mode, to the plain map, and only then to the base window's Back.
void TreasureMapWindow::Back()
{
    if (PostersViewOpen()) {
        if (m_posters->ReadShown()) {
            m_posters->BackInSpecific();
            return;
        }
        m_posters->ClearPosters();
        m_posters->entity()->SetActive(false);
        for (const auto& button : m_locations) {
            if (TreasureMapButton* place = button.get())
                place->Enable(true);
        }
        if (ButtonMenu* menu = m_buttons.get()) {
            menu->SetEnabled(true);
            // The menu kept its selection while it was disabled, so the highlight returns to the
            // place whose posters were open.
            if (ButtonTweener* selected = menu->SelectedButton())
                selected->Highlight(true, false, false);
        }
        // Comes after the view has been hidden. Before that, SetOptions would still pick the read
        // button and the view's own back button.
        SetOptions(false, false, true, false, false);
        return;
    }
    if (!m_postersMode) {
        CModalWindow::Back();
        return;
    }
    m_postersMode = false;
    if (ButtonMenu* menu = m_buttons.get())
        menu->SetEnabled(false);
    ShowPhotos(true);
    // Closes the places to input again and restores the reminder that posters mode had hidden.
    SetCurrent();
    SetOptions(false, false, false, m_currentSelections > 0, false);
    for (const auto& button : m_locations) {
        if (TreasureMapButton* place = button.get())
            place->ShowHighlight(true);
    }
}

void TreasureMapWindow::Update()
{
    GameMaster* master = Master();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (!AcceptingInput() || input == nullptr)
        return;
    // The press that opened the map this frame does not close it again.
    if (input->GetInputState(eGameInput::kOpenJournal) == eInputState::kDown && !input->InputTaken(eGameInput::kOpenJournal)) {
        CloseWindow();
        return;
    }
    if (!PostersViewOpen())
        return;
    const float x = input->GetAxis(eGameInput::kMenuNavigateX);
    // Unscaled time lets the repeat delay run whatever the game's time scale is.
    m_moveTimer.Update(QuorvEngine::Time::unscaledDeltaTime());
    // A held direction moves once and then again after each c_delayTime of 0.5 seconds. Letting go
    // resets the timer, so quick separate taps need not wait.
    if (m_moveTimer.Running() && !m_moveTimer.IsElapsed()) {
        if (x == 0.0f)
            m_moveTimer.Reset();
        return;
    }
    if (x < 0.0f) {
        m_moveTimer.Restart();
        m_posters->LeftInSpecific();
    } else if (x > 0.0f) {
        m_moveTimer.Restart();
        m_posters->RightInSpecific();
    }
}

// Raises the alert for a found photo while a level is loaded. Other kinds of state object fail the
// cast and are ignored.
void TreasureMapWindow::OnVariableChange(GameStateObjectModel* objectModel)
{
    const auto* variable = QuorvEngine::AsRegistered<GameStateVariableModel>(objectModel);
    GameMaster* master = Master();
    if (variable == nullptr || master == nullptr || master->levelManager() == nullptr || master->levelManager()->CurrentLoadedLevel() == nullptr)
        return;
    // Only a positive value counts as found, so setting a photo variable back to 0 raises no
    // alert.
    if (variable->currentValue <= 0)
        return;
    const std::string name = QuorvEngine::ToLowerInvariant(variable->Name());
    if (std::find(m_photoVars.begin(), m_photoVars.end(), name) == m_photoVars.end())
        return;
    CommonTools::Output::Msg("Map photo found: " + name);
    if (BrimorUI* ui = master->m_brimorUI.get())
        ui->ShowmGraffitiAlertNotification();
}
