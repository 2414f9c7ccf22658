#pragma once

#include <string>

#include "story/JournalBaseObject.h"

namespace PlotloomData {

// A message thread with one contact.
class SMSObject : public JournalBaseObject
{
    QUORV_TYPE(SMSObject, JournalBaseObject)

public:
    std::string contact;
    std::string dreamScene;
    bool unlockedAtStart = false;
};

}  // namespace PlotloomData
