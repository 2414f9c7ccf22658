/*
 * Loads a post-processing profile from a packed bundle, compares its values with the authored
 * JSON, and then counts how often its colour grading is written.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/PostProcessingProfile.h"

using namespace QuorvEngine;

class PostProcessingProfileData : public RenderFixture
{
};

TEST_F(PostProcessingProfileData, BloomDepthOfFieldAndDebugViewsReadByNameAndGradingCountsWholeWrites)
{
    Write("Dusk.profile.json", R"({"bloom": {"enabled": true, "intensity": 2.5, "threshold": 0.8},
        "depthOfField": {"enabled": true, "focusDistance": 3, "aperture": 2.8, "focalLength": 85, "kernelSize": "Large"},
        "debugViews": {"mode": "FocusPlane"}})");
    AssetBundle* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    auto* profile = bundle->LoadAsset<PostProcessingProfile>("Dusk");
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->bloom.enabled);
    EXPECT_FLOAT_EQ(profile->bloom.intensity, 2.5f);
    EXPECT_FLOAT_EQ(profile->bloom.threshold, 0.8f);
    EXPECT_FLOAT_EQ(profile->depthOfField.focusDistance, 3);
    EXPECT_FLOAT_EQ(profile->depthOfField.aperture, 2.8f);
    EXPECT_FLOAT_EQ(profile->depthOfField.focalLength, 85);
    EXPECT_EQ(profile->depthOfField.kernelSize, DepthOfFieldModel::KernelSize::Large);
    EXPECT_EQ(profile->debugViews.mode, DebugViewMode::FocusPlane);
    // Pins the enum's number as well as its names, so renumbering UserLut fails here.
    EXPECT_EQ(static_cast<int>(DebugViewMode::UserLut), 9);

    // This is a copy: changing it leaves the profile alone until SetSettings hands it back whole.
    ColorGradingModel::Settings settings = profile->colorGrading.settings;
    settings.brightnessAdjust = 1.4f;
    profile->colorGrading.SetSettings(settings);
    // Writing equal settings a second time still counts, so the rebuild count is 2 and not 1.
    profile->colorGrading.SetSettings(settings);
    EXPECT_EQ(profile->colorGrading.rebuildCount, 2);
    EXPECT_FLOAT_EQ(profile->colorGrading.settings.brightnessAdjust, 1.4f);
    // Comes last because profile belongs to the bundle and must not be used after the unload.
    bundle->Unload(true);
}
