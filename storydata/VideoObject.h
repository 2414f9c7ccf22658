#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "storydata/GameDataObject.h"

namespace BrimorData {

// A video of the extras menu.
class VideoObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(VideoObject, PlotloomData::GameDataObject)

public:
    enum class eVideoTab : int32_t
    {
        kAfterTheVellmar = 0,
        kDevDiaries = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(eVideoTab)

    std::string filename;
    std::string nameKey;
    std::string descriptionKey;
    std::string keyArt;
    std::string keyArtSmall;
    bool available = false;
    eVideoTab videoType = eVideoTab::kAfterTheVellmar;
};

}  // namespace BrimorData
