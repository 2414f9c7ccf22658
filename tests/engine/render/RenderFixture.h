/*
 * Takes a test from JSON text to live engine objects. Write puts files below the bundle folder,
 * OpenBundle packs that folder and opens the result, and LoadScene then asks for a scene by name.
 * The calls must come in that order, since a file written after packing is not in the opened
 * bundle.
 */
#pragma once

#include <string>

#include "app/content/BundleWriter.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"

// A bundle folder written file by file, packed by the content tool's packer and opened, and a scene of
// it loaded through the scene manager.
class RenderFixture : public PlatformTestFolder
{
protected:
    void Write(const std::string& relative, const std::string& text)
    {
        const std::string path = m_folder + "/bundle/" + relative;
        QuorvEngine::FileSystem::CreateDirectory(QuorvEngine::FileSystem::GetDirectoryName(path));
        // A failed assertion returns from this method only; the calling test goes on.
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(path, text));
    }

    QuorvEngine::AssetBundle* OpenBundle()
    {
        std::string error;
        // An EXPECT, because a fatal assertion cannot be used in a method that returns a value.
        EXPECT_TRUE(BrimorContent::PackFolder(m_folder + "/bundle", m_folder + "/scene.bytes", error)) << error;
        return QuorvEngine::AssetBundle::LoadFromFile(m_folder + "/scene.bytes");
    }

    QuorvEngine::Scene* LoadScene(const std::string& name)
    {
        auto load = QuorvEngine::SceneManager::LoadSceneAsync(name);
        // The load is asynchronous and needs a frame to finish; a single step has to be enough.
        engine.Step(0.1f);
        EXPECT_TRUE(load->isDone());
        return QuorvEngine::SceneManager::GetSceneByName(name);
    }

    bool Logged(std::string_view fragment) const
    {
        for (const Message& m : m_messages)
            if (m.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    QuorvEngine::Engine engine;
};
