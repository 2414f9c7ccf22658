#pragma once

#include <string>
#include <string_view>

#include "engine/audio/ZaltAtomManifests.h"

namespace QuorvEngine {

// Something the middleware moves on once a frame: a sound source's playback, a movie player.
class ZaltAtomStepped
{
public:
    virtual void MiddlewareStep(double unscaledSeconds) = 0;

protected:
    ZaltAtomStepped() = default;
    ~ZaltAtomStepped() = default;
};

// The audio-and-movie middleware as a whole: whether it is initialised, the registered configuration,
// and the per-frame step. Nothing is heard or decoded: playback advances with the engine's unscaled
// frame time, in a phase hook that runs right after time advances, before any component's step.
class ZaltAtomEx
{
public:
    // Whether the game has brought the middleware up (ZaltInitializer). Nothing here waits for it: sheets
    // and sources work either way, so a test needs no initialiser.
    static bool IsInitialized();
    static void Initialize();
    // Forgets everything middleware-wide: the flag, the configuration, volumes and game variables.
    static void Finalize();

    // Reads the configuration file; false with an engine log line when it is missing or no
    // configuration. Volume categories set before keep their volumes; game variables start at 0.
    static bool RegisterAcf(const std::string& path);
    static bool isAcfRegistered();
    static const ZaltAtomConfig& config();

    // Stepped objects join in their constructors and leave in their destructors. Joining puts the step
    // on the running engine's phase hook when it is not there yet.
    static void AddStepped(ZaltAtomStepped* stepped);
    static void RemoveStepped(ZaltAtomStepped* stepped);
    // Middleware steps run so far (for tests and benchmarks).
    static int64_t stepCount();
};

}  // namespace QuorvEngine
