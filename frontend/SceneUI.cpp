/*
 * Fills a scene row from a catalogue level and turns a choice of that row into a replay of the
 * scene in collector mode. Setup and ClearData fix which scene the row stands for, and Highlight
 * reports a selected row to the window's scene list. Chosen only asks for confirmation; the
 * popup's callback leads to CollectorModePopupAccepted, which does the switch. That method reads
 * m_currentData again, so the scene loaded is the one the row holds when the player accepts.
 */
#include "frontend/SceneUI.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIRawImage.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/SceneSelectionUI.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"
#include "storydata/LevelObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

// m_currentData is left out because it is runtime state that Setup and ClearData write.
QUORV_REGISTER_TYPE(SceneUI, "SceneUI", HighlightButton)
{
    type.Field("m_locationImage", &SceneUI::m_locationImage);
    type.Field("m_graffiti", &SceneUI::m_graffiti);
    type.Field("m_graffitiProgress", &SceneUI::m_graffitiProgress);
    type.Field("m_window", &SceneUI::m_window);
    type.Field("m_selectionTweens", &SceneUI::m_selectionTweens);
}

namespace {

// The tests run left to right, so a null scene or one without a load level gives false before
// CanLoad is reached.
bool Loadable(const BrimorData::LevelObject* scene) { return scene != nullptr && scene->loadLevel && scene->loadLevel->CanLoad(); }

}  // namespace

void SceneUI::Awake()
{
    HighlightButton::Awake();
    for (const auto& group : m_selectionTweens)
        if (CTweensResetter* tweens = group.get())
        {
            tweens->m_playForward = true;
            tweens->ResetTweens(false);
        }
}

// A null scene empties and hides the row. Any other scene ends with the entity set active, so a
// row hidden by ClearData shows again when it is reused.
void SceneUI::Setup(BrimorData::LevelObject* scene)
{
    m_currentData = scene;
    if (scene == nullptr)
    {
        ClearData();
        return;
    }
    SetTexture(scene->keyArtTexture.get());
    if (OmbrelUiLabel* label = m_label.get())
    {
        label->SetText(OmbrelLanguage::Get(scene->nameKey));
        label->SetTextKey(scene->nameKey);
    }
    if (QuorvEngine::Entity* graffiti = m_graffiti.get())
        graffiti->SetActive(!scene->graffitis.empty());
    // With 3 of 5 graffiti completed the label reads "3/5"; a scene without graffiti gets "0/0",
    // while the m_graffiti entity is switched off above.
    if (OmbrelUiLabel* progress = m_graffitiProgress.get())
        progress->SetText(fmt::format("{0}/{1}", scene->NumCompletedGraffiti(), scene->graffitis.size()));
    entity()->SetActive(true);
}

void SceneUI::SetTexture(QuorvEngine::Texture2D* texture)
{
    if (QuorvEngine::UIRawImage* image = m_locationImage.get())
    {
        image->SetMainTexture(texture);
        // Until its key art is in (or when none could be loaded) the card would be drawn blank white.
        image->SetEnabled(texture != nullptr);
    }
}

// m_graffiti is left as it is, since the whole row goes inactive and Setup sets it again for the
// next scene.
void SceneUI::ClearData()
{
    m_currentData = nullptr;
    SetTexture(nullptr);
    if (OmbrelUiLabel* label = m_label.get())
    {
        label->SetText({});
    }
    if (OmbrelUiLabel* progress = m_graffitiProgress.get())
        progress->SetText({});
    entity()->SetActive(false);
}

void SceneUI::Highlight(bool select, bool immediate, bool fromMouse)
{
    HighlightButton::Highlight(select, immediate, fromMouse);
    // Selected() is asked after the base call, so the list hears of the state the base class
    // settled on, not of the requested one. Losing the highlight is not reported.
    if (Selected())
        if (SceneSelectionWindow* window = m_window.get(); window != nullptr && window->m_sceneSelect)
            window->m_sceneSelect->SceneHighlighted(this, fromMouse);
    for (const auto& group : m_selectionTweens)
    {
        CTweensResetter* tweens = group.get();
        if (tweens == nullptr)
            continue;
        tweens->SetDirection(Selected() && !immediate);
        if (!immediate)
            tweens->ResetsTweenIfChangingEnabled(true);
    }
}

void SceneUI::Chosen()
{
    GameMaster* master = GameMaster::Instance();
    // A level that has just been left keeps its exit countdown; a choice then is not taken.
    if (master != nullptr && master->m_levelManager && master->m_levelManager->SecondsFromExitLevel > 0.0f)
        return;
    // The base handling comes after the countdown test, so an ignored choice has no effect at all.
    HighlightButton::Chosen();
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr)
        return;
    // A scene that cannot load ends here with a one-button notice, and the collector mode question
    // is not asked.
    if (!Loadable(m_currentData))
    {
        CommonTools::Output::Msg("SceneUI: scene {0} is not available", m_currentData != nullptr ? m_currentData->nodeName : "none");
        if (OmbrelLanguage::s_useLocalization)
            ui->EnableLocalizedPopup("SCENE_CODE_UNAVAILABLE", "SCENE_CODE_UNAVAILABLEMSG", "GLOBAL_CODE_OKAY", {}, eGameInput::kMenuSelect);
        else
            ui->EnablePopup("Scene Unavailable", "This scene is not available yet.", "Okay", {}, eGameInput::kMenuSelect);
        return;
    }
    // The popup is answered after this method has returned, so the callback holds a Ref instead of
    // a bare this and does nothing when the Ref yields no row.
    QuorvEngine::Ref<SceneUI> self(this);
    auto accept = [self] {
        if (SceneUI* row = self.get())
            row->CollectorModePopupAccepted();
    };
    // Both branches use the same callback and keys and differ only in where the text comes from.
    // Cancelling has an empty callback, so it leaves the game state as it was.
    if (OmbrelLanguage::s_useLocalization)
        ui->EnableLocalizedPopup("SCENE_CODE_COLLECTIBLE", "SCENE_CODE_COLLECTIBLEMSG", "GLOBAL_CODE_CONFIRM", "GLOBAL_CODE_CANCEL", accept, {},
                                 eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {}, false);
    else
        ui->EnablePopup("Collector Mode",
                        "The choices made in Collector Mode will not be taken into account when you resume your current progression.  Only "
                        "the state of graffiti will be saved.  Would you like to continue?",
                        "Continue", "Cancel", accept, {}, eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {}, false);
}

void SceneUI::CollectorModePopupAccepted()
{
    // The local copy keeps one scene through all the steps below, even if the row is set up anew
    // or cleared while the windows close.
    BrimorData::LevelObject* scene = m_currentData;
    if (scene == nullptr)
        return;
    // Files registered under STORY_PATH now resolve to the scene's own folder: a nodeName of
    // "Intro" gives the streaming assets path followed by "/Prototype/Intro".
    DataEditor::JsonSerializer::ReplaceRegisteredBaseFolder("STORY_PATH", QuorvEngine::Application::streamingAssetsPath() + "/Prototype/" + scene->nodeName);
    if (!Loadable(scene))
        return;
    CommonTools::Output::Msg("SceneUI: collector mode in {0}", scene->nodeName);
    if (CWindowManager* windows = CWindowManager::Singleton())
    {
        windows->CloseWindow(SceneSelectionWindow::c_windowName);
        windows->CloseWindow(MainMenuWindow::c_windowName);
    }
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return;
    // The flag and the current scene are set before the checkpoint load and the level switch, so
    // both already run in collector mode for this scene.
    if (master->m_gameModeManager)
        master->m_gameModeManager->collectableMode = true;
    if (master->m_gameDataManager)
        master->m_gameDataManager->currentScene = scene;
    // Without a checkpoint for this scene in the current model nothing is loaded, and the level
    // starts on the state as it stands.
    if (GameStateManager* states = master->m_gameStateManager.get(); states != nullptr && states->CurrentModelHasCheckpoint(scene->nodeName))
        states->LoadSceneCheckpoint(scene->nodeName);
    // The presence change is handed over as a callback, so its moment is up to the level manager
    // and not to this method.
    if (master->m_levelManager)
        master->m_levelManager->SwitchToLevel(
            scene->loadLevel.get(), true,
            [] { OmbrelUserManager::SetCurrentUserPresence(OmbrelUserManager::eUserPresenceEntries::PlayingLevelString); }, false);
}
