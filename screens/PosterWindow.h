#pragma once

#include <map>
#include <string>

#include "story/PosterObject.h"

// The poster window. So far only its table of the loaded poster project's records, which the
// merge of a loaded save reads to rename poster flags; the window itself comes with the in-game
// screens.
class PosterWindow
{
public:
    // Poster records by lower-cased poster node name; the poster project owns them. Empty until it loads.
    static inline std::map<std::string, PlotloomData::PosterObject*> s_posterData;
};
