/*
 * Registers the song's four strings under their member names, so that reflection reads and writes
 * them as plain fields.
 */
#include "storydata/SongObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(SongObject, "BrimorData.SongObject", PlotloomData::GameDataObject)
{
    type.Field("cueName", &SongObject::cueName);
    type.Field("sheetName", &SongObject::sheetName);
    type.Field("songName", &SongObject::songName);
    type.Field("artist", &SongObject::artist);
}

}  // namespace BrimorData
