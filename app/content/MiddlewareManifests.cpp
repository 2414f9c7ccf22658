/*
 * Reads the cue sheets, configurations and movie manifests below a folder with the engine's own
 * readers and stops at the first one with a finding.
 */
#include "app/content/MiddlewareManifests.h"

#include <simdjson.h>

#include <vector>

#include "engine/audio/ZaltAtomManifests.h"
#include "engine/movie/ZaltMovieFile.h"
#include "engine/platform/FileSystem.h"
#include "foundation/json/JsonSyntaxScanner.h"

using namespace QuorvEngine;

namespace BrimorContent {

namespace {

bool HasEnding(const std::string& path, const char* ending)
{
    size_t length = std::char_traits<char>::length(ending);
    return path.size() > length && path.compare(path.size() - length, length, ending) == 0;
}

// True when the file reads as its kind without a single finding.
bool CheckOne(const std::string& file, std::string& finding)
{
    std::string text;
    if (!FileSystem::ReadAllText(file, text))
    {
        finding = "cannot be read";
        return false;
    }
    // The readers only say that the text is no JSON; where it stops being JSON is what lets someone
    // mend it.
    finding = DataEditor::JsonSyntaxScanner::SyntaxFinding(text, simdjson::DEFAULT_MAX_DEPTH);
    // Broken syntax ends the check here, so the readers below are given valid JSON.
    if (!finding.empty())
        return false;
    std::vector<std::string> problems;
    bool read = true;
    if (HasEnding(file, ".acb"))
    {
        ZaltAtomCueSheetData sheet;
        read = ReadCueSheetData(text, sheet, problems);
        // The last four characters are the ending: voice.acb needs voice.awb in the same folder.
        if (!FileSystem::FileExists(file.substr(0, file.size() - 4) + ".awb"))
            problems.emplace_back("its wave data (\".awb\") is missing");
    }
    else if (HasEnding(file, ".acf"))
    {
        ZaltAtomConfig config;
        read = ReadAtomConfig(text, config, problems);
    }
    else
    {
        // The caller lets only three endings through, so what is left here is a ".usm".
        ZaltMovieFile movie;
        read = ReadMovieFile(text, movie, problems);
    }
    // A reader may succeed and still list problems, which refuses the file too. When it fails
    // without listing any, a general text stands in so that the caller has a reason to print.
    if (read && problems.empty())
        return true;
    finding = problems.empty() ? std::string("not readable") : problems.front();
    return false;
}

}  // namespace

bool CheckMiddlewareManifests(const std::string& packaged, std::string& error)
{
    for (const std::string& file : FileSystem::GetFiles(packaged, "*", true))
    {
        if (!HasEnding(file, ".acb") && !HasEnding(file, ".acf") && !HasEnding(file, ".usm"))
            continue;
        std::string finding;
        if (!CheckOne(file, finding))
        {
            // Cuts off the folder and one separator, so packaged has to come without a trailing
            // slash: with out/data, the file out/data/a.acf is reported as a.acf.
            error = file.substr(packaged.size() + 1) + ": " + finding;
            return false;
        }
    }
    return true;
}

}  // namespace BrimorContent
