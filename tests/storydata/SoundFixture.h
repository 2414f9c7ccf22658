#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "audio/ZaltAudioVoice.h"
#include "engine/audio/ZaltAtomEx.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "tests/timeline/TimelineFixture.h"

// A booted game master with its main timeline, the audio manager, and the audio folder "Story" whose
// sheets "Dialogue", "Monologue", "SFX" and "E1PosterVO" (one list of cues in each) the manager has registered.
class SoundFixture : public TimelineFixture
{
protected:
    static constexpr const char* c_lines = R"({ "cues": [
        { "id": 1, "name": "Line", "length": 5000 },
        { "id": 2, "name": "Bed", "length": 3000 },
        { "id": 3, "name": "Knock", "length": 2000 },
        { "id": 4, "name": "Witches", "length": 4000 },
        { "id": 5, "name": "Wind", "length": 8000, "sonvexes": [ { "name": "Gust", "id": 1 } ] },
        { "id": 6, "name": "Drums", "length": 6000, "blocks": [2000, 2000, 2000] } ] })";

    void SetUp() override
    {
        TimelineFixture::SetUp();
        QuorvEngine::ZaltAtomEx::Finalize();
        QuorvEngine::Application::SetPersistentDataPath(m_folder + "/Persistent");
        // The packaged audio directory exists (the service finds no sheets without it) and is empty,
        // so the start-up copy leaves the persistent sheets written here alone.
        QuorvEngine::Application::SetStreamingAssetsPath(m_folder + "/Packaged");
        std::filesystem::create_directories(m_folder + "/Packaged/Audio/PC");
        for (const char* category : {"Dialogue", "Monologue", "SFX", "E1PosterVO"})
        {
            WriteAudio(std::string("Story/") + category + ".acb", c_lines);
            WriteAudio(std::string("Story/") + category + ".awb", "waves");
        }
        m_audio = QuorvEngine::Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
        ASSERT_EQ(ZaltAudioManager::s_audioManager, m_audio);
        m_audio->loadAll("story", "", false);
        m_logWasEnabled = QuorvEngine::Debug::IsLogEnabled();
        QuorvEngine::Debug::SetLogEnabled(true);
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view message) { m_engineLog.emplace_back(message); });
        m_calls.Clear();
        // What the audio's start-up reported (its sheets, the missing middleware initialiser of a
        // fixture without resources) is no part of a test's output.
        m_output.Clear();
    }

    void TearDown() override
    {
        QuorvEngine::Debug::SetSink({});
        QuorvEngine::Debug::SetLogEnabled(m_logWasEnabled);
        TimelineFixture::TearDown();
        QuorvEngine::ZaltAtomEx::Finalize();
    }

    void WriteAudio(const std::string& relative, const std::string& text)
    {
        std::filesystem::path path = m_folder + "/Persistent/Audio/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static Timeline::TimelineInfo Tick(float previous, float current, TimelineGamePlayState state = TimelineGamePlayState::Play)
    {
        Timeline::TimelineInfo info;
        info.PreviousTime = previous;
        info.CurrentTime = current;
        info.PlayState = state;
        return info;
    }

    // The voice a token still holds under its id, or none.
    static ZaltAudioVoice* VoiceOf(ZaltAudioManager::PlayToken* token, uint32_t id)
    {
        return token != nullptr ? token->GetVoice(id) : nullptr;
    }

    ZaltAudioManager* m_audio = nullptr;
    std::vector<std::string> m_engineLog;
    bool m_logWasEnabled = true;
};
