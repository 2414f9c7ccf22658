/*
 * Registers two database row types with the reflection system, so that their text members can be
 * reached by name.
 */
#include "foundation/text/LocalText.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_RECORD(LocalText, "LocalText")
{
    // The base link stands apart from the fields listed below.
    type.info().base = &QuorvTypeOf(static_cast<DatabaseObject*>(nullptr));
    type.Field("m_english", &LocalText::m_english);
    type.Field("m_french", &LocalText::m_french);
    type.Field("m_italian", &LocalText::m_italian);
    type.Field("m_german", &LocalText::m_german);
    type.Field("m_spanish", &LocalText::m_spanish);
}

QUORV_REGISTER_RECORD(TmpData, "TmpData")
{
    type.info().base = &QuorvTypeOf(static_cast<DatabaseObject*>(nullptr));
    type.Field("m_Data", &TmpData::m_Data);
}
