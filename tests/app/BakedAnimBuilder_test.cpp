// The content build bakes a level's recipe of rigs and clips into the scene's two baked-animation
// files, inside the level's bundle under the names the game looks for, and the game's provider reads
// them back and poses an actor's face bone as the clip had it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/content/BakedAnimBuilder.h"
#include "app/content/BundleWriter.h"
#include "app/content/ContentBuilder.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "story/Sequence.h"
#include "storydata/SceneProject.h"
#include "tests/timeline/BakedAnimFixture.h"

using QuorvEngine::FileSystem;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

// The recipe refers to the ids actor-1 and seq-1 and to the scene name E9_Bake, so these have to
// change together.
const std::string c_level = R"({"$type": "PlotloomData.SceneProject", "uniqueId": "p1", "nodeName": "E9_Bake", "m_children": [
	{"$type": "PlotloomData.ActorInstance", "uniqueId": "actor-1", "nodeName": "Tam", "m_children": []},
	{"$type": "PlotloomData.Sequence", "uniqueId": "seq-1", "nodeName": "TamSpeaks", "m_children": []}]}
)";

// A rig whose face root holds one bone, as the fixture's MakeRig("Rig", 1) builds it.
const std::string c_rig = R"({"name": "Rig", "components": [{"type": "Animation", "fields": {"playAutomatically": false}},
	{"type": "OMSkeleton", "fields": {"m_faceRoot": {"ref": "Face_Root"}}}],
	"children": [{"name": "Face_Root", "children": [{"name": "B0"}]}]})";

// Over its 0.5 s the bone moves from the origin to (0.2, 0, -0.1) and turns from none to 90 degrees about
// z; its rotation keys are blended component by component and normalised, as every sampled clip is.
const std::string c_clip = R"({"length": 0.5, "curves": [
	{"path": "Face_Root/B0", "channel": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0.2, 0, -0.1]}]},
	{"path": "Face_Root/B0", "channel": "rotation", "keys": [{"time": 0, "value": [0, 0, 0, 1]}, {"time": 0.5, "value": [0, 0, 0.7071068, 0.7071068]}]}]})";

// Each sequence lists one clip per rig, so a single rig takes a single clip.
const std::string c_recipe = R"({"scene": "E9_Bake", "framesPerSecond": 30, "rigs": [{"template": "Rig", "actor": "actor-1"}],
	"sequences": [{"sequence": "seq-1", "clips": ["TamMouth"]}]})";

// The clip's straight move as a speed: 0.2 / 0.5 = 0.4 along x and -0.1 / 0.5 = -0.2 along z. It
// holds for t from 0 to 0.5 only.
Vector3 ClipPosition(float t) { return Vector3(0.4f * t, 0.0f, -0.2f * t); }

// The blend is not an even turn: at t = 0.1, u is 0.2 and the angle is about 17.1 degrees, not 18.
// A spherical blend would miss the test's tolerance there, though both agree on 45 degrees at t =
// 0.25.
Quaternion ClipRotation(float t)
{
    const float u = 2.0f * t;
    return Quaternion::Normalize(Quaternion(0.0f, 0.0f, 0.7071068f * u, 1.0f - u + 0.7071068f * u));
}

}  // namespace

// Joins the fixture's rigs and actors with a source tree holding one level, so that a test can
// build the level and then play the result on a live rig.
class BakedAnimBuilderTest : public BakedAnimFixture
{
protected:
    void Write(const std::string& relative, const std::string& text)
    {
        const std::string path = m_folder + "/src/" + relative;
        FileSystem::CreateDirectory(FileSystem::GetDirectoryName(path));
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
    }

    // Writes the whole level afresh, which also undoes an edit a test made to one of these files.
    void WriteLevel()
    {
        Write(m_bundle + "/stManifest.txt", "Data/e9_bake.txt\n");
        Write(m_bundle + "/Data/e9_bake.txt", c_level);
        Write(m_bundle + "/Rig.template.json", c_rig);
        Write(m_bundle + "/TamMouth.anim.json", c_clip);
        Write(m_bundle + "/" + BrimorContent::c_bakedAnimationRecipe, c_recipe);
    }

    bool Build(std::string& error) { return BrimorContent::BuildContent(m_folder + "/src", m_folder + "/out", error); }

    std::vector<uint8_t> Built()
    {
        std::vector<uint8_t> bytes;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void; a failed
        // read gives an empty list.
        EXPECT_TRUE(FileSystem::ReadAllBytes(m_folder + "/out/StreamingAssets/Bundles/e9_bake.bytes", bytes));
        return bytes;
    }

    const std::string m_bundle = "StreamingAssets/Bundles/e9_bake.bytes.bundle";
};

TEST_F(BakedAnimBuilderTest, TheRecipeIsBakedIntoTheLevelBundleAndItsSourcesDoNotShip)
{
    WriteLevel();
    std::string error;
    ASSERT_TRUE(Build(error)) << error << m_output.Dump();
    std::vector<std::string> lines;
    ASSERT_TRUE(BrimorContent::DumpBundle(m_folder + "/out/StreamingAssets/Bundles/e9_bake.bytes", lines, error)) << error;
    // The last word of each dumped line is cut off, leaving kind, name and file to compare. The
    // order counts too, and neither the clip nor the recipe may appear.
    std::vector<std::string> entries;
    for (const std::string& line : lines)
        entries.push_back(line.substr(0, line.rfind(' ')));
    // The pair is known by the names the level's loader forms from the scene project's name.
    EXPECT_EQ(entries, (std::vector<std::string>{"text e9_bake Data/e9_bake.txt", "template Rig Rig.template.json",
                                                 "bytes anim_e9_bake anim_e9_bake.bytes", "bytes anim_e9_bake.str anim_e9_bake.str.bytes",
                                                 "text stManifest stManifest.txt"}));
    EXPECT_FALSE(FileSystem::DirectoryExists(m_folder + "/out/StreamingAssets/Bundles/e9_bake.bytes.staging"));

    // The same sources bake the same bytes.
    const std::vector<uint8_t> first = Built();
    // This build runs over the output of the first one, so the earlier bytes are read before it
    // and the existing bundle has to be replaced.
    ASSERT_TRUE(Build(error)) << error;
    EXPECT_EQ(Built(), first);
}

TEST_F(BakedAnimBuilderTest, TheGamesProviderPosesTheActorAsTheClipDid)
{
    WriteLevel();
    std::string error;
    ASSERT_TRUE(Build(error)) << error << m_output.Dump();
    QuorvEngine::AssetBundle* bundle = QuorvEngine::AssetBundle::LoadFromFile(m_folder + "/out/StreamingAssets/Bundles/e9_bake.bytes");
    ASSERT_NE(bundle, nullptr);
    auto* header = bundle->LoadAsset<QuorvEngine::TextAsset>("anim_e9_bake");
    auto* sequences = bundle->LoadAsset<QuorvEngine::TextAsset>("anim_e9_bake.str");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(sequences, nullptr);
    // The provider needs both assets: the scene header first, then the sequence data.
    std::shared_ptr<BakedAnims::BundledBakedAnimData> baked = BakedAnims::BundledBakedAnimData::LoadFromBytes(header->bytes(), sequences->bytes());
    ASSERT_NE(baked, nullptr);
    const BakedAnims::AnimSceneData& scene = baked->sceneHeader();
    ASSERT_EQ(scene.m_objects.size(), 1u);
    EXPECT_EQ(scene.m_objects[0].m_objId, "actor-1");
    EXPECT_EQ(scene.m_objects[0].m_boneNames, (std::vector<std::string>{"B0"}));
    EXPECT_EQ(scene.m_sequenceIds, (std::vector<std::string>{"seq-1"}));
    EXPECT_EQ(scene.m_framesPerSecond, 30);
    EXPECT_TRUE(scene.m_additiveData);

    // The live rig and actor repeat what the header lists, one bone B0 and the id actor-1, so the
    // baked data has something to pose.
    OMSkeleton* rig = MakeRig("Rig", 1);
    MakeActor("actor-1", rig);
    PlotloomData::SceneProject project;
    ASSERT_TRUE(baked->Initialize(&project));
    ASSERT_NE(baked->CachedHeader("seq-1"), nullptr);
    EXPECT_EQ(baked->CachedHeader("seq-1")->m_numFrames, 16) << "frames 0 to 15 cover the 0.5 s clip at 30 a second";

    PlotloomData::Sequence sequence;
    sequence.uniqueId = "seq-1";
    // The provider is given scene time, not clip time: a call at 2.0 + t has to show the clip at
    // t.
    sequence.sequenceStartTime = 2.0f;
    // Between frames, on a frame, and past the end, where the last frame holds.
    for (const float t : {0.1f, 0.25f, 0.37f, 0.9f})
    {
        // At 30 frames a second 0.1 s is frame 3, 0.25 s lies at 7.5 and 0.37 s at 11.1, while 0.9
        // s is far beyond the last frame, 15.
        SCOPED_TRACE(t);
        // The bone goes back to rest before each pass. Otherwise a call that wrote nothing could
        // leave the previous pose to be measured.
        Bone(rig, 0)->SetLocalPosition(Vector3::zero);
        Bone(rig, 0)->SetLocalRotation(Quaternion::identity);
        baked->ApplyBakedAnimData(&sequence, 2.0f + t);
        // Past the end the expected pose is the one at 0.5 s, position (0.2, 0, -0.1).
        const float clipTime = std::min(t, 0.5f);
        const Vector3 position = Bone(rig, 0)->localPosition();
        const Quaternion rotation = Bone(rig, 0)->localRotation();
        EXPECT_NEAR(position.x, ClipPosition(clipTime).x, 2.0f / 3200);
        EXPECT_NEAR(position.y, 0.0f, 2.0f / 3200);
        EXPECT_NEAR(position.z, ClipPosition(clipTime).z, 2.0f / 3200);
        // Components are compared with their signs, so the negated quaternion would fail although
        // it means the same turn.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(rotation[i], ClipRotation(clipTime)[i], 1e-3f) << i;
    }
    // Comes after the last use of the two text assets, which were loaded from this bundle.
    bundle->Unload(true);
}

// A recipe the game could not use is refused with the recipe's name and the reason.
TEST_F(BakedAnimBuilderTest, ARecipeThatNamesWhatTheLevelLacksIsRefused)
{
    // One edit to the good level: in file, the first occurrence of from becomes to, and the
    // build's error must then contain expected.
    struct Case
    {
        const char* fault;
        std::string file, from, to;
        const char* expected;
    };
    // For the frame limit, 65535 frames at 30 a second last about 2184 seconds, which a length of
    // 1e30 exceeds by far.
    const std::vector<Case> cases = {
        {"an actor the level lacks", BrimorContent::c_bakedAnimationRecipe, "actor-1", "actor-9", "the actor actor-9 is no actor of the level"},
        {"a sequence the level lacks", BrimorContent::c_bakedAnimationRecipe, "seq-1", "seq-9", "the sequence seq-9 is no sequence of the level"},
        {"another scene", BrimorContent::c_bakedAnimationRecipe, "E9_Bake", "E9_Other", "the scene E9_Other is no scene project"},
        {"a missing clip", BrimorContent::c_bakedAnimationRecipe, "TamMouth", "TamEyes", "the clip TamEyes cannot be read"},
        {"a rig without a face", "Rig.template.json", R"("m_faceRoot": {"ref": "Face_Root"})", R"("m_boneList": [])", "has no face bones"},
        {"clips that do not match the rigs", BrimorContent::c_bakedAnimationRecipe, R"(["TamMouth"])", R"(["TamMouth", null])",
         "one per rig"},
        {"no rate", BrimorContent::c_bakedAnimationRecipe, R"("framesPerSecond": 30)", R"("framesPerSecond": 0)", "between 1 and 240"},
        {"a clip too long for its frame numbers", "TamMouth.anim.json", R"("length": 0.5)", R"("length": 1e30)", "runs past 65535 frames"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fault);
        // Restores the files, so faults do not pile up from case to case.
        WriteLevel();
        std::string text;
        ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/src/" + m_bundle + "/" + c.file, text));
        // Guards the edit below: if the sources no longer held this text, replace would be given
        // npos and throw.
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), c.from.size(), c.to);
        Write(m_bundle + "/" + c.file, text);
        std::string error;
        EXPECT_FALSE(Build(error));
        // The recipe is named even when the edited file is the rig or the clip, because the fault
        // shows up while the recipe is being baked.
        EXPECT_NE(error.find(BrimorContent::c_bakedAnimationRecipe), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}
