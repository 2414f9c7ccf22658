/*
 * Exercises fire props that drive materials, particle systems, line corners or scale from a fire
 * value, from the object's pose or at random. The tests build a small hierarchy, set the
 * component's fields after adding it and before the first step, then read results after a stretch
 * of simulated time. Photo() remembers the line it built last in m_line, and Corner() reads that
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/FireChange.h"
#include "effects/FireController.h"
#include "effects/FireLine.h"
#include "effects/FirePoint.h"
#include "effects/MovingFireLine.h"
#include "effects/PhotoFireController.h"
#include "effects/TrashcanFireController.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "tests/support/CaptureOutput.h"

namespace {

using namespace QuorvEngine;

constexpr float c_step = 1.0f / 64.0f;

class FirePropsTest : public ::testing::Test
{
protected:
    void SetUp() override { Random::InitState(11); }

    Entity* Node(const std::string& name, Entity* parent = nullptr, Vector3 at = Vector3())
    {
        Entity* node = Entity::Create(name, m_engine.entryScene());
        if (parent != nullptr)
            node->transform()->SetParent(parent->transform(), false);
        node->transform()->SetLocalPosition(at);
        return node;
    }

    void Seconds(float seconds)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(seconds / c_step + 0.5f); ++i)
            m_engine.Step(c_step);
    }

    // A photo whose two-corner line moves between shapes at the given fire values; shape i puts its
    // corners at x = i and x = i + 10 (or one corner short when asked).
    PhotoFireController* Photo(const std::vector<float>& shapeValues, bool shortShape = false)
    {
        Entity* root = Node("Photo");
        auto* photo = root->AddComponent<PhotoFireController>();
        photo->m_meshRenderer = root->AddComponent<MeshRenderer>();
        photo->m_meshRenderer->SetSharedMaterial(Material::Create());
        Entity* line = Node("Line", root);
        line->AddComponent<FireLine>();
        Node("A", line)->AddComponent<FirePoint>();
        Node("B", line, Vector3(1, 0, 0))->AddComponent<FirePoint>();
        for (size_t i = 0; i < shapeValues.size(); ++i)
        {
            Entity* shapeNode = Node("Shape" + std::to_string(i));
            auto* shape = shapeNode->AddComponent<MovingFireLine>();
            shape->m_fireVal = shapeValues[i];
            Node("P0", shapeNode, Vector3(static_cast<float>(i), 0, 0));
            // A short shape after the first has one corner for a line of two; shape 0 keeps both.
            if (!shortShape || i == 0)
                Node("P1", shapeNode, Vector3(static_cast<float>(i) + 10.0f, 0, 0));
            photo->m_moveLines.emplace_back(shape);
        }
        m_line = line;
        return photo;
    }

    float Corner(int32_t index) const { return m_line->transform()->GetChild(index)->position().x; }

    Engine m_engine;
    Entity* m_line = nullptr;
    BrimorTest::CaptureOutput m_output;
};

TEST_F(FirePropsTest, APhotoBurnsToItsTargetWithTheBubblingAheadAndMovesItsLine)
{
    PhotoFireController* photo = Photo({0.0f, 1.0f});
    Seconds(0.5f);
    EXPECT_EQ(photo->m_material->GetVector("_Params"), Vector4(0, 0, 0, 0));
    photo->m_fireVal = 1.0f;
    // The fire value climbs 0.1 a second and the bubbling twice as fast: 0.5 and 1.0 after 5 s.
    // The line lies halfway between the shapes, so its corners are at (0 + 1) / 2 and (10 + 11) /
    // 2.
    Seconds(5.0f);
    EXPECT_NEAR(photo->m_currentFireVal, 0.5f, 0.02f);
    EXPECT_NEAR(photo->m_currentBubbleVal, 1.0f, 0.04f);
    EXPECT_NEAR(Corner(0), 0.5f, 0.02f);
    EXPECT_NEAR(Corner(1), 10.5f, 0.02f);
    // The corners were built 1 apart, so 10 shows that the length is taken again after the line
    // moves.
    EXPECT_NEAR(photo->m_lines.front()->m_firePoints.front()->m_length, 10.0f, 1e-4f);
    // Together 10.1 s, just past the 10 s a full burn takes; the bubbling stops at 1.2, not at
    // twice the fire value.
    Seconds(5.1f);
    EXPECT_FLOAT_EQ(photo->m_currentFireVal, 1.0f);
    EXPECT_FLOAT_EQ(photo->m_currentBubbleVal, 1.2f);
    const Vector4 params = photo->m_material->GetVector("_Params");
    EXPECT_FLOAT_EQ(params.x, 2.0f);
    EXPECT_FLOAT_EQ(params.y, 2.2f);
    EXPECT_FLOAT_EQ(Corner(0), 1.0f);
}

TEST_F(FirePropsTest, APhotoWithUnusableShapesReportsOnceAndHoldsItsLine)
{
    struct Case
    {
        std::vector<float> values;
        bool shortShape;
    };
    // One shape leaves nothing to move between, a shape with one corner does not fit the line, and
    // two shapes at 0.5 would mean dividing by 0.5 - 0.5 = 0 to blend them.
    for (const Case& c : {Case{{0.0f}, false}, Case{{0.0f, 1.0f}, true}, Case{{0.5f, 0.5f}, false}})
    {
        m_output.Clear();
        PhotoFireController* photo = Photo(c.values, c.shortShape);
        photo->m_fireVal = 1.0f;
        Seconds(2.0f);
        SCOPED_TRACE(c.values.size());
        EXPECT_EQ(m_output.Errors().size(), 1u) << m_output.Dump();
        // 0 and 1 are where Photo() put the corners; the first shape would have moved the second
        // to 10.
        EXPECT_FLOAT_EQ(Corner(0), 0.0f);
        EXPECT_FLOAT_EQ(Corner(1), 1.0f);
        EXPECT_GT(photo->m_currentFireVal, 0.1f);  // the material still burns
        // Earlier photos stay in the same engine, so this one is switched off before the next case
        // counts errors.
        photo->entity()->SetActive(false);
        m_line->SetActive(false);
    }
}

TEST_F(FirePropsTest, ATippedTrashCanFlaresSettlesAndDiesOutForGood)
{
    Entity* can = Node("Can");
    can->transform()->SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    // Upright means that the can's forward axis points up; the rest of the test depends on this.
    ASSERT_GT(can->transform()->forward().y, 0.9f);
    auto* trash = can->AddComponent<TrashcanFireController>();
    trash->m_fireSystem = Node("Flames")->AddComponent<ParticleSystem>();
    trash->m_emberSystem = Node("Embers")->AddComponent<ParticleSystem>();
    Entity* ground = Node("Ground");
    trash->m_groundSystem = ground->AddComponent<FireController>();
    ground->SetActive(false);
    ParticleSystem& fire = *trash->m_fireSystem;

    Seconds(1.0f);
    EXPECT_FLOAT_EQ(fire.startSpeedMultiplier, 0.0f);
    EXPECT_FLOAT_EQ(fire.rateOverTime, 8.0f);
    // With no rotation the forward axis is level, which counts as tipped. One step is enough for
    // the flare, and the ground fire, inactive until then, comes on.
    can->transform()->SetRotation(Quaternion::identity);
    m_engine.Step(c_step);
    EXPECT_FLOAT_EQ(fire.rateOverTime, 20.0f);
    EXPECT_FLOAT_EQ(fire.startSpeedMultiplier, 1.0f);
    EXPECT_TRUE(ground->activeSelf());
    EXPECT_FALSE(trash->m_emberSystem->entity()->activeSelf());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(fire.rateOverTime, 8.0f);
    EXPECT_FLOAT_EQ(fire.startSpeedMultiplier, 0.5f);
    Seconds(3.1f);
    EXPECT_FLOAT_EQ(fire.rateOverTime, 0.0f);
    // Before tipping, upright gave a rate of 8. Standing the can up again leaves it at 0, so the
    // burnt-out state holds.
    can->transform()->SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(fire.rateOverTime, 0.0f);
    EXPECT_FLOAT_EQ(fire.startSpeedMultiplier, 0.0f);
}

TEST_F(FirePropsTest, AFlickerScalesUniformlyWithinItsRange)
{
    Entity* node = Node("Flicker");
    auto* flicker = node->AddComponent<FireChange>();
    flicker->m_radiusMinMax = Vector2(0.8f, 1.2f);
    flicker->m_flickerDelayMinMax = Vector2(0.1f, 0.2f);
    std::vector<float> seen;
    for (int32_t i = 0; i < 64 * 2; ++i)
    {
        m_engine.Step(c_step);
        const Vector3 scale = node->transform()->localScale();
        EXPECT_FLOAT_EQ(scale.x, scale.y);
        EXPECT_FLOAT_EQ(scale.x, scale.z);
        // A size is stored only when it differs from the last, so the list's length counts the
        // changes plus the starting scale.
        if (seen.empty() || seen.back() != scale.x)
            seen.push_back(scale.x);
    }
    // Two seconds of 0.1 to 0.2 s delays: about ten to twenty changes, all within the range.
    EXPECT_GE(seen.size(), 9u);
    EXPECT_LE(seen.size(), 22u);
    // Entry 0 may be the node's scale from before the first change, which need not lie in the
    // range.
    for (size_t i = 1; i < seen.size(); ++i)
    {
        EXPECT_GE(seen[i], 0.8f);
        EXPECT_LE(seen[i], 1.2f);
    }
}

}  // namespace
