#pragma once

#include <string>

#include "story/TriggerableObject.h"

namespace PlotloomData {

// One message of a thread.
class SMSTextObject : public TriggerableObject
{
    QUORV_TYPE(SMSTextObject, TriggerableObject)

public:
    std::string sender;
    std::string content;
};

}  // namespace PlotloomData
