// The middleware's three manifest readers (cue sheets, configuration, movies) over arbitrary text, with
// the checks of what a read that succeeds must hold.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/ZaltAtomManifests.h"
#include "engine/movie/ZaltMovieFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace QuorvEngine;

// Offers one text to three readers in turn, whichever kind of manifest it resembles. A refused
// text is no failure: the checks run only on data from a read that returned true, and a broken
// rule aborts the process. The problems list is shared by the readers and never examined.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    const std::string_view text = AsText(data, size);
    std::vector<std::string> problems;

    ZaltAtomCueSheetData sheet;
    if (ReadCueSheetData(text, sheet, problems))
        for (const ZaltAtomCueInfo& cue : sheet.cues)
        {
            const ZaltAtom3dInfo& pos = cue.pos3dInfo;
            // Find must return this very cue, so two cues of one name abort. The finite tests are
            // needed because NaN compares false and would pass both range checks.
            if (cue.name.empty() || cue.id < 0 || sheet.Find(cue.name) != &cue ||
                !std::isfinite(pos.minAttenuationDistance) || !std::isfinite(pos.maxAttenuationDistance) ||
                pos.minAttenuationDistance < 0 || pos.minAttenuationDistance > pos.maxAttenuationDistance)
                std::abort();
            for (int64_t block : cue.blockLengths)
                if (block <= 0)
                    std::abort();
        }

    ZaltAtomConfig config;
    if (ReadAtomConfig(text, config, problems))
        for (size_t i = 0; i < config.gameVariables.size(); ++i)
            for (size_t j = 0; j < i && j < 64; ++j)
                if (config.gameVariables[i].id == config.gameVariables[j].id || config.gameVariables[i].name.empty())
                    std::abort();

    ZaltMovieFile movie;
    if (ReadMovieFile(text, movie, problems))
    {
        if (movie.framerateN == 0 || movie.framerateD == 0)
            std::abort();
        // A subtitle must last: 500 to 500 ms aborts, 500 to 501 passes.
        for (const ZaltMovieSubtitle& subtitle : movie.subtitles)
            if (subtitle.startMs < 0 || subtitle.endMs <= subtitle.startMs)
                std::abort();
    }
    return 0;
}
