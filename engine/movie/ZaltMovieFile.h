#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvEngine {

struct ZaltMovieSubtitle
{
    int64_t startMs = 0;
    int64_t endMs = 0;   // the text shows from startMs up to, not including, endMs
    std::string text;
};

// A movie (".usm") as our JSON sidecar describes it; nothing is decoded:
//   { "frames": 90, "rateNumerator": 30000, "rateDenominator": 1001,
//     "subtitles": [ { "start": 0, "end": 1500, "text": "..." } ] }
struct ZaltMovieFile
{
    uint32_t totalFrames = 0;
    uint32_t framerateN = 30;
    uint32_t framerateD = 1;
    std::vector<ZaltMovieSubtitle> subtitles;
};

// False when the text is no movie: not a JSON object, or a frame rate whose numerator or denominator is
// 0. Unfit single values keep their defaults and unfit subtitle cues are left out; each finding is
// added to problems.
bool ReadMovieFile(std::string_view text, ZaltMovieFile& out, std::vector<std::string>& problems);

}  // namespace QuorvEngine
