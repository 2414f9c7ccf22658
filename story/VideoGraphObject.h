#pragma once

#include <string>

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

private:
    std::string m_videoFile;
    float m_fadeInTime = 3.0f;
    float m_fadeOutTime = 3.0f;
};

}  // namespace BrimorData::GraphObjects
