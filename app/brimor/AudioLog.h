#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"

class ZaltAudioVoice;

// What a listener would notice of the game's sound: one line when a voice starts (with the scene
// emitter that owns it, if any), moves, takes another label, another next block or another value of its
// cue's sound-control parameter, and stops; and one when an audio game variable changes. Lines are
// written only on a change, so a quiet frame costs a look at each voice and nothing more.
class AudioLog
{
public:
    void Step();

private:
    struct Heard
    {
        const ZaltAudioVoice* voice = nullptr;
        uint32_t token = 0;
        bool spatial = false;
        int32_t nextBlock = -1;
        float sonvex = 0.0f;
        std::string name;
        std::string label;
        QuorvEngine::Vector3 at;
    };

    void Notice(const ZaltAudioVoice& voice);
    void Start(const ZaltAudioVoice& voice, Heard& heard);
    void Stop(Heard& heard);
    void StepGameVariables();

    // A voice that follows its node is logged again once it has moved this far from where it was logged.
    static constexpr float c_moveStep = 0.25f;
    static constexpr size_t c_voices = 32;
    static constexpr size_t c_gameVariables = 16;
    std::array<Heard, c_voices> m_heard{};
    std::array<float, c_gameVariables> m_gameVariables{};
};
