/*
 * Keeps a row of pictures for the items the episode's lead holds, following changes in the game
 * state. OnValueChange and RefreshItemTextures both feed ItemChanged, which adds or removes an
 * entry in m_currentInventory; LoadTexture requests a picture, and InventoryArtLoaded stores it
 * when the bundle arrives. UpdateTextures copies the entries to the slots by index and opens or
 * closes the window as the list fills or empties. New pictures start transparent, and Update
 * reveals them once the loading window is gone. Each entry owns its bundle, so it must be unloaded
 * before it is dropped.
 */
#include "screens/InventoryWindow.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIRawImage.h"
#include "foundation/output/Output.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/assets/SimpleBundleObject.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "story/GameStateItemModel.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/StoryItem.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(InventoryWindow, "InventoryWindow", COverlayWindow)
{
    type.Field("m_grid", &InventoryWindow::m_grid);
    type.Field("m_inventoryTextures", &InventoryWindow::m_inventoryTextures);
}

namespace {

bool LevelLoaded()
{
    GameMaster* master = GameMaster::Instance();
    const LevelManager* levels = master != nullptr ? master->levelManager() : nullptr;
    return levels != nullptr && levels->CurrentLoadedLevel() != nullptr;
}

int32_t CurrentEpisodeNumber()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : 0;
}

// Only the text is lowered, and only the letters A to Z, so the part must be given in lower case:
// "Quenna_Bag" contains "quenna", but a search for "Quenna" would find nothing.
bool ContainsLower(std::string_view text, std::string_view part)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower.find(part) != std::string::npos;
}

constexpr int32_t c_otherLeadEpisode = 4;
constexpr std::string_view c_loadingWindow = "LoadingWindow";

}  // namespace

std::string_view InventoryWindow::InventoryUIData::Name() const
{
    return m_item != nullptr ? std::string_view(m_item->nodeName) : std::string_view();
}

std::string_view InventoryWindow::InventoryUIData::TextureName() const
{
    return m_item != nullptr ? std::string_view(m_item->textureName) : std::string_view();
}

void InventoryWindow::InventoryUIData::Unload()
{
    // The item and texture references are dropped before the bundle, because Unload(true) also
    // destroys the assets loaded from it. A second call finds nothing left to release.
    m_item = nullptr;
    m_texture = nullptr;
    if (m_bundle && m_bundle->assetBundle)
        m_bundle->assetBundle->Unload(true);
    m_bundle.reset();
}

void InventoryWindow::Awake()
{
    COverlayWindow::Awake();
    // Slots start empty and hidden, so nothing from the template shows before the first item
    // arrives.
    for (const Ref<UIRawImage>& slot : m_inventoryTextures)
        if (slot)
        {
            slot->SetMainTexture(nullptr);
            slot->entity()->SetActive(false);
        }
    if (GameStateManager* state = GameMaster::States())
    {
        state->OnValueChange.Subscribe(this, &InventoryWindow::OnValueChange);
        // Remembered so that OnDestroy takes the handler off only if it was put on; the state
        // manager may be missing at either time.
        m_subscribed = true;
    }
}

void InventoryWindow::OnDestroy()
{
    if (m_subscribed)
        if (GameStateManager* state = GameMaster::States())
            state->OnValueChange.Unsubscribe(this, &InventoryWindow::OnValueChange);
    m_subscribed = false;
    for (const std::shared_ptr<InventoryUIData>& entry : m_currentInventory)
        entry->Unload();
    m_currentInventory.clear();
    COverlayWindow::OnDestroy();
}

void InventoryWindow::OnValueChange(GameStateObjectModel* changed)
{
    auto* item = AsRegistered<GameStateItemModel>(changed);
    // Changes to other kinds of state object, and item changes while no level is loaded, are
    // ignored. RefreshItemTextures goes through the model's items again.
    if (item != nullptr && LevelLoaded())
        ItemChanged(item);
}

int32_t InventoryWindow::ItemIndexInCurrentInventory(const GameStateItemModel* item) const
{
    if (item == nullptr)
        return -1;
    // Matching is by name, and the first match wins; -1 means the item is not listed.
    const std::string_view name = item->Name();
    for (size_t i = 0; i < m_currentInventory.size(); ++i)
        if (m_currentInventory[i]->Name() == name)
            return static_cast<int32_t>(i);
    return -1;
}

void InventoryWindow::ItemChanged(const GameStateItemModel* item)
{
    if (item == nullptr)
        return;
    const int32_t index = ItemIndexInCurrentInventory(item);
    // The lead depends on the episode: in episode 4 an owner containing "tolvi" counts, in any
    // other one containing "quenna".
    const std::string_view holder = CurrentEpisodeNumber() == c_otherLeadEpisode ? "tolvi" : "quenna";
    const bool held = ContainsLower(item->CurrentOwner(), holder);
    // Only a difference between holding and listing leads to action. An item that is held and
    // already listed, or neither, changes nothing, so the same item can be reported repeatedly
    // without a second entry.
    if (held && index < 0)
    {
        auto entry = std::make_shared<InventoryUIData>();
        entry->m_item = item->storyItem;
        m_currentInventory.push_back(entry);
        CommonTools::Output::Msg("InventoryWindow: {0} joins the inventory (slot {1})", entry->Name(), m_currentInventory.size() - 1);
        LoadTexture(entry);
        return;
    }
    if (!held && index >= 0)
    {
        CommonTools::Output::Msg("InventoryWindow: {0} leaves the inventory", item->Name());
        m_currentInventory[static_cast<size_t>(index)]->Unload();
        // Later entries move down one place: with three items, removing index 1 brings the third
        // to slot 1. UpdateTextures then has to run to redraw the slots.
        m_currentInventory.erase(m_currentInventory.begin() + index);
        UpdateTextures();
    }
}

void InventoryWindow::LoadTexture(const std::shared_ptr<InventoryUIData>& entry)
{
    entry->m_bundle = std::make_shared<SimpleBundleObject>();
    entry->m_bundle->bundleName = "Inventory/" + std::string(entry->TextureName()) + ".bytes";
    // An item without a texture name still keeps its place in the list, but no bundle is requested
    // for it.
    if (entry->TextureName().empty())
    {
        entry->m_texture = nullptr;
        return;
    }
    Ref<InventoryWindow> self(this);
    SimpleBundleLoader::LoadDLCBundle(
        entry->m_bundle->bundleName,
        [self](AssetBundle* bundle, const std::any& param) {
            // The load may finish after the window has gone. Then nobody would own the bundle, so
            // the callback unloads it itself.
            if (InventoryWindow* window = self.get())
                return window->InventoryArtLoaded(bundle, param);
            if (bundle != nullptr)
                bundle->Unload(true);
            return true;
        },
        std::any(std::weak_ptr<InventoryUIData>(entry)));
}

bool InventoryWindow::InventoryArtLoaded(AssetBundle* bundle, const std::any& param)
{
    const auto* request = std::any_cast<std::weak_ptr<InventoryUIData>>(&param);
    const std::shared_ptr<InventoryUIData> entry = request != nullptr ? request->lock() : nullptr;
    // Being alive is not enough: the entry must still be in the list, since something else may
    // hold it after it was removed.
    const bool listed = entry != nullptr &&
                        std::find(m_currentInventory.begin(), m_currentInventory.end(), entry) != m_currentInventory.end();
    if (bundle == nullptr)
    {
        if (listed)
        {
            CommonTools::Output::WarningMsg("InventoryWindow: no picture bundle {0}", entry->m_bundle ? entry->m_bundle->bundleName : std::string());
            entry->m_texture = nullptr;
        }
        else if (entry != nullptr)
            entry->Unload();
        return true;
    }
    if (!listed)
    {
        // The item left before its picture arrived: nothing may keep the bundle open.
        bundle->Unload(true);
        if (entry != nullptr)
            entry->Unload();
        return true;
    }
    // From here the entry owns the bundle, and its Unload releases it.
    if (entry->m_bundle)
        entry->m_bundle->assetBundle = bundle;
    entry->m_texture = bundle->LoadAsset<Texture2D>(entry->TextureName());
    if (!entry->m_texture)
        CommonTools::Output::WarningMsg("InventoryWindow: bundle {0} has no texture {1}", entry->m_bundle->bundleName, entry->TextureName());
    UpdateTextures();
    return true;
}

void InventoryWindow::UpdateTextures()
{
    const size_t entries = m_currentInventory.size();
    for (size_t i = m_inventoryTextures.size(); i-- > 0;)
    {
        UIRawImage* slot = m_inventoryTextures[i].get();
        if (slot == nullptr)
            continue;
        if (i < entries)
        {
            // A slot going from empty to filled is made transparent and left for Update to reveal.
            // A slot that already had a picture keeps its alpha, so a shift in the list does not
            // make it blink.
            if (slot->mainTexture() == nullptr)
            {
                slot->SetAlpha(0.0f);
                m_checkLoading = true;
            }
            slot->SetMainTexture(m_currentInventory[i]->m_texture.get());
            slot->entity()->SetActive(true);
        }
        else
        {
            // Slots past the last entry are emptied and hidden. In the other direction, entries
            // past the last slot stay in the list but are not drawn.
            slot->entity()->SetActive(false);
            slot->SetMainTexture(nullptr);
            slot->SetAlpha(0.0f);
        }
    }
    if (m_grid)
        m_grid->Reposition();
    if (entries == 0)
    {
        if (CWindowManager* windows = CWindowManager::Singleton(); windows != nullptr && windows->IsWindowOpen(this))
            CloseWindow();
        return;
    }
    // The window opens itself when there is something to list and it is not active yet. Update is
    // then asked to raise the alpha.
    if (!entity()->activeSelf())
    {
        m_checkLoading = true;
        OpenWindow(false);
    }
}

void InventoryWindow::Update()
{
    if (!m_checkLoading)
        return;
    const CWindowManager* windows = CWindowManager::Singleton();
    // m_checkLoading stays set while the loading window is open, so the pictures appear in the
    // first update after it closes.
    if (windows != nullptr && windows->IsWindowOpen(c_loadingWindow))
        return;
    // The smaller count bounds the loop: with five entries and four slots, four are shown.
    const size_t shown = std::min(m_currentInventory.size(), m_inventoryTextures.size());
    for (size_t i = 0; i < shown; ++i)
        if (m_inventoryTextures[i])
            m_inventoryTextures[i]->SetAlpha(1.0f);
    m_checkLoading = false;
}

void InventoryWindow::ResetWindow()
{
    for (const std::shared_ptr<InventoryUIData>& entry : m_currentInventory)
        entry->Unload();
    m_currentInventory.clear();
    // With the list now empty, this clears every slot and closes the window if it is open.
    UpdateTextures();
}

void InventoryWindow::RefreshItemTextures()
{
    if (!LevelLoaded())
    {
        ResetWindow();
        return;
    }
    GameStateManager* state = GameMaster::States();
    GameStateModel* model = state != nullptr ? state->GetCurrentModel() : nullptr;
    if (model == nullptr)
        return;
    // ItemChanged compares each item with the list, so items already shown and still held are not
    // loaded again.
    for (const std::unique_ptr<GameStateItemModel>& item : model->items)
        ItemChanged(item.get());
}
