/*
 * Registers the fields of a flare card as a record, and those of the asset that holds the shared
 * material and the list of cards, so that both can be reached by name.
 */
#include "effects/OmbrelFlareAsset.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_RECORD(FlareElement, "FlareElement")
{
    type.Field("m_imageIndex", &FlareElement::m_imageIndex);
    type.Field("m_position", &FlareElement::m_position);
    type.Field("m_size", &FlareElement::m_size);
    type.Field("m_color", &FlareElement::m_color);
    type.Field("m_rotate", &FlareElement::m_rotate);
}

QUORV_REGISTER_TYPE(OmbrelFlareAsset, "OmbrelFlareAsset", QuorvEngine::Object)
{
    type.Field("m_flareMaterial", &OmbrelFlareAsset::m_flareMaterial);
    type.Field("m_elements", &OmbrelFlareAsset::m_elements);
}
