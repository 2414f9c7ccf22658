/*
 * Shows the posters named by the story's current posters node one at a time, with paging,
 * voice-over and a reading view. OnOpen finds the node, SetupPictures turns its names into pooled
 * records, and LoadTextures requests a bundle for each. PosterArtLoaded takes the answers and
 * calls UpdatePanel when the current record's picture arrives. UpdatePanel runs the poster's
 * script, whose lines return through TextTriggered and build up m_posterText. Paging and leaving
 * the reading view go through UpdatePanel again, and m_triggeredAudio keeps those repeats from
 * restarting a voice-over.
 */
#include "screens/PosterWindow.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CUtilFunctions.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/assets/SimpleBundleObject.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/DiaryTabUI.h"
#include "story/AmbientManager.h"
#include "story/GraphManager.h"
#include "story/PostersGraphObject.h"
#include "story/PostersObject.h"
#include "story/Sequence.h"
#include "story/VOObject.h"
#include "storydata/LevelObject.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(PosterWindow, "PosterWindow", CModalWindow)
{
    type.Field("m_displayImage", &PosterWindow::m_displayImage);
    type.Field("m_displayText", &PosterWindow::m_displayText);
    type.Field("m_readParent", &PosterWindow::m_readParent);
    type.Field("m_nextArrow", &PosterWindow::m_nextArrow);
    type.Field("m_previousArrow", &PosterWindow::m_previousArrow);
    type.Field("m_options", &PosterWindow::m_options);
    type.Field("m_baseHeight", &PosterWindow::m_baseHeight);
    type.Field("m_baseWidth", &PosterWindow::m_baseWidth);
    type.Field("m_horizontalAxisTriggerThreshold", &PosterWindow::m_horizontalAxisTriggerThreshold);
    // The handlers a layout binds to the arrows and corner buttons.
    type.Message("NextPanel", &PosterWindow::NextPanel);
    type.Message("PreviousPanel", &PosterWindow::PreviousPanel);
    type.Message("ReadPressed", &PosterWindow::ReadPressed);
    type.Message("BackPressed", &PosterWindow::BackPressed);
}

using PlotloomData::PosterObject;

namespace {

GameMaster* Master() { return GameMaster::Instance(); }

PlotloomData::GraphObjects::PostersGraphObject* CurrentPostersNode()
{
    GameMaster* master = Master();
    if (master == nullptr || !master->m_graphManager)
        return nullptr;
    return QuorvEngine::AsRegistered<PlotloomData::GraphObjects::PostersGraphObject>(master->m_graphManager->CurrentGraphNode());
}

// Searches the whole subtree below the node and stops at the first voice-over; the node itself is
// not tested.
bool HoldsVoiceOver(const DataEditor::EditableDataObjectTreed* node)
{
    for (const auto& child : node->m_children) {
        if (QuorvEngine::AsRegistered<PlotloomData::VOObject>(child.get()) != nullptr || HoldsVoiceOver(child.get()))
            return true;
    }
    return false;
}

// Turns a name from a posters node into the form used as key in s_posterData. Line breaks go
// wherever they stand, spaces and tabs only at the ends, so " Old Mill\r\n" becomes "old mill". A
// blank name gives an empty key.
std::string PosterKey(std::string_view name)
{
    std::string key = QuorvEngine::ToLowerInvariant(name);
    std::erase(key, '\n');
    std::erase(key, '\r');
    const size_t first = key.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = key.find_last_not_of(" \t");
    return key.substr(first, last - first + 1);
}

void ShowEntity(QuorvEngine::Entity* node, bool shown)
{
    if (node != nullptr)
        node->SetActive(shown);
}

}  // namespace

// ---- records ----

void PosterWindow::PosterUIData::Unload()
{
    // The pointers go first because unloading the bundle destroys the texture too. Dropping
    // m_bundle lets the weak reference in a pending ArtRequest expire, so PosterArtLoaded rejects
    // an answer that comes afterwards.
    m_poster = nullptr;
    m_texture = nullptr;
    if (m_bundle && m_bundle->assetBundle) {
        m_bundle->assetBundle->Unload(true);
        m_bundle->assetBundle = nullptr;
    }
    m_bundle.reset();
}

// ---- creation ----

void PosterWindow::Awake()
{
    CModalWindow::Awake();
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &PosterWindow::OnSchemeChange);
    m_objectPool.Init(c_numPosters);
    m_currentPosters.reserve(c_numPosters);
    m_triggeredAudio.reserve(c_numPosters);
    LoadData();
}

void PosterWindow::OnDestroy()
{
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &PosterWindow::OnSchemeChange);
    ClearPosters();
    CModalWindow::OnDestroy();
}

// Fills the static table once; a later window finds s_posterProjects filled and returns. In each
// pair the first project is kept loaded but not searched, and the second holds the posters. A
// project that fails to load is passed over. If none loaded, the list stays empty and the next
// Awake tries again.
void PosterWindow::LoadData()
{
    static constexpr const char* pairs[4][2] = {{"Posters_DIALOG.et.bytes", "Posters.et.bytes"},
                                                 {"E2_Posters_DIALOG.et.bytes", "E2_Posters.et.bytes"},
                                                 {"E3_Posters_DIALOG.et.bytes", "E3_Posters.et.bytes"},
                                                 {"E4_Posters_DIALOG.et.bytes", "E4_Posters.et.bytes"}};
    if (!s_posterProjects.empty())
        return;
    size_t added = 0;
    for (const auto& pair : pairs) {
        if (auto dialog = LoadJournalProject(pair[0]))
            s_posterProjects.push_back(std::move(dialog));
        std::unique_ptr<DataEditor::ProjectObject> project = LoadJournalProject(pair[1]);
        if (!project)
            continue;
        for (const auto& child : project->m_children) {
            auto* poster = QuorvEngine::AsRegistered<PosterObject>(child.get());
            // emplace keeps the first poster when two node names differ only in letter case. The
            // raw pointer stays valid because storing the project below moves its owner, not its
            // nodes.
            if (poster != nullptr && s_posterData.emplace(QuorvEngine::ToLowerInvariant(poster->nodeName), poster).second)
                ++added;
        }
        s_posterProjects.push_back(std::move(project));
    }
    if (added > 0)
        CommonTools::Output::Msg("Posters loaded: " + std::to_string(added));
}

// ---- opening and closing ----

void PosterWindow::OnOpen()
{
    CModalWindow::OnOpen();
    ResetWindow();
    PlotloomData::GraphObjects::PostersGraphObject* node = CurrentPostersNode();
    m_modeObject = node != nullptr ? node->posters() : nullptr;
    if (m_modeObject == nullptr) {
        // The base Back is named outright because this class's own Back goes to BackPressed, which
        // does not close the window while m_isReading is set.
        CModalWindow::Back();
        return;
    }
    SetupPictures();
}

// Clearing m_triggeredAudio lets voice-overs play again on a new visit, since UpdatePanel treats a
// listed poster as already heard.
void PosterWindow::ResetWindow()
{
    m_currentPanel = 0;
    ShowRead(false);
    m_triggeredAudio.clear();
}

// The node is looked up afresh, so nothing is flagged if the story has meanwhile moved to a node
// of another type.
void PosterWindow::_Close()
{
    CModalWindow::_Close();
    if (PlotloomData::GraphObjects::PostersGraphObject* node = CurrentPostersNode())
        node->m_posterClosed = true;
    ClearPosters();
    CommonTools::Output::Msg("Posters closed");
}

void PosterWindow::UpdateAcceptingInput()
{
    CModalWindow::UpdateAcceptingInput();
    if (BottomRightButtons* options = m_options.get())
        options->UpdateAcceptingInput(AcceptingInput());
}

// ---- the list ----

void PosterWindow::SetupPictures()
{
    ClearPanel();
    m_currentPanel = 0;
    ClearPosters();
    if (m_modeObject != nullptr) {
        for (const std::string& name : m_modeObject->posters) {
            PosterUIData* entry = m_objectPool.ReserveObject();
            auto found = s_posterData.find(PosterKey(name));
            entry->m_poster = found != s_posterData.end() ? found->second : nullptr;
            m_currentPosters.push_back(entry);
        }
    }
    if (m_currentPosters.empty()) {
        CommonTools::Output::WarningMsg("PosterWindow - the posters node lists no posters");
        CModalWindow::Back();
        return;
    }
    LoadTextures();
}

// Requests all pictures up front. One unknown poster or empty texture name closes the whole
// window, even when requests for earlier entries are already under way; PosterArtLoaded sorts out
// their answers.
void PosterWindow::LoadTextures()
{
    for (PosterUIData* entry : m_currentPosters) {
        const std::string texture = entry->m_poster != nullptr ? entry->m_poster->GetTextureName() : std::string();
        if (texture.empty()) {
            CommonTools::Output::WarningMsg("PosterWindow - a poster of the node is unknown or has no picture; the window closes");
            CModalWindow::Back();
            return;
        }
        entry->m_bundle = std::make_shared<SimpleBundleObject>();
        // Folders in the texture name stay in the bundle path but not in the asset name:
        // "Town/Mill01" asks for "Posters/town/mill01" plus the postfix, and the asset is later
        // loaded as "Mill01".
        entry->m_bundle->bundleName = "Posters/" + QuorvEngine::ToLowerInvariant(texture) + std::string(CAssetLoader::BUNDLE_POSTFIX);
        QuorvEngine::Ref<PosterWindow> self(this);
        SimpleBundleLoader::LoadDLCBundle(
            entry->m_bundle->bundleName,
            [self](QuorvEngine::AssetBundle* bundle, const std::any& param) {
                if (PosterWindow* window = self.get())
                    return window->PosterArtLoaded(bundle, param);
                if (bundle != nullptr)
                    bundle->Unload(true);
                return true;
            },
            std::any(ArtRequest{entry, entry->m_bundle}));
    }
}

// Compares addresses and never reads the record, so it can be asked about an entry that has gone
// back to the pool.
bool PosterWindow::Holds(const PosterUIData* entry) const
{
    return std::find(m_currentPosters.begin(), m_currentPosters.end(), entry) != m_currentPosters.end();
}

// Takes the bundle into its record or unloads it. A null bundle still counts as an answer: the
// texture stays null and the current panel is drawn without a picture, so its text and voice-over
// are not lost.
bool PosterWindow::PosterArtLoaded(QuorvEngine::AssetBundle* bundle, const std::any& param)
{
    const auto* request = std::any_cast<ArtRequest>(&param);
    const std::shared_ptr<SimpleBundleObject> record = request != nullptr ? request->bundle.lock() : nullptr;
    // A pooled record may have been cleared and handed to another poster since it asked: only the
    // answer to its own, current request may land in it.
    if (record == nullptr || !Holds(request->entry) || request->entry->m_bundle != record) {
        if (bundle != nullptr)
            bundle->Unload(true);
        return true;
    }
    PosterUIData* entry = request->entry;
    entry->m_texture = nullptr;
    if (bundle != nullptr) {
        record->assetBundle = bundle;
        const std::string texture = entry->m_poster->GetTextureName();
        const size_t slash = texture.rfind('/');
        entry->m_texture = bundle->LoadAsset<QuorvEngine::Texture2D>(slash == std::string::npos ? texture : texture.substr(slash + 1));
    }
    // This draws the first panel, since SetupPictures does not. Pictures for other panels wait in
    // their records until the player pages to them.
    if (entry == CurrentEntry())
        UpdatePanel();
    return true;
}

void PosterWindow::ClearPanel()
{
    if (QuorvEngine::UIRawImage* image = m_displayImage.get())
        image->SetMainTexture(nullptr);
    if (BottomRightButtons* options = m_options.get())
        options->Hide();
    ShowRead(false);
    VisNextPanel(false);
    VisPreviousPanel(false);
}

// Takes the texture off the image before its bundle is unloaded, so the widget does not keep a
// destroyed one. Records are emptied before FreeAll because SetupPictures sets only m_poster on a
// reserved record, and an old texture would otherwise carry over.
void PosterWindow::ClearPosters()
{
    if (QuorvEngine::UIRawImage* image = m_displayImage.get())
        image->SetMainTexture(nullptr);
    ShowRead(false);
    for (PosterUIData* entry : m_currentPosters)
        entry->Unload();
    m_currentPosters.clear();
    m_objectPool.FreeAll();
}

PosterWindow::PosterUIData* PosterWindow::CurrentEntry() const
{
    // Covers the initial -1 and an empty list, so callers test for null. The cast keeps the
    // comparison signed.
    if (m_currentPanel < 0 || m_currentPanel >= static_cast<int32_t>(m_currentPosters.size()))
        return nullptr;
    return m_currentPosters[static_cast<size_t>(m_currentPanel)];
}

// ---- the panel ----

void PosterWindow::FitPicture(float maxWidth, float maxHeight, int32_t& width, int32_t& height)
{
    if (width <= 0 || height <= 0)
        return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    float h = std::min(static_cast<float>(height), std::max(maxHeight, 2.0f));
    float w = h * aspect;
    if (w > maxWidth) {
        w = maxWidth;
        h = w / aspect;
    }
    width = static_cast<int32_t>(w + 0.5f);
    height = static_cast<int32_t>(h + 0.5f);
}

void PosterWindow::UpdatePanel()
{
    PosterUIData* entry = CurrentEntry();
    if (entry == nullptr || entry->m_poster == nullptr)
        return;
    PosterObject* poster = entry->m_poster;
    const std::string location = GetCurrentLocationName();
    poster->SetShouldShowAtLocation(location, true);
    if (QuorvEngine::UIRawImage* image = m_displayImage.get()) {
        if (entry->m_texture != nullptr) {
            CUtilFunctions::SetUITexture(image, entry->m_texture, true);
            int32_t w = entry->m_texture->width;
            int32_t h = entry->m_texture->height;
            FitPicture(m_baseWidth, m_baseHeight, w, h);
            image->SetDimensions(w, h);
        } else {
            image->SetMainTexture(nullptr);
        }
    }
    // The text is emptied before the script runs because TextTriggered appends; otherwise
    // returning to a poster would double its lines. The read button stays hidden until a line
    // arrives.
    SetText({}, {});
    m_showTextButton = false;
    if (BottomRightButtons* options = m_options.get()) {
        options->SetVisible(2, false, true);
        options->Show();
    }
    CommonTools::Output::Msg("Poster panel " + std::to_string(m_currentPanel + 1) + "/" + std::to_string(m_currentPosters.size()) + " " +
                             poster->nodeName + (entry->m_texture != nullptr ? "" : " (no picture)") + ", seen at \"" + location + "\"");

    const bool triggered = std::find(m_triggeredAudio.begin(), m_triggeredAudio.end(), poster) != m_triggeredAudio.end();
    if (poster->isActive() || triggered) {
        // Its voice-over already played (or plays on): the text steps alone fill the text again.
        if (!triggered)
            m_triggeredAudio.push_back(poster);
        poster->m_actionObjectsOnly = true;
        poster->InstantTraversal();
    } else {
        poster->m_actionObjectsOnly = false;
        m_triggeredAudio.push_back(poster);
        GameMaster* master = Master();
        if (master != nullptr && master->m_ambientManager) {
            DataEditor::ModeObject* mode = nullptr;
            if (master->m_gameModeManager && master->m_gameModeManager->CurrentMode() == eGameMode::kFreeRoam && master->m_graphManager)
                mode = master->m_graphManager->GetCurrentMode<DataEditor::ModeObject>();
            master->m_ambientManager->HandleGenericEntryObject(poster, true, mode);
        }
        // A poster without voice-over leaves an earlier one talking. Comparing m_poster as well as
        // the entry spares this poster when the node lists it twice.
        if (HoldsVoiceOver(poster)) {
            // One voice-over at a time.
            for (PosterUIData* other : m_currentPosters) {
                if (other != entry && other->m_poster != nullptr && other->m_poster != poster && other->m_poster->isActive())
                    other->m_poster->StopEntryObject();
            }
        }
    }
    // With three posters, panel 0 offers next only, panel 1 both and panel 2 previous only.
    VisNextPanel(m_currentPanel < static_cast<int32_t>(m_currentPosters.size()) - 1);
    VisPreviousPanel(m_currentPanel > 0);
}

// Adds lines only from the poster on show, since another poster's script may still be running
// after a page change. "First" followed by "Second" gives "First\nSecond". The key is used only
// when localization is on and the key is not empty.
void PosterWindow::TextTriggered(PosterObject* poster, const std::string& text, const std::string& textKey)
{
    const PosterUIData* entry = CurrentEntry();
    if (entry != nullptr && poster != nullptr && entry->m_poster == poster) {
        std::string shown = m_posterText;
        if (!shown.empty())
            shown += '\n';
        shown += OmbrelLanguage::s_useLocalization && !textKey.empty() ? OmbrelLanguage::Get(textKey) : text;
        SetText(shown, {});
        CommonTools::Output::Msg("Poster text " + poster->nodeName + ": " + text);
    }
    if (!m_posterText.empty()) {
        m_showTextButton = true;
        if (BottomRightButtons* options = m_options.get())
            options->SetVisible(2, true, true);
    }
}

void PosterWindow::SetText(const std::string& text, const std::string& key)
{
    m_posterText = text;
    if (OmbrelUiLabel* label = m_displayText.get()) {
        label->SetText(text);
        label->SetTextKey(key);
    }
}

void PosterWindow::ShowRead(bool shown) { ShowEntity(m_readParent.get(), shown); }

void PosterWindow::VisNextPanel(bool visible)
{
    m_nextShown = visible;
    if (BottomRightButtons* options = m_options.get())
        options->SetVisible(1, visible, true);
    if (QuorvEngine::UISprite* arrow = m_nextArrow.get())
        arrow->entity()->SetActive(visible);
}

void PosterWindow::VisPreviousPanel(bool visible)
{
    m_previousShown = visible;
    if (BottomRightButtons* options = m_options.get())
        options->SetVisible(0, visible, true);
    if (QuorvEngine::UISprite* arrow = m_previousArrow.get())
        arrow->entity()->SetActive(visible);
}

// ---- paging and reading ----

void PosterWindow::NextPanel()
{
    const int32_t frame = QuorvEngine::Time::frameCount();
    m_changedPanelThisFrame = m_changedPanelThisFrame && m_changedFrame == frame;
    if (m_changedPanelThisFrame || m_currentPanel >= static_cast<int32_t>(m_currentPosters.size()) - 1)
        return;
    m_changedPanelThisFrame = true;
    m_changedFrame = frame;
    ++m_currentPanel;
    UpdatePanel();
}

void PosterWindow::PreviousPanel()
{
    const int32_t frame = QuorvEngine::Time::frameCount();
    m_changedPanelThisFrame = m_changedPanelThisFrame && m_changedFrame == frame;
    if (m_changedPanelThisFrame || m_currentPanel <= 0)
        return;
    m_changedPanelThisFrame = true;
    m_changedFrame = frame;
    --m_currentPanel;
    UpdatePanel();
}

// The paging controls are hidden and m_isReading stops Update from paging by stick, so the text
// being read stays that of the current poster.
void PosterWindow::ReadPressed()
{
    m_showTextButton = false;
    if (BottomRightButtons* options = m_options.get())
        options->SetVisible(2, false, true);
    VisNextPanel(false);
    VisPreviousPanel(false);
    ShowRead(true);
    m_isReading = true;
    CommonTools::Output::Msg("Poster read: " + m_posterText);
}

// Works in two stages: the reading view returns to the picture, and the picture closes the window.
// UpdatePanel brings back the arrows and replays the text steps; the poster is already in
// m_triggeredAudio, so its voice-over does not restart.
void PosterWindow::BackPressed()
{
    if (!m_isReading) {
        CModalWindow::Back();
        return;
    }
    m_showTextButton = true;
    if (BottomRightButtons* options = m_options.get())
        options->SetVisible(2, true, true);
    ShowRead(false);
    m_isReading = false;
    UpdatePanel();
}

// Turns the horizontal axis into single steps. A push pages once and sets m_isHoldingAxis, which
// lasts until the axis falls below the threshold: at 0.2, a held 0.8 moves one panel, and the
// stick must drop to, say, 0.1 before the next.
void PosterWindow::Update()
{
    if (m_changedFrame != QuorvEngine::Time::frameCount())
        m_changedPanelThisFrame = false;
    GameMaster* master = Master();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (!AcceptingInput() || input == nullptr)
        return;
    const float axis = input->GetAxis(eGameInput::kMenuNavigateX);
    if (std::abs(axis) < m_horizontalAxisTriggerThreshold) {
        m_isHoldingAxis = false;
        return;
    }
    if (m_isReading || m_isHoldingAxis)
        return;
    const int32_t before = m_currentPanel;
    if (axis > m_horizontalAxisTriggerThreshold)
        NextPanel();
    else if (axis < -m_horizontalAxisTriggerThreshold)
        PreviousPanel();
    // Set only on a real change, so after a push against the first or last panel, a swing straight
    // to the other side still pages.
    if (m_currentPanel != before)
        m_isHoldingAxis = true;
}

// ---- places ----

std::string PosterWindow::GetCurrentLocationName()
{
    static constexpr const char* names[14] = {"Overlook", "The Mill",  "Junkyard", "Seldane House", "Hospital", "Harnet House", "Campus",
                                              "Drama Lab", "Stageplay", "Dorms",    "Upstairs",      "Attic",    "Backyard",     "Downstairs"};
    GameMaster* master = Master();
    const GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    if (data == nullptr || data->currentScene == nullptr)
        return {};
    const int32_t location = static_cast<int32_t>(data->currentScene->location);
    if (location < 1 || location > 14)
        return {};
    return names[location - 1];
}
