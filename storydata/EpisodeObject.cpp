#include "storydata/EpisodeObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/MenuLevelObject.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(EpisodeObject, "BrimorData.EpisodeObject", PlotloomData::GameDataObject)
{
    type.Field("nameKey", &EpisodeObject::nameKey);
    type.Field("keyArt", &EpisodeObject::keyArt);
    type.Field("initialMenu", &EpisodeObject::initialMenu).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("finishedEpisodeMenu", &EpisodeObject::finishedEpisodeMenu).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("keyArtSmall", &EpisodeObject::keyArtSmall);
}

}  // namespace BrimorData
