#include "actors/HotspotObject.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(HotspotObject, "HotspotObject", DataEditor::EditableDataObjectTreed)
{
    type.Field("tagReference", &HotspotObject::tagReference);
    type.Field("m_active", &HotspotObject::m_active);
    type.Field("localizationKey", &HotspotObject::localizationKey);
}

