/*
 * Builds a running game with sound, windows and movie players for a test to drive, and takes it
 * down afterwards. SetUp writes the files first, boots the game master, then adds camera, audio
 * service, windows and pool in that order, since the later steps use what the earlier ones made. A
 * test typically writes a sidecar with WriteMovie, describes a request with Movie, steps frames
 * with FramesUntil and reads the result through the small query methods. The call record, output
 * and engine log are emptied or attached at the end of SetUp, so they start without the noise of
 * building.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/ZaltAudioManager.h"
#include "audio/ZaltAudioVoice.h"
#include "audio/ZaltMovieManager.h"
#include "audio/ZaltMoviePlayerManager.h"
#include "camera/BrimorMainCamera.h"
#include "engine/assets/AssetObjects.h"
#include "engine/audio/ZaltAtomEx.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/movie/ZaltMovieMaterial.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "frontend/EndOfEpisodeWindow.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/MovieWindow.h"
#include "game/master/GameModeManager.h"
#include "screens/SubtitleWindow.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/support/TestWindows.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

// A started game master with the audio service (persistent folder "Movies" whose "Music" sheet holds a
// long cue, a short one and the exempt "Witches"), a main camera, the window manager with the movie,
// subtitle and end-of-episode windows, and the movie player pool filled by the UI scene's notice.
// Movies are written to the packaged "Video" folder.
class MovieFixture : public GameMasterFixture
{
protected:
    // The lengths differ on purpose of use: Sting at 600 ends a hundred times sooner than Theme at
    // 60000, so a test can outlast one cue while another still plays.
    static constexpr const char* c_music = R"({ "cues": [
        { "id": 1, "name": "Theme", "length": 60000 },
        { "id": 2, "name": "Sting", "length": 600 },
        { "id": 3, "name": "Witches", "length": 60000 },
        { "id": 4, "name": "Rain", "length": 60000 },
        { "id": 5, "name": "SongA", "length": 300 },
        { "id": 6, "name": "SongB", "length": 300 },
        { "id": 7, "name": "SongC", "length": 300 } ] })";

    void SetUp() override
    {
        GameMasterFixture::SetUp();
        // Atom's state is static and outlives a fixture, so whatever an earlier test left is
        // dropped before this one boots.
        QuorvEngine::ZaltAtomEx::Finalize();
        std::filesystem::create_directories(m_folder + "/StreamingAssets/Audio/PC");
        std::filesystem::create_directories(m_folder + "/StreamingAssets/Video");
        // The path has no extension. Its parent is the folder "Movies" to create, and adding
        // ".acb" and ".awb" to the same stem gives the two files of one sheet.
        const std::string sheet = m_folder + "/Persistent/Audio/Movies/Music";
        std::filesystem::create_directories(std::filesystem::path(sheet).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of the statement, well
        // before loadAll reads the folder.
        std::ofstream(sheet + ".acb") << c_music;
        std::ofstream(sheet + ".awb") << "waves";
        m_master = Boot();
        // A fatal failure in SetUp returns from it at once. Googletest then skips the test body
        // but still runs TearDown.
        ASSERT_NE(m_master, nullptr);
        QuorvEngine::Scene* scene = m_engine->entryScene();
        m_camera = QuorvEngine::Entity::Create("MainCamera", scene)->AddComponent<QuorvEngine::Camera>();
        // The main camera is in place before the audio service is added, because the service logs
        // an error when it finds no camera for its listener.
        BrimorMainCamera::SetMain(m_camera);
        m_audio = QuorvEngine::Entity::Create("Audio", scene)->AddComponent<ZaltAudioManager>();
        ASSERT_EQ(ZaltAudioManager::s_audioManager, m_audio);
        m_audio->loadAll("Movies", "", false);
        m_windows = QuorvEngine::Entity::Create("UI", scene)->AddComponent<CWindowManager>();
        BuildMovieWindow(scene);
        m_subtitles = BrimorTest::MakeWindow<SubtitleWindow>(scene);
        QuorvEngine::Entity* speech = QuorvEngine::Entity::Create("Speech", scene);
        speech->transform()->SetParent(m_subtitles->transform(), false);
        m_subtitles->m_speech = speech->AddComponent<OmbrelUiLabel>();
        m_subtitles->transform()->SetLocalPosition({4.0f, -300.0f, 0.0f});
        m_ending = BrimorTest::MakeWindow<EndOfEpisodeWindow>(scene);
        m_pool = QuorvEngine::Entity::Create("MoviePool", scene)->AddComponent<ZaltMoviePlayerManager>();
        // The notice reaches whoever is listening at this moment, so the pool must already exist.
        // The next line takes the pool's first entry and relies on it being filled.
        CWindowManager::s_uiSceneLoaded.Invoke();
        m_manager = m_pool->moviePlayers()[0].get();
        ASSERT_NE(m_manager, nullptr);
        Frames(1);
        // The frame before this lets the new components run once. Clearing afterwards keeps the
        // calls and messages of building out of a test's counts.
        m_calls.Clear();
        m_output.Clear();
        // The old setting is read before logging is switched on, so that TearDown can put it back.
        m_logWasEnabled = QuorvEngine::Debug::IsLogEnabled();
        QuorvEngine::Debug::SetLogEnabled(true);
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view message) { m_engineLog.emplace_back(message); });
    }

    void TearDown() override
    {
        // The sink is static and its lambda holds this fixture, so it has to be removed before the
        // fixture is destroyed.
        QuorvEngine::Debug::SetSink({});
        QuorvEngine::Debug::SetLogEnabled(m_logWasEnabled);
        GameMasterFixture::TearDown();
        QuorvEngine::ZaltAtomEx::Finalize();
    }

    // The template's pieces: the widget the movie fills, the movie's quad and the fade overlay (a
    // panel whose alpha the tween moves from 1, covering, to 0, and a quad whose colour is the fade's).
    void BuildMovieWindow(QuorvEngine::Scene* scene)
    {
        using namespace QuorvEngine;
        Entity* root = Entity::Create("MovieWindow", scene);
        // The root is inactive while its parts are made and is switched on at the end, so the
        // window does not become active with its material, renderer and overlay still unset.
        root->SetActive(false);
        m_movieWindow = root->AddComponent<MovieWindow>();
        Entity* parent = Entity::Create("MovieParent", scene);
        parent->transform()->SetParent(root->transform(), false);
        m_parent = parent->AddComponent<UIWidget>();
        m_parent->SetDimensions(1280, 720);
        m_parent->SetDepth(20);
        Entity* quad = Entity::Create("Quad", scene);
        quad->transform()->SetParent(root->transform(), false);
        m_quad = quad->AddComponent<MeshRenderer>();
        // The quad, the window and the fixture share this one material, so a change the window
        // makes to it shows up in m_material. The overlay gets a material of its own.
        m_material = Material::Create();
        m_quad->SetSharedMaterial(m_material);
        Entity* overlay = Entity::Create("Overlay", scene);
        overlay->transform()->SetParent(root->transform(), false);
        m_overlayPanel = overlay->AddComponent<UIPanel>();
        m_overlayQuad = overlay->AddComponent<MeshRenderer>();
        m_overlayQuad->SetSharedMaterial(Material::Create());
        m_tween = overlay->AddComponent<TweenAlpha>();
        m_tween->from = 1.0f;
        m_tween->to = 0.0f;
        m_movieWindow->m_movieMaterial = m_material;
        m_movieWindow->m_movieRenderer = m_quad;
        m_movieWindow->m_fadeOverlay = m_tween;
        root->SetActive(true);
    }

    // A movie sidecar in the packaged "Video" folder; subtitles is the JSON list of cues.
    void WriteMovie(const std::string& name, int32_t frames, int32_t numerator = 30, int32_t denominator = 1,
                    const std::string& subtitles = "[]")
    {
        const std::filesystem::path path = m_folder + "/StreamingAssets/Video/" + name;
        std::filesystem::create_directories(path.parent_path());
        // The subtitles text goes in unquoted and must be valid JSON itself. With 90 frames and
        // the default rate of 30 / 1 the movie lasts 90 * 1 / 30 = 3 seconds.
        std::ofstream(path) << "{ \"frames\": " << frames << ", \"rateNumerator\": " << numerator << ", \"rateDenominator\": " << denominator
                            << ", \"subtitles\": " << subtitles << " }";
    }

    static ZaltMovieManager::ZaltMoviePeram Movie(const std::string& file, float fadeIn = 0.5f, float fadeOut = 0.5f,
                                                  QuorvEngine::Color32 in = {0, 0, 0, 255}, QuorvEngine::Color32 out = {0, 0, 0, 255},
                                                  const std::string& cue = "")
    {
        ZaltAudioManager::ZaltPlayParams sound = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
        sound.ClipName = cue;
        // Without a cue the sheet is left empty too. With "Theme" the request names the sheet
        // "Music" that SetUp wrote.
        sound.cueSheet = cue.empty() ? "" : "Music";
        return ZaltMovieManager::ZaltMoviePeram(file, fadeIn, fadeOut, in, out, sound);
    }

    // Null while the manager has no current movie. The pointer is borrowed from that movie, so ask
    // again after stepping frames instead of keeping it.
    QuorvEngine::ZaltMoviePlayer* Player() const
    {
        QuorvEngine::ZaltMovieMaterial* current = m_manager->currentPlayer();
        return current != nullptr ? &current->player() : nullptr;
    }
    bool MoviePlaying() const
    {
        return Player() != nullptr && Player()->status() == QuorvEngine::ZaltMoviePlayer::Status::Playing;
    }
    // Pause causes are bits that can be set together. The mask picks out the video's bit, so
    // another cause being active does not change the answer.
    bool VideoPaused() const { return (m_master->pauseCauses() & GameMaster::ePauseCause::kVideo) != GameMaster::ePauseCause::kNone; }
    QuorvEngine::Color OverlayColor() const { return m_overlayQuad->material()->GetColor("_Color"); }

    // Frames until the condition holds (at most limit); true when it does.
    bool FramesUntil(const std::function<bool()>& done, int32_t limit = 300)
    {
        // The condition is tested before a frame is stepped, so one that already holds costs no
        // frame. It is asked once more for the result, so it should have no side effects.
        for (int32_t i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }

    GameMaster* m_master = nullptr;
    QuorvEngine::Camera* m_camera = nullptr;
    ZaltAudioManager* m_audio = nullptr;
    CWindowManager* m_windows = nullptr;
    MovieWindow* m_movieWindow = nullptr;
    QuorvEngine::UIWidget* m_parent = nullptr;
    QuorvEngine::MeshRenderer* m_quad = nullptr;
    QuorvEngine::Material* m_material = nullptr;
    QuorvEngine::UIPanel* m_overlayPanel = nullptr;
    QuorvEngine::MeshRenderer* m_overlayQuad = nullptr;
    QuorvEngine::TweenAlpha* m_tween = nullptr;
    SubtitleWindow* m_subtitles = nullptr;
    EndOfEpisodeWindow* m_ending = nullptr;
    ZaltMoviePlayerManager* m_pool = nullptr;
    ZaltMovieManager* m_manager = nullptr;
    std::vector<std::string> m_engineLog;
    bool m_logWasEnabled = false;
};
