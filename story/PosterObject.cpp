#include "story/PosterObject.h"

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(PosterObject, "PlotloomData.PosterObject", JournalBaseObject)
{
    type.Field("textureName", &PosterObject::textureName);
    type.Field("location", &PosterObject::location);
}

std::string PosterObject::GetTextureName() const
{
    auto found = dataTags.find(std::string(c_imageOverride));
    return found != dataTags.end() ? found->second : textureName;
}

std::string PosterObject::ShouldShowSaveName() const { return "Show_Poster" + QuorvEngine::ToLowerInvariant(GetTextureName()); }

}  // namespace PlotloomData
