#pragma once

#include <string>
#include <vector>

namespace PlotloomData {
class EntryObject;
}

// The journal's location tab, also the poster tab of the treasure map. The location names it shows
// are read by the merge of a loaded save to rename poster flags; the tab's layout comes with the
// journal screens, and until then it keeps the poster text story scripts gave it.
class LocationTabUI
{
public:
    // Filled when the tab initialises; empty before.
    static inline std::vector<std::string> s_locations;

    // Appends a poster's line to the text the tab shows.
    void TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& textKey);

    std::string m_posterText;
};
