#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "storydata/GameDataObject.h"

class SimpleBundleObject;

namespace QuorvEngine {
class Texture2D;
}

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

    // The loaded key art and its bundles; the small art shares the large art's bundle when both
    // paths are the same.
    QuorvEngine::Ref<QuorvEngine::Texture2D> keyArtTexture;
    QuorvEngine::Ref<QuorvEngine::Texture2D> keyArtSmallTexture;
    std::shared_ptr<SimpleBundleObject> m_keyArtBundle;
    std::shared_ptr<SimpleBundleObject> m_keyArtSmallBundle;

    // Loads the key art for the whole run (the videos' extras screens show it); both paths lose a
    // leading "UI/".
    void PostLoadLate() override;
};

}  // namespace BrimorData
