#pragma once

#include <string>

#include <string_view>

#include "audio/ZaltMovieManager.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

namespace QuorvEngine {
class MeshRenderer;
class TweenAlpha;
class UIWidget;
}  // namespace QuorvEngine

// The window "MovieWindow": plays a queue of movies full screen through the movie player pool. Its
// template holds the movie's quad, material, fade overlay and the widget the movie fills; when created
// it hands them to the pool.
class MovieWindow : public CModalWindow
{
    QUORV_TYPE(MovieWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "MovieWindow";

    // Plays the queue through the next manager of the pool; once it plays, the game is in video mode,
    // the loading window closes and this window opens.
    void PlayMovie(ZaltMovieManager::MovieQueue* movies, bool canSkip, bool pauseAllowed);
    // The same for the third episode's ending, which opens the end-of-episode window when it ends.
    void PlayEpEnding(ZaltMovieManager::MovieQueue* movies, bool pauseAllowed);
    // Resets every manager of the pool.
    void ResetWindow() override;
    // Whether the movie file can be found in the packaged or installed videos.
    static bool MovieExists(const std::string& name);
    // The movie pauses while another window has the input.
    void UpdateAcceptingInput() override;
    // A movie is not left with back.
    void Back() override {}
    // Back to the mode before the movie.
    void _Close() override;

    QuorvEngine::Ref<QuorvEngine::Material> m_movieMaterial;
    QuorvEngine::Ref<QuorvEngine::MeshRenderer> m_movieRenderer;
    QuorvEngine::Ref<QuorvEngine::TweenAlpha> m_fadeOverlay;
    // The first widget among the window's children when none is set.
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_movieParent;

    // The queue last asked for, as it was asked.
    ZaltMovieManager::MovieQueue m_movieQueue;
    bool m_canSkip = false;
    bool m_pauseAllowed = false;
    bool m_playingEpEnding = false;
    // The frame the movie started in: the press that led to it (a back that closed the window before)
    // is not also a pause.
    int32_t m_startedFrame = -1;

protected:
    void Awake() override;
    // While open: the pause check (when pausing is allowed) and the letterbox kept on.
    void Update() override;

private:
    // Video mode, the loading window closed, this window open.
    void Show();
};
