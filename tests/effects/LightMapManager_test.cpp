/*
 * Builds small baked pieces in a real engine and checks how LightMapManager joins their lightmaps
 * into one shared list and shifts the renderers' indices to match. Piece makes the data and the
 * renderers, AddLightmaps appends them, and Indices reads the outcome back from the nodes. The
 * manager and LightmapSettings are static state, so the test depends on the order of its calls,
 * and TearDown resets the manager while the fixture's engine still exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/LightMapManager.h"
#include "effects/OMLightmapData.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Renderer.h"

using namespace QuorvEngine;

namespace {

class LightMapManagerTest : public ::testing::Test
{
protected:
    void TearDown() override { LightMapManager::ResetForTests(); }

    // A baked piece with n lightmaps and one renderer at each of the given indices, one of them inactive.
    OMLightmapData* Piece(const std::string& name, int32_t lightmaps, const std::vector<int32_t>& indices, bool directional)
    {
        Entity* root = Entity::Create(name, m_engine.entryScene());
        auto* data = root->AddComponent<OMLightmapData>();
        for (int32_t i = 0; i < lightmaps; ++i)
        {
            data->m_textures.emplace_back(Texture(name + "_color" + std::to_string(i)));
            if (directional)
                data->m_texturesNear.emplace_back(Texture(name + "_dir" + std::to_string(i)));
        }
        for (size_t i = 0; i < indices.size(); ++i)
        {
            Entity* node = Entity::Create(name + "_mesh" + std::to_string(i), m_engine.entryScene());
            node->transform()->SetParent(root->transform());
            node->AddComponent<MeshRenderer>()->lightmapIndex = indices[i];
            if (i == 0)
                node->SetActive(false);
        }
        return data;
    }

    static Texture2D* Texture(const std::string& name)
    {
        // The store takes over the texture, so the raw pointer that a piece keeps does not own it.
        auto* texture = AssetStore::Instance().AddLoose(std::make_unique<Texture2D>(1, 1, "RGBA32", false));
        texture->SetName(name);
        return texture;
    }

    static std::vector<int32_t> Indices(const OMLightmapData& data)
    {
        // The true argument takes in inactive children. Without it the first renderer of each
        // piece would drop out of the result.
        std::vector<int32_t> out;
        for (const MeshRenderer* renderer : data.entity()->GetComponentsInChildren<MeshRenderer>(true))
            out.push_back(renderer->lightmapIndex);
        return out;
    }

    Engine m_engine;
};

TEST_F(LightMapManagerTest, SetsAppendAndTheirRenderersMoveOnceToTheirEntries)
{
    OMLightmapData* first = Piece("Hall", 2, {0, 1, -1}, false);
    // Hall fills entries 0 and 1, so Attic shifts by 2 and its 0 becomes 2, which is also one of
    // its own old indices. A pass that looked at moved renderers again would carry it on to 4.
    OMLightmapData* second = Piece("Attic", 4, {0, 1, 2, 3, 4, -1}, true);
    // The piece has near textures but asks for the non-directional mode, so the mode checked below
    // cannot come from the textures alone.
    second->m_lightmapMode = LightmapsMode::NonDirectional;

    // Before the instance exists nothing is appended.
    LightMapManager::AddLightmaps(*first);
    EXPECT_EQ(Indices(*first), (std::vector<int32_t>{0, 1, -1}));
    EXPECT_TRUE(LightmapSettings::lightmaps().empty());

    LightMapManager::Singleton();
    LightMapManager::AddLightmaps(*first);
    EXPECT_EQ(Indices(*first), (std::vector<int32_t>{0, 1, -1}));
    LightMapManager::AddLightmaps(*second);
    // 0 ends at 2, not at 4; indices outside the set are left alone.
    EXPECT_EQ(Indices(*second), (std::vector<int32_t>{2, 3, 4, 5, 4, -1}));
    EXPECT_EQ(Indices(*first), (std::vector<int32_t>{0, 1, -1}));

    const std::vector<LightmapData>& list = LightmapSettings::lightmaps();
    ASSERT_EQ(list.size(), 6u);
    // Entry 1 is Hall's second texture, and entry 5 is 2 + 3, Attic's fourth.
    EXPECT_EQ(list[1].lightmapColor->name(), "Hall_color1");
    EXPECT_FALSE(list[1].lightmapDir);
    EXPECT_EQ(list[5].lightmapColor->name(), "Attic_color3");
    EXPECT_EQ(list[5].lightmapDir->name(), "Attic_dir3");
    EXPECT_EQ(LightmapSettings::lightmapsMode(), LightmapsMode::NonDirectional);

    // After a reset the renderer's list stays until the next set, which starts at 0 again.
    LightMapManager::Singleton().Reset();
    EXPECT_EQ(LightmapSettings::lightmaps().size(), 6u);
    OMLightmapData* third = Piece("Cellar", 1, {0}, false);
    LightMapManager::AddLightmaps(*third);
    EXPECT_EQ(Indices(*third), (std::vector<int32_t>{0}));
    // One entry and not seven: the new set replaces the six old ones.
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 1u);
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor->name(), "Cellar_color0");
}

}  // namespace
