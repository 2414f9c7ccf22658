#include "story/PosterObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(PosterObject, "PlotloomData.PosterObject", JournalBaseObject)
{
    type.Field("textureName", &PosterObject::textureName);
    type.Field("location", &PosterObject::location);
}

}  // namespace PlotloomData
