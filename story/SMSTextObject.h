#pragma once

#include <string>

#include "story/TriggerableObject.h"

namespace PlotloomData {

class SMSObject;

// One message of a thread: triggering it puts it on the phone screen that is there.
class SMSTextObject : public TriggerableObject
{
    QUORV_TYPE(SMSTextObject, TriggerableObject)

public:
    std::string sender;
    std::string content;
    // The localisation key of the text; the text itself is its fallback.
    std::string contentKey;

    // To the journal's message tab while the journal is open, else to the burner phone.
    bool Trigger() override;
    bool IsComplete() override { return true; }
    // The thread the message belongs to, looked up once.
    SMSObject* SMSParent();

    SMSObject* m_smsParent = nullptr;
};

}  // namespace PlotloomData
