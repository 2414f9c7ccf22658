#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

class GameStateItemModel;
class GameStateObjectModel;
class SimpleBundleObject;
class StoryItem;

namespace QuorvEngine {
class AssetBundle;
class Texture2D;
class UIGrid;
class UIRawImage;
}  // namespace QuorvEngine

// The inventory, the window "InventoryWindow": a grid of pictures of the story items the player
// character holds. It follows the game state by itself, each item's picture coming from its own
// bundle loaded on demand; it opens with the first item and closes with the last.
class InventoryWindow : public COverlayWindow
{
    QUORV_TYPE(InventoryWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "InventoryWindow";

    // One held item, its picture and the bundle that picture came from.
    struct InventoryUIData
    {
        StoryItem* m_item = nullptr;
        QuorvEngine::Ref<QuorvEngine::Texture2D> m_texture;
        std::shared_ptr<SimpleBundleObject> m_bundle;

        std::string_view Name() const;
        std::string_view TextureName() const;
        // Drops item and picture; an open bundle closes with its assets.
        void Unload();
    };

    QuorvEngine::Ref<QuorvEngine::UIGrid> m_grid;
    // The slots in grid order; their number is the most pictures shown.
    std::vector<QuorvEngine::Ref<QuorvEngine::UIRawImage>> m_inventoryTextures;
    bool m_checkLoading = false;
    // In the order the items arrived. Entries are shared so a bundle answer can tell whether its
    // entry is still listed.
    std::vector<std::shared_ptr<InventoryUIData>> m_currentInventory;

    void ItemChanged(const GameStateItemModel* item);
    int32_t ItemIndexInCurrentInventory(const GameStateItemModel* item) const;
    // Fills the slots from the list and opens or closes the window.
    void UpdateTextures();
    // Re-evaluates every item of the current game state.
    void RefreshItemTextures();
    void LoadTexture(const std::shared_ptr<InventoryUIData>& entry);
    bool InventoryArtLoaded(QuorvEngine::AssetBundle* bundle, const std::any& param);

    void ResetWindow() override;
    void Back() override {}

    // The frame step.
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChange(GameStateObjectModel* changed);
    bool m_subscribed = false;
};
