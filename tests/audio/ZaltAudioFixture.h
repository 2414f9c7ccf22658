/*
 * Boots an engine around one audio manager and gives derived tests helpers for starting cues and
 * stepping time. SetUp points the persistent and packaged paths into the test folder, writes two
 * cue sheets as JSON text and then has the manager load them, so paths and sheets have to be in
 * place before the load. Tests start sounds through Request and Start and let them progress with
 * Frames. TearDown drops the engine before it finalizes the middleware.
 */
#pragma once

#include <memory>
#include <string>

#include "audio/ZaltAudioManager.h"
#include "audio/ZaltAudioVoice.h"
#include "engine/audio/ZaltAtom.h"
#include "engine/audio/ZaltAtomEx.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "support/CaptureOutput.h"
#include "support/PlatformTestFolder.h"

// A running engine with the audio service in the entry scene, an empty packaged audio directory and
// the persistent audio folder "Test", whose "SFX" and "Music" sheets the service has registered.
class ZaltAudioFixture : public PlatformTestFolder
{
protected:
    // Thirty steps make one second, so Frames(6) is 0.2 s and Frames(60) is 2 s.
    static constexpr float c_frame = 1.0f / 30.0f;
    // Lengths are in milliseconds: Short ends about 30 frames after its start, while Bed needs
    // about 300 and so outlasts tests that step a few frames.
    static constexpr const char* c_sfx = R"({ "cues": [
        { "id": 1, "name": "Bed", "length": 10000 },
        { "id": 2, "name": "Short", "length": 1000 },
        { "id": 3, "name": "Witches", "length": 10000 },
        { "id": 4, "name": "Endless", "length": -1 },
        { "id": 5, "name": "Gusts", "length": 8000, "sonvexes": [ { "name": "Gust", "id": 1 } ] },
        { "id": 6, "name": "Steps", "length": 3000, "blocks": [ 1000, 1000, 1000 ] } ] })";
    static constexpr const char* c_music = R"({ "cues": [ { "id": 1, "name": "Theme_M", "length": 30000 } ] })";

    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        // The middleware state is static and outlives a test, so it is reset here as well as in
        // TearDown.
        QuorvEngine::ZaltAtomEx::Finalize();
        QuorvEngine::Application::SetPersistentDataPath(m_folder + "/Persistent");
        QuorvEngine::Application::SetStreamingAssetsPath(m_folder + "/Packaged");
        QuorvEngine::FileSystem::CreateDirectory(m_folder + "/Packaged/Audio/PC");
        m_engine = std::make_unique<QuorvEngine::Engine>();
        WriteSheet("Test/SFX", c_sfx);
        WriteSheet("Test/Music", c_music);
        m_audio = QuorvEngine::Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
        // Fatal, because the helpers go through m_audio: an instance that is not the registered
        // one would refuse to play.
        ASSERT_EQ(ZaltAudioManager::s_audioManager, m_audio);
        m_audio->loadAll("Test", "", false);
    }

    void TearDown() override
    {
        m_engine.reset();
        QuorvEngine::ZaltAtomEx::Finalize();
        PlatformTestFolder::TearDown();
    }

    // Writes name.acb with the cues and name.awb below the persistent audio folder.
    void WriteSheet(const std::string& name, const std::string& cues)
    {
        // The name may hold a folder: "Test/SFX" ends up as Persistent/Audio/Test/SFX.acb and
        // SFX.awb.
        std::string path = m_folder + "/Persistent/Audio/" + name;
        QuorvEngine::FileSystem::CreateDirectory(QuorvEngine::FileSystem::GetDirectoryName(path));
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(path + ".acb", cues));
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(path + ".awb", "waves"));
    }

    static ZaltAudioManager::ZaltPlayParams Request(const std::string& cue, ZaltAudioManager::ePriorityLevel priority =
                                                                                ZaltAudioManager::ePriorityLevel::Low)
    {
        ZaltAudioManager::ZaltPlayParams request = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
        request.ClipName = cue;
        request.cueSheet = "SFX";
        request.Priority = priority;
        return request;
    }

    // Plays the cue and hands back the token and id.
    uint32_t Start(const std::string& cue, ZaltAudioManager::PlayToken*& token, float fadeTime = 0.0f,
                   ZaltAudioManager::ePriorityLevel priority = ZaltAudioManager::ePriorityLevel::Low, bool exempt = false)
    {
        // The 0 is the id of a sound to replace. No started sound has that id, so reusing a token
        // variable here does not stop its earlier sound.
        return m_audio->PlaySound(Request(cue, priority), token, 0, 0, fadeTime, exempt);
    }

    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine->Step(c_frame);
    }

    BrimorTest::CaptureOutput m_output;
    std::unique_ptr<QuorvEngine::Engine> m_engine;
    // Belongs to the entry scene, so it is valid from SetUp until the engine is reset.
    ZaltAudioManager* m_audio = nullptr;
};
