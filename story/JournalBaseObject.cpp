#include "story/JournalBaseObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(JournalBaseObject, "PlotloomData.JournalBaseObject", EntryObject) {}

}  // namespace PlotloomData
