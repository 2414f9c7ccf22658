/*
 * Checks how an animation record finds its clip and what a new AnimInfo holds. A record's asset
 * can be a clip, which is answered directly, or a character template, whose animation component is
 * searched by the record's clip name. An answer from a template is kept, while a clip asset is
 * read afresh on each call. The helpers build both kinds of asset on the animation fixture.
 */
#include "actors/Animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "actors/AnimInfo.h"
#include "engine/anim/AnimFixture.h"
#include "foundation/data/EditableDataObjectAsset.h"

using PlotloomData::Animation;
using QuorvEngine::AnimationClip;
using QuorvEngine::Entity;

namespace {

class AnimationRecordTest : public AnimFixture
{
protected:
    Animation& Record(const char* clipName, QuorvEngine::Object* asset)
    {
        // Records are held by pointer, so a returned reference stays valid when later calls grow
        // the vector.
        m_records.push_back(std::make_unique<Animation>());
        Animation& record = *m_records.back();
        record.clipName = clipName;
        record.animAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
        record.animAsset->m_asset = asset;
        return record;
    }

    // A character template whose animation component holds the given clips.
    Entity* Template(std::initializer_list<AnimationClip*> clips)
    {
        Entity* node = Rig("Template");
        auto* animation = node->AddComponent<QuorvEngine::Animation>();
        animation->playAutomatically = false;
        // Clips go in under their own names, in the order given, so a test can put the stripped
        // copy ahead of the full clip.
        for (AnimationClip* c : clips)
            animation->AddClip(c, c->name());
        return node;
    }

    std::vector<std::unique_ptr<Animation>> m_records;
};

}  // namespace

TEST_F(AnimationRecordTest, TemplateClipIsFoundByNameOrItsStrippedCopyAndKept)
{
    AnimationClip* stripped = Line("Walk.stripped", "B", {0, 0, 0}, {1, 0, 0});
    Entity* onlyStripped = Template({stripped});
    Animation& walk = Record("Walk", onlyStripped);
    EXPECT_EQ(walk.clip(), stripped);
    // Kept: neither a change of asset nor the template losing its clip changes the answer.
    walk.animAsset->m_asset = nullptr;
    EXPECT_EQ(walk.clip(), stripped);

    AnimationClip* full = Line("Run", "B", {0, 0, 0}, {2, 0, 0});
    // The stripped copy is added first, so the full clip wins by its name and not by its place.
    Entity* both = Template({Line("Run.stripped", "B", {0, 0, 0}, {3, 0, 0}), full});
    EXPECT_EQ(Record("Run", both).clip(), full) << "the clip of the name itself comes first";

    Animation& missing = Record("Jump", both);
    // A lookup that fails gives null without an error, as does a bare template or a null asset, so
    // callers have to check the result.
    EXPECT_EQ(missing.clip(), nullptr);
    EXPECT_EQ(Record("Walk", Rig("Bare")).clip(), nullptr) << "a template without an animation component";
    EXPECT_EQ(Record("Walk", nullptr).clip(), nullptr);
}

TEST_F(AnimationRecordTest, ClipAssetIsAnsweredAsItStandsWithoutCaching)
{
    AnimationClip* first = Line("Wave", "B", {0, 0, 0}, {1, 0, 0});
    // Both clips have the same name and differ only in the node they move, so the pointers alone
    // show which one was answered.
    AnimationClip* second = Line("Wave", "C", {0, 0, 0}, {1, 0, 0});
    Animation& wave = Record("Wave", first);
    EXPECT_EQ(wave.clip(), first);
    wave.animAsset->m_asset = second;
    EXPECT_EQ(wave.clip(), second);
    // Here the asset holder itself is gone, not only what it points to.
    wave.animAsset.reset();
    EXPECT_EQ(wave.clip(), nullptr);
}

TEST_F(AnimationRecordTest, AnimInfoStartsWeightlessOnTrackZeroAsBody)
{
    Entity* node = Template({Line("Idle", "B", {0, 0, 0}, {1, 0, 0})});
    QuorvEngine::AnimationState* state = node->GetComponent<QuorvEngine::Animation>()->GetState("Idle");
    ASSERT_NE(state, nullptr);
    // Only the name and the state are passed in. The weight of 0 means that the info adds nothing
    // to the pose until a weight is set.
    PlotloomData::AnimInfo info("Idle", state);
    EXPECT_EQ(info.m_name, "Idle");
    EXPECT_EQ(info.m_state.get(), state);
    EXPECT_EQ(info.m_weight, 0.0f);
    EXPECT_EQ(info.m_time, 0.0f);
    EXPECT_EQ(info.m_trackIndex, 0);
    EXPECT_EQ(info.m_stAnim, nullptr);
    EXPECT_EQ(info.m_animType, PlotloomData::AnimationType::kBody);
    EXPECT_FALSE(info.m_isLibrary);
}
