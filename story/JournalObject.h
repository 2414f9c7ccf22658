#pragma once

#include <cstdint>
#include <string>

#include "story/JournalBaseObject.h"

namespace PlotloomData {

// A journal page: shown from the start on day 0, for a dream scene or when unlocked at start, else
// once its flag is set. Its text goes to the journal's diary tab.
class JournalObject : public JournalBaseObject
{
    QUORV_TYPE(JournalObject, JournalBaseObject)

public:
    int32_t day = 0;
    std::string dreamScene;
    bool unlockedAtStart = false;

    std::string ShouldShowSaveName() const override { return "Show_Page" + nodeName; }
    std::string SeenSaveName() const override { return "Seen_Page" + nodeName; }
    bool ShouldShow() const override;
    void TextTriggered(const std::string& text, const std::string& textKey) override;
};

}  // namespace PlotloomData
