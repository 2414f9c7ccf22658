#pragma once

#include <cstdint>
#include <string>

#include "audio/ZaltAudioManager.h"
#include "story/TriggerableObject.h"

namespace DataEditor {
class SceneObject;
}  // namespace DataEditor

namespace PlotloomData {
class AudioClip;
}  // namespace PlotloomData

namespace PlotloomData {

// A script step that plays a voice clip, optionally from a scene object, and is complete when the
// sound has ended. Playing it stops a priority ambient of another script.
class AudioObject : public TriggerableObject
{
    QUORV_TYPE(AudioObject, TriggerableObject)

public:
    AudioClip* voClip = nullptr;
    DataEditor::SceneObject* OwnerObject = nullptr;

    ~AudioObject() override;

    bool Trigger() override;
    // Not while paused or while the voice plays; a voice that no longer exists has ended.
    bool IsComplete() override;
    // Stops the sound; the step counts as done afterwards (the line is not played again).
    void Pause() override { ReleaseToken(); }
    void Stop() override { ReleaseToken(); }
    // The cue sheet (category) the clip is played from.
    virtual std::string GetSheet() = 0;

    // Plays voClip; false without a clip or with an empty cue name.
    bool PlayAudio();

    ZaltAudioManager::PlayToken* m_token = nullptr;
    uint32_t m_tokenID = 0;

private:
    void ReleaseToken();
};

}  // namespace PlotloomData
