/*
 * Shows the journal's graffiti pages, one at a time, each made of spots whose picture follows a
 * variable of the current game state. The tab works out how many pages the playthrough has
 * reached, picks the current one from the current episode or the selection menu, and leaves the
 * rest of the journal behaviour to JournalTabUI. A page becomes visible only through its own
 * Setup, which refreshes its spots first. Whatever changes m_currentPage has to hide the old page
 * beforehand, since nothing else here remembers which one was on.
 */
#include "screens/GraffitiTabUI.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "foundation/output/Output.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "screens/JournalWindow.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "storydata/EpisodeObject.h"
#include "ui/widgets/ButtonMenu.h"

QUORV_REGISTER_TYPE(GraffitiUI, "GraffitiUI", QuorvEngine::Component)
{
    type.Field("m_graffiti", &GraffitiUI::m_graffiti);
    type.Field("m_variable", &GraffitiUI::m_variable);
    type.Field("m_paper", &GraffitiUI::m_paper);
}

QUORV_REGISTER_TYPE(GraffitiPageUI, "GraffitiPageUI", QuorvEngine::Component) { type.Field("m_graffiti", &GraffitiPageUI::m_graffiti); }

QUORV_REGISTER_TYPE(GraffitiTabUI, "GraffitiTabUI", JournalTabUI) { type.Field("m_pages", &GraffitiTabUI::m_pages); }

namespace {

GameMaster* Master() { return GameMaster::Instance(); }

// Null while there is no game master or no state manager, so callers check the result.
GameStateModel* Model()
{
    GameMaster* master = Master();
    return master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
}

}  // namespace

void GraffitiUI::Setup()
{
    // Stays 0 when the spot names no variable or no model is available, which selects the first
    // node and hides the paper.
    int32_t value = 0;
    if (!m_variable.empty()) {
        if (const GameStateModel* model = Model())
            value = model->GetVal(QuorvEngine::ToLowerInvariant(m_variable));
    }
    // The value is an index into the nodes: with four nodes and a value of 2, only the third is
    // on. A null node is skipped but keeps its position, and a value outside the list turns every
    // node off.
    for (size_t i = 0; i < m_graffiti.size(); ++i) {
        if (QuorvEngine::Entity* node = m_graffiti[i].get())
            node->SetActive(static_cast<int32_t>(i) == value);
    }
    if (QuorvEngine::UIRawImage* paper = m_paper.get())
        paper->entity()->SetActive(value != 0);
}

void GraffitiPageUI::Setup()
{
    for (const auto& spot : m_graffiti) {
        if (GraffitiUI* graffiti = spot.get())
            graffiti->Setup();
    }
    entity()->SetActive(true);
}

// ---- tab ----

GraffitiPageUI* GraffitiTabUI::Page(int32_t index) const
{
    // An index out of range and an empty slot both give null, so callers need only one check.
    if (index < 0 || index >= static_cast<int32_t>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<size_t>(index)].get();
}

void GraffitiTabUI::HidePage(int32_t index) const
{
    if (GraffitiPageUI* page = Page(index))
        page->entity()->SetActive(false);
}

void GraffitiTabUI::Init()
{
    JournalTabUI::Init();
    for (int32_t i = 0; i < static_cast<int32_t>(m_pages.size()); ++i)
        HidePage(i);
}

void GraffitiTabUI::UpdateNumPages()
{
    // The first page counts even when no episode has been started or the data is not there.
    m_numPages = 1;
    GameMaster* master = Master();
    const GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    const GameStateModel* model = Model();
    if (data != nullptr && model != nullptr) {
        const auto& episodes = data->episodes();
        // The last episode of the catalogue never has a page of its own.
        for (int32_t i = static_cast<int32_t>(episodes.size()) - 2; i >= 0; --i) {
            const BrimorData::EpisodeObject* episode = episodes[static_cast<size_t>(i)];
            if (episode == nullptr)
                continue;
            const auto state = model->GetEpisodeStateByName(episode->nodeName);
            if (state == EpisodePlaythroughModel::eEpisodePlayState::kInProgress || state == EpisodePlaythroughModel::eEpisodePlayState::kFinished)
                m_numPages = std::max(m_numPages, episode->episodeNumber());
        }
    }
    m_numPages = std::min(m_numPages, static_cast<int32_t>(m_pages.size()));
}

void GraffitiTabUI::OpenToTab()
{
    entity()->SetActive(true);
    UpdateNumPages();
    if (m_activeSprite)
        m_activeSprite->entity()->SetActive(true);
    if (m_inactiveSprite)
        m_inactiveSprite->entity()->SetActive(false);
    // Must come before m_currentPage is overwritten, or the page shown last would stay on beneath
    // the new one.
    HidePage(m_currentPage);
    GameMaster* master = Master();
    const int32_t episode = master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : 0;
    // Episode numbers count from 1 and pages from 0, so episode 3 opens page index 2; no current
    // episode opens the first page.
    m_currentPage = m_currentSelectionIndex = episode > 0 ? episode - 1 : 0;
    SetupSpecific();
}

void GraffitiTabUI::SetupSelection()
{
    JournalTabUI::SetupSelection();
    UpdateNumPages();
    // At most three buttons are handled, and the first is never switched off. With two pages, the
    // first two are set up and the third is hidden.
    for (size_t i = 0; i < m_selections.size() && i < 3; ++i) {
        JournalSelectionUI* button = m_selections[i];
        const int32_t index = static_cast<int32_t>(i);
        if (index > 0)
            button->entity()->SetActive(m_numPages > index);
        if (index == 0 || m_numPages >= index + 1)
            button->Setup(false);
    }
    if (ButtonMenu* menu = m_selection.get())
        menu->ResetMenu();
}

void GraffitiTabUI::SelectInSelection()
{
    HidePage(m_currentPage);
    const ButtonMenu* menu = m_selection.get();
    // Set before the base class takes over, so that it runs with the chosen page; without a menu
    // the first page is used.
    m_currentPage = m_currentSelectionIndex = menu != nullptr ? menu->SelectedButtonIndex() : 0;
    JournalTabUI::SelectInSelection();
}

void GraffitiTabUI::SetupSpecific()
{
    JournalTabUI::SetupSpecific();
    if (m_window != nullptr)
        m_window->ShowOptions(m_numPages > 1, m_numPages > 1, false, true, "Global_UI_Select", true);
    CommonTools::Output::Msg("Journal graffiti page " + std::to_string(m_currentPage + 1) + "/" + std::to_string(m_numPages));
}

void GraffitiTabUI::SetupPage()
{
    if (GraffitiPageUI* page = Page(m_currentPage))
        page->Setup();
}

void GraffitiTabUI::LeftInSpecific()
{
    // Hidden while m_currentPage still names the page being left. With a single page there is
    // nowhere to go, so it stays on.
    if (m_numPages > 1)
        HidePage(m_currentPage);
    JournalTabUI::LeftInSpecific();
}

void GraffitiTabUI::RightInSpecific()
{
    if (m_numPages > 1)
        HidePage(m_currentPage);
    JournalTabUI::RightInSpecific();
}
