#pragma once

#include "engine/core/Component.h"

// One page of the journal, brought by a UI bundle and handed to the journal window. The page layouts
// come with the journal screens; so far a page only says which tab takes it.
class JournalPage : public QuorvEngine::Component
{
    QUORV_TYPE(JournalPage, QuorvEngine::Component)

public:
    // Biography pages go to the people tab, every other page to the diary.
    bool m_biography = false;

protected:
    bool TakesFrameSteps() const override { return false; }
};
