/*
 * Registers the component and its two lists with the type registry, each under its member's name.
 */
#include "camera/FW_AttachmentPoints_Asset.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FW_AttachmentPoints_Asset, "FW_AttachmentPoints_Asset", QuorvEngine::Component)
{
    type.Field("m_attachmentPoints", &FW_AttachmentPoints_Asset::m_attachmentPoints);
    type.Field("attachmentPoints", &FW_AttachmentPoints_Asset::attachmentPoints);
}
