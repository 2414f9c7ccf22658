#pragma once

#include "story/EntryObject.h"

namespace PlotloomData {

// Base of the records the journal lists (pages, posters, message threads, biographies). The
// stored data names the entry-script section as their parent directly, so this class has no
// section of its own.
class JournalBaseObject : public EntryObject
{
    QUORV_TYPE(JournalBaseObject, EntryObject)

public:
};

}  // namespace PlotloomData
