#pragma once

#include <string>
#include <vector>

#include "audio/ZaltMovieManager.h"

#include "engine/math/Color32.h"
#include "story/EditableDataObjectGraphed.h"

namespace BrimorData::GraphObjects {

// A graph node that plays a full-screen movie; consecutive video nodes play back to back.
class VideoGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(VideoGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // The movie file; the setter (also used while loading) adds the ".usm" extension when the
    // name does not hold it yet.
    const std::string& videoFile() const { return m_videoFile; }
    void SetVideoFile(std::string file);
    // Fade times in seconds; the setters (also used while loading) store 0 for values at or below 0.
    float fadeInTime() const { return m_fadeInTime; }
    void SetFadeInTime(float seconds);
    float fadeOutTime() const { return m_fadeOutTime; }
    void SetFadeOutTime(float seconds);

    // Stored, but this node always starts its movies as not skippable.
    bool m_canSkip = false;
    QuorvEngine::Color32 m_fadeInColor{0, 0, 0, 255};
    QuorvEngine::Color32 m_fadeOutColor{0, 0, 0, 255};
    // Leave at the next poll.
    bool m_shouldExit = false;

    // The chain of video nodes gathered so far, and the queue handed to the movie window; one of each
    // for the program.
    static inline std::vector<VideoGraphObject*> m_videoFiles;
    static inline ZaltMovieManager::MovieQueue s_movieList;
    // The number of videos of the third episode's closing montage.
    static constexpr size_t c_montageLength = 10;

    // Joins the chain; the last video node of a chain plays the whole chain as one queue.
    bool OnEnter() override;
    bool ShouldExit() override { return m_shouldExit; }
    void OnExit() override;
    // A node that unloads leaves the chain, so a later chain never plays a freed node.
    void Unload() override;

    // The movie queue finished: the node moves on.
    void End();
    // Hands the gathered chain to the movie window.
    void PlayVideoNodes();

    ZaltMovieManager::ZaltMoviePeram MovieRequest() const;

private:
    std::string m_videoFile;
    float m_fadeInTime = 3.0f;
    float m_fadeOutTime = 3.0f;
};

}  // namespace BrimorData::GraphObjects
