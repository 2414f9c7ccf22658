#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/ui/UICamera.h"
#include "foundation/util/SingletonManager.h"
#include "tests/support/ResetGameStatics.h"
#include "support/BuildPaths.h"

namespace BrimorTest {

// The sample content's built-in UI resources (the UI root and its window manager come from them), with
// the engine's log kept for the test. Buttons whose labels have no text yet (a screen gives it when it
// opens) size their colliders to nothing and say so; everything else the templates cause is kept.
class SampleUIFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetGameStatics();
        QuorvEngine::UICamera::ResetState();
        m_resources = QuorvEngine::Application::resourcesPath();
        QuorvEngine::Application::SetResourcesPath(std::string(BRIMOR_BINARY_DIR) + "/content/Resources");
        QuorvEngine::Resources::Refresh();
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view message) {
            if (!message.starts_with("BoxCollider:"))
                m_log.emplace_back(message);
        });
    }

    void TearDown() override
    {
        QuorvEngine::Debug::SetSink({});
        QuorvEngine::Application::SetResourcesPath(m_resources);
        QuorvEngine::Resources::Refresh();
        ::SingletonManager::Shutdown();
        QuorvEngine::UICamera::ResetState();
        ResetGameStatics();
    }

    std::string m_resources;
    std::vector<std::string> m_log;
};

}  // namespace BrimorTest
