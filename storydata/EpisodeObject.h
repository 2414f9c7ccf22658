#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "storydata/GameDataObject.h"

class SimpleBundleObject;

namespace QuorvEngine {
class Texture2D;
}

namespace BrimorData {
class LevelObject;
class MenuLevelObject;
}  // namespace BrimorData

namespace BrimorData {

// An episode of the catalogue: its title, key art and the menu scenes shown before and after it
// is finished. Its levels are its descendants.
class EpisodeObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(EpisodeObject, PlotloomData::GameDataObject)

public:
    std::string nameKey;
    std::string keyArt;
    MenuLevelObject* initialMenu = nullptr;
    MenuLevelObject* finishedEpisodeMenu = nullptr;
    std::string keyArtSmall;

    // The loaded key art and the bundles holding it, while the menus want it.
    QuorvEngine::Ref<QuorvEngine::Texture2D> keyArtTexture;
    QuorvEngine::Ref<QuorvEngine::Texture2D> keyArtSmallTexture;
    std::shared_ptr<SimpleBundleObject> m_keyArtBundle;
    std::shared_ptr<SimpleBundleObject> m_keyArtSmallBundle;

    // The levels below this episode in catalogue order, and the same by lower-cased node name.
    // Gathered after loading; views into the tree, never owning.
    std::vector<LevelObject*> levels;
    std::unordered_map<std::string, LevelObject*> levelDict;
    // Every menu scene below the episode, gathered the same way.
    std::vector<MenuLevelObject*> menuLevels;

    // The number in the node name once its letters "e" are gone ("E1" is 1); 0 for a name that holds
    // no number. Worked out on first use and kept.
    int32_t episodeNumber() const;

    void PostLoad(DataEditor::SceneObject* parentSceneNode) override;
    void PostLoadLate() override;

    // Starts loading the large and the small key art, once: nothing while the large art's bundle is
    // wanted. The large path loses a leading "UI/" for good. The scene-selection window, when there is
    // one, is told as each image arrives.
    void LoadKeyArt();
    // Drops the large key art and closes its bundle; the small art stays.
    void UnloadKeyArt();

private:
    mutable std::optional<int32_t> m_episodeNumber;
};

}  // namespace BrimorData
