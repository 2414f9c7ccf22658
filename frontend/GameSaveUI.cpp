/*
 * Draws one save slot's row and carries out the choice or erasure of that slot. Setup reads the
 * slot's header and redraws the whole row, and it runs again after a save or an erase.
 * SaveSelected makes the slot current and starts a load or a save; LoadComplete or SaveComplete
 * picks up the result and starts a coroutine that waits for the menu level, closes the loading
 * window and tells the settings window. The static s_processing is shared by all rows and stays
 * set from the choice until that coroutine, UndoSelection or CheckUserChange clears it. HasData
 * answers from what the row displays, so Setup has to run before SaveSelected.
 */
#include "frontend/GameSaveUI.h"

#include <filesystem>
#include <string>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/SaveSelectionUI.h"
#include "frontend/settings/SettingsWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/MenuLevel.h"
#include "game/master/GameMaster.h"
#include "save/GameDataBackupManager.h"
#include "save/GameDataSave.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "story/EpisodePlaythroughModel.h"
#include "story/GameStateManager.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"

QUORV_REGISTER_ENUM(GameSaveUI::eEbbmarkExists, "GameSaveUI+eEbbmarkExists")
{
    type.Add("kUnknown", GameSaveUI::eEbbmarkExists::kUnknown)
        .Add("kEbbmarkDoesNotExist", GameSaveUI::eEbbmarkExists::kEbbmarkDoesNotExist)
        .Add("kEbbmarkExists", GameSaveUI::eEbbmarkExists::kEbbmarkExists);
}

QUORV_REGISTER_TYPE(GameSaveUI, "GameSaveUI", QuorvEngine::Component)
{
    // m_showingTrash, m_newSave and m_ebbmarkExists are working state and are not registered; they
    // start from the defaults in the class.
    type.Field("m_selectionUI", &GameSaveUI::m_selectionUI);
    type.Field("m_button", &GameSaveUI::m_button);
    type.Field("m_episode", &GameSaveUI::m_episode);
    type.Field("m_scene", &GameSaveUI::m_scene);
    type.Field("m_date", &GameSaveUI::m_date);
    type.Field("m_new", &GameSaveUI::m_new);
    type.Field("m_trash", &GameSaveUI::m_trash);
    type.Field("m_currentSlot", &GameSaveUI::m_currentSlot);
    type.Field("m_ebbmarkBackground", &GameSaveUI::m_ebbmarkBackground);
    type.Field("m_ebbmarkText", &GameSaveUI::m_ebbmarkText);
    type.Field("m_index", &GameSaveUI::m_index);
    type.Message("SaveSelected", &GameSaveUI::SaveSelected);
    type.Message("TrashSave", &GameSaveUI::TrashSave);
}

using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;

namespace {

// Fetched anew at each use and not stored, because the master or its manager may be absent, during
// shutdown for instance. Callers have to test the result.
GameDataSaveManager* Saves()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_saveManager.get() : nullptr;
}

GameDataManager* Catalogue()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameDataManager.get() : nullptr;
}

void SetLabel(const QuorvEngine::Ref<OmbrelUiLabel>& label, const std::string& text, const std::string& key)
{
    // A literal text drops the key, so the key comes last (it keeps the text when the sheets lack it).
    if (OmbrelUiLabel* widget = label.get())
    {
        widget->SetText(text);
        widget->SetTextKey(key);
    }
}

void SetActive(const QuorvEngine::Ref<QuorvEngine::Entity>& object, bool active)
{
    if (QuorvEngine::Entity* entity = object.get())
        entity->SetActive(active);
}

// The key's text when the sheets hold it, else the fixed English text.
void SetKeyOr(const QuorvEngine::Ref<OmbrelUiLabel>& label, const char* key, const char* english)
{
    // Has() is asked first so that a key missing from the sheets gives readable English. The
    // fallback passes an empty key, which leaves the label as literal text.
    if (OmbrelLanguage::s_useLocalization && OmbrelLanguage::Has(key))
        SetLabel(label, OmbrelLanguage::Get(key), key);
    else
        SetLabel(label, english, {});
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    // The search resumes behind the inserted text, so a replacement that contained the pattern
    // would not be matched again. For "Start [Episode]" and "2", the match is at 6, the text
    // becomes "Start 2" and the search goes on from 7.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

SettingsWindow* Window(const GameSaveUI& row)
{
    // Null when the row has no selection panel or the panel has no window; callers then skip the
    // window's part.
    const SaveSelectionUI* panel = row.m_selectionUI.get();
    return panel != nullptr ? panel->m_window.get() : nullptr;
}

}  // namespace

void GameSaveUI::Awake()
{
    if (ButtonTweener* button = m_button.get())
    {
        button->SetSelectTweenTo(1.1f);
        button->SetPulseTweenTo(1.14f);
        button->SetPulseTweenDuration(0.45f);
    }
}

void GameSaveUI::OnDestroy()
{
    // The row may be destroyed between the start of a load or save and its end. Both handlers are
    // removed without tracking which one was added.
    if (GameDataSaveManager* saves = Saves())
    {
        saves->onGameDataLoaded.Unsubscribe(this, &GameSaveUI::LoadComplete);
        saves->onSaveOperationsComplete.Unsubscribe(this, &GameSaveUI::SaveComplete);
    }
}

const GameDataSave* GameSaveUI::Header() const
{
    const GameDataSaveManager* saves = Saves();
    // The range is tested before the cast, since an index of -1 would turn into a huge size_t. An
    // index outside the range and an empty slot both give null, and Setup draws both as a new
    // slot.
    if (saves == nullptr || m_index < 0 || m_index >= GameDataSaveManager::c_numSlots)
        return nullptr;
    return saves->m_currentHeaderSlots[static_cast<size_t>(m_index)].get();
}

// Reads the marker that Setup switches, not the header. A corrupt slot counts as holding data
// because its marker is off, and so does a row with no marker assigned.
bool GameSaveUI::HasData() const { return !(m_new && m_new->activeSelf()); }

void GameSaveUI::ShowBadge(bool show, const char* key)
{
    // The key is read only when the badge is shown, which is why hiding it can pass an empty one.
    SetActive(m_ebbmarkBackground, show);
    if (OmbrelUiLabel* text = m_ebbmarkText.get())
    {
        text->entity()->SetActive(show);
        if (show)
        {
            text->SetText(OmbrelLanguage::Get(key));
            text->SetTextKey(key);
        }
    }
}

void GameSaveUI::Setup(int32_t index)
{
    m_index = index;
    // Three cases follow: no header is an empty slot, a corrupt header gives fixed status texts,
    // and the rest is read from the header. Each case sets the labels, the marker and the trash
    // button in full, because the row may still show another state.
    const GameDataSave* header = Header();
    bool badgeShown = false;
    if (header == nullptr)
    {
        SetLabel(m_episode, {}, {});
        SetLabel(m_scene, {}, {});
        SetLabel(m_date, {}, {});
        SetActive(m_new, true);
        if (ButtonTweener* trash = m_trash.get())
            trash->entity()->SetActive(false);
        // Remembers whether this slot can be erased, apart from whether the button is visible now,
        // so that SetControlType can bring the button back.
        m_showingTrash = false;
    }
    else if (header->m_wasFoundCorrupt)
    {
        // The header's own episode and scene are not read here, as their content can't be relied
        // on.
        SetKeyOr(m_episode, "GLOBAL_CODE_SAVEDATAUNREADABLE", "Could not be loaded");
        SetKeyOr(m_scene, "GLOBAL_CODE_SAVEDATAMAYBECORRUPTED", "Data may be corrupted");
        SetLabel(m_date, {}, {});
        SetActive(m_new, false);
        if (ButtonTweener* trash = m_trash.get())
            trash->entity()->SetActive(true);
        m_showingTrash = true;
    }
    else
    {
        const GameDataManager* catalogue = Catalogue();
        const std::string episodeKey = catalogue != nullptr ? catalogue->GetEpisodeKeyFromName(header->currentEpisode) : std::string();
        SetLabel(m_episode, OmbrelLanguage::Get(episodeKey), episodeKey);
        const std::string sceneKey =
            catalogue != nullptr ? catalogue->GetSceneKeyFromEpisodeAndName(header->currentEpisode, header->currentScene) : std::string();
        std::string sceneText = sceneKey.empty() ? std::string() : OmbrelLanguage::Get(sceneKey);
        if (sceneText.empty())
        {
            // No checkpoint scene: the scene field holds a status key about the first unfinished episode.
            size_t unfinished = header->cachedEpisodes.size();
            // The start value, the list's size, stands for "none unfinished"; the loop lowers it
            // to the index of the first episode that is not finished.
            for (size_t k = 0; k < header->cachedEpisodes.size(); ++k)
            {
                if (header->cachedEpisodes[k] != eEpisodePlayState::kFinished)
                {
                    unfinished = k;
                    break;
                }
            }
            // Index 3 means the first three episodes are finished. The states finished, finished,
            // finished, in progress stop the loop at 3, and a list of just three finished episodes
            // leaves the start value 3; both show the story as complete.
            if (unfinished == 3)
            {
                SetLabel(m_episode, {}, {});
                sceneText = OmbrelLanguage::Get("GLOBAL_CODE_STORYCOMPLETE");
            }
            else
            {
                // In this case currentScene is used as a text key, not as a scene name.
                sceneText = OmbrelLanguage::Get(header->currentScene);
                // Turns the index into a number counted from 1: with the first episode finished
                // and the second in progress the index is 1 and the text gets 2. An empty list has
                // no index to use and gives 1.
                const size_t number = unfinished < header->cachedEpisodes.size() ? unfinished + 1 : 1;
                ReplaceAll(sceneText, "[Episode]", std::to_string(number));
            }
        }
        // The text may have had a number filled in, so it is set without a key; the key's own text
        // would still hold the placeholder.
        SetLabel(m_scene, sceneText, {});
        SetLabel(m_date, header->GetDateForCurrentLanguage(), {});
        SetActive(m_new, false);
        m_showingTrash = true;
        // Under a controller the button stays hidden although the slot can be erased.
        // m_showingTrash is already true, so a switch to the mouse shows it.
        if (ButtonTweener* trash = m_trash.get())
            trash->entity()->SetActive(QuorvEngine::UICamera::currentScheme() != QuorvEngine::UICamera::ControlScheme::Controller);

        // The size test guards the read of entry 3 further down.
        if (header->cachedEpisodes.size() > 3 && m_ebbmarkBackground && m_ebbmarkText)
        {
            // Whether the slot has a bonus save is asked of the disk once per row.
            if (m_ebbmarkExists == eEbbmarkExists::kUnknown)
            {
                const GameDataSaveManager* saves = Saves();
                // With the error code passed in, a path that can't be examined counts as no file
                // and does not throw.
                std::error_code error;
                const bool exists = saves != nullptr && std::filesystem::is_regular_file(
                    saves->GetEbbmarkPath(index) + std::string(GameDataSaveManager::c_genericSaveExtention), error);
                m_ebbmarkExists = exists ? eEbbmarkExists::kEbbmarkExists : eEbbmarkExists::kEbbmarkDoesNotExist;
            }
            if (m_ebbmarkExists == eEbbmarkExists::kEbbmarkExists)
            {
                const eEpisodePlayState bonus = header->cachedEpisodes[3];
                if (bonus == eEpisodePlayState::kInProgress)
                {
                    ShowBadge(true, "GLOBAL_CODE_BONUSINPROGRESS");
                    badgeShown = true;
                }
                else if (bonus == eEpisodePlayState::kFinished)
                {
                    ShowBadge(true, "GLOBAL_CODE_BONUSFINISHED");
                    badgeShown = true;
                }
            }
        }
    }
    // The badge is hidden in this one place for the cases that did not show it: an empty or
    // corrupt slot, no bonus save, or a bonus episode that is neither in progress nor finished.
    if (!badgeShown)
        ShowBadge(false, "");
    const GameStateManager* states = GameMaster::States();
    SetActive(m_currentSlot, states != nullptr && states->currentSlot() == index);
}

void GameSaveUI::SetControlType()
{
    ButtonTweener* trash = m_trash.get();
    if (trash == nullptr)
        return;
    // Called when the input scheme changes while the row is up. The mouse gets back what Setup
    // decided, and a scheme not named here leaves the button as it is.
    switch (QuorvEngine::UICamera::currentScheme())
    {
    case QuorvEngine::UICamera::ControlScheme::Controller: trash->entity()->SetActive(false); break;
    case QuorvEngine::UICamera::ControlScheme::Mouse: trash->entity()->SetActive(m_showingTrash); break;
    default: break;
    }
}

void GameSaveUI::SaveSelected()
{
    // The flag is static, so a press on another row is dropped too while one selection runs. Each
    // path that returns early below has to clear it, or no slot could be chosen again.
    if (s_processing)
        return;
    s_processing = true;
    m_newSave = false;
    GameDataSaveManager* saves = Saves();
    GameStateManager* states = GameMaster::States();
    if (saves == nullptr || states == nullptr)
    {
        s_processing = false;
        return;
    }
    // Taken before the branches below overwrite the current slot; UndoSelection needs it to go
    // back.
    const int32_t previousSlot = states->currentSlot();
    const GameDataSave* header = Header();
    CommonTools::Output::Msg("GameSaveUI: slot {0} chosen", m_index);
    // Tested before HasData, because a corrupt slot also counts as holding data and would
    // otherwise take the ordinary load branch, or be accepted as it is if it were already current.
    if (header != nullptr && header->m_wasFoundCorrupt)
    {
        states->SetCurrentSaveSlot(m_index);
        QuorvEngine::Ref<GameSaveUI> self(this);
        // Recovery reports through this static callback and ends in SaveComplete, not
        // LoadComplete. It is set before the load starts, and it holds a Ref because the row may
        // be gone by the time it runs.
        GameDataBackupManager::s_onBackupRecoveryOperationComplete = [self] {
            if (GameSaveUI* row = self.get())
                row->SaveComplete();
        };
        if (!saves->LoadFromSlot(m_index))
        {
            // Nothing was started, so the callback is taken back; a later recovery would otherwise
            // finish this abandoned selection.
            GameDataBackupManager::s_onBackupRecoveryOperationComplete = {};
            UndoSelection(previousSlot);
            return;
        }
    }
    else if (!HasData())
    {
        m_newSave = true;
        // Stays set across both the save and SaveDataLoaded, and is cleared below whether or not
        // the save started.
        s_haltEbbmarkLoad = true;
        states->SetCurrentSaveSlot(m_index);
        // The model is reset before the save, so that the new slot receives a fresh game and not
        // the one that was being played.
        states->ResetStateToInitial();
        // Subscribed before the save begins, so that a completion raised during the call itself is
        // not missed.
        saves->onSaveOperationsComplete.SubscribeOnce(this, &GameSaveUI::SaveComplete);
        const bool started = saves->SaveToSlot(m_index);
        if (started)
            if (GameDataManager* catalogue = Catalogue())
                catalogue->SaveDataLoaded();
        s_haltEbbmarkLoad = false;
        if (!started)
        {
            saves->onSaveOperationsComplete.Unsubscribe(this, &GameSaveUI::SaveComplete);
            UndoSelection(previousSlot);
            return;
        }
    }
    else if (states->currentSlot() == m_index)
    {
        // The chosen slot is already loaded, so nothing is read again: the flag is released and
        // the window is told at once.
        s_processing = false;
        if (SettingsWindow* window = Window(*this))
            window->SaveSelected();
        return;
    }
    else
    {
        states->SetCurrentSaveSlot(m_index);
        // As with a new save, the handler is in place before the operation starts and is removed
        // again if it does not start.
        saves->onGameDataLoaded.SubscribeOnce(this, &GameSaveUI::LoadComplete);
        if (!saves->LoadFromSlot(m_index))
        {
            saves->onGameDataLoaded.Unsubscribe(this, &GameSaveUI::LoadComplete);
            UndoSelection(previousSlot);
            return;
        }
    }
    // Reached only when a load or save has started. The coroutine closes the loading window at the
    // end, or CheckUserChange does so earlier.
    PlotloomClient::ShowLoading();
}

void GameSaveUI::UndoSelection(int32_t previousSlot)
{
    // Left current, the slot would take the next save of whatever game is loaded.
    CommonTools::Output::ErrorMsg("GameSaveUI: slot {0} could not be loaded or saved; slot {1} stays current", m_index, previousSlot);
    if (GameStateManager* states = GameMaster::States())
        states->SetCurrentSaveSlot(previousSlot);
    PlotloomClient::HideLoading();
    m_newSave = false;
    s_processing = false;
}

void GameSaveUI::LoadComplete()
{
    GameDataSaveManager* saves = Saves();
    // Removed first, so that a later load started elsewhere does not run this row's steps.
    if (saves != nullptr)
        saves->onGameDataLoaded.Unsubscribe(this, &GameSaveUI::LoadComplete);
    OmbrelPrefs::Save();
    RestartMenuSound();
    // The catalogue goes back to its first episode before the checkpoint is loaded, so the
    // previous slot's episode does not stay selected.
    if (GameDataManager* catalogue = Catalogue(); catalogue != nullptr && !catalogue->episodes().empty())
        catalogue->currentEpisode = catalogue->episodes().front();
    if (GameStateManager* states = GameMaster::States())
        states->LoadLastCheckpoint(true);
    // Run by the master and given a Ref, so the wait, and with it the release of s_processing,
    // does not depend on this row staying alive.
    if (GameMaster* master = GameMaster::Instance())
        master->StartCoroutine(CR_WaitForMenuLevelLoad(QuorvEngine::Ref<GameSaveUI>(this)));
}

// Ends both a new save and a backup recovery. Recovery never subscribed the handler, so the
// removal matters for the new save.
void GameSaveUI::SaveComplete()
{
    if (GameDataSaveManager* saves = Saves())
        saves->onSaveOperationsComplete.Unsubscribe(this, &GameSaveUI::SaveComplete);
    OmbrelPrefs::Save();
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
    {
        const ZaltAudioManager::ZaltPlayParams& ambience = BrimorUI::GetCurrentAmbientSound();
        // A sound that is already playing is left alone, so finishing a save does not start it
        // over. Here just the ambience is checked; RestartMenuSound covers the music as well.
        if (!audio->isSoundPlaying(ambience))
            BrimorUI::s_menuAmbienceTokenID = audio->PlaySound(ambience, BrimorUI::s_menuAmbienceToken, BrimorUI::s_menuAmbienceTokenID, 0, 0.5f, false);
    }
    // The header has changed since the row was drawn, so an empty slot's "new" marker gives way to
    // its data.
    Setup(m_index);
    if (GameMaster* master = GameMaster::Instance())
        master->StartCoroutine(CR_WaitForMenuLevelLoad(QuorvEngine::Ref<GameSaveUI>(this)));
}

void GameSaveUI::RestartMenuSound()
{
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio == nullptr)
        return;
    const ZaltAudioManager::ZaltPlayParams& ambience = BrimorUI::GetCurrentAmbientSound();
    if (!audio->isSoundPlaying(ambience))
        BrimorUI::s_menuAmbienceTokenID = audio->PlaySound(ambience, BrimorUI::s_menuAmbienceToken, BrimorUI::s_menuAmbienceTokenID, 0, 0.5f, false);
    const ZaltAudioManager::ZaltPlayParams& music = BrimorUI::GetCurrentMenuMusic();
    if (!audio->isSoundPlaying(music))
        BrimorUI::s_menuMusicTokenID = audio->PlaySound(music, BrimorUI::s_menuMusicToken, BrimorUI::s_menuMusicTokenID, 0, 0.3f, false);
}

bool GameSaveUI::CheckUserChange()
{
    // Both waits and the final step call this, so a prompt ends the selection without telling the
    // settings window.
    if (!OmbrelUserManager::s_blockingUserForPrompt)
        return false;
    PlotloomClient::HideLoading();
    s_processing = false;
    return true;
}

QuorvEngine::Routine GameSaveUI::CR_WaitForMenuLevelLoad(QuorvEngine::Ref<GameSaveUI> self)
{
    // Completion can be raised inside the load or save call, before SaveSelected opens the loading
    // window. Waiting a frame keeps HideLoading behind that ShowLoading.
    co_await QuorvEngine::NextFrame{};
    const double start = QuorvEngine::Time::RealTime();
    // Both loops share one start time, so the limit covers them together: if the menu level takes
    // 30 of the 45 seconds, the save operation has 15 left. Running out of time does not cancel
    // anything; the selection is finished as usual.
    auto timedOut = [start] { return QuorvEngine::Time::RealTime() - start >= static_cast<double>(c_menuLoadWaitTimeout); };
    while (MenuLevel::s_menuLevelUnloaded && !timedOut())
    {
        if (CheckUserChange())
            co_return;
        co_await QuorvEngine::NextFrame{};
    }
    // The manager is fetched again on each pass, so the wait ends if it goes away.
    while (Saves() != nullptr && Saves()->IsProcessingOperation() && !timedOut())
    {
        if (CheckUserChange())
            co_return;
        co_await QuorvEngine::NextFrame{};
    }
    // Catches a prompt that came up when neither loop had to run or after their last check.
    if (CheckUserChange())
        co_return;
    PlotloomClient::HideLoading();
    s_processing = false;
    CommonTools::Output::Msg("GameSaveUI: slot selection finished");
    // The flag and the loading window are released before this test, so a destroyed row does not
    // block the others.
    if (GameSaveUI* row = self.get())
        if (SettingsWindow* window = Window(*row))
            window->SaveSelected();
}

void GameSaveUI::TrashSave()
{
    SettingsWindow* window = Window(*this);
    // The options stay hidden while the question is open; ConfirmTrash and DenyTrash both bring
    // them back.
    if (window != nullptr)
        window->HideOptions();
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr)
        return;
    // The popup can outlast the row, so both answers go through a Ref and do nothing once the row
    // is gone.
    QuorvEngine::Ref<GameSaveUI> self(this);
    auto confirm = [self] {
        if (GameSaveUI* row = self.get())
            row->ConfirmTrash();
    };
    auto deny = [self] {
        if (GameSaveUI* row = self.get())
            row->DenyTrash();
    };
    if (OmbrelLanguage::s_useLocalization)
        ui->EnableLocalizedPopup("GLOBAL_CODE_ERASESAVE", "GLOBAL_CODE_ERASESAVEMSG", "GLOBAL_CODE_YES", "GLOBAL_CODE_NO", confirm, deny,
                                 eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {}, false);
    else
        ui->EnablePopup("Trash?", "Are you sure you want to erase this save game? This action cannot be undone.", "Yes", "No", confirm,
                        deny, eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {}, false);
}

void GameSaveUI::ConfirmTrash()
{
    CommonTools::Output::Msg("GameSaveUI: slot {0} erased", m_index);
    // Covers both SaveDataLoaded and TrashSlot, and is cleared before the row is redrawn.
    s_haltEbbmarkLoad = true;
    GameStateManager* states = GameMaster::States();
    if (states != nullptr && states->currentSlot() == m_index)
    {
        // The erased slot's game must not linger in the model and be saved back into it.
        states->ResetStateToInitial();
        if (GameDataManager* catalogue = Catalogue())
            catalogue->SaveDataLoaded();
    }
    if (GameDataSaveManager* saves = Saves())
        saves->TrashSlot(m_index, false);
    s_haltEbbmarkLoad = false;
    // The stored answer was about the erased slot. It has to be dropped before Setup so that a
    // later game in this slot is looked up afresh.
    m_ebbmarkExists = eEbbmarkExists::kUnknown;
    Setup(m_index);
    SettingsWindow* window = Window(*this);
    if (window != nullptr)
        window->SetOptions(false, false, true, false, false, "GLOBAL_UI_SELECT", false);
    if (SaveSelectionUI* panel = m_selectionUI.get())
        panel->ReSelectMenu();
    if (window != nullptr)
        window->ShowOptions();
    RestartMenuSound();
}

void GameSaveUI::DenyTrash()
{
    // Nothing was changed before the answer, so it is enough to restore the menu selection and the
    // options that TrashSave hid.
    if (SaveSelectionUI* panel = m_selectionUI.get())
        panel->ReSelectMenu();
    if (SettingsWindow* window = Window(*this))
        window->ShowOptions();
}

void GameSaveUI::ResetStatics()
{
    // Static flags outlive the rows, so one left set by an interrupted selection would otherwise
    // carry over to new ones.
    s_processing = false;
    s_haltEbbmarkLoad = false;
}
