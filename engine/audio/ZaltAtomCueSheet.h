#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/ZaltAtomManifests.h"

namespace QuorvEngine {

// One cue sheet added to the middleware: its name, its two files, and its cues when the ".acb" could be
// read. A sheet whose ".acb" did not parse stays added without data.
class ZaltAtomCueSheet
{
public:
    ZaltAtomCueSheet(std::string name, std::string acbFile, std::string awbFile,
                     std::unique_ptr<ZaltAtomCueSheetData> data);

    const std::string& name() const { return m_name; }
    const std::string& acbFile() const { return m_acbFile; }
    const std::string& awbFile() const { return m_awbFile; }

    bool hasData() const { return m_data != nullptr; }
    // Null when the sheet has no data.
    const ZaltAtomCueSheetData* data() const { return m_data.get(); }
    bool HoldsCue(std::string_view cueName) const { return FindCue(cueName) != nullptr; }
    // The cue's information, or null when the sheet has no data or no such cue.
    const ZaltAtomCueInfo* FindCue(std::string_view cueName) const;
    // Copies the cue's information; false (and out left as it was) when there is none.
    bool GetCueInfo(std::string_view cueName, ZaltAtomCueInfo& out) const;

private:
    std::string m_name;
    std::string m_acbFile;
    std::string m_awbFile;
    std::unique_ptr<ZaltAtomCueSheetData> m_data;
};

}  // namespace QuorvEngine
