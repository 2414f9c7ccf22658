#pragma once

#include <string>
#include <vector>

#include "story/JournalBaseObject.h"

namespace PlotloomData {

// A character biography: shown when unlocked at start or once its flag is set. Its text goes to the
// journal's people tab.
class CharacterBioObject : public JournalBaseObject
{
    QUORV_TYPE(CharacterBioObject, JournalBaseObject)

public:
    bool unlockedAtStart = false;
    std::vector<std::string> paragraphData;

    std::string ShouldShowSaveName() const override { return "Show_Bio" + nodeName; }
    std::string SeenSaveName() const override { return "Seen_Bio" + nodeName; }
    bool ShouldShow() const override { return unlockedAtStart || JournalBaseObject::ShouldShow(); }
    void TextTriggered(const std::string& text, const std::string& textKey) override;
};

}  // namespace PlotloomData
