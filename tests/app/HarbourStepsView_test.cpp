// The saved authoring view of the harbour steps travels with the scene's story data in the built
// content, and reads back as the view the author left: where the camera stood, its turn, its lens and
// its orbit pivot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/WorkspaceCameraSettings.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "foundation/json/JsonSerializer.h"
#include "support/CaptureOutput.h"
#include "support/PlatformTestFolder.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

class HarbourStepsViewTest : public PlatformTestFolder
{
};

TEST_F(HarbourStepsViewTest, TheBuiltStepsBundleHoldsTheSavedViewOfTheSteps)
{
    AssetBundle* bundle = AssetBundle::LoadFromFile(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/e1_s01_a.bytes");
    ASSERT_NE(bundle, nullptr);
    const auto* text = bundle->LoadAsset<TextAsset>("HarbourStepsView");
    ASSERT_NE(text, nullptr);
    BrimorTest::CaptureOutput output;
    const std::unique_ptr<PlotloomData::Workspace::WorkspaceCameraSettings> view =
        DataEditor::JsonSerializer::DeserializeJsonObject<PlotloomData::Workspace::WorkspaceCameraSettings>(text->text());
    bundle->Unload(true);
    ASSERT_NE(view, nullptr) << output.Dump();
    EXPECT_TRUE(output.Errors().empty()) << output.Dump();
    // As authored: up and behind the steps, tipped 20 degrees down about x; the pivot 2.5 ahead and turned
    // 30 degrees about y.
    EXPECT_EQ(view->Position, Vector3(0.0f, 6.0f, -9.0f));
    EXPECT_FLOAT_EQ(view->Rotation.x, 0.173648f);
    EXPECT_FLOAT_EQ(view->Rotation.w, 0.984808f);
    EXPECT_EQ(view->FocalLength, 28.0f);
    EXPECT_EQ(view->OrbitPosition, Vector3(0.0f, 1.5f, 2.5f));
    EXPECT_FLOAT_EQ(view->OrbitRotation.y, 0.258819f);
    EXPECT_FLOAT_EQ(view->OrbitRotation.w, 0.965926f);
}

}  // namespace
