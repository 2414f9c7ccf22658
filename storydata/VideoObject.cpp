/*
 * Describes a video entry to the reflection registry and loads its artwork once the data is in.
 * PostLoadLate normalises both art paths, then requests one bundle or two depending on whether the
 * paths match. The textures are filled in by the load callback, so they can stay empty when a path
 * is empty or a load fails.
 */
#include "storydata/VideoObject.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/assets/SimpleBundleObject.h"
#include "storydata/KeyArt.h"

namespace BrimorData {

QUORV_REGISTER_ENUM(VideoObject::eVideoTab, "BrimorData.VideoObject+eVideoTab")
{
    type
        .Add("kAfterTheVellmar", VideoObject::eVideoTab::kAfterTheVellmar)
        .Add("kDevDiaries", VideoObject::eVideoTab::kDevDiaries);
}

QUORV_REGISTER_TYPE(VideoObject, "BrimorData.VideoObject", PlotloomData::GameDataObject)
{
    type.Field("filename", &VideoObject::filename);
    type.Field("nameKey", &VideoObject::nameKey);
    type.Field("descriptionKey", &VideoObject::descriptionKey);
    type.Field("keyArt", &VideoObject::keyArt);
    type.Field("keyArtSmall", &VideoObject::keyArtSmall);
    type.Field("available", &VideoObject::available);
    type.Field("videoType", &VideoObject::videoType);
}

void VideoObject::PostLoadLate()
{
    PlotloomData::GameDataObject::PostLoadLate();
    // A filled slot means the art was already requested, so a repeated call does not load it
    // again.
    if (m_keyArtBundle)
        return;
    KeyArt::DropUIFolder(keyArt);
    KeyArt::DropUIFolder(keyArtSmall);
    // The comparison has to follow the prefix removal: "UI/a" and "a" then count as the same path
    // and share one bundle.
    const bool shared = keyArt == keyArtSmall;
    // An empty path names no bundle: nothing is asked for rather than a bundle called ".bytes".
    const auto load = [this](std::shared_ptr<SimpleBundleObject>& slot, const std::string& path,
                             QuorvEngine::Ref<QuorvEngine::Texture2D>& texture, bool alsoSmall) {
        if (path.empty())
            return;
        // The captured references lead to members of this object, not to locals, so they outlast
        // this method but not the object itself.
        KeyArt::Load(slot, path + ".bytes", [this, &path, &texture, alsoSmall](SimpleBundleObject* record, QuorvEngine::AssetBundle* bundle) {
            // With no record to hold the bundle, it is unloaded here instead of staying loaded
            // without an owner.
            if (record == nullptr)
            {
                if (bundle != nullptr)
                    bundle->Unload(true);
                return;
            }
            if (bundle == nullptr)
            {
                CommonTools::Output::ErrorMsg("Failed to load the video key art! " + record->bundleName);
                return;
            }
            KeyArt::Keep(*record, *bundle, path, texture);
            // The small texture comes out of the bundle already at hand, as no second load is made
            // for a shared path.
            if (alsoSmall)
                keyArtSmallTexture = bundle->LoadAsset<QuorvEngine::Texture2D>(KeyArt::TextureName(keyArtSmall));
        });
    };
    load(m_keyArtBundle, keyArt, keyArtTexture, shared);
    if (!shared)
        load(m_keyArtSmallBundle, keyArtSmall, keyArtSmallTexture, false);
}

}  // namespace BrimorData
