// The light show's beat-asset reader over arbitrary bytes; the tracks it accepts are then played
// through, so that odd counts and spans are walked as well as read.
#include <vector>

#include "effects/LightShowManager.h"
#include "effects/LightTrack.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    std::vector<LightTrack> tracks;
    float length = 0.0f;
    if (!LightShowManager::Read(tracks, data, size, length))
        return 0;
    for (LightTrack& track : tracks)
        for (float t = 0.0f; t < 8.0f; t += 0.25f)
            track.Update(t);
    return 0;
}
