/*
 * Checks that animators, the look-at solver and the eye controller turn the passing of time into
 * the right node positions and directions. The first three tests build a rig in code, set
 * component fields directly and push time forward with engine.Step, then read the transforms. The
 * last two write JSON manifests, open them as a bundle and look at the loaded clips, controllers
 * and templates. The expected values follow from straight-line clips over one second, so a
 * position of x is ten times the clip time.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/EyeMovementController.h"
#include "engine/anim/LookAtSolver.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/anim/AnimFixture.h"

using namespace QuorvEngine;

namespace {

// Node B goes from x 0 to x 10 in one second, so 0.25 s gives 2.5 and 0.5 s gives 5. The template
// test relies on these numbers.
constexpr const char* c_moveClip = R"({"length": 1, "wrapMode": "Loop",
    "curves": [{"path": "B", "channel": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}],
    "events": [{"time": 0.5, "functionName": "Trigger", "intParameter": 1}]})";

class AnimatorAndSolversTest : public AnimFixture
{
protected:
    // A rig with a head looking down +z at the origin and two eyes in front of it.
    Entity* Head(LookAtSolver** solver)
    {
        // The head hangs under the chest and the eye under the head, so a turn of the spine or
        // head carries the eye along. The entities are parented before the solver gets their
        // transforms.
        Entity* rig = Rig();
        Transform* chest = rig->transform()->Find("Reference/Hips/Spine/Chest");
        Entity* head = Entity::Create("Head");
        head->transform()->SetParent(chest, false);
        Entity* eye = Entity::Create("Eye");
        eye->transform()->SetParent(head->transform(), false);
        eye->transform()->SetLocalPosition({0, 0, 0.1f});
        *solver = rig->AddComponent<LookAtSolver>();
        (*solver)->head = head->transform();
        (*solver)->spine = {rig->transform()->Find("Reference/Hips/Spine"), chest};
        (*solver)->eyes = {eye->transform()};
        return rig;
    }
};

}  // namespace

// Normalized time counts whole loops and keeps growing, while the pose uses the wrapped or held
// time. The test reads both after the same steps to keep them apart.
TEST_F(AnimatorAndSolversTest, AnimatorReportsUnwrappedTimeAndJumpsWhenPlayedAtATime)
{
    // The controller belongs to this local pointer and the animator is handed the raw address, so
    // it must outlive the steps below.
    auto controller = std::make_unique<AnimatorController>();
    controller->states.push_back({"Walk", Line("Walk", "B", {0, 0, 0}, {10, 0, 0}), 1, true});
    // The last two values are the speed and the loop flag. Hold differs from Walk just in its name
    // and in not looping, so the same motion shows both end behaviours.
    controller->states.push_back({"Hold", Line("Hold", "B", {0, 0, 0}, {10, 0, 0}), 1, false});
    controller->defaultState = "Walk";
    Entity* rig = Rig();
    auto* animator = rig->AddComponent<Animator>();
    animator->controller = controller.get();
    // 24 steps of 0.1 s make 2.4 s, which is 2.4 lengths of a one-second clip at speed 1.
    for (int i = 0; i < 24; ++i)
        engine.Step(0.1f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_NEAR(info.normalizedTime, 2.4f, 1e-4f);
    // The looping state wraps 2.4 to 0.4, and 0.4 of the way from 0 to 10 is 4.
    EXPECT_NEAR(X(rig, "B"), 4, 1e-3f);

    animator->Play("Hold", 0, 0.4f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f);
    // Layer -1 names no particular layer, yet the jump shows up on layer 0. Hold is already
    // playing at 0.4, so reading 0.9 proves that the call restarted it at the given time.
    animator->Play("Hold", -1, 0.9f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f) << "a time forces the current state too";
    engine.Step(0.5f);
    // 0.9 plus a step of 0.5 s is 1.4: the reported time runs on past the end even though the pose
    // stops at x 10.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.4f, 1e-5f);
    EXPECT_FLOAT_EQ(X(rig, "B"), 10) << "a state that does not loop holds its end";

    // With speed 0 the step adds nothing, so the time must still read 1.4.
    animator->speed = 0;
    engine.Step(0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.4f, 1e-5f);

    // Both calls must leave Hold playing: the first names a state the controller lacks, the second
    // a layer it lacks. The first is also logged with the missing name.
    animator->Play("Missing");
    animator->Play("Walk", 2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hold"));
    EXPECT_TRUE(Logged("no state \"Missing\""));
    // Asking for a layer that does not exist gives an info with hash 0 instead of failing.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).shortNameHash, 0);
}

TEST_F(AnimatorAndSolversTest, LookAtSolverTurnsBonesByTheirWeightsFromTheAnimatedPose)
{
    LookAtSolver* solver = nullptr;
    Entity* rig = Head(&solver);
    Transform* head = solver->head.get();
    // The target lies off along +x while the head starts out facing +z, so a turn by the solver
    // shows clearly in the head's forward.
    const Vector3 side(5, 0, 0);
    solver->targetPosition = side;
    solver->positionWeight = 1;
    // Body weight 0 keeps the spine out of it, and head weight 1 lets the head alone take the full
    // turn.
    solver->bodyWeight = 0;
    solver->headWeight = 1;
    EXPECT_FALSE(solver->initiated());
    // An explicit update before the first engine step has no effect: the solver is not initiated
    // yet, so the head keeps facing +z.
    solver->UpdateSolver();
    EXPECT_FALSE(solver->initiated()) << "only the late step initialises";
    EXPECT_NEAR(Vector3::Dot(head->forward(), Vector3::forward), 1, 1e-5f);

    engine.Step(0.1f);
    EXPECT_TRUE(solver->initiated());
    // A dot product of 1 between two unit vectors means the same direction. The direction is
    // measured from the head's own position after the step.
    EXPECT_NEAR(Vector3::Dot(head->forward(), (side - head->position()).normalized()), 1, 1e-4f);

    // Weights 0 leave the pose as it was.
    head->SetLocalRotation(Quaternion::identity);
    // The head was just set straight by hand, so a forward of +z after this step means that the
    // solver added no turn with its overall weight at 0.
    solver->positionWeight = 0;
    engine.Step(0.1f);
    EXPECT_NEAR(Vector3::Dot(head->forward(), Vector3::forward), 1, 1e-5f);

    // The explicit update applies at once; the eyes turn at most their clamp.
    solver->positionWeight = 1;
    // With body and head weight both 0 the eye is the one bone left to turn, which lets its clamp
    // be measured alone.
    solver->headWeight = 0;
    solver->clampWeightEyes = 0.5f;
    solver->UpdateSolver();
    Transform* eye = solver->eyes.front().get();
    // The target lies further to the side than the eye may turn, so with a clamp of 0.5 it stops
    // at 45 degrees instead of reaching it. The head must not have moved.
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, eye->forward()), 45, 1e-2f);
    EXPECT_NEAR(Vector3::Dot(head->forward(), Vector3::forward), 1, 1e-5f);
    (void)rig;
}

TEST_F(AnimatorAndSolversTest, EyesLookAtTheirTargetThenRestAndBlinkInTheRange)
{
    LookAtSolver* solver = nullptr;
    Entity* rig = Head(&solver);
    auto* eyes = rig->AddComponent<EyeMovementController>();
    Transform* eye = solver->eyes.front().get();
    eyes->eyes = {eye};
    eyes->blinkMin = 1;
    eyes->blinkMax = 2;
    Entity* target = Entity::Create("Target");
    // The target has the eye's z of 0.1 and sits straight above it, so looking at it makes the
    // eye's forward equal to up.
    target->transform()->SetPosition({0, 3, 0.1f});
    // A fixed seed makes the random blink times the same on each run.
    Random::InitState(7);
    eyes->LookAt(target->transform(), 0.5f, 0.2f);
    engine.Step(0.1f);
    EXPECT_NEAR(Vector3::Dot(eye->forward(), Vector3::up), 1, 1e-4f);
    // With the step above these make 0.6 s, just past the 0.5 s passed to LookAt, so the eye must
    // be back at its resting direction.
    for (int i = 0; i < 5; ++i)
        engine.Step(0.1f);
    EXPECT_EQ(eyes->mode(), EyeMovementController::Mode::kLookAhead) << "the look ends after its duration";
    EXPECT_NEAR(Vector3::Dot(eye->forward(), Vector3::forward), 1, 1e-5f);

    // Over 30 s blinks fall 1 to 2 s apart.
    const int32_t before = eyes->blinkCount();
    for (int i = 0; i < 300; ++i)
    {
        engine.Step(0.1f);
        // The wait for the next blink may not exceed blinkMax, checked after each step so that a
        // single bad draw is caught.
        EXPECT_LE(eyes->nextBlinkIn(), 2.0f);
    }
    // At the longest gap of 2 s, 30 s hold 15 blinks; at the shortest gap of 1 s they hold 30.
    // Blinks from before the loop are subtracted.
    EXPECT_GE(eyes->blinkCount() - before, 15);
    EXPECT_LE(eyes->blinkCount() - before, 30);
}

TEST_F(AnimatorAndSolversTest, TemplateWithEveryPartLoadsAndACopyAnimatesItsOwnNodes)
{
    Write("Move.anim.json", c_moveClip);
    // The controller refers to its clip by asset name, so loading Walker must also bring in Move.
    Write("Walker.controller.json", R"({"defaultState": "Walk", "states": [{"name": "Walk", "clip": "Move", "speed": 2, "loop": true}]})");
    Write("Box.mesh.json", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]})");
    // The refs are paths from the template's root, so B/Eye is the grandchild. The Animator is
    // disabled, which leaves the Animation component to move B when copies are stepped.
    Write("Quenna.template.json", R"({"name": "Quenna", "components": [
        {"type": "Animation", "fields": {"clip": {"asset": "Move"}, "clips": [{"asset": "Move"}], "playAutomatically": true,
                                         "cullingType": "AlwaysAnimate"}},
        {"type": "Animator", "enabled": false, "fields": {"controller": {"asset": "Walker"}, "speed": 0.5}},
        {"type": "LookAtSolver", "fields": {"positionWeight": 0.5, "head": {"ref": "B"}, "eyes": [{"ref": "B/Eye"}]}},
        {"type": "EyeMovementController", "fields": {"blinkMin": 2, "blinkMax": 4, "dart": true, "eyes": [{"ref": "B/Eye"}]}},
        {"type": "SkinnedMeshRenderer", "fields": {"sharedMesh": {"asset": "Box"}, "bones": [{"ref": "B"}]}}],
      "children": [{"name": "B", "children": [{"name": "Eye"}]}]})");
    AssetBundle* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    auto* clip = bundle->LoadAsset<AnimationClip>("Move");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].functionName, "Trigger");
    auto* controller = bundle->LoadAsset<AnimatorController>("Walker");
    ASSERT_NE(controller, nullptr);
    // Comparing addresses shows that the controller shares the one loaded clip instead of parsing
    // a second one.
    EXPECT_EQ(controller->states.at(0).clip.get(), clip);
    EXPECT_FLOAT_EQ(controller->states.at(0).speed, 2);

    auto* quenna = bundle->LoadAsset<Entity>("Quenna");
    ASSERT_NE(quenna, nullptr);
    auto* animation = quenna->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->clip.get(), clip);
    EXPECT_FLOAT_EQ(quenna->GetComponent<Animator>()->speed, 0.5f);
    EXPECT_EQ(quenna->GetComponent<LookAtSolver>()->eyes.at(0).get(), quenna->transform()->Find("B/Eye"));
    EXPECT_TRUE(quenna->GetComponent<EyeMovementController>()->dart);
    EXPECT_EQ(quenna->GetComponent<SkinnedMeshRenderer>()->bones.at(0).get(), quenna->transform()->Find("B"));

    // The first copy lives through both steps, 0.5 s, and reaches x 5. The second lives through
    // the last one, 0.25 s, and reaches 2.5, so each copy keeps its own time.
    Entity* first = Instantiate(quenna);
    engine.Step(0.25f);
    Entity* second = Instantiate(quenna);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(X(first, "B"), 5);
    EXPECT_FLOAT_EQ(X(second, "B"), 2.5f);
    EXPECT_FLOAT_EQ(X(quenna, "B"), 0) << "the template itself is not animated";
    // The reference must point at the copy's own B and not at the template's, or the copies would
    // turn the template's nodes.
    EXPECT_EQ(second->GetComponent<LookAtSolver>()->head.get(), second->transform()->Find("B"));
    EXPECT_TRUE(second->GetComponent<LookAtSolver>()->initiated());
}

TEST_F(AnimatorAndSolversTest, DamagedClipsAndControllersGiveNoAsset)
{
    struct Case
    {
        const char* file;
        const char* text;
        const char* logged;
    };
    // Each text breaks one rule, and its third value is a piece of the message expected for it.
    // The part before the first dot is the asset name used for the lookup.
    const Case cases[] = {
        {"Broken.anim.json", "{\"curves\": [", "not a valid manifest"},
        {"Empty.anim.json", "", "not a valid manifest"},
        {"Channel.anim.json", R"({"curves": [{"path": "B", "channel": "colour", "keys": []}]})", "needs a \"channel\""},
        {"Value.anim.json", R"({"curves": [{"path": "B", "channel": "position", "keys": [{"time": 0, "value": [1]}]}]})", "3 numbers"},
        {"Length.anim.json", R"({"length": -1})", "the length must be"},
        {"Event.anim.json", R"({"events": [{"time": 0.5}]})", "an event needs"},
        {"States.controller.json", R"({"defaultState": "Walk"})", "needs a \"states\" list"},
        {"Default.controller.json", R"({"defaultState": "Run", "states": [{"name": "Walk"}]})", "not one of its states"},
        {"Twice.controller.json", R"({"states": [{"name": "Walk"}, {"name": "Walk"}]})", "named twice"},
    };
    for (const Case& c : cases)
        Write(c.file, c.text);
    // Of five keys, those at 0 and 1 stay. The one at 0.5 comes after 1, the second one at 1
    // repeats a time, and 1e39 is beyond the float range and becomes infinite.
    Write("Keys.anim.json", R"({"curves": [{"path": "B", "channel": "position", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}, {"time": 0.5, "value": [3, 0, 0]},
        {"time": 1, "value": [4, 0, 0]}, {"time": 2, "value": [1e39, 0, 0]}]}]})");
    Write("Lost.controller.json", R"({"states": [{"name": "Walk", "clip": "Nowhere"}]})");
    AssetBundle* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
        EXPECT_EQ(bundle->LoadAsset(name), nullptr);
        EXPECT_TRUE(Logged(c.logged));
    }
    auto* keys = bundle->LoadAsset<AnimationClip>("Keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->curves.at(0).keys.size(), 2u) << "out-of-order, repeated and infinite keys are left out";
    // The manifest gives no length, so it comes from the last key that was kept, at time 1, and
    // not from the dropped key at 2.
    EXPECT_FLOAT_EQ(keys->length, 1);
    EXPECT_TRUE(Logged("out of order or repeated"));
    auto* lost = bundle->LoadAsset<AnimatorController>("Lost");
    ASSERT_NE(lost, nullptr);
    // An unknown clip name is milder than a damaged manifest: the controller still loads and its
    // state merely has no clip.
    EXPECT_FALSE(lost->states.at(0).clip);
    EXPECT_TRUE(Logged("names the clip \"Nowhere\""));
}
