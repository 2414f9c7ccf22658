#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "audio/ZaltAudioManager.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {
class Entity;
class MeshRenderer;
class TweenAlpha;
class UIWidget;
class ZaltMovieMaterial;
}  // namespace QuorvEngine
class SubtitleWindow;

// Plays a queue of movies full screen on a quad inside the movie window. Each movie fades in and out
// through an overlay quad in front of it, may start a sound cue, and shows its subtitles in the
// subtitle window. While a queue plays the game holds the video pause cause and only exempt sounds go
// on. One per slot of the movie player pool; main thread only.
class ZaltMovieManager : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltMovieManager, QuorvEngine::Component)

public:
    // One movie of a queue, copied by value into and out of queues.
    struct ZaltMoviePeram
    {
        ZaltMoviePeram() = default;
        ZaltMoviePeram(std::string video, float fadeInTime, float fadeOutTime, QuorvEngine::Color32 colorIn,
                       QuorvEngine::Color32 colorOut, ZaltAudioManager::ZaltPlayParams playParams);

        const std::string& video() const { return m_video; }
        float FadeInTime() const { return m_FadeInTime; }
        float FadeOutTime() const { return m_FadeOutTime; }
        QuorvEngine::Color32 inColor() const { return m_colorIn; }
        QuorvEngine::Color32 outColor() const { return m_colorOut; }
        const ZaltAudioManager::ZaltPlayParams& AudioPerams() const { return m_optionalPlayPerams; }

        // The file name as queued; the resolved full path once the queue is accepted.
        std::string m_video;
        float m_FadeInTime = 0.0f;
        float m_FadeOutTime = 0.0f;
        QuorvEngine::Color32 m_colorIn{0, 0, 0, 255};
        QuorvEngine::Color32 m_colorOut{0, 0, 0, 255};
        // An empty cue name starts no sound.
        ZaltAudioManager::ZaltPlayParams m_optionalPlayPerams;
    };
    using MovieQueue = std::deque<ZaltMoviePeram>;

    // Raised when a queue ends, and when a queue cannot start; shared by every manager.
    using MovieFinished = QuorvEngine::Event<>;
    static inline MovieFinished OnMovieFinished;

    static constexpr const char* c_RELATIVE_VIDEO_FOLDER = "/Video";
    // Trailers and extras fade over this many seconds, in opaque black.
    static constexpr float c_extrasFadeTime = 3.0f;
    static constexpr QuorvEngine::Color32 c_opaqueBlack{0, 0, 0, 255};

    ZaltMovieManager() = default;
    ZaltMovieManager(const ZaltMovieManager& other);
    ~ZaltMovieManager() override;

    // Takes the queue and starts it: true when it plays, or when a movie already plays (the new queue
    // is then not taken). The accepted entries leave the caller's queue; a missing or empty queue is
    // false and raises nothing.
    bool PlayQuad(MovieQueue* movies, bool canSkip);
    // The same as the third episode's ending, which cannot be skipped and ends in the credits.
    bool PlayEp3Ending(MovieQueue* movies);
    // Pauses or resumes the movie, its sound and the exempt sounds.
    void PauseQuad(bool pause);
    // Stops everything and forgets the queue, the sound and every OnMovieFinished handler.
    void Reset();
    // Stops and frees every player, closes the movie window and lets go of the held black fade.
    void Close();
    // Whether a movie file exists; a bare name also matches any packaged movie whose path holds it.
    static bool FileExists(const std::string& path);
    // Players are made once; nothing to reload.
    void ReloadPlayers() {}

    bool Playing() const { return m_playing; }
    QuorvEngine::ZaltMovieMaterial* currentPlayer() const;
    // Stops and frees the player on screen first.
    void SetCurrentPlayer(QuorvEngine::ZaltMovieMaterial* player);
    const std::string& subtitle() const { return m_subtitle; }
    // Shows the text in the subtitle window, in front of the movie; empty text closes the window.
    void SetSubtitle(std::string_view text);

    void Init();
    // The quad fills the parent widget; the overlay sits 3 units in front of it.
    void Resize();
    // The full path of a movie: packaged, then persistent, then a content package; empty when none.
    static std::string FindFile(const std::string& name);
    // The overlay's colour, opaque.
    void SetFadeColor(QuorvEngine::Color32 color);
    // Frames per second in whole numbers; 0 for a rate without a denominator.
    static uint32_t WholeFramesPerSecond(uint32_t numerator, uint32_t denominator);

    // Set by the pool when it wires the manager, or found among the component's children.
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_movieManagerParent;
    QuorvEngine::Ref<QuorvEngine::MeshRenderer> m_renderer;
    QuorvEngine::Ref<QuorvEngine::Material> m_originalMaterial;
    QuorvEngine::Ref<QuorvEngine::TweenAlpha> m_foregroundTween;
    int32_t m_numberOfPlayers = 1;
    QuorvEngine::Vector3 m_movieSize{0.0f, 0.0f, 1.0f};
    QuorvEngine::Vector3 m_movieTransform{0.0f, 0.0f, 0.0f};
    std::string m_identifier;

    // ---- what tests and the pool look at ----
    bool initialized() const { return m_initialized; }
    bool isPaused() const { return m_isPaused; }
    bool canSkip() const { return m_canSkip; }
    bool isEp3End() const { return m_isEp3End; }
    bool internalBlackout() const { return m_internalBlackout; }
    // The entries not yet on screen; none before a queue is accepted and after a reset.
    const MovieQueue* currentMovies() const { return m_currentMovies; }
    const ZaltMoviePeram& currentPeram() const { return m_currentPeram; }
    ZaltAudioManager::PlayToken* currentAudioTrack() const { return m_currentAudioTrack; }
    uint32_t currentAudioTrackID() const { return m_currentAudioTrackID; }
    size_t freePlayerCount() const { return m_freeMoviePlayerPool.size(); }
    size_t bufferedPlayerCount() const { return m_bufferedPlayers.size(); }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    using Player = QuorvEngine::Ref<QuorvEngine::ZaltMovieMaterial>;

    void CreatePlayer();
    bool GetMoviePaths(MovieQueue* movies);
    bool PlayInternal();
    bool SetFiles();
    bool prepareNext(QuorvEngine::ZaltMovieMaterial* player, const ZaltMoviePeram& entry);
    bool GetBufferedPlayer();
    bool PlayerIsBuffering() const;
    // Steps 3 to 10 of the frame: the players, the fades, the sound and the subtitle.
    void StepPlayback();
    void StartShowing(QuorvEngine::ZaltMovieMaterial* player);
    void ArmFadeIn(const ZaltMoviePeram& entry);
    void HasEnded();
    void Ep3HasEnded();
    void StopAndFreeAll();
    void FreeCurrentPlayer();
    void HoldBlackFade(bool hold);
    void SetMainCameraEnabled(bool enabled);
    QuorvEngine::Entity* OverlayNode() const;

    bool m_initialized = false;
    MovieQueue* m_currentMovies = nullptr;
    MovieQueue m_tempList;
    std::deque<Player> m_freeMoviePlayerPool;
    std::deque<Player> m_bufferedPlayers;
    Player m_currentPlayer;
    QuorvEngine::Ref<QuorvEngine::Entity> m_parentObject;
    ZaltMoviePeram m_currentPeram;
    ZaltMoviePeram m_previousPeram;
    ZaltAudioManager::PlayToken* m_currentAudioTrack = nullptr;
    uint32_t m_currentAudioTrackID = 0;
    std::string m_subtitle;
    QuorvEngine::Ref<SubtitleWindow> m_subtitleWindow;
    bool m_playing = false;
    bool m_isPaused = false;
    bool m_canSkip = false;
    bool m_internalBlackout = false;
    bool m_isEp3End = false;
};
