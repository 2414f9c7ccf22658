#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "actors/CharController.h"
#include "actors/HighlightManager.h"
#include "audio/ZaltAudioManager.h"
#include "audio/ZaltMoviePlayerManager.h"
#include "camera/FollowCamera.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/FreeRoamWindow.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/DialogChoiceObject.h"
#include "story/GraphManager.h"
#include "storydata/SceneProject.h"
#include "tests/game/catalogue/CatalogueFixture.h"
#include "timeline/TimelineManager.h"
#include "ui/input/IThumbstick.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"

namespace BrimorTest {

// The sample game in play: the catalogue read and the save's outfit worn, the first episode's first
// scene switched to and playing, with a window manager, the loading and free-roam windows, the audio
// service, the movie player pool, a highlight manager, a player character and a follow camera of the
// level's own. The call log starts empty.
class LevelPlayFixture : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        BuildSampleContent();
        m_windows = AddToScene<CWindowManager>("UI");
        AddToScene<LoadingWindow>("LoadingWindow");
        m_freeRoam = AddToScene<FreeRoamWindow>("FreeRoamWindow");
        AddToScene<ZaltAudioManager>("Audio");
        // The sample's story plays a movie through the movie window of its "otherui" bundle.
        AddToScene<ZaltMoviePlayerManager>("MoviePool");
        AddToScene<HighlightManager>("Highlights");

        m_catalogue = Start();
        ASSERT_NE(m_catalogue, nullptr);
        m_catalogue->SaveDataLoaded();
        ServeBundles(*m_catalogue);
        m_catalogue->currentEpisode = m_catalogue->FindEpisodeByName("E1");
        m_catalogue->SetCurrentScene("E1_S01_A");
        m_level = m_catalogue->GetLevel("E1_S01_A");
        ASSERT_NE(m_level, nullptr);
        m_levels = m_master->m_levelManager.get();
        m_levels->SwitchToLevel(m_level);
        ASSERT_TRUE(StepUntil([this] { return !m_levels->LoadInProgress(); }));
        ASSERT_EQ(m_levels->CurrentLoadedLevel(), m_level);
        ASSERT_FALSE(m_level->m_sceneProjects.empty());
        m_sceneProject = m_level->m_sceneProjects.front();

        m_player = AddToScene<CharController>("Player");
        m_master->SetMainCharacter(m_player);
        m_master->OverrideFollowCam(AddToScene<FollowCamera>("LevelFollowCamera"));
        Frames(1);
        m_calls.Clear();
        m_output.Clear();
    }

    void TearDown() override
    {
        if (JoystickInputManager* pads = JoystickInputManager::Singleton())
            pads->UnregisterDigitalThumbstick(&m_stick);
        QuorvEngine::AssetBundle::s_asyncFrames = 1;
        CatalogueFixture::TearDown();
    }

    template <class T>
    T* AddToScene(const std::string& name)
    {
        return QuorvEngine::Entity::Create(name, m_engine->entryScene())->AddComponent<T>();
    }

    // Steps frame by frame until the condition holds, at most the given number of frames.
    bool StepUntil(const std::function<bool()>& condition, int32_t maxFrames = 900)
    {
        for (int32_t i = 0; i < maxFrames && !condition(); ++i)
            Frames(1);
        return condition();
    }

    // The sample level's scene project, or none once the level no longer lists it: the sample's scene
    // exit returns to the menu two seconds in, which unloads the level and its projects.
    PlotloomData::SceneProject* Scene() const
    {
        return m_level != nullptr && std::find(m_level->m_sceneProjects.begin(), m_level->m_sceneProjects.end(), m_sceneProject) !=
                                         m_level->m_sceneProjects.end()
                   ? m_sceneProject
                   : nullptr;
    }
    // Waits for the next dialogue choice and picks its option at the index, written into the node as the
    // dialogue window writes a pick.
    bool PickChoice(size_t option)
    {
        using PlotloomData::GraphObjects::DialogChoiceGraphObject;
        DialogChoiceGraphObject* choice = nullptr;
        if (!StepUntil([this, &choice] {
                choice = QuorvEngine::AsRegistered<DialogChoiceGraphObject>(m_master->m_graphManager->CurrentGraphNode());
                return choice != nullptr;
            }))
            return false;
        if (choice->dialogChoice() == nullptr || option >= choice->dialogChoice()->m_choices.size())
            return false;
        choice->m_choiceMade = choice->dialogChoice()->m_choices[option];
        return true;
    }

    // Holds the movement stick (x sideways, z forward) as a touch stick would, until changed.
    void HoldStick(float x, float z)
    {
        m_stick.x = x;
        m_stick.z = z;
        if (JoystickInputManager* pads = JoystickInputManager::Singleton(); pads != nullptr && !m_stickHeld)
        {
            pads->RegisterDigitalThumbstick(&m_stick);
            m_stickHeld = true;
        }
    }

    bool LoadingWindowOpen() const { return m_windows->IsWindowOpen("LoadingWindow"); }

    CWindowManager* m_windows = nullptr;
    FreeRoamWindow* m_freeRoam = nullptr;
    GameDataManager* m_catalogue = nullptr;
    LevelManager* m_levels = nullptr;
    LoadLevel* m_level = nullptr;
    PlotloomData::SceneProject* m_sceneProject = nullptr;
    CharController* m_player = nullptr;

private:
    struct Stick : IThumbstick
    {
        eJoystickKey GetHorizontalKey() override { return eJoystickKey::kLeftStickX; }
        float GetHoriztonalAxisValue() override { return x; }
        eJoystickKey GetVerticalKey() override { return eJoystickKey::kLeftStickY; }
        float GetVerticalAxisValue() override { return z; }
        float x = 0.0f;
        float z = 0.0f;
    };
    Stick m_stick;
    bool m_stickHeld = false;
};

}  // namespace BrimorTest
