#include "storydata/HintObject.h"

#include <utility>

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(HintObject, "BrimorData.HintObject", PlotloomData::GameDataObject)
{
    type.Property("hintkey", &HintObject::hintkey, &HintObject::SetHintkey);
    type.Field("HintText", &HintObject::HintText);
    type.Field("localizedKey", &HintObject::localizedKey);
}

void HintObject::SetHintkey(std::string key)
{
    // Invariant upper-casing: hint keys are level names, plain ASCII.
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    m_hintKey = std::move(key);
}

}  // namespace BrimorData
