/*
 * Watches the active voices and the audio game variables and writes a line for what changed since
 * the last step. Each voice being followed holds one slot of a fixed table, and a slot with a null
 * voice is free. A step first closes the slots whose sound has ended, then compares or starts the
 * voices that sound now, and last looks at the game variables. Closing comes first so that freed
 * slots can be taken in the same step and a stop is logged before the next start.
 */
#include "app/brimor/AudioLog.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/ZaltAudioEmitter.h"
#include "audio/ZaltAudioManager.h"
#include "audio/ZaltAudioVoice.h"
#include "engine/audio/ZaltAtomEx3dSource.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "engine/audio/ZaltAtomSource.h"
#include "engine/core/Entity.h"
#include "foundation/output/Output.h"

using namespace QuorvEngine;

namespace {

// Sounding: its source is preparing or playing. Read without the voice's own done test, which would
// move the voice on to stopping and so change the game it only watches.
bool Sounding(const ZaltAudioVoice& voice)
{
    const ZaltAtomSource* source = voice.AudioSource();
    return source != nullptr && (source->status() == ZaltAtomSource::Status::Prep || source->status() == ZaltAtomSource::Status::Playing);
}

const Vector3& PlacedAt(const ZaltAudioVoice& voice)
{
    // A voice without a 3D source reads as the origin; Notice uses the place only for slots marked
    // spatial.
    return voice.source3D() != nullptr ? voice.source3D()->position() : Vector3::zero;
}

// The value of the cue's first sound-control parameter; 0 for a cue without one.
float FirstSonvex(const ZaltAudioVoice& voice)
{
    const auto& sonvexes = voice.cueInfo().sonvexes;
    return sonvexes.empty() ? 0.0f : voice.GetSonvexControl(sonvexes.front().name);
}

}  // namespace

void AudioLog::Step()
{
    const ZaltAudioManager* audio = ZaltAudioManager::Singleton();
    for (Heard& heard : m_heard)
    {
        if (heard.voice == nullptr)
            continue;
        // Only the address is compared here. The test below reads the voice itself only once it is
        // known to be on the active list.
        const bool active = audio != nullptr && std::find(audio->activeVoices().begin(), audio->activeVoices().end(), heard.voice) !=
                                                     audio->activeVoices().end();
        // A changed token closes the slot although the voice object is the same, and the loop
        // below then logs it as a new start.
        if (!active || heard.voice->tokenID != heard.token || !Sounding(*heard.voice))
            Stop(heard);
    }
    if (audio != nullptr)
        for (const ZaltAudioVoice* voice : audio->activeVoices())
            if (voice != nullptr && Sounding(*voice))
                Notice(*voice);
    StepGameVariables();
}

// Searches for the voice's own slot and remembers the first free one on the way. A voice that
// finds all 32 slots taken is passed over, and is offered again at each step while it sounds.
void AudioLog::Notice(const ZaltAudioVoice& voice)
{
    Heard* free = nullptr;
    for (Heard& heard : m_heard)
    {
        if (heard.voice == &voice)
        {
            const Vector3& at = PlacedAt(voice);
            // The stored place changes only when a line is written, so slow drift adds up: steps
            // of 0.1 in one direction give a line at the third, 0.3 from the logged place.
            if (heard.spatial && Vector3::Distance(heard.at, at) >= c_moveStep)
            {
                heard.at = at;
                CommonTools::Output::Msg(fmt::format("brimor: voice {} moves to ({:.2f}, {:.2f}, {:.2f})", heard.name, at.x, at.y, at.z));
            }
            if (heard.label != voice.Label)
            {
                heard.label = voice.Label;
                CommonTools::Output::Msg(fmt::format("brimor: voice {} plays with {} {}", heard.name, voice.Selector, heard.label));
            }
            if (heard.nextBlock != voice.nextBlockIndex)
            {
                heard.nextBlock = voice.nextBlockIndex;
                CommonTools::Output::Msg(fmt::format("brimor: voice {} goes to block {} next", heard.name, heard.nextBlock));
            }
            // A cue without such a parameter reads 0 both at the start and here, so front() below
            // is not reached for it.
            if (const float sonvex = FirstSonvex(voice); sonvex != heard.sonvex)
            {
                heard.sonvex = sonvex;
                CommonTools::Output::Msg(
                    fmt::format("brimor: voice {} takes {} {:.2f}", heard.name, voice.cueInfo().sonvexes.front().name, heard.sonvex));
            }
            return;
        }
        if (heard.voice == nullptr && free == nullptr)
            free = &heard;
    }
    if (free != nullptr)
        Start(voice, *free);
}

// Fills every value that Notice compares, so that the next look reports only real changes.
void AudioLog::Start(const ZaltAudioVoice& voice, Heard& heard)
{
    heard.voice = &voice;
    heard.token = voice.tokenID;
    heard.name = voice.cueName() + " of " + voice.cueSheet();
    heard.label = voice.Label;
    heard.nextBlock = voice.nextBlockIndex;
    heard.sonvex = FirstSonvex(voice);
    // The source can be used without a check because Step passes on only voices that are sounding,
    // which have one.
    heard.spatial = voice.source3D() != nullptr && voice.AudioSource()->use3dPositioning;
    heard.at = PlacedAt(voice);
    std::string owner;
    for (const ZaltAudioEmitter* emitter : ZaltAudioEmitter::s_emitters)
        if (emitter->contains(&voice))
            owner = " for the emitter " + emitter->entity()->name();
    if (heard.spatial)
        CommonTools::Output::Msg(
            fmt::format("brimor: voice {} starts in 3D at ({:.2f}, {:.2f}, {:.2f}){}", heard.name, heard.at.x, heard.at.y, heard.at.z, owner));
    else
        CommonTools::Output::Msg(fmt::format("brimor: voice {} starts{}", heard.name, owner));
}

void AudioLog::Stop(Heard& heard)
{
    // Uses the stored name, since the voice may already carry another sound or have left the
    // active list.
    CommonTools::Output::Msg(fmt::format("brimor: voice {} stops", heard.name));
    heard.voice = nullptr;
}

void AudioLog::StepGameVariables()
{
    // Variables past the first 16 are not followed.
    const int32_t count = std::min<int32_t>(ZaltAtomExGameVariables::count(), static_cast<int32_t>(c_gameVariables));
    for (int32_t index = 0; index < count; ++index)
    {
        const float value = ZaltAtomExGameVariables::GetValueByIndex(index);
        // Stored values begin at 0, so the first step reports only variables that are not 0.
        if (value == m_gameVariables[static_cast<size_t>(index)])
            continue;
        // Stored before the name is asked for, so a variable without info is not tried again until
        // its value changes.
        m_gameVariables[static_cast<size_t>(index)] = value;
        ZaltAtomGameVariableInfo info;
        if (ZaltAtomExGameVariables::GetInfoByIndex(index, info))
            CommonTools::Output::Msg(fmt::format("brimor: audio game variable {} is {:.2f}", info.name, value));
    }
}
