#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "storydata/GameDataObject.h"

class LoadLevel;
class SimpleBundleObject;

namespace QuorvEngine {
class Texture2D;
}

namespace BrimorData {

class AnalyticFallbackObject;
class LevelGraffitiVarObject;
class LevelLocalizationObject;

// One scene of an episode. Its localisation sheets and graffiti are its children.
class LevelObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(LevelObject, PlotloomData::GameDataObject)

public:
    enum class eLocation : int32_t
    {
        None = 0,
        Overlook = 1,
        Mill = 2,
        Junkyard = 3,
        SeldaneHouse = 4,
        Hospital = 5,
        HarnetHouse = 6,
        Campus = 7,
        DramaLab = 8,
        Stageplay = 9,
        Dorms = 10,
        Upstairs = 11,
        Attic = 12,
        Backyard = 13,
        Downstairs = 14,
    };
    QUORV_DECLARE_NESTED_TYPE(eLocation)

    std::string nameKey;
    std::string keyArt;
    std::string descriptionKey;
    eLocation location = eLocation::None;
    int32_t highFPS = 0;

    // The loaded key art and the bundle holding it, while the menus want it.
    QuorvEngine::Ref<QuorvEngine::Texture2D> keyArtTexture;
    std::shared_ptr<SimpleBundleObject> m_keyArtBundle;

    // The graffiti children, in order; gathered after loading (views into the tree).
    std::vector<LevelGraffitiVarObject*> graffitis;
    // The localisation sheets and the analytics fallbacks below the level, depth first (views).
    std::vector<LevelLocalizationObject*> localizeFiles;
    std::vector<AnalyticFallbackObject*> analyticFallbackObjects;
    // The level's load descriptor, made by the late load and kept for every load of the level.
    std::unique_ptr<LoadLevel> loadLevel;

    LevelObject();
    ~LevelObject() override;

    void PostLoad(DataEditor::SceneObject* parentSceneNode) override;
    void PostLoadLate() override;

    // Starts loading the key art once, when there is a path (which loses a leading "UI/" for good);
    // the scene-selection window, when there is one, is told when it arrives.
    void LoadKeyArt();
    // Stops a load that has not started, drops the key art and closes its bundle.
    void UnloadKeyArt();

    // The loose project of the level, fully pathed under the packaged data folder:
    // "/Prototype/E1_S01_X/Cinematics/E1/S01/E1_S01_X/e1_s01_x.dpf_ex.txt" for the node "e1_s01_x".
    std::string PrototypeProjectPath() const;
    // The graffiti whose variable is above 0 in the current game state.
    int32_t NumCompletedGraffiti() const;
};

}  // namespace BrimorData
