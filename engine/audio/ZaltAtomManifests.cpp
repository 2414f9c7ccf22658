/*
 * Turns the JSON text of cue sheets and configurations into plain structs. ReadCueSheetData and
 * ReadAtomConfig parse the text, then walk its lists and hand entries to the helpers above them.
 * Unfit data adds a line to problems, while false is returned only when the text is no JSON object
 * or, for a cue sheet, has no usable list of cues. A true result can therefore come with problems
 * and with fewer entries than the text holds.
 */
#include "engine/audio/ZaltAtomManifests.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/audio/ZaltManifestJson.h"

namespace QuorvEngine {

namespace {

namespace J = ZaltManifestJson;

// The list limits are passed to J::Array, which refuses a longer list as a whole instead of
// cutting it short.
constexpr size_t c_maxCues = 4096;
constexpr size_t c_maxBlocks = 256;
constexpr size_t c_maxSonvexes = 64;
constexpr size_t c_maxNames = 256;
// One entry for each id a uint16_t can hold, 0 to 65535.
constexpr size_t c_maxGameVariables = 65536;
constexpr float c_maxDistance = 1.0e9f;

// Matches the kind exactly, case included; on false, out is left untouched, so the caller's value
// stands.
bool CueType(std::string_view kind, ZaltAtomCueType& out)
{
    if (kind == "plain")
        out = ZaltAtomCueType::kPlain;
    else if (kind == "selectorSwitch")
        out = ZaltAtomCueType::kSelectorSwitch;
    else if (kind == "trackTransitionBySelector")
        out = ZaltAtomCueType::kTrackTransitionBySelector;
    else
        return false;
    return true;
}

// Fills blockLengths in list order. A cue without "blocks" simply has none, and nothing is
// reported.
void ReadBlocks(simdjson::dom::object cue, ZaltAtomCueInfo& info, const std::string& where,
                std::vector<std::string>& problems)
{
    simdjson::dom::array blocks;
    if (!J::Array(cue, "blocks", c_maxBlocks, blocks, where, problems))
        return;
    for (simdjson::dom::element block : blocks)
    {
        int64_t length;
        if (block.get_int64().get(length) != simdjson::SUCCESS || length <= 0 ||
            length > std::numeric_limits<int32_t>::max())
        {
            // One bad length discards the whole list, since dropping just that entry would shift
            // the index of every later block: [3000, 0, 4000] gives no blocks, not two.
            problems.push_back(where + ": every block length must be a positive whole number of milliseconds");
            info.blockLengths.clear();
            return;
        }
        info.blockLengths.push_back(length);
    }
}

// Unlike the blocks, entries here stand alone, so an unfit one is skipped and the rest are kept.
void ReadSonvexes(simdjson::dom::object cue, ZaltAtomCueInfo& info, const std::string& where,
                  std::vector<std::string>& problems)
{
    simdjson::dom::array list;
    if (!J::Array(cue, "sonvexes", c_maxSonvexes, list, where, problems))
        return;
    for (simdjson::dom::element entry : list)
    {
        simdjson::dom::object object;
        ZaltAtomSonvexInfo sonvex;
        int64_t id = 0;
        if (entry.get_object().get(object) != simdjson::SUCCESS)
        {
            problems.push_back(where + ": a sound-control parameter must be an object");
            continue;
        }
        J::Text(object, "name", sonvex.name, where, problems);
        // A missing or unfit id stays 0, and the entry is still kept; only the name is required.
        J::Int(object, "id", 0, std::numeric_limits<uint16_t>::max(), id, where, problems);
        if (sonvex.name.empty())
        {
            problems.push_back(where + ": a sound-control parameter without a name is left out");
            continue;
        }
        sonvex.id = static_cast<uint32_t>(id);
        info.sonvexes.push_back(std::move(sonvex));
    }
}

// Reads one cue. False means the entry must be left out, which happens only when it is no object
// or has no name; other findings leave the cue usable.
bool ReadCue(simdjson::dom::element entry, size_t index, ZaltAtomCueInfo& info, std::vector<std::string>& problems)
{
    // Findings are labelled by position until the name is known, then by name.
    std::string where = "cue " + std::to_string(index);
    simdjson::dom::object cue;
    if (entry.get_object().get(cue) != simdjson::SUCCESS)
    {
        problems.push_back(where + ": not an object");
        return false;
    }
    J::Text(cue, "name", info.name, where, problems);
    if (info.name.empty())
    {
        problems.push_back(where + ": a cue without a name is left out");
        return false;
    }
    where = "cue \"" + info.name + "\"";
    // A cue without a fit id takes its position in the list, so the third entry gets 2. The caller
    // counts skipped entries too, so leaving one out does not renumber those after it.
    int64_t id = static_cast<int64_t>(index);
    J::Int(cue, "id", 0, std::numeric_limits<int32_t>::max(), id, where, problems);
    info.id = static_cast<int32_t>(id);
    std::string kind;
    J::Text(cue, "kind", kind, where, problems);
    // A missing kind is not a finding; the type then keeps its default.
    if (!kind.empty() && !CueType(kind, info.type))
        problems.push_back(where + ": unknown kind \"" + kind + "\", read as plain");
    // The range is all of int64_t, so only values that are not whole numbers are refused; zero and
    // negative lengths pass through.
    J::Int(cue, "length", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), info.length,
           where, problems);
    ReadBlocks(cue, info, where, problems);

    ZaltAtom3dInfo& pos = info.pos3dInfo;
    // Set before the reads below, because J::Float leaves its target alone when the member is
    // missing or unfit; the cone is then a full circle.
    pos.insideConeAngle = 360;
    pos.outsideConeAngle = 360;
    J::Float(cue, "minDistance", 0, c_maxDistance, pos.minAttenuationDistance, where, problems);
    J::Float(cue, "maxDistance", 0, c_maxDistance, pos.maxAttenuationDistance, where, problems);
    // Each distance was checked only against its own range. A minimum of 30 with a maximum of 10
    // passes both reads and is caught here; equal distances are accepted.
    if (pos.minAttenuationDistance > pos.maxAttenuationDistance)
    {
        problems.push_back(where + ": the minimum distance lies beyond the maximum; both read as 0");
        pos.minAttenuationDistance = 0;
        pos.maxAttenuationDistance = 0;
    }
    J::Float(cue, "insideConeAngle", 0, 360, pos.insideConeAngle, where, problems);
    J::Float(cue, "outsideConeAngle", 0, 360, pos.outsideConeAngle, where, problems);
    ReadSonvexes(cue, info, where, problems);
    return true;
}

// Appends the unique, non-empty strings under key to out in list order. A missing key leaves out
// as it is, without a finding.
void ReadNames(simdjson::dom::object root, std::string_view key, std::vector<std::string>& out,
               std::vector<std::string>& problems)
{
    simdjson::dom::array list;
    if (!J::Array(root, key, c_maxNames, list, "configuration", problems))
        return;
    for (simdjson::dom::element entry : list)
    {
        std::string_view name;
        if (entry.get_string().get(name) != simdjson::SUCCESS || name.empty())
            problems.push_back("configuration: \"" + std::string(key) + "\" holds an entry that is no name");
        else if (std::find(out.begin(), out.end(), name) != out.end())
            problems.push_back("configuration: \"" + std::string(name) + "\" is listed twice in \"" + std::string(key) + "\"");
        else
            out.emplace_back(name);
    }
}

}  // namespace

// Returns the first cue with exactly this name, or null. The pointer leads into the cues vector,
// so it is invalid once that vector is changed or destroyed.
const ZaltAtomCueInfo* ZaltAtomCueSheetData::Find(std::string_view name) const
{
    for (const ZaltAtomCueInfo& cue : cues)
        if (cue.name == name)
            return &cue;
    return nullptr;
}

bool ReadCueSheetData(std::string_view text, ZaltAtomCueSheetData& out, std::vector<std::string>& problems)
{
    // Cleared before parsing, so a refused text leaves no cues from an earlier read.
    out.cues.clear();
    // The parser owns the memory that root, the arrays and their strings refer to, so it must
    // outlive the loop; names are copied into std::string on the way out.
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (!J::Parse(parser, text, root, problems))
        return false;
    simdjson::dom::array cues;
    if (!J::Array(root, "cues", c_maxCues, cues, "cue sheet", problems))
    {
        // J::Array is silent about a missing key, so this line makes sure a refusal has a finding.
        problems.emplace_back("cue sheet: no list of cues");
        return false;
    }
    std::unordered_set<std::string> names;
    size_t index = 0;
    for (simdjson::dom::element entry : cues)
    {
        ZaltAtomCueInfo info;
        if (ReadCue(entry, index++, info, problems))
        {
            // The set takes a copy of the name, which leaves info whole for the move below. The
            // index was advanced even for cues that are dropped.
            if (!names.insert(info.name).second)
                problems.push_back("cue \"" + info.name + "\" is listed twice; the first stays");
            else
                out.cues.push_back(std::move(info));
        }
    }
    return true;
}

// Every section is optional: an empty object gives an empty configuration and true.
bool ReadAtomConfig(std::string_view text, ZaltAtomConfig& out, std::vector<std::string>& problems)
{
    out = ZaltAtomConfig();
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (!J::Parse(parser, text, root, problems))
        return false;
    ReadNames(root, "categories", out.categories, problems);
    ReadNames(root, "dspBusSettings", out.dspBusSettings, problems);
    // One flag per possible id. J::Int caps the id at 65535, so it is a valid index once it is
    // known not to be negative.
    std::vector<bool> idsTaken(size_t(std::numeric_limits<uint16_t>::max()) + 1);
    std::unordered_set<std::string> names;
    simdjson::dom::array variables;
    if (J::Array(root, "gameVariables", c_maxGameVariables, variables, "configuration", problems))
        for (simdjson::dom::element entry : variables)
        {
            simdjson::dom::object object;
            if (entry.get_object().get(object) != simdjson::SUCCESS)
            {
                problems.emplace_back("configuration: a game variable must be an object");
                continue;
            }
            ZaltAtomGameVariableInfo variable;
            // Lies outside the accepted range, so it still marks a missing or unfit id after the
            // read; 0 could not, being a valid id.
            int64_t id = -1;
            J::Text(object, "name", variable.name, "game variable", problems);
            J::Int(object, "id", 0, std::numeric_limits<uint16_t>::max(), id, "game variable \"" + variable.name + "\"",
                   problems);
            // The order matters: id < 0 must be tested before indexing, and the name is inserted
            // last, so an entry refused for its id does not claim its name. With "Rain" at id
            // 70000 and then "Rain" at id 3, the second is kept.
            if (variable.name.empty() || id < 0 || idsTaken[size_t(id)] || !names.insert(variable.name).second)
            {
                problems.push_back("configuration: game variable \"" + variable.name +
                                   "\" needs a name and an id of its own; left out");
                continue;
            }
            idsTaken[size_t(id)] = true;
            variable.id = static_cast<uint16_t>(id);
            out.gameVariables.push_back(std::move(variable));
        }
    return true;
}

}  // namespace QuorvEngine
