/*
 * Fills a ZaltMovieFile from JSON text. The frame count and rate come first, because a zero rate
 * term ends the read, and then each subtitle cue is judged on its own. ZaltMoviePlayer::SetFile
 * hands ReadMovieFile to ReadManifestFile as the reader.
 */
#include "engine/movie/ZaltMovieFile.h"

#include <limits>

#include "engine/audio/ZaltManifestJson.h"

namespace QuorvEngine {

namespace {

namespace J = ZaltManifestJson;

constexpr size_t c_maxSubtitles = 65536;
// Rates beyond this are no movie anyone made; the bound keeps frame arithmetic far from overflow.
constexpr int64_t c_maxRateTerm = 1000000;

}  // namespace

bool ReadMovieFile(std::string_view text, ZaltMovieFile& out, std::vector<std::string>& problems)
{
    // Both failing returns come before any later write to out, so a refused text leaves it at its
    // defaults.
    out = ZaltMovieFile();
    // The parser owns the parsed document; root, list and the cues are views into it, so it has to
    // outlive them.
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (!J::Parse(parser, text, root, problems))
        return false;
    // The locals start from the defaults, 0 frames at 30/1, and are 64 bits wide for J::Int. The
    // upper bounds passed below make the later casts to uint32_t lossless.
    int64_t frames = out.totalFrames;
    int64_t numerator = out.framerateN;
    int64_t denominator = out.framerateD;
    J::Int(root, "frames", 0, std::numeric_limits<int32_t>::max(), frames, "movie", problems);
    // A zero term is not a rate; it refuses the whole movie rather than guessing one.
    J::Int(root, "rateNumerator", 0, c_maxRateTerm, numerator, "movie", problems);
    J::Int(root, "rateDenominator", 0, c_maxRateTerm, denominator, "movie", problems);
    if (numerator == 0 || denominator == 0)
    {
        problems.emplace_back("movie: the frame rate needs a numerator and a denominator above 0");
        return false;
    }
    out.totalFrames = static_cast<uint32_t>(frames);
    out.framerateN = static_cast<uint32_t>(numerator);
    out.framerateD = static_cast<uint32_t>(denominator);

    simdjson::dom::array list;
    if (J::Array(root, "subtitles", c_maxSubtitles, list, "movie", problems))
        for (simdjson::dom::element entry : list)
        {
            simdjson::dom::object cue;
            if (entry.get_object().get(cue) != simdjson::SUCCESS)
            {
                problems.emplace_back("movie: a subtitle cue must be an object");
                continue;
            }
            ZaltMovieSubtitle subtitle;
            // -1 lies outside the accepted range and so marks a time that was not read. With the
            // struct's default of 0, a cue lacking its start would pass as one starting at 0.
            subtitle.startMs = -1;
            subtitle.endMs = -1;
            J::Int(cue, "start", 0, std::numeric_limits<int64_t>::max(), subtitle.startMs, "subtitle", problems);
            J::Int(cue, "end", 0, std::numeric_limits<int64_t>::max(), subtitle.endMs, "subtitle", problems);
            J::Text(cue, "text", subtitle.text, "subtitle", problems);
            if (subtitle.startMs < 0 || subtitle.endMs <= subtitle.startMs)
            {
                problems.emplace_back("movie: a subtitle cue needs a start and a later end; left out");
                continue;
            }
            out.subtitles.push_back(std::move(subtitle));
        }
    return true;
}

}  // namespace QuorvEngine
