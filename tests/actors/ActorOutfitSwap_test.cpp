/*
 * Checks that a main character keeps its built rig while the catalogue is still loading a
 * character bundle, and gets a new one once the load ends. The fixture supplies the catalogue and
 * the story variables. The test starts a load, builds the actor, changes the outfit variable and
 * then steps frames, comparing the actor's instance with the first one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/ActorInstance.h"
#include "actors/ActorModel.h"
#include "engine/core/Entity.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "game/assets/SimpleBundleObject.h"
#include "game/catalogue/GameDataManager.h"
#include "story/GameStateModel.h"
#include "story/GameStateVariableModel.h"
#include "tests/game/catalogue/CatalogueFixture.h"

namespace {

// The main character's outfit changing while the catalogue still loads the new outfit's bundle.
class ActorOutfitSwapTest : public BrimorTest::CatalogueFixture
{
protected:
    void TearDown() override
    {
        // A failed ASSERT can end the test before the actor exists, hence the null check. The
        // actor is unloaded and freed before the base fixture takes down what it was built on.
        if (m_actor)
            m_actor->UnloadEarly();
        m_actor.reset();
        CatalogueFixture::TearDown();
    }

    GameStateVariableModel* Outfit() const
    {
        for (auto& variable : Model()->variables)
            if (variable && variable->Name() == "quenna_outfit")
                return variable.get();
        return nullptr;
    }

    PlotloomData::ActorModel m_model;
    std::unique_ptr<PlotloomData::ActorInstance> m_actor;
};

TEST_F(ActorOutfitSwapTest, ASwapWaitsForTheLoadingBundleAndRebuildsOnceItIsIn)
{
    BuildSampleContent();
    GameDataManager* catalogue = Start();
    ASSERT_NE(catalogue, nullptr);
    SetVariable("quenna_outfit", 1);
    catalogue->SaveDataLoaded();
    ASSERT_TRUE(catalogue->IsWaitingForCharacterBundle());

    QuorvEngine::Entity* rigTemplate = QuorvEngine::Entity::CreateTemplate("QuennaRig");
    m_model.m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    m_model.m_prefabAsset->m_asset = rigTemplate;
    m_actor = std::make_unique<PlotloomData::ActorInstance>();
    m_actor->nodeName = "Quenna";
    m_actor->actor = &m_model;
    m_actor->m_isMainCharacter = true;
    m_actor->PostLoadLate();
    QuorvEngine::Entity* first = m_actor->Instance();
    ASSERT_NE(first, nullptr);

    SetVariable("quenna_outfit", 2);
    ASSERT_NE(Outfit(), nullptr);
    m_actor->OnVariableChange(Outfit());
    int32_t frames = 0;
    // The limit of 100 frames keeps a load that never finishes from hanging the run; the ASSERT
    // after the loop then reports it.
    while (catalogue->IsWaitingForCharacterBundle() && frames < 100)
    {
        EXPECT_EQ(m_actor->Instance(), first) << "rebuilt before the bundle came, frame " << frames;
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(catalogue->IsWaitingForCharacterBundle());
    // The rebuild is allowed one frame after the bundle is in.
    Frames(1);
    EXPECT_NE(m_actor->Instance(), first);
}

}  // namespace
