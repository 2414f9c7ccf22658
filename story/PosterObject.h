#pragma once

#include <string>
#include <string_view>

#include "story/JournalBaseObject.h"

namespace PlotloomData {

// A poster the player can find.
class PosterObject : public JournalBaseObject
{
    QUORV_TYPE(PosterObject, JournalBaseObject)

public:
    static constexpr std::string_view c_imageOverride = "imageOverride";

    // The script's "imageOverride" data tag when it has one, else the authored texture.
    std::string GetTextureName() const;
    // The flag that says the poster was found: "Show_Poster" and the lower-cased texture name.
    std::string ShouldShowSaveName() const;

    std::string textureName;
    std::string location;
};

}  // namespace PlotloomData
