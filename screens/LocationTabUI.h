#pragma once

#include <string>
#include <vector>

// The journal's location tab. So far only the location names it shows, which the merge of a loaded
// save reads to rename poster flags; the tab itself comes with the journal screens.
class LocationTabUI
{
public:
    // Filled when the tab initialises; empty before.
    static inline std::vector<std::string> s_locations;
};
