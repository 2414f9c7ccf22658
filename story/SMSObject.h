#pragma once

#include <string>

#include "story/JournalBaseObject.h"

namespace PlotloomData {

// A message thread with one contact: shown, and seen, from the start when unlocked at start, else
// by its flags. Its text goes to the journal's message tab while the journal is open.
class SMSObject : public JournalBaseObject
{
    QUORV_TYPE(SMSObject, JournalBaseObject)

public:
    std::string contact;
    std::string dreamScene;
    bool unlockedAtStart = false;

    std::string ShouldShowSaveName() const override { return "Show_SMS" + nodeName; }
    std::string SeenSaveName() const override { return "Seen_SMS" + nodeName; }
    bool ShouldShow() const override { return unlockedAtStart || JournalBaseObject::ShouldShow(); }
    bool Seen() const override { return unlockedAtStart || JournalBaseObject::Seen(); }
    void TextTriggered(const std::string& text, const std::string& textKey) override;
    // The thread of the one contact the phone screens treat specially.
    bool specialSMS() const;
};

}  // namespace PlotloomData
