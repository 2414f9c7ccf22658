/*
 * Answers cue lookups from the parsed data a sheet owns, treating a sheet without data like one
 * that lacks the cue.
 */
#include "engine/audio/ZaltAtomCueSheet.h"

namespace QuorvEngine {

ZaltAtomCueSheet::ZaltAtomCueSheet(std::string name, std::string acbFile, std::string awbFile,
                                   std::unique_ptr<ZaltAtomCueSheetData> data)
    : m_name(std::move(name)), m_acbFile(std::move(acbFile)), m_awbFile(std::move(awbFile)), m_data(std::move(data))
{
}

const ZaltAtomCueInfo* ZaltAtomCueSheet::FindCue(std::string_view cueName) const
{
    return m_data != nullptr ? m_data->Find(cueName) : nullptr;
}

bool ZaltAtomCueSheet::GetCueInfo(std::string_view cueName, ZaltAtomCueInfo& out) const
{
    const ZaltAtomCueInfo* found = FindCue(cueName);
    if (found == nullptr)
        return false;
    // The caller's copy stays usable after the sheet is removed, unlike the pointer from FindCue.
    out = *found;
    return true;
}

}  // namespace QuorvEngine
