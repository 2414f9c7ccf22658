/*
 * Shows either the message page or the journal page inside a modal window and turns between them
 * with the horizontal axis. Awake collects the page entities, and SetMenu activates the one whose
 * position matches the menu value. Update polls the input, and isHoldingAxis carries over between
 * frames so that one push turns one page.
 */
#include "screens/StatsWindow.h"

#include <cmath>

#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "ui/input/InputManager.h"

QUORV_REGISTER_ENUM(StatsWindow::eMenus, "StatsWindow+eMenus")
{
    type.Add("kSMS", StatsWindow::eMenus::kSMS).Add("kJournal", StatsWindow::eMenus::kJournal).Add("kNumEntries", StatsWindow::eMenus::kNumEntries);
}

QUORV_REGISTER_TYPE(StatsWindow, "StatsWindow", CModalWindow)
{
    type.Field("m_smsPlaceholder", &StatsWindow::m_smsPlaceholder);
    type.Field("m_journalPlaceholder", &StatsWindow::m_journalPlaceholder);
    type.Field("HorizontalAxisTriggerThreshold", &StatsWindow::HorizontalAxisTriggerThreshold);
    // The handlers a layout binds to the page buttons.
    type.Message("OpenJournalMenu", &StatsWindow::OpenJournalMenu);
    type.Message("OpenSMSMenu", &StatsWindow::OpenSMSMenu);
}

void StatsWindow::Awake()
{
    CModalWindow::Awake();
    // SetMenu indexes this list with the menu value, so its order must match eMenus.
    m_menus = {m_smsPlaceholder, m_journalPlaceholder};
}

void StatsWindow::SetMenu(eMenus menu)
{
    // Every page is hidden first; a value beyond the list therefore leaves none showing.
    for (const auto& page : m_menus) {
        if (QuorvEngine::Entity* node = page.get())
            node->SetActive(false);
    }
    m_activeMenu = menu;
    const auto index = static_cast<size_t>(menu);
    if (index < m_menus.size()) {
        if (QuorvEngine::Entity* node = m_menus[index].get())
            node->SetActive(true);
    }
}

void StatsWindow::AdvanceMenu()
{
    const int32_t count = static_cast<int32_t>(eMenus::kNumEntries);
    // The remainder wraps the last page to the first: (1 + 1) % 2 is 0.
    SetMenu(static_cast<eMenus>((static_cast<int32_t>(m_activeMenu) + 1) % count));
}

void StatsWindow::RetreatMenu()
{
    // The remainder keeps the dividend's sign: from the first page, -1 % 2 is -1, page 1.
    const int32_t count = static_cast<int32_t>(eMenus::kNumEntries);
    SetMenu(static_cast<eMenus>(std::abs((static_cast<int32_t>(m_activeMenu) - 1) % count)));
}

void StatsWindow::OnOpen()
{
    CModalWindow::OnOpen();
    // Applies the stored page again, since _Close changes the value without touching the page
    // entities.
    SetMenu(m_activeMenu);
}

void StatsWindow::_Close()
{
    CModalWindow::_Close();
    // The next opening starts on the journal unless SetMenu picks another page before it.
    m_activeMenu = eMenus::kJournal;
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return;
    if (master->m_gameModeManager)
        master->m_gameModeManager->isDebug = false;
    if (FollowCamera* camera = master->followCamera())
        camera->m_isInteractionBlocked = false;
}

void StatsWindow::Update()
{
    GameMaster* master = GameMaster::Instance();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (input == nullptr)
        return;
    // Read whether or not the window accepts input.
    const float axis = input->GetAxis(eGameInput::kMovementXPositive);
    // Checked before the axis, so the press that closes the window cannot turn a page too.
    if (input->GetInputState(eGameInput::kMenuBack) == eInputState::kDown || input->GetInputState(eGameInput::kOpenJournal) == eInputState::kDown) {
        CModalWindow::Back();
        return;
    }
    // The axis must fall below the threshold before another turn counts. With a threshold of 0.5,
    // holding 0.7 turns once, and dropping to 0.2 allows the next.
    if (std::abs(axis) < HorizontalAxisTriggerThreshold) {
        isHoldingAxis = false;
        return;
    }
    if (isHoldingAxis)
        return;
    if (axis > HorizontalAxisTriggerThreshold)
        AdvanceMenu();
    else
        RetreatMenu();
    isHoldingAxis = true;
}
