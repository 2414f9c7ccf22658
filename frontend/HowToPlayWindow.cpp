/*
 * Shows the help pages one at a time and moves between them by button messages or the stick. Page
 * changes go through ShowPage, which records the page, activates its entity and looks its text up
 * afresh. OnOpen returns to the first page, and a change of control scheme shows the current page
 * again. Update turns stick pushes into PreviousPressed and NextPressed, with m_pressed holding
 * off further steps until the stick is released.
 */
#include "frontend/HowToPlayWindow.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/PauseWindow.h"
#include "frontend/settings/SettingsWindow.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(HowToPlayWindow, "HowToPlayWindow", CModalWindow)
{
    type.Field("m_pages", &HowToPlayWindow::m_pages);
    type.Field("m_pageText", &HowToPlayWindow::m_pageText);
    type.Field("m_options", &HowToPlayWindow::m_options);
    type.Message("PreviousPressed", &HowToPlayWindow::PreviousPressed);
    type.Message("NextPressed", &HowToPlayWindow::NextPressed);
    type.Message("BackPressed", &HowToPlayWindow::BackPressed);
    type.Message("ExitPressed", &HowToPlayWindow::ExitPressed);
}

std::string HowToPlayWindow::PageText(int32_t page)
{
    switch (page)
    {
    case 0:
        return OmbrelLanguage::Get("HOWTOPLAY_UI_HOWIMOVE_MOBILE") + "\n\n" + OmbrelLanguage::Get("HOWTOPLAY_UI_TAPTWO") + "\n\n" +
               OmbrelLanguage::Get("HOWTOPLAY_UI_TAPTHREE");
    case 1: return OmbrelLanguage::Get("HOWTOPLAY_UI_BACKTALK_MOBILE");
    case 2: return OmbrelLanguage::Get("HOWTOPLAY_UI_OTHER_MOBILE");
    default: return {};
    }
}

void HowToPlayWindow::Awake()
{
    CModalWindow::Awake();
    m_blockPause = true;
    // Paired with the Unsubscribe in OnDestroy; without it the static event would keep calling a
    // destroyed window.
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &HowToPlayWindow::RefreshTexts);
    // A window made before the sheets are read gets its texts when it opens.
    if (OmbrelLanguage::initialized())
        ShowPage(m_currentPage);
}

void HowToPlayWindow::OnDestroy()
{
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &HowToPlayWindow::RefreshTexts);
    CModalWindow::OnDestroy();
}

void HowToPlayWindow::OnOpen()
{
    CModalWindow::OnOpen();
    // A push left over from the last time the window was open must not swallow the first one now.
    m_pressed = false;
    ShowPage(0);
    if (BottomRightButtons* options = m_options.get())
    {
        const GameMaster* master = GameMaster::Instance();
        // Without a GameMaster or mode manager this is false, so the exit option is shown.
        const bool inMenu = master != nullptr && master->m_gameModeManager && master->m_gameModeManager->CurrentMode() == eGameMode::kMainMenu;
        options->SetVisible(c_exitOption, !inMenu, true);
    }
}

void HowToPlayWindow::ShowPage(int32_t page)
{
    // The page is stored unchecked: an index outside m_pages hides them all, and one outside
    // m_pageText sets no text.
    m_currentPage = page;
    for (size_t index = 0; index < m_pages.size(); ++index)
        if (QuorvEngine::Entity* object = m_pages[index].get())
            object->SetActive(static_cast<int32_t>(index) == page);
    if (page >= 0 && static_cast<size_t>(page) < m_pageText.size())
        if (OmbrelDynamicUILabel* label = m_pageText[static_cast<size_t>(page)].get())
            label->SetText(PageText(page));
}

void HowToPlayWindow::NextPressed()
{
    // A window without pages stays where it is.
    const int32_t count = static_cast<int32_t>(m_pages.size());
    if (count == 0)
        return;
    // Wraps at the end: with three pages, page 2 is followed by (2 + 1) % 3 = 0. The check above
    // also keeps the modulo from dividing by zero.
    ShowPage((m_currentPage + 1) % count);
    CommonTools::Output::Msg("HowToPlayWindow: page {0}", m_currentPage);
}

void HowToPlayWindow::PreviousPressed()
{
    const int32_t count = static_cast<int32_t>(m_pages.size());
    if (count == 0)
        return;
    // Wraps the other way: with three pages, page 0 goes to 2.
    ShowPage(m_currentPage - 1 < 0 ? count - 1 : m_currentPage - 1);
    CommonTools::Output::Msg("HowToPlayWindow: page {0}", m_currentPage);
}

void HowToPlayWindow::ExitPressed()
{
    CloseWindow();
    if (CWindowManager* windows = CWindowManager::Singleton())
    {
        windows->CloseWindow(PauseWindow::c_windowName);
        if (windows->IsWindowOpen(SettingsWindow::c_darkWindowName))
            windows->CloseWindow(SettingsWindow::c_darkWindowName);
    }
}

void HowToPlayWindow::Update()
{
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_inputManager)
        return;
    const InputManager& input = *master->m_inputManager;
    // Left reads as negative and right as positive, so the two are tested against opposite signs
    // of the threshold.
    const float left = input.GetAxisAndKeyValue(eGameInput::kMenuNavigateLeft, -1.0f, -1.0f, -1.0f);
    const float right = input.GetAxisAndKeyValue(eGameInput::kMenuNavigateRight, 1.0f, 1.0f, 1.0f);
    if (m_pressed)
    {
        // One page per push: the stick must come back before the next step.
        if (left > -c_stickThreshold && right < c_stickThreshold)
            m_pressed = false;
        return;
    }
    // Left is tested first and wins if both directions are pushed in one frame.
    if (left < -c_stickThreshold)
    {
        PreviousPressed();
        m_pressed = true;
    }
    else if (right > c_stickThreshold)
    {
        NextPressed();
        m_pressed = true;
    }
}
