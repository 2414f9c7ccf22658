#pragma once

#include <map>
#include <string>

#include "story/TriggerableObject.h"

namespace PlotloomData {

// An entry script: the root of a traversal of script steps, with free-form data tags.
class EntryObject : public TriggerableObject
{
    QUORV_TYPE(EntryObject, TriggerableObject)

public:
    std::map<std::string, std::string> dataTags;
};

}  // namespace PlotloomData
