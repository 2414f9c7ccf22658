#include "frontend/SceneSelectionWindow.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include <fmt/format.h>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRawImage.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/SceneSelectionUI.h"
#include "frontend/SceneUI.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MenuLevel.h"
#include "game/master/GameMaster.h"
#include "online/ChoiceVariables.h"
#include "save/OmbrelPrefs.h"
#include "story/CheckpointModel.h"
#include "story/EpisodePlaythroughModel.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelGraffitiVarObject.h"
#include "storydata/LevelObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(SceneSelectionWindow, "SceneSelectionWindow", CModalWindow)
{
    type.Field("m_episodeSelect", &SceneSelectionWindow::m_episodeSelect);
    type.Field("m_sceneSelect", &SceneSelectionWindow::m_sceneSelect);
    type.Field("m_keyArtBG", &SceneSelectionWindow::m_keyArtBG);
    type.Field("m_episodeTitle", &SceneSelectionWindow::m_episodeTitle);
    type.Field("m_restartSlots", &SceneSelectionWindow::m_restartSlots);
    type.Field("m_SceneOffsetPanel", &SceneSelectionWindow::m_SceneOffsetPanel);
    type.Field("m_options", &SceneSelectionWindow::m_options);
    type.Message("RestartSlot1Pressed", &SceneSelectionWindow::RestartSlot1Pressed);
    type.Message("RestartSlot2Pressed", &SceneSelectionWindow::RestartSlot2Pressed);
    type.Message("RestartSlot3Pressed", &SceneSelectionWindow::RestartSlot3Pressed);
    type.Message("ShowOptions", &SceneSelectionWindow::ShowOptions);
    type.Message("HideOptions", &SceneSelectionWindow::HideOptions);
    type.Message("Back", &SceneSelectionWindow::Back);
}

using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;

namespace {

GameDataManager* Catalogue()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameDataManager.get() : nullptr;
}

void Lower(std::string& text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

void EraseAll(std::string& text, std::string_view what)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

int32_t ParseOr0(std::string_view text)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The restart removes a checkpoint or resets a play record of episode k when restarting episode n.
bool RestartDrops(int32_t n, int32_t k) { return n == 4 ? k == 4 : (k >= n && k != 4); }

bool InTables(int32_t first, int32_t last, const std::string& id, bool major)
{
    for (int32_t k = first; k <= last; ++k)
    {
        const ChoiceVariables::Table* table = major ? ChoiceVariables::MajorChoices(k) : ChoiceVariables::MinorChoices(k);
        if (table != nullptr && table->contains(id))
            return true;
    }
    return false;
}

GameStateModel* StateModel()
{
    GameStateManager* states = GameMaster::States();
    return states != nullptr ? states->GetCurrentModel() : nullptr;
}

}  // namespace

int32_t SceneSelectionWindow::CheckpointEpisode(std::string_view identifier)
{
    std::string text(identifier);
    if (text.find("Episode") != std::string::npos && text.find("End") != std::string::npos)
    {
        Lower(text);
        EraseAll(text, "episode");
        EraseAll(text, "end");
        return ParseOr0(text);
    }
    Lower(text);
    EraseAll(text, "e");
    return text.empty() ? 0 : ParseOr0(std::string_view(text).substr(0, 1));
}

// ---- life ----

void SceneSelectionWindow::Awake()
{
    CModalWindow::Awake();
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &SceneSelectionWindow::ControlSchemeChanged);
}

void SceneSelectionWindow::OnDestroy()
{
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &SceneSelectionWindow::ControlSchemeChanged);
    CModalWindow::OnDestroy();
}

void SceneSelectionWindow::ControlSchemeChanged()
{
    if (m_episodeSelect)
        m_episodeSelect->SetControlType();
}

void SceneSelectionWindow::MenuSceneVisible(bool visible) const
{
    GameMaster* master = GameMaster::Instance();
    LevelManager* levels = master != nullptr ? master->levelManager() : nullptr;
    if (levels != nullptr && levels->menuLevel() != nullptr)
        levels->menuLevel()->ToggleVisible(visible);
}

void SceneSelectionWindow::OnOpen()
{
    CModalWindow::OnOpen();
    const CWindowManager* windows = CWindowManager::Singleton();
    m_mainMenu = windows != nullptr ? windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName) : nullptr;
    MenuSceneVisible(false);
    // A window opened straight onto a scene list (collector mode after an episode's end) has set no key
    // art yet; its blank backdrop would cover the screen in white.
    if (m_keyArtBG)
        m_keyArtBG->SetEnabled(m_keyArtBG->mainTexture() != nullptr);
    ShowEpisodeList();
}

void SceneSelectionWindow::_Close()
{
    CModalWindow::_Close();
    MenuSceneVisible(true);
}

void SceneSelectionWindow::OnDepthChanged()
{
    if (m_SceneOffsetPanel && m_panel)
        m_SceneOffsetPanel->SetDepth(m_panel->depth() + 1);
}

void SceneSelectionWindow::UpdateAcceptingInput()
{
    const bool accepting = AcceptingInput();
    if (m_options)
        m_options->UpdateAcceptingInput(accepting);
    if (m_episodeSelect)
        m_episodeSelect->UpdateAcceptingInput(accepting);
    if (m_restartSlots)
        m_restartSlots->UpdateAcceptingInput(accepting);
}

bool SceneSelectionWindow::PanelActive(const QuorvEngine::Component* panel) const
{
    return panel != nullptr && panel->entity()->activeSelf();
}

void SceneSelectionWindow::SetPanelActive(QuorvEngine::Component* panel, bool active)
{
    if (panel != nullptr)
        panel->entity()->SetActive(active);
}

void SceneSelectionWindow::ShowEpisodeList()
{
    SetPanelActive(m_episodeSelect.get(), true);
    SetPanelActive(m_sceneSelect.get(), false);
    SetPanelActive(m_restartSlots.get(), false);
    if (m_episodeSelect)
        m_episodeSelect->Setup();
    ShowOptions();
}

void SceneSelectionWindow::Back()
{
    if (PanelActive(m_sceneSelect.get()))
    {
        m_sceneSelect->Back();
        const GameDataManager* catalogue = Catalogue();
        const int32_t n = catalogue != nullptr ? catalogue->currentEpisodeNumber() : -1;
        if (m_episodeSelect)
        {
            m_episodeSelect->SetupPage(static_cast<int32_t>(static_cast<float>(n) * 0.3f));
            m_episodeSelect->SetEpisode(n);
        }
        ShowEpisodeList();
        return;
    }
    if (PanelActive(m_restartSlots.get()))
    {
        ShowEpisodeList();
        return;
    }
    if (m_episodeSelect)
        m_episodeSelect->Back();
    CModalWindow::Back();
    if (MainMenuWindow* menu = m_mainMenu.get())
        menu->OpenMainMenu();
}

// ---- the panels ----

void SceneSelectionWindow::OpenEpisodeSelect()
{
    CommonTools::Output::Msg("SceneSelectionWindow: the episode list");
    ShowEpisodeList();
    if (m_episodeSelect)
        m_episodeSelect->InitEpisodes();
    int32_t n = 1;
    const GameDataManager* catalogue = Catalogue();
    if (catalogue != nullptr && catalogue->AreEpisodesLoaded())
    {
        const auto& episodes = catalogue->episodes();
        const GameStateModel* model = StateModel();
        n = static_cast<int32_t>(episodes.size());
        for (auto it = episodes.rbegin(); it != episodes.rend(); ++it)
        {
            const eEpisodePlayState state = model != nullptr ? model->GetEpisodeStateByName((*it)->nodeName) : eEpisodePlayState::kNotPlayed;
            if (state != eEpisodePlayState::kFinished && (*it)->episodeNumber() < n)
                n = (*it)->episodeNumber();
        }
        if (n == 4)
            n = 3;
    }
    if (m_episodeSelect)
        m_episodeSelect->SetEpisode(n);
}

void SceneSelectionWindow::OpenSceneSelect()
{
    BrimorData::EpisodeObject* episode = m_selectedEpisode;
    if (episode == nullptr)
        if (const GameDataManager* catalogue = Catalogue())
            episode = catalogue->currentEpisode;
    if (episode == nullptr)
        return;
    SetPanelActive(m_episodeSelect.get(), false);
    SetPanelActive(m_restartSlots.get(), false);
    SetPanelActive(m_sceneSelect.get(), true);
    if (m_sceneSelect)
        m_sceneSelect->Setup(episode);
    // The title and the rows' names as the player reads them.
    std::string shown = fmt::format("SceneSelectionWindow: the scene list of {0} (\"{1}\":", episode->nodeName,
                                    m_episodeTitle ? m_episodeTitle->text() : std::string());
    if (m_sceneSelect)
        for (const SceneUI* row : m_sceneSelect->m_activeScenes)
            shown += fmt::format(" \"{0}\"", row->m_label ? row->m_label->text() : std::string());
    CommonTools::Output::Msg(shown + ")");
    ShowOptions();
}

void SceneSelectionWindow::ReopenSceneSelect()
{
    CallRecorder::Record("SceneSelectionWindow.ReopenSceneSelect");
    SetPanelActive(m_sceneSelect.get(), true);
    SetPanelActive(m_episodeSelect.get(), false);
    SetPanelActive(m_restartSlots.get(), false);
    ShowOptions();
}

void SceneSelectionWindow::SetEpisode(BrimorData::EpisodeObject* episode)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("SceneSelectionWindow.SetEpisode " + (episode != nullptr ? episode->nodeName : std::string("none")));
    if (PanelActive(m_sceneSelect.get()) || PanelActive(m_restartSlots.get()))
        return;
    if (episode != m_selectedEpisode)
    {
        m_selectedEpisode = episode;
        const std::string key = episode != nullptr ? episode->nameKey : std::string();
        if (m_episodeTitle)
        {
            m_episodeTitle->SetText(key);
            m_episodeTitle->SetTextKey(key);
        }
        SetTexture(episode != nullptr ? episode->keyArtTexture.get() : nullptr);
    }
    if (m_episodeSelect)
        m_episodeSelect->SetEpisode(episode);
}

void SceneSelectionWindow::SetTexture(QuorvEngine::Texture2D* texture)
{
    if (!m_keyArtBG)
        return;
    m_keyArtBG->SetMainTexture(texture);
    // Without its key art (not loaded yet, or let go with the level) the backdrop would cover the
    // screen in blank white; it shows again when the art arrives.
    m_keyArtBG->SetEnabled(texture != nullptr);
    if (texture == nullptr)
        return;
    m_keyArtBG->SetKeepAspectRatio(QuorvEngine::UIWidget::AspectRatioSource::Free);
    m_keyArtBG->MakePixelPerfect();
    m_keyArtBG->SetKeepAspectRatio(QuorvEngine::UIWidget::AspectRatioSource::BasedOnHeight);
    m_keyArtBG->SetHeight(c_keyArtHeight);
}

void SceneSelectionWindow::UpdateTexture(BrimorData::EpisodeObject* episode)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("SceneSelectionWindow.UpdateTexture episode " + (episode != nullptr ? episode->nodeName : std::string("none")));
    if (episode == nullptr)
        return;
    if (episode == m_selectedEpisode)
        SetTexture(episode->keyArtTexture.get());
    if (PanelActive(m_episodeSelect.get()))
        m_episodeSelect->UpdateTexture(episode);
}

void SceneSelectionWindow::UpdateTexture(BrimorData::LevelObject* level)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("SceneSelectionWindow.UpdateTexture level " + (level != nullptr ? level->nodeName : std::string("none")));
    if (level != nullptr && PanelActive(m_sceneSelect.get()))
        m_sceneSelect->UpdateTexture(level);
}

// ---- corner buttons ----

bool SceneSelectionWindow::ChoicesAllowed() const
{
    const GameDataManager* catalogue = Catalogue();
    const GameStateModel* model = StateModel();
    if (catalogue == nullptr || model == nullptr || catalogue->episodes().empty())
        return false;
    return model->GetEpisodeStateByName(catalogue->episodes().front()->nodeName) == eEpisodePlayState::kFinished;
}

void SceneSelectionWindow::SetOptions(bool showSelect, bool showTrailer, bool showChoices)
{
    if (!m_options)
        return;
    m_options->SetVisible(0, showSelect, false);
    m_options->SetVisible(1, showTrailer, false);
    m_options->SetVisible(2, showChoices && ChoicesAllowed(), true);
}

void SceneSelectionWindow::SetChoicesVisible(bool visible)
{
    CallRecorder::Record(visible ? "SceneSelectionWindow.SetChoicesVisible true" : "SceneSelectionWindow.SetChoicesVisible false");
    if (m_options)
        m_options->SetVisible(2, visible && ChoicesAllowed(), true);
}

void SceneSelectionWindow::ShowOptions()
{
    if (m_options)
        m_options->Show();
}

void SceneSelectionWindow::HideOptions()
{
    if (m_options)
        m_options->Hide();
}

// ---- restart ----

int32_t SceneSelectionWindow::SlotOfButton(int32_t button) const
{
    const GameStateManager* states = GameMaster::States();
    const int32_t current = states != nullptr ? states->currentSlot() : 0;
    if (button == 0)
        return current;
    // Buttons 1 and 2 name the other two slots in ascending order.
    int32_t seen = 0;
    for (int32_t slot = 0; slot < 3; ++slot)
        if (slot != current && ++seen == button)
            return slot;
    return current;
}

void SceneSelectionWindow::OpenRestartMenu()
{
    const GameDataManager* catalogue = Catalogue();
    if (catalogue != nullptr && catalogue->currentEpisodeNumber() == 4)
    {
        RestartSlot1Pressed();
        return;
    }
    if (m_restartSlots)
        for (int32_t button = 1; button <= 2; ++button)
            if (button < static_cast<int32_t>(m_restartSlots->m_buttons.size()))
                if (ButtonTweener* slot = m_restartSlots->m_buttons[static_cast<size_t>(button)].get(); slot != nullptr && slot->m_label)
                    slot->m_label->SetTextKey("SCENESELECTION_CODE_RESTARTSLOT" + std::to_string(SlotOfButton(button) + 1));
    SetPanelActive(m_episodeSelect.get(), false);
    SetPanelActive(m_sceneSelect.get(), false);
    if (m_restartSlots)
        m_restartSlots->RepositionTable();
    SetPanelActive(m_restartSlots.get(), true);
    SetOptions(true, false, false);
}

void SceneSelectionWindow::RestartSlot1Pressed()
{
    m_selectedSlot = SlotOfButton(0);
    AskRestart();
}

void SceneSelectionWindow::RestartSlot2Pressed()
{
    m_selectedSlot = SlotOfButton(1);
    AskRestart();
}

void SceneSelectionWindow::RestartSlot3Pressed()
{
    m_selectedSlot = SlotOfButton(2);
    AskRestart();
}

void SceneSelectionWindow::AskRestart()
{
    HideOptions();
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnableLocalizedPopup("", "SCENESELECTION_CODE_RESTARTWARNING", "GLOBAL_CODE_CONFIRM", "GLOBAL_CODE_CANCEL",
                                 [this] { RestartConfirmed(); }, [this] { RestartCanceled(); }, eGameInput::kMenuSelect,
                                 eGameInput::kMenuBack, false, nullptr, false);
}

void SceneSelectionWindow::RestartCanceled()
{
    m_selectedSlot = -1;
    ShowOptions();
}

void SceneSelectionWindow::RestartConfirmed()
{
    if (GameStateManager* states = GameMaster::States())
        states->SetCurrentSaveSlot(m_selectedSlot);
    const GameDataManager* catalogue = Catalogue();
    const std::string playthrough = "i32_playthrough" + std::to_string(catalogue != nullptr ? catalogue->currentEpisodeNumber() : -1);
    GameStateModel* model = StateModel();
    const float count = model != nullptr ? model->GetFloatDictValue(playthrough, 1.0f) : 1.0f;
    PerformRestart();
    // The play-through counter survives the rollback.
    if (GameStateModel* after = StateModel())
        after->ModifyAddFloatDictValue(playthrough, count);
}

void SceneSelectionWindow::PerformRestart()
{
    GameStateModel* model = StateModel();
    GameDataManager* catalogue = Catalogue();
    BrimorData::EpisodeObject* episode = catalogue != nullptr ? catalogue->currentEpisode : nullptr;
    if (model == nullptr || episode == nullptr)
        return;
    const int32_t n = episode->episodeNumber();
    GameStateManager* states = GameMaster::States();

    model->GetCheckpointListCopy(m_cachedCheckpoints);
    // Identifiers are copied first: removing a checkpoint frees its record.
    std::vector<std::string> doomed;
    for (auto it = m_cachedCheckpoints.rbegin(); it != m_cachedCheckpoints.rend(); ++it)
        if (*it != nullptr && RestartDrops(n, CheckpointEpisode((*it)->pointIdentifier)))
            doomed.push_back((*it)->pointIdentifier);
    m_cachedCheckpoints.clear();
    for (const std::string& identifier : doomed)
        model->RemoveCheckpoint(identifier);

    model->GetEpisodeListCopy(m_cachedEpisodes);
    for (EpisodePlaythroughModel* record : m_cachedEpisodes)
        if (record != nullptr && record->episodeState != eEpisodePlayState::kUnavailable &&
            RestartDrops(n, CheckpointEpisode(record->name)))
            model->SetEpisodeStateByName(record->name, eEpisodePlayState::kNotPlayed);
    m_cachedEpisodes.clear();

    auto dropChoices = [&](int32_t first, int32_t last) {
        model->GetMajorChoiceListCopy(m_choiceScratch);
        for (const std::string& id : m_choiceScratch)
            if (InTables(first, last, id, true))
                model->RemoveMajorChoice(id);
        model->GetMinorChoiceListCopy(m_choiceScratch);
        for (const std::string& id : m_choiceScratch)
            if (InTables(first, last, id, false))
                model->RemoveMinorChoice(id);
    };

    if (n == 4)
    {
        if (states != nullptr)
            states->PerformSoftReset();
        dropChoices(4, 4);
        for (std::string_view photo : GameStateModel::c_E4PHOTOS)
            model->SetValue(photo, 0, true);
        GameStateModel::s_changedPhotoVariable = true;
        model->SetE4CurrentCheckpoint(nullptr);
    }
    else
    {
        if (n == 1)
        {
            if (states != nullptr)
                states->PerformSoftReset();
        }
        else
            model->SetModelFromCheckpoint("Episode" + std::to_string(n - 1) + "End");
        dropChoices(n, 3);
        for (const BrimorData::EpisodeObject* later : catalogue->episodes())
        {
            if (later->episodeNumber() < n)
                continue;
            for (const BrimorData::LevelObject* level : later->levels)
                for (const BrimorData::LevelGraffitiVarObject* graffiti : level->graffitis)
                {
                    std::string name = graffiti->nodeName;
                    Lower(name);
                    const int32_t initial = model->GetInitialVal(name);
                    if (model->GetVal(name) != initial)
                        model->SetValue(name, initial, true);
                    std::transform(name.begin(), name.end(), name.begin(),
                                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
                    if (model->HasFloatDictValue(name))
                        model->ModifyAddFloatDictValue(name, static_cast<float>(initial));
                    if (model->GetFlag(name))
                        model->SetFlag(name, false);
                }
        }
        catalogue->SaveDataLoaded();
        model->SetCurrentCheckpoint(nullptr);
    }

    catalogue->currentEpisode = episode;
    if (m_episodeSelect)
        m_episodeSelect->PlayPressed();
    OmbrelPrefs::Save();
}
