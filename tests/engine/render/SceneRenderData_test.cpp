/*
 * Checks that render components, their assets and scene-wide settings come out of JSON with the
 * authored values, and that whatever is absent or malformed ends at a default. The tests that load
 * assets write files through the fixture, open them as one bundle, load a scene or asset from it,
 * and then read component fields and the captured log. The files are all written before OpenBundle
 * is called. The last test needs no files and queries the type registry for the enum names and
 * class names that such JSON uses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderFixture.h"

using namespace QuorvEngine;

namespace {

// Eight corners but only the two faces at z -0.5 and 0.5, as four triangles. What the tests rely
// on is the extent, which is symmetric about the origin, so the bounds centre of an object using
// this mesh equals its position.
constexpr const char* c_boxMesh = R"({"vertices": [[-0.5,-1,-0.5],[0.5,-1,-0.5],[0.5,1,-0.5],[-0.5,1,-0.5],
                                                  [-0.5,-1,0.5],[0.5,-1,0.5],[0.5,1,0.5],[-0.5,1,0.5]],
                                     "triangles": [0,1,2, 0,2,3, 4,5,6, 4,6,7]})";

class SceneRenderDataTest : public RenderFixture
{
protected:
    // Writes the assets shared by the two scene tests. The file stem is the asset name used in
    // JSON, so Wood.mat.json is referred to as Wood. The profile sets just a few fields in each
    // section, which leaves the neighbouring fields to prove that a partly written section keeps
    // its other defaults.
    void WriteAssets()
    {
        Write("Box.mesh.json", c_boxMesh);
        Write("Wood.mat.json", R"({"shader": "Standard", "vectors": {"_Tiling": [2, 2, 0, 0]}})");
        Write("Grade.profile.json", R"({"userLut": {"enabled": true, "weight": 0.5},
                                        "vignette": {"enabled": true, "intensity": 0.3},
                                        "colorStrokes": {"lightSrcPos0": [1, 2, 3], "lightSrcColor1": [0, 0, 1, 1]},
                                        "colorGrading": {"settings": {"brightnessAdjust": 1.25}}})");
    }

    // Resolves a path below the first root, so the root's own name is not part of it: "Crate", not
    // "Harbour/Crate". A path that matches nothing gives null, and callers chain GetComponent
    // straight onto the result, so each path used must exist in the scene JSON.
    Entity* Child(Scene* scene, std::string_view path) const
    {
        Transform* found = scene->GetRootGameObjects().front()->transform()->Find(path);
        return found != nullptr ? found->entity() : nullptr;
    }
};

}  // namespace

// Objects come in contrasting pairs: one with authored fields and one of the same component type
// left bare, such as Overview against CloseUp and Sun against Lamp. The first shows that values
// are read, the second pins the defaults. A changed engine default therefore fails here as well as
// a broken loader.
TEST_F(SceneRenderDataTest, EveryFieldLoadsAsAuthoredAndEveryOtherAtItsDefault)
{
    WriteAssets();
    // Enum fields appear in each accepted form: by name ("Directional"), by number (0 on Spot) and
    // left out (Lamp). The enabled flag sits beside fields, not inside it, because it belongs to
    // the component in general.
    Write("Harbour.scene.json", R"({
        "renderSettings": {"fog": true, "fogColor": [0.25, 0.5, 0.75, 1], "fogStartDistance": 5, "fogEndDistance": 80},
        "roots": [{"name": "Harbour", "children": [
            {"name": "Overview", "tag": "MainCamera", "components": [
                {"type": "Camera", "fields": {"fieldOfView": 40, "depth": 1, "backgroundColor": [1, 0, 0, 1],
                                              "clearFlags": "SolidColor", "rect": [0, 0, 0.5, 1], "cullingMask": 255}},
                {"type": "AudioListener"},
                {"type": "PostProcessingBehaviour", "fields": {"profile": {"asset": "Grade"}}},
                {"type": "BlurEffect", "enabled": false}]},
            {"name": "CloseUp", "components": [
                {"type": "Camera"}, {"type": "AudioListener"},
                {"type": "PostProcessingBehaviour", "enabled": false, "fields": {"profile": {"asset": "Grade"}}}]},
            {"name": "Sun", "components": [{"type": "Light", "fields": {"type": "Directional", "shadows": "Soft",
                "color": [1, 0.5, 0.25, 1], "intensity": 1.5, "cullingMask": 255, "shadowStrength": 0.7, "shadowBias": 0.1}}]},
            {"name": "Lamp", "components": [{"type": "Light"}]},
            {"name": "Spot", "components": [{"type": "Light", "fields": {"type": 0, "spotAngle": 45, "range": 4}}]},
            {"name": "Panel", "components": [{"type": "Light", "enabled": false, "fields": {"type": "Area"}}]},
            {"name": "Crate", "transform": {"position": [2, 0, 0]}, "components": [
                {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "Box"}}},
                {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "Wood"}], "lightProbeUsage": "Off"}}]},
            {"name": "Quenna", "components": [
                {"type": "SkinnedMeshRenderer", "fields": {"sharedMesh": {"asset": "Box"},
                    "bones": [{"ref": "Quenna/Reference/Hips"}, {"ref": "Quenna/Reference/Hips/Spine"}],
                    "lightProbeUsage": "UseProxyVolume"}}],
             "children": [{"name": "Reference", "children": [{"name": "Hips", "children": [{"name": "Spine"}]}]}]}
        ]}]})");
    ASSERT_NE(OpenBundle(), nullptr);
    Scene* scene = LoadScene("Harbour");
    ASSERT_NE(scene, nullptr);
    // Comes before the field checks so that a name or value the loader rejects is seen as a load
    // error first, not just as a puzzling default further down.
    EXPECT_EQ(CountErrors(), 0);

    auto* overview = Child(scene, "Overview")->GetComponent<Camera>();
    auto* closeUp = Child(scene, "CloseUp")->GetComponent<Camera>();
    ASSERT_NE(overview, nullptr);
    ASSERT_NE(closeUp, nullptr);
    EXPECT_EQ(Camera::main(), overview) << "the camera tagged MainCamera";
    EXPECT_FLOAT_EQ(overview->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(overview->depth, 1.0f);
    EXPECT_EQ(overview->backgroundColor, Color(1, 0, 0, 1));
    EXPECT_EQ(overview->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(overview->rect.width, 0.5f);
    EXPECT_EQ(overview->cullingMask, 255);
    // A disabled component is still created and still found by GetComponent; just its flag
    // differs. Its blurSize was not authored, so the next check reads the default.
    EXPECT_FALSE(overview->entity()->GetComponent<BlurEffect>()->enabled());
    EXPECT_EQ(overview->entity()->GetComponent<BlurEffect>()->blurSize, 3.0f);
    EXPECT_NE(closeUp->entity()->GetComponent<AudioListener>(), nullptr);
    EXPECT_FLOAT_EQ(closeUp->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(closeUp->nearClipPlane, 0.3f);
    EXPECT_EQ(closeUp->clearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(closeUp->rect.x, 0.0f);
    EXPECT_EQ(closeUp->rect.height, 1.0f);
    // -1 has every bit set, so the default mask selects all layers, while the 255 authored on
    // Overview selects the lowest eight.
    EXPECT_EQ(closeUp->cullingMask, -1);
    EXPECT_EQ(closeUp->targetTexture.get(), nullptr);

    auto* sun = Child(scene, "Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->type, LightType::Directional);
    EXPECT_EQ(sun->shadows, LightShadows::Soft);
    EXPECT_EQ(sun->color(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
    EXPECT_EQ(sun->cullingMask, 255);
    EXPECT_FLOAT_EQ(sun->shadowStrength, 0.7f);
    EXPECT_FLOAT_EQ(sun->shadowBias, 0.1f);
    // Lamp has no fields object at all, so each value read from it is a constructor default,
    // including the enabled flag.
    auto* lamp = Child(scene, "Lamp")->GetComponent<Light>();
    EXPECT_EQ(lamp->type, LightType::Point);
    EXPECT_EQ(lamp->shadows, LightShadows::None);
    EXPECT_EQ(lamp->color(), Color::white);
    EXPECT_FLOAT_EQ(lamp->intensity, 1.0f);
    EXPECT_FLOAT_EQ(lamp->range, 10.0f);
    EXPECT_FLOAT_EQ(lamp->spotAngle, 30.0f);
    EXPECT_EQ(lamp->cullingMask, -1);
    EXPECT_FLOAT_EQ(lamp->shadowStrength, 1.0f);
    EXPECT_FLOAT_EQ(lamp->shadowBias, 0.05f);
    EXPECT_TRUE(lamp->enabled());
    // The JSON gives the number 0, which the registry maps to Spot. The default type is Point, so
    // a number that was ignored would show up here.
    auto* spot = Child(scene, "Spot")->GetComponent<Light>();
    EXPECT_EQ(spot->type, LightType::Spot);
    EXPECT_FLOAT_EQ(spot->spotAngle, 45.0f);
    EXPECT_FLOAT_EQ(spot->range, 4.0f);
    // Type is read even though the component is disabled, so switching the light on later finds it
    // fully set up.
    auto* panel = Child(scene, "Panel")->GetComponent<Light>();
    EXPECT_EQ(panel->type, LightType::Area);
    EXPECT_FALSE(panel->enabled());

    Entity* crate = Child(scene, "Crate");
    auto* filter = crate->GetComponent<MeshFilter>();
    ASSERT_NE(filter->sharedMesh.get(), nullptr);
    EXPECT_EQ(filter->sharedMesh->name(), "Box");
    auto* crateRenderer = crate->GetComponent<MeshRenderer>();
    ASSERT_NE(crateRenderer->sharedMaterial(), nullptr);
    EXPECT_EQ(crateRenderer->sharedMaterial()->GetVector("_Tiling"), Vector4(2, 2, 0, 0));
    EXPECT_EQ(crateRenderer->lightProbeUsage, LightProbeUsage::Off);
    // The mesh spans -0.5 to 0.5 in x and z and -1 to 1 in y, so its local centre is the origin
    // and the world centre is the crate's position, (2, 0, 0). The comparison is approximate
    // because the centre goes through float transform arithmetic.
    EXPECT_TRUE(Vector3::Approximately(crateRenderer->bounds().center, Vector3(2, 0, 0)));

    Entity* quenna = Child(scene, "Quenna");
    auto* skinned = quenna->GetComponent<SkinnedMeshRenderer>();
    // Compares addresses, not contents: two references to the asset Box must resolve to the same
    // loaded object, not to two equal copies.
    EXPECT_EQ(skinned->sharedMesh.get(), filter->sharedMesh.get()) << "one asset, shared";
    ASSERT_EQ(skinned->bones.size(), 2u);
    // The ref in the JSON starts below the scene root, at Quenna, while Find starts at Quenna's
    // own transform, hence the shorter path. The bones are listed in the JSON after the renderer
    // that refers to them, so a ref cannot be resolved simply in reading order.
    EXPECT_EQ(skinned->bones[1].get(), quenna->transform()->Find("Reference/Hips/Spine"));
    EXPECT_EQ(skinned->lightProbeUsage, LightProbeUsage::UseProxyVolume);
    // No materials were authored, so the list is empty, and asking for the first one must give
    // null instead of reading past the end.
    EXPECT_EQ(skinned->sharedMaterial(), nullptr);

    auto* grading = overview->entity()->GetComponent<PostProcessingBehaviour>();
    auto* closeGrading = closeUp->entity()->GetComponent<PostProcessingBehaviour>();
    EXPECT_TRUE(grading->enabled());
    EXPECT_FALSE(closeGrading->enabled());
    PostProcessingProfile* profile = grading->profile.get();
    ASSERT_NE(profile, nullptr);
    // Both cameras name the profile Grade and hold the same object. The write to colorStrokes
    // further down depends on this identity.
    EXPECT_EQ(closeGrading->profile.get(), profile);
    EXPECT_TRUE(profile->userLut.enabled);
    EXPECT_FLOAT_EQ(profile->userLut.weight, 0.5f);
    // The userLut section was authored without falloffWidth. Reading a section sets the fields it
    // names and leaves the others at their defaults, as the vignette's smoothness shows too.
    EXPECT_FLOAT_EQ(profile->userLut.falloffWidth, 0.0f);
    EXPECT_TRUE(profile->vignette.enabled);
    EXPECT_FLOAT_EQ(profile->vignette.intensity, 0.3f);
    EXPECT_FLOAT_EQ(profile->vignette.smoothness, 0.2f);
    EXPECT_FALSE(profile->depthOfField.enabled);
    EXPECT_FALSE(profile->chromaticAberration.enabled);
    EXPECT_FLOAT_EQ(profile->chromaticAberration.intensity, 0.1f);
    // Authoring values in a section does not switch it on: lightSrcPos0 is loaded while enabled,
    // which was left out, stays false.
    EXPECT_FALSE(profile->colorStrokes.enabled);
    EXPECT_EQ(profile->colorStrokes.lightSrcPos0, Vector3(1, 2, 3));
    EXPECT_EQ(profile->colorStrokes.lightSrcColor0, Color::white);
    EXPECT_EQ(profile->colorStrokes.lightSrcColor1, Color(0, 0, 1, 1));
    // The value lies two levels down, in a settings struct inside colorGrading, so this covers
    // reading nested objects.
    EXPECT_FLOAT_EQ(profile->colorGrading.settings.brightnessAdjust, 1.25f);
    grading->profile->colorStrokes.enabled = true;
    EXPECT_TRUE(closeGrading->profile->colorStrokes.enabled) << "two cameras sharing a profile see one change";

    // The scene's fog is in force only while the scene is the active one.
    EXPECT_FALSE(RenderSettings::fog());
    // Loading alone did not make the scene active, as the fog check above shows. From here the
    // static getters read this scene's settings.
    ASSERT_TRUE(SceneManager::SetActiveScene(scene));
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 5.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 80.0f);
    // The static setter writes through to the active scene's own settings, not to a separate
    // global copy: the authored 80 becomes 120 in scene->renderSettings.
    RenderSettings::SetFogEndDistance(120.0f);
    EXPECT_FLOAT_EQ(scene->renderSettings.fogEndDistance, 120.0f);
    // Switching back shows that settings are held per scene. The entry scene still reports its own
    // fog end of 300, untouched by the 120 written a moment ago.
    ASSERT_TRUE(SceneManager::SetActiveScene(engine.entryScene()));
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 300.0f);
}

// A bad field costs that field alone: the scene, its components and the good fields beside it
// still load. The references to Box, Grade and Wood name assets that do exist but have the wrong
// type for the field, so a lookup must match type as well as name.
TEST_F(SceneRenderDataTest, BadNamesAndNumbersAreReportedAndLeaveDefaults)
{
    WriteAssets();
    Write("Broken.scene.json", R"({"roots": [{"name": "Broken", "components": [
        {"type": "Light", "fields": {"type": 9, "shadows": "Blinding", "intensity": 2}},
        {"type": "Camera", "fields": {"clearFlags": 0, "targetTexture": {"asset": "Box"}}},
        {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "Missing"}}},
        {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "Grade"}]}},
        {"type": "PostProcessingBehaviour", "fields": {"profile": {"asset": "Wood"}}},
        {"type": "SkinnedMeshRenderer", "fields": {"bones": [{"ref": "Nowhere"}], "sharedMesh": {"ref": ""}}}
    ]}]})");
    ASSERT_NE(OpenBundle(), nullptr);
    Scene* scene = LoadScene("Broken");
    ASSERT_NE(scene, nullptr);
    Entity* root = scene->GetRootGameObjects().front();
    auto* light = root->GetComponent<Light>();
    EXPECT_EQ(light->type, LightType::Point);
    EXPECT_EQ(light->shadows, LightShadows::None);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f) << "good fields beside bad ones still load";
    // The authored 0 is no accepted value for this enum, so the field keeps Skybox. Numbers are
    // checked against the registered entries and not simply cast.
    EXPECT_EQ(root->GetComponent<Camera>()->clearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(root->GetComponent<Camera>()->targetTexture.get(), nullptr);
    EXPECT_EQ(root->GetComponent<MeshFilter>()->sharedMesh.get(), nullptr);
    // A material that fails to resolve adds no null slot; the list stays empty. The bones list
    // below behaves the same way.
    EXPECT_TRUE(root->GetComponent<MeshRenderer>()->sharedMaterials.empty());
    EXPECT_EQ(root->GetComponent<PostProcessingBehaviour>()->profile.get(), nullptr);
    EXPECT_TRUE(root->GetComponent<SkinnedMeshRenderer>()->bones.empty());
    // The message names the type the field wanted, not the type the asset has, so Wood is reported
    // as a missing PostProcessingProfile although it exists as a material.
    EXPECT_TRUE(Logged("no Mesh named Missing in the bundle"));
    EXPECT_TRUE(Logged("no PostProcessingProfile named Wood in the bundle"));
    EXPECT_TRUE(Logged("no Material named Grade in the bundle"));
    // Eight bad values account for this: type 9, Blinding, clearFlags 0, and the references Box,
    // Missing, Grade, Wood and Nowhere. It is a lower bound, so further messages do not fail the
    // test.
    EXPECT_GE(CountErrors(), 8);

    // A colour that is not a number is refused where it is set, and the old one stays.
    light->SetColor(Color(std::nanf(""), 0, 0, 1));
    EXPECT_EQ(light->color(), Color::white);
    EXPECT_TRUE(Logged("Light.color: a colour holding a NaN"));
    // The static fog setter acts on the active scene, so Broken has to be made active first. It
    // authored no renderSettings, so the grey expected below is the default colour.
    ASSERT_TRUE(SceneManager::SetActiveScene(scene));
    // Infinity is refused just as NaN is, and one bad channel rejects the whole colour instead of
    // being replaced by itself.
    RenderSettings::SetFogColor(Color(0, std::numeric_limits<float>::infinity(), 0, 1));
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.5f, 0.5f, 0.5f, 1));
}

// The template's mesh field carries the template's own asset name. Loading must come to an end and
// leave the field null, since Loop is an entity template and not a mesh.
TEST_F(SceneRenderDataTest, AProfileOrATemplateThatNamesItselfStops)
{
    Write("Loop.template.json", R"({"name": "Loop", "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "Loop"}}}]})");
    Write("Grade.profile.json", R"({"vignette": {"intensity": "strong"}, "noSuchModel": {}})");
    AssetBundle* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    Entity* loop = bundle->LoadAsset<Entity>("Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetComponent<MeshFilter>()->sharedMesh.get(), nullptr);
    auto* profile = bundle->LoadAsset<PostProcessingProfile>("Grade");
    ASSERT_NE(profile, nullptr);
    // Text in a number field is not converted; intensity keeps its default of 0.45 and the profile
    // still loads.
    EXPECT_FLOAT_EQ(profile->vignette.intensity, 0.45f);
    // An unknown key is reported, not dropped silently, which is how a misspelt section name comes
    // to light.
    EXPECT_TRUE(Logged("PostProcessingProfile has no field noSuchModel"));
}

// The numbers are part of the data format, since scene JSON may store an enum as a number.
// Renumbering an entry would change the meaning of existing files, so selected pairs are pinned
// here.
TEST(RenderEnumerations, NumbersAndNamesComeFromTheRegistry)
{
    struct Case
    {
        const char* type;
        int64_t value;
        const char* name;
    };
    const Case cases[] = {
        {"QuorvEngine.LightType", 0, "Spot"},          {"QuorvEngine.LightType", 3, "Area"},
        {"QuorvEngine.LightShadows", 2, "Soft"},       {"QuorvEngine.CameraClearFlags", 1, "Skybox"},
        {"QuorvEngine.CameraClearFlags", 4, "Nothing"}, {"QuorvEngine.LightProbeUsage", 0, "Off"},
        {"QuorvEngine.LightProbeUsage", 1, "BlendProbes"}, {"QuorvEngine.LightProbeUsage", 2, "UseProxyVolume"},
    };
    // Each pair is looked up in both directions, number to name and name to number, so a mismatch
    // on either side is caught. The ASSERT guards the dereference on the line after it.
    for (const Case& c : cases)
    {
        const TypeInfo* type = TypeRegistry::Instance().Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(type->EnumName(c.value), c.name) << c.type;
        ASSERT_NE(type->FindEnumEntry(c.name), nullptr);
        EXPECT_EQ(type->FindEnumEntry(c.name)->value, c.value);
    }
    // The explicit int64_t selects the lookup by value, not the one by name. A number without an
    // entry gives null, which lets a loader tell 9 from a real light type.
    EXPECT_EQ(TypeRegistry::Instance().Find("QuorvEngine.LightType")->FindEnumEntry(int64_t{7}), nullptr);
    // Types are found by their full name, and a nested type joins outer and inner with a plus
    // sign, as in ColorGradingModel+Settings.
    for (const char* name : {"QuorvEngine.Light", "QuorvEngine.MeshFilter", "QuorvEngine.MeshRenderer",
                             "QuorvEngine.SkinnedMeshRenderer", "QuorvEngine.PostProcessingBehaviour",
                             "QuorvEngine.PostProcessingProfile", "QuorvEngine.RenderTexture", "QuorvEngine.BlurEffect",
                             "QuorvEngine.SunShaftsEffect", "QuorvEngine.UICamera", "QuorvEngine.ColorGradingModel+Settings"})
        EXPECT_NE(TypeRegistry::Instance().Find(name), nullptr) << name;
}
