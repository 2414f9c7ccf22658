/*
 * Registers the page component with its one reflected field, m_biography.
 */
#include "screens/JournalPage.h"

#include "engine/reflect/TypeBuilder.h"

QUORV_REGISTER_TYPE(JournalPage, "JournalPage", QuorvEngine::Component)
{
    type.Field("m_biography", &JournalPage::m_biography);
}
