/*
 * Builds the poster pages of one place and shows them one at a time, for either of two hosts: the
 * journal window or the treasure map. A chosen place is turned into pooled records, one per
 * matching poster, and each record asks for its own picture bundle. The answers come back through
 * PosterArtLoaded, which redraws only when the record on view is the one answered. Drawing a page
 * runs the poster's story entry, whose lines return through TextTriggered and decide whether
 * reading is offered. ClearPosters ends the cycle and makes answers still on their way count as
 * stale.
 */
#include "screens/LocationTabUI.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIRawImage.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CUtilFunctions.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/assets/SimpleBundleObject.h"
#include "screens/JournalWindow.h"
#include "screens/TreasureMapWindow.h"
#include "story/EntryObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"

QUORV_REGISTER_TYPE(LocationTabUI, "LocationTabUI", JournalTabUI)
{
    type.Field("m_texture", &LocationTabUI::m_texture);
    type.Field("m_readLabel", &LocationTabUI::m_readLabel);
    type.Field("m_readParent", &LocationTabUI::m_readParent);
}

using PosterUIData = PosterWindow::PosterUIData;

namespace {

bool AnyPosterAt(const std::string& place)
{
    for (const auto& [key, poster] : PosterWindow::s_posterData) {
        if (poster != nullptr && poster->ShouldShowAtLocation(place))
            return true;
    }
    return false;
}

}  // namespace

void LocationTabUI::Init()
{
    // Without a journal window the base set-up and the shared place list are skipped, but the pool
    // and the reading panel are still prepared.
    if (m_window != nullptr) {
        JournalTabUI::Init();
        s_locations.insert(s_locations.end(), m_selectionNames.begin(), m_selectionNames.end());
    }
    // Guarded so that a repeated Init does not set up the pool again under records that
    // m_currentPosters still points to.
    if (!m_poolMade) {
        m_objectPool.Init(c_numPosters);
        m_currentPosters.reserve(c_numPosters);
        m_poolMade = true;
    }
    ShowRead(false);
}

void LocationTabUI::ShowRead(bool shown)
{
    if (QuorvEngine::Entity* read = m_readParent.get())
        read->SetActive(shown);
}

bool LocationTabUI::ReadShown() const { return m_readParent && m_readParent->activeSelf(); }

void LocationTabUI::SetText(const std::string& text)
{
    // Kept even when there is no label, because the options and the reading step test this string,
    // not the label.
    m_posterText = text;
    if (OmbrelUiLabel* label = m_readLabel.get())
        label->SetText(text);
}

PosterUIData* LocationTabUI::CurrentRecord() const
{
    // Tests against the list itself, not m_numPages, so page 0 of an emptied list gives null. The
    // pointer belongs to the pool and is good only until ClearPosters.
    if (m_currentPage < 0 || m_currentPage >= static_cast<int32_t>(m_currentPosters.size()))
        return nullptr;
    return m_currentPosters[static_cast<size_t>(m_currentPage)];
}

// ---- selection ----

void LocationTabUI::SetupSelection()
{
    JournalTabUI::SetupSelection();
    m_currentSelections.clear();
    for (const std::string& place : m_selectionNames) {
        if (!AnyPosterAt(place))
            continue;
        m_currentSelections.push_back(place);
        for (JournalSelectionUI* button : m_selections) {
            if (button->m_name == place) {
                button->Setup(false);
                break;
            }
        }
    }
    if (m_window != nullptr)
        m_window->ShowOptions(false, false, !m_currentSelections.empty(), true, "Global_UI_Select", true);
    if (ButtonMenu* menu = m_selection.get())
        menu->ResetMenu();
    CommonTools::Output::Msg("Journal locations: " + std::to_string(m_currentSelections.size()) + " with posters");
}

void LocationTabUI::SelectInSelection()
{
    const ButtonMenu* menu = m_selection.get();
    const auto* chosen = menu != nullptr ? dynamic_cast<const JournalSelectionUI*>(menu->SelectedButton()) : nullptr;
    // The button's name is the place's key. It stays empty when there is no menu or the selected
    // button is of another kind, and the check below then returns, so menu is not null further
    // down.
    m_currentSelection = chosen != nullptr ? chosen->m_name : std::string();
    if (m_currentSelection.empty() ||
        std::find(m_currentSelections.begin(), m_currentSelections.end(), m_currentSelection) == m_currentSelections.end())
        return;
    m_currentPage = 0;
    m_currentSelectionIndex = menu->SelectedButtonIndex();
    JournalTabUI::SelectInSelection();
}

void LocationTabUI::SetupEbbmarkPosters(const std::string& location)
{
    m_currentSelection = location;
    m_currentPage = 0;
    SetupSpecific();
}

// ---- the posters of a place ----

void LocationTabUI::SetupSpecific()
{
    if (m_currentSelection.empty())
        return;
    // The previous place's records go back to the pool before new ones are reserved.
    ClearPosters();
    for (const auto& [key, poster] : PosterWindow::s_posterData) {
        if (poster == nullptr || !poster->ShouldShowAtLocation(m_currentSelection))
            continue;
        PosterUIData* record = m_objectPool.ReserveObject();
        record->m_poster = poster;
        m_currentPosters.push_back(record);
    }
    m_numPages = static_cast<int32_t>(m_currentPosters.size());
    CommonTools::Output::Msg("Posters at \"" + m_currentSelection + "\": " + std::to_string(m_numPages));
    // With no posters the method stops before switching views. A page count of 0 also keeps
    // RightInSpecific still, since 0 >= -1.
    if (m_numPages == 0)
        return;
    // Nothing here draws the first page; PosterArtLoaded does that when the record's answer
    // arrives, even with a null bundle.
    LoadTextures();
    if (m_window != nullptr) {
        SetSelectionShown(false);
        SetSpecificShown(true);
        UpdateUnread();
    }
}

void LocationTabUI::LoadTextures()
{
    for (PosterUIData* record : m_currentPosters) {
        // A fresh object for each request doubles as its identity: a reused record holds a
        // different pointer, so an older answer no longer matches.
        record->m_bundle = std::make_shared<SimpleBundleObject>();
        record->m_bundle->bundleName =
            "Posters/" + QuorvEngine::ToLowerInvariant(record->m_poster->GetTextureName()) + std::string(CAssetLoader::BUNDLE_POSTFIX);
        // The callback may run after this tab is gone, so it holds a Ref instead of the bare
        // pointer and unloads the bundle itself if the tab no longer exists.
        QuorvEngine::Ref<LocationTabUI> self(this);
        SimpleBundleLoader::LoadDLCBundle(
            record->m_bundle->bundleName,
            [self](QuorvEngine::AssetBundle* bundle, const std::any& param) {
                if (LocationTabUI* tab = self.get())
                    return tab->PosterArtLoaded(bundle, param);
                if (bundle != nullptr)
                    bundle->Unload(true);
                return true;
            },
            std::any(PosterWindow::ArtRequest{record, record->m_bundle}));
    }
}

bool LocationTabUI::PosterArtLoaded(QuorvEngine::AssetBundle* bundle, const std::any& param)
{
    const auto* request = std::any_cast<PosterWindow::ArtRequest>(&param);
    if (request == nullptr)
        return true;
    const std::shared_ptr<SimpleBundleObject> asked = request->bundle.lock();
    PosterUIData* record = request->entry;
    // The search compares addresses only, so the record is not read until it is known to be in the
    // current list.
    const bool held = std::find(m_currentPosters.begin(), m_currentPosters.end(), record) != m_currentPosters.end();
    // The record may have been returned to the pool and reused for another poster since it asked:
    // only the answer to its current request may fill it.
    if (!held || asked == nullptr || record->m_bundle != asked) {
        if (bundle != nullptr)
            bundle->Unload(true);
        return true;
    }
    record->m_texture = nullptr;
    if (bundle != nullptr) {
        asked->assetBundle = bundle;
        const std::string texture = record->m_poster->GetTextureName();
        // The bundle name uses the whole path in lower case, the asset only the last part in its
        // own case: "Walls/Red01" gives "Posters/walls/red01" plus the postfix, and the asset
        // "Red01".
        const size_t slash = texture.rfind('/');
        record->m_texture = bundle->LoadAsset<QuorvEngine::Texture2D>(slash == std::string::npos ? texture : texture.substr(slash + 1));
    }
    if (record == CurrentRecord())
        SetupPage();
    return true;
}

void LocationTabUI::SetupPage()
{
    ShowRead(false);
    PosterUIData* record = CurrentRecord();
    if (record == nullptr)
        return;
    if (QuorvEngine::UIRawImage* image = m_texture.get()) {
        if (record->m_texture != nullptr) {
            CUtilFunctions::SetUITexture(image, record->m_texture, true);
            int32_t w = record->m_texture->width;
            int32_t h = record->m_texture->height;
            PosterWindow::FitPicture(c_maxWidth, c_maxHeight, w, h);
            image->SetDimensions(w, h);
        } else {
            // Clears the last poster's picture, which would otherwise stay on a page that has
            // none.
            image->SetMainTexture(nullptr);
        }
    }
    // TextTriggered appends, so the old text must go before the entry runs, and PageOptions must
    // come last because it offers reading only if text has arrived.
    SetText({});
    CommonTools::Output::Msg("Poster page " + std::to_string(m_currentPage + 1) + "/" + std::to_string(m_numPages) + " " +
                             record->m_poster->nodeName);
    record->m_poster->m_actionObjectsOnly = true;
    record->m_poster->InstantTraversal();
    PageOptions();
}

void LocationTabUI::PageOptions()
{
    // With three pages, page 0 offers only next, page 1 both and page 2 only previous; a single
    // page offers neither.
    const bool previous = m_currentPage > 0;
    const bool next = m_currentPage < m_numPages - 1;
    const bool select = !m_posterText.empty();
    if (m_ebbmarkWindow != nullptr)
        m_ebbmarkWindow->SetOptions(previous, next, select, false, false);
    else if (m_window != nullptr)
        m_window->ShowOptions(previous, next, select, false, "GLOBAL_UI_READ", false);
}

void LocationTabUI::TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& textKey)
{
    const PosterUIData* record = CurrentRecord();
    // Lines from entries other than the poster on view are ignored.
    if (record == nullptr || entry == nullptr || record->m_poster != entry)
        return;
    // Lines accumulate: "A" followed by "B" shows as "A", a line break, then "B".
    std::string shown = m_posterText;
    if (!shown.empty())
        shown += '\n';
    shown += OmbrelLanguage::s_useLocalization && !textKey.empty() ? OmbrelLanguage::Get(textKey) : text;
    SetText(shown);
    CommonTools::Output::Msg("Poster text " + entry->nodeName + ": " + text);
}

void LocationTabUI::SelectInSpecific()
{
    if (m_posterText.empty())
        return;
    ShowRead(true);
    // All options are withdrawn while the panel is open; BackInSpecific brings them back through
    // PageOptions.
    if (m_ebbmarkWindow != nullptr)
        m_ebbmarkWindow->SetOptions(false, false, false, false, false);
    else if (m_window != nullptr)
        m_window->ShowOptions(false, false, false, false, "GLOBAL_UI_READ", true);
    CommonTools::Output::Msg("Poster read: " + m_posterText);
}

void LocationTabUI::BackInSpecific()
{
    // Back works in two steps: the first closes an open reading panel and stays on the page, the
    // next leaves the posters. Under the treasure map the second step does nothing here and the
    // records are kept.
    if (ReadShown()) {
        ShowRead(false);
        PageOptions();
        return;
    }
    if (m_ebbmarkWindow != nullptr)
        return;
    JournalTabUI::BackInSpecific();
    ClearPosters();
}

void LocationTabUI::LeftInSpecific()
{
    if (m_currentPage <= 0)
        return;
    --m_currentPage;
    // Runs the entry again even for a page seen before, since its text was dropped when the page
    // changed.
    SetupPage();
    PlayPageCue();
}

void LocationTabUI::RightInSpecific()
{
    if (m_currentPage >= m_numPages - 1)
        return;
    ++m_currentPage;
    SetupPage();
    PlayPageCue();
}

void LocationTabUI::ExitTab()
{
    JournalTabUI::ResetTab();
    ClearPosters();
}

void LocationTabUI::ClearPosters()
{
    // The image lets go of its texture before the records unload, and the list is emptied before
    // the pool takes the records back, so neither is left pointing at something released.
    if (QuorvEngine::UIRawImage* image = m_texture.get())
        image->SetMainTexture(nullptr);
    ShowRead(false);
    for (PosterUIData* record : m_currentPosters)
        record->Unload();
    m_currentPosters.clear();
    m_objectPool.FreeAll();
}
