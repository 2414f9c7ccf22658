#pragma once

#include <string>
#include <string_view>

#include "story/JournalBaseObject.h"

namespace PlotloomData {

// A poster the player can find. Whether it was found is kept per location; it never shows in the
// journal's entry lists and always counts as seen.
class PosterObject : public JournalBaseObject
{
    QUORV_TYPE(PosterObject, JournalBaseObject)

public:
    static constexpr std::string_view c_imageOverride = "imageOverride";

    // The script's "imageOverride" data tag when it has one, else the authored texture.
    std::string GetTextureName() const;
    // The flag that says the poster was found: "Show_Poster" and the lower-cased texture name.
    std::string ShouldShowSaveName() const override;
    bool ShouldShow() const override { return false; }
    void SetShouldShow(bool /*value*/) override {}
    bool Seen() const override { return true; }
    void SetSeen(bool /*value*/) override {}
    // The should-show flag with "_" and the location (blanks as "_"); never for an image override.
    bool ShouldShowAtLocation(std::string_view atLocation) const;
    // Writes that flag, image override or not.
    void SetShouldShowAtLocation(std::string_view atLocation, bool value) const;
    // To the first open screen among the journal (locations tab), the poster window and the map.
    void TextTriggered(const std::string& text, const std::string& textKey) override;

    std::string textureName;
    std::string location;

private:
    std::string LocationFlag(std::string_view atLocation) const;
};

}  // namespace PlotloomData
