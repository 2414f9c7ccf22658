/*
 * Connects the source component to its player. Play looks the cue up through the central ZaltAtom
 * and starts m_player, which MiddlewareStep then advances. Each instance is on the ZaltAtomEx
 * stepped list from construction to destruction.
 */
#include "engine/audio/ZaltAtomSource.h"

#include "engine/audio/ZaltAtom.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(ZaltAtomSource, "QuorvEngine.ZaltAtomSource", Component)
{
    type.Field("volume", &ZaltAtomSource::volume);
    type.Field("pitch", &ZaltAtomSource::pitch);
    type.Field("loop", &ZaltAtomSource::loop);
    type.Field("cueName", &ZaltAtomSource::cueName);
    type.Field("cueSheet", &ZaltAtomSource::cueSheet);
    type.Field("startTime", &ZaltAtomSource::startTime);
    type.Field("use3dPositioning", &ZaltAtomSource::use3dPositioning);
    type.Field("pan3dAngle", &ZaltAtomSource::pan3dAngle);
}

ZaltAtomSource::ZaltAtomSource() { ZaltAtomEx::AddStepped(this); }

// The copy registers itself, as the list holds addresses, and its m_player starts fresh.
ZaltAtomSource::ZaltAtomSource(const ZaltAtomSource& other)
    : Component(other), ZaltAtomStepped(), volume(other.volume), pitch(other.pitch), loop(other.loop),
      cueName(other.cueName), cueSheet(other.cueSheet), startTime(other.startTime),
      use3dPositioning(other.use3dPositioning), pan3dAngle(other.pan3dAngle)
{
    ZaltAtomEx::AddStepped(this);
}

ZaltAtomSource::~ZaltAtomSource() { ZaltAtomEx::RemoveStepped(this); }

// A missing central component, sheet or cue all leave cue null. The player is started even so,
// which replaces the previous playback and lets the status show the error.
ZaltAtomExPlayback ZaltAtomSource::Play()
{
    const ZaltAtomCueInfo* cue = nullptr;
    if (ZaltAtom* atom = ZaltAtom::instance())
        if (const ZaltAtomCueSheet* sheet = atom->GetCueSheet(cueSheet))
            cue = sheet->FindCue(cueName);
    if (cue == nullptr)
        Debug::LogWarning("ZaltAtomSource.Play: no cue " + cueName + " loaded in the cue sheet " + cueSheet);
    return ZaltAtomExPlayback{Ref<ZaltAtomSource>(this), m_player.Start(cue, startTime)};
}

void ZaltAtomSource::Stop() { m_player.StopPlayback(); }

void ZaltAtomSource::Pause(bool pause) { m_player.SetPaused(pause); }

// Seconds become milliseconds, so 0.016 advances by 16. The loop flag is passed anew on each step.
void ZaltAtomSource::MiddlewareStep(double unscaledSeconds) { m_player.Advance(unscaledSeconds * 1000.0, loop); }

}  // namespace QuorvEngine
