#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/ZaltAtomEx.h"
#include "engine/audio/ZaltAtomExPlayback.h"
#include "engine/audio/ZaltAtomExPlayer.h"
#include "engine/core/Component.h"

namespace QuorvEngine {

// A sound source on an entity: plays one cue of one sheet of the central component (ZaltAtom) at a
// time. Every value set reads back; playback follows the middleware's fixed timing: Prep on the frame
// of Play, Playing from the next middleware step, time growing by the unscaled frame time while not
// paused, wrapping at the cue's length with the loop flag and ending there (PlayEnd) without it; an
// endless cue plays on; a cue that is not loaded gives Error.
class ZaltAtomSource : public Component, private ZaltAtomStepped
{
    QUORV_TYPE(ZaltAtomSource, Component)

public:
    using Status = ZaltAtomExPlayer::Status;

    ZaltAtomSource();
    // A copy takes the settings, not the playback.
    ZaltAtomSource(const ZaltAtomSource& other);
    ~ZaltAtomSource() override;

    float volume = 1;
    float pitch = 0;
    bool loop = false;
    std::string cueName;
    std::string cueSheet;
    // Milliseconds into the cue; applies at the next Play.
    int64_t startTime = 0;
    bool use3dPositioning = false;
    float pan3dAngle = 0;

    ZaltAtomExPlayback Play();
    void Stop();
    void Pause(bool pause);
    bool IsPaused() const { return m_player.paused(); }
    Status status() const { return m_player.status(); }
    // Milliseconds into the playing cue.
    int64_t time() const { return m_player.time(); }

    ZaltAtomExPlayer& player() { return m_player; }
    const ZaltAtomExPlayer& player() const { return m_player; }

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    void MiddlewareStep(double unscaledSeconds) override;

    ZaltAtomExPlayer m_player;
};

}  // namespace QuorvEngine
