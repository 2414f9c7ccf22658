#pragma once

#include <string>

#include "foundation/data/EditableDataObjectTreed.h"

// The story side of a scene hotspot; its children are the verbs and conditions it offers.
class HotspotObject : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(HotspotObject, DataEditor::EditableDataObjectTreed)

public:
    std::string tagReference;
    bool m_active = true;
    std::string localizationKey;
};
