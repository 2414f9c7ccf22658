#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "audio/ZaltAudioManager.h"
#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

class AudioClip;

// A sound over a span of the timeline. The cue and sheet overrides are virtual: the base keeps none,
// each kind of sound event keeps its own, so a value read into the base section lands in the class
// that was read. The event never plays audio itself: it hands a play request to the audio manager and
// keeps the token it gets back, so that it updates, stops and releases exactly the voice it started.
// Sounds are not evaluated while the story graph fast-forwards.
class SoundEventBase : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(SoundEventBase, DataEditor::TimelineDurationEvent)

public:
    ~SoundEventBase() override;

    float spatial3DBlend = 0.0f;
    float volume = 0.0f;
    float pitch = 0.0f;
    float pan = 0.0f;
    std::string m_sonvexName;
    ZaltAudioManager::PlayToken* m_token = nullptr;
    uint32_t m_tokenID = 0;

    virtual std::string Sheet_Name() const { return {}; }
    virtual void SetSheet_Name(std::string) {}
    virtual std::string Cue_Name() const { return {}; }
    virtual void SetCue_Name(std::string) {}
    float sonvexValue() const { return m_sonvexValue; }
    // Clamped to 0..1; kept only with a sound-control name.
    void SetSonvexValue(float value);

    bool evaluateDuringSkip() const override { return false; }
    void UnloadEarly() override;

    // The play token goes back to the audio manager; its voice stops with the quick fade.
    void ReleaseToken();

    // Milliseconds into the cue for a sound elapsed seconds into its span: 0 within the first 80 ms,
    // so a sound entered on time plays from its start; a sound entered later joins the cue where the
    // clock says.
    static int64_t StartOffset(float elapsed, float delay);
    // The scene node the voice follows: the owner's instance, or for an actor its hips when it has
    // them.
    static QuorvEngine::Ref<QuorvEngine::Entity> FollowObject(const DataEditor::TimelineEvent& event, bool actorHips);
    // A game master, a graph manager, and the graph not fast-forwarding: new sounds may start.
    static bool StoryMayStartSounds();
    // A game master exists and the game is not paused: a stopped clock releases its voices.
    static bool StoppedNotPaused();

protected:
    // The cue of a request: the override, else the clip's node name.
    std::string RequestCue(const AudioClip* clip) const;
    std::string RequestSheet(const char* categoryDefault) const;
    // Volume, pitch, 3D flag and sound-control parameter into the stored request.
    void RefreshLevels(ZaltAudioManager::ZaltPlayParams& request) const;
    // Builds the request of a duration sound: High priority, no selector, no subtitle clip.
    ZaltAudioManager::ZaltPlayParams BuildRequest(const AudioClip* clip, const char* categoryDefault, bool actorHips,
                                                  int32_t loopCount) const;
    // Refreshes a built request (cue, sheet, follow object, loop count and levels), or builds it once
    // when the clip has a wave file; either way the request counts as initiated afterwards.
    void PrepareRequest(ZaltAudioManager::ZaltPlayParams& request, bool& initiated, const AudioClip* clip, const char* categoryDefault,
                        bool actorHips, int32_t loopCount) const;
    // A spoken line on a main timeline silences the running priority ambient.
    static void StopPriorityAmbient(const Timeline::TimelineInfo& info);
    // Pushes the refreshed request to the voice the token still holds.
    void UpdateVoice(const ZaltAudioManager::ZaltPlayParams& request) const;
    void PlayRequest(const ZaltAudioManager::ZaltPlayParams& request, int64_t offset);

    // The play-mode callback on the mode's timeline, for the events that follow their clock's stops.
    void RegisterPlayMode();
    void UnregisterPlayMode();

private:
    float m_sonvexValue = 0.0f;
    bool m_playModeRegistered = false;
};

}  // namespace PlotloomData
