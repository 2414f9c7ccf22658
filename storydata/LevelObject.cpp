/*
 * Turns a level's node and its children into what the menus and level loading use. PostLoad
 * gathers the child lists first, and PostLoadLate then copies their names into the load descriptor
 * and starts the key art. The key art has a life of its own: it can be dropped and loaded again,
 * with the bundle record telling whether a load is pending or done.
 */
#include "storydata/LevelObject.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/assets/SimpleBundleObject.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "storydata/AnalyticFallbackObject.h"
#include "foundation/output/Output.h"
#include "storydata/KeyArt.h"
#include "storydata/LevelGraffitiVarObject.h"
#include "storydata/LevelLocalizationObject.h"

namespace BrimorData {

QUORV_REGISTER_ENUM(LevelObject::eLocation, "BrimorData.LevelObject+eLocation")
{
    type
        .Add("None", LevelObject::eLocation::None)
        .Add("Overlook", LevelObject::eLocation::Overlook)
        .Add("Mill", LevelObject::eLocation::Mill)
        .Add("Junkyard", LevelObject::eLocation::Junkyard)
        .Add("SeldaneHouse", LevelObject::eLocation::SeldaneHouse)
        .Add("Hospital", LevelObject::eLocation::Hospital)
        .Add("HarnetHouse", LevelObject::eLocation::HarnetHouse)
        .Add("Campus", LevelObject::eLocation::Campus)
        .Add("DramaLab", LevelObject::eLocation::DramaLab)
        .Add("Stageplay", LevelObject::eLocation::Stageplay)
        .Add("Dorms", LevelObject::eLocation::Dorms)
        .Add("Upstairs", LevelObject::eLocation::Upstairs)
        .Add("Attic", LevelObject::eLocation::Attic)
        .Add("Backyard", LevelObject::eLocation::Backyard)
        .Add("Downstairs", LevelObject::eLocation::Downstairs);
}

QUORV_REGISTER_TYPE(LevelObject, "BrimorData.LevelObject", PlotloomData::GameDataObject)
{
    // Only authored values are registered; the child lists, the texture and the descriptor are
    // built by the loads below.
    type.Field("nameKey", &LevelObject::nameKey);
    type.Field("keyArt", &LevelObject::keyArt);
    type.Field("descriptionKey", &LevelObject::descriptionKey);
    type.Field("location", &LevelObject::location);
    type.Field("highFPS", &LevelObject::highFPS);
}

int32_t LevelObject::NumCompletedGraffiti() const
{
    const GameMaster* master = GameMaster::Instance();
    const GameStateModel* model = master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
    // With no game state there is nothing to count, so the answer is 0.
    if (model == nullptr)
        return 0;
    return static_cast<int32_t>(std::count_if(graffitis.begin(), graffitis.end(),
                                              [model](const LevelGraffitiVarObject* graffiti) { return model->GetVal(graffiti->nodeName) > 0; }));
}

}  // namespace BrimorData

namespace BrimorData {

// Both are defaulted here because the header only declares LoadLevel, and the unique_ptr needs the
// complete type to delete it.
LevelObject::LevelObject() = default;
LevelObject::~LevelObject() = default;

void LevelObject::PostLoad(DataEditor::SceneObject* parentSceneNode)
{
    PlotloomData::GameDataObject::PostLoad(parentSceneNode);
    // Emptied first, so that no pointer gathered by an earlier load stays in the lists.
    graffitis.clear();
    localizeFiles.clear();
    analyticFallbackObjects.clear();
    GetChildrenOfType(graffitis);
    GetChildrenOfTypeRecursively(localizeFiles);
    GetChildrenOfTypeRecursively(analyticFallbackObjects);
}

std::string LevelObject::PrototypeProjectPath() const
{
    const std::string upper = QuorvEngine::ToUpperInvariant(nodeName);
    // The scene's folders are named by the episode ("E1") and the scene number ("S01") in the name;
    // a shorter name gives shorter folder names rather than no descriptor.
    const std::string episodePart = nodeName.substr(0, std::min<size_t>(2, nodeName.size()));
    // substr throws when it starts past the end, hence the length test. "E1_S01_X" gives the three
    // characters from index 3, "S01"; "E1_S0" gives "S0", and "E1" gives an empty part.
    const std::string scenePart = nodeName.size() > 3 ? nodeName.substr(3, 3) : std::string();
    return QuorvEngine::Application::streamingAssetsPath() + "/Prototype/" + upper + "/Cinematics/" + episodePart + "/" + scenePart +
           "/" + upper + "/" + nodeName + ".dpf_ex.txt";
}

void LevelObject::PostLoadLate()
{
    PlotloomData::GameDataObject::PostLoadLate();
    LoadKeyArt();
    // Level loading keeps pointers to the descriptor, so a second late load keeps it and renews its lists.
    if (!loadLevel)
        loadLevel = std::make_unique<LoadLevel>(nodeName + ".bytes", nodeName + "_loc" + ".bytes", PrototypeProjectPath(), true, overridesDLC);

    std::vector<std::string> graffitiNames;
    for (const LevelGraffitiVarObject* graffiti : graffitis)
        graffitiNames.push_back(graffiti->nodeName);
    // A level without graffiti hands over one empty name rather than an empty list.
    if (graffitiNames.empty())
        graffitiNames.emplace_back();
    loadLevel->InitGraffitiVariables(std::move(graffitiNames));

    // The descriptor outlives a second late load, so without this its sheets would be listed
    // twice.
    loadLevel->m_localizationSheets.clear();
    for (const LevelLocalizationObject* sheet : localizeFiles)
        loadLevel->m_localizationSheets.push_back(sheet->nodeName);
}

void LevelObject::LoadKeyArt()
{
    // A record means the art is loading or loaded, so a repeated call does nothing.
    if (m_keyArtBundle || keyArt.empty())
        return;
    // Must come before the bundle name is built: UnloadKeyArt forms the name from the shortened
    // path too, and the two have to match.
    KeyArt::DropUIFolder(keyArt);
    KeyArt::Load(m_keyArtBundle, keyArt + ".bytes", [this](SimpleBundleObject* record, QuorvEngine::AssetBundle* bundle) {
        if (record == nullptr)
        {
            // This branch uses no member, since the level may have gone along with its record. No
            // record holds the bundle, so it is closed here.
            CommonTools::Output::ErrorMsg("Key Art bundle was unloaded while being loaded, unloading bundle");
            if (bundle != nullptr)
                bundle->Unload(true);
            return;
        }
        if (bundle == nullptr)
        {
            CommonTools::Output::WarningMsg("Failed to load the scene key art! " + record->bundleName);
            // Forgetting the record lets a later LoadKeyArt try again. The name is logged first,
            // while the record is in hand.
            m_keyArtBundle.reset();
            return;
        }
        // The texture must be in place before the window is told to update.
        KeyArt::Keep(*record, *bundle, keyArt, keyArtTexture);
        if (SceneSelectionWindow* window = KeyArt::SceneSelection())
            window->UpdateTexture(this);
    });
}

void LevelObject::UnloadKeyArt()
{
    // A load already past stopping still answers, but Unload forgets the record, so that answer
    // finds null and closes the bundle itself.
    SimpleBundleLoader::StopBundleLoad(keyArt + ".bytes");
    KeyArt::Unload(m_keyArtBundle, keyArtTexture);
}

}  // namespace BrimorData
