#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/content/ContentBuilder.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "foundation/files/FileUtils.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "tests/game/master/GameMasterFixture.h"
#include "support/BuildPaths.h"

namespace BrimorTest {

// A game master over content built by the content tool from the sample content, or from the sample
// content with a catalogue of the test's own. The catalogue is read on the first frame.
class CatalogueFixture : public GameMasterFixture
{
protected:
    void TearDown() override
    {
        GameDataManager::OnSaveDataLoaded.Clear();
        GameMasterFixture::TearDown();
    }

    // The sample content, built as the game ships it.
    void BuildSampleContent() { BuildContent(""); }

    // The sample content with this catalogue text in place of its own (none keeps the sample's), and
    // one empty character bundle for each name given.
    void BuildContent(const std::string& catalogue, const std::vector<std::string>& characterBundles = {})
    {
        namespace fs = std::filesystem;
        const std::string source = m_folder + "/source";
        fs::remove_all(source);
        fs::copy(std::string(BRIMOR_SOURCE_DIR) + "/content", source, fs::copy_options::recursive);
        if (!catalogue.empty())
            std::ofstream(source + "/StreamingAssets/Data/DataScripts/GameData.et.txt", std::ios::binary) << catalogue;
        for (const std::string& bundle : characterBundles)
        {
            const std::string folder = source + "/StreamingAssets/Bundles/" + bundle + ".bytes.bundle";
            fs::create_directories(folder);
            std::ofstream(folder + "/" + bundle + ".template.json") << R"({"name":")" << bundle << R"("})";
        }
        std::string error;
        ASSERT_TRUE(BrimorContent::BuildContent(source, m_folder, error)) << error;
        QuorvEngine::Resources::Refresh();
        FileUtils::Reset();
    }

    // Boots the game master and runs its start, which reads the catalogue.
    GameDataManager* Start()
    {
        m_master = Boot();
        if (m_master == nullptr)
            return nullptr;
        Frames(1);
        return m_master->m_gameDataManager.get();
    }

    GameStateModel* Model() const { return m_master->m_gameStateManager->m_currentModel.get(); }

    // Steps frames until no character bundle is awaited (bounded, so a stuck load fails the test).
    void ServeBundles(GameDataManager& catalogue)
    {
        for (int32_t i = 0; i < 100 && catalogue.IsWaitingForCharacterBundle(); ++i)
            Frames(1);
        ASSERT_FALSE(catalogue.IsWaitingForCharacterBundle());
        Frames(2);
    }

    // How often the bundle loader opened a bundle file with this name.
    size_t BundleOpens(const std::string& fileName) const
    {
        size_t count = 0;
        for (const std::string& line : m_output.Infos())
            count += line.find("Loading Bundle: ") != std::string::npos && line.ends_with("/" + fileName) ? 1 : 0;
        return count;
    }

    static bool IsOpen(const std::string& fileName)
    {
        for (QuorvEngine::AssetBundle* bundle : QuorvEngine::AssetBundle::GetAllLoadedAssetBundles())
        {
            if (bundle->sourcePath().ends_with("/" + fileName))
                return true;
        }
        return false;
    }

    // A story variable of the model set to the value, quietly; one the story lacks is added to the
    // bound initial data first, so the model finds it by name as it finds the story's own.
    void SetVariable(const std::string& name, int32_t value)
    {
        GameStateModel* model = Model();
        StoryExport* data = model->m_rootData;
        ASSERT_NE(data, nullptr) << "the model is bound to initial data";
        const bool known = std::any_of(data->variables.begin(), data->variables.end(),
                                       [&name](const std::unique_ptr<StoryVariable>& definition) { return definition->nodeName == name; });
        if (!known)
        {
            auto definition = std::make_unique<StoryVariable>();
            definition->nodeName = name;
            definition->objectName = name;
            model->variables.push_back(GameStateVariableModel::CreateFromStoryVariable(definition.get()));
            data->variables.push_back(std::move(definition));
            model->RebuildHashes();
        }
        model->SetValue(name, value, true);
    }

    // Names of the variables checkpoints leave alone, in list order.
    std::vector<std::string> IgnoreListNames() const
    {
        std::vector<std::string> names;
        for (const GameStateVariableModel* variable : Model()->checkpointIgnoreVariables())
            names.emplace_back(variable->Name());
        return names;
    }

    void AddEpisodeRecord(const std::string& name, EpisodePlaythroughModel::eEpisodePlayState state)
    {
        auto record = std::make_unique<EpisodePlaythroughModel>();
        record->name = name;
        record->episodeState = state;
        Model()->episodes.push_back(std::move(record));
    }

    void AddCheckpoint(const std::string& id)
    {
        auto checkpoint = std::make_unique<CheckpointModel>();
        checkpoint->pointIdentifier = id;
        Model()->checkpoints.push_back(std::move(checkpoint));
    }

    GameMaster* m_master = nullptr;
};

// Catalogue texts in the JSON form, with unique ids made from the node names.
namespace CatalogueText {

inline std::string Id(const std::string& name) { return "test-" + name; }

inline std::string Join(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ",") + item;
    return out;
}

inline std::string Project(const std::vector<std::string>& children)
{
    return R"({"$type":"PlotloomData.SceneProject","uniqueId":"test-root","nodeName":"GameData","m_children":[)" + Join(children) + "]}";
}

inline std::string Menu(const std::string& name)
{
    return R"({"$type":"BrimorData.MenuLevelObject","uniqueId":")" + Id(name) + R"(","nodeName":")" + name + R"("})";
}

inline std::string Graffiti(const std::string& name)
{
    return R"({"$type":"BrimorData.LevelGraffitiVarObject","uniqueId":")" + Id(name) + R"(","nodeName":")" + name + R"("})";
}

inline std::string Level(const std::string& name, const std::vector<std::string>& children = {})
{
    return R"({"$type":"BrimorData.LevelObject","uniqueId":")" + Id(name) + R"(","nodeName":")" + name + R"(","nameKey":"KEY_)" + name +
           R"(","m_children":[)" + Join(children) + "]}";
}

// An episode with a start menu and a finished menu of its own ("<name>_Start", "<name>_End").
inline std::string Episode(const std::string& name, const std::vector<std::string>& levels)
{
    std::vector<std::string> children = levels;
    children.push_back(Menu(name + "_Start"));
    children.push_back(Menu(name + "_End"));
    return R"({"$type":"BrimorData.EpisodeObject","uniqueId":")" + Id(name) + R"(","nodeName":")" + name + R"(","nameKey":"KEY_)" + name +
           R"(","initialMenu":")" + Id(name + "_Start") + R"(","finishedEpisodeMenu":")" + Id(name + "_End") + R"(","m_children":[)" +
           Join(children) + "]}";
}

inline std::string Outfit(const std::string& name, int32_t number, const std::string& bundle, bool dlc = false,
                          const std::string& optionalVar = "", const std::string& nameKey = "")
{
    return R"({"$type":"BrimorData.OutfitObject","uniqueId":")" + Id(name) + R"(","nodeName":")" + name + R"(","nameKey":")" +
           (nameKey.empty() ? "KEY_" + name : nameKey) + R"(","variableValue":)" + std::to_string(number) + R"(,"bundleName":")" + bundle +
           R"(","dlc":)" + (dlc ? "true" : "false") + R"(,"optionalVarName":")" + optionalVar + R"("})";
}

}  // namespace CatalogueText

}  // namespace BrimorTest
