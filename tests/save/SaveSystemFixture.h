#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/util/CallRecorder.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelUserManager.h"
#include "tests/story/GameStateFixture.h"
#include "tests/support/TestPopup.h"
#include "ui/windows/CWindowManager.h"

namespace BrimorTest {

// A started game master with its save system in the test's folder, a signed-in user, the shared
// popup and the call record installed.
class SaveSystemFixture : public GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        // Saves ask the player through the shared popup.
        MakePopup(m_engine->entryScene());
        m_saves = m_master->m_saveManager.get();
        OmbrelUserManager::Initialize();
        CallRecorder::Install(&m_recorded);
    }

    void TearDown() override
    {
        CallRecorder::Install(nullptr);
        GameDataSaveManager::s_SaveFunctionsBlocked = false;
        GameStateFixture::TearDown();
    }

    // Started as on the UI-loaded notice, its first preferences file and slot 0 written, idle.
    void Start()
    {
        CWindowManager::s_uiSceneLoaded.Invoke();
        ASSERT_TRUE(StepUntil([this] { return m_saves->SlotExists(0) && !m_saves->IsProcessingOperation(); }));
        Frames(90);
    }

    void RegisterDefinitions()
    {
        for (auto& variable : m_story.variables)
        {
            variable->GenerateUniqueId();
            DataEditor::EditableDataObjectManager::RegisterObject(variable.get());
        }
    }

    bool Recorded(std::string_view call) const { return std::find(m_recorded.begin(), m_recorded.end(), call) != m_recorded.end(); }

    GameDataSaveManager* m_saves = nullptr;
    std::vector<std::string> m_recorded;
};

}  // namespace BrimorTest
