/*
 * Evaluates keyed properties built by hand from small curves and checks the value each kind gives
 * at a time, multiplied by a scale where the kind uses one. Constant, Ramp and OneCurve supply the
 * curves, so expected values can be worked out without any loaded data. Further tests cover what a
 * kind answers for a getter it lacks, how builders fold several values through a shared KPValue
 * with Init, Add and GetValue, and how KPValue boxes the field that matches a requested type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/reflect/TypeOps.h"
#include "timeline/AnimCurveData.h"
#include "timeline/BoolKeys.h"
#include "timeline/Color32Keys.h"
#include "timeline/EulerQuatKeys.h"
#include "timeline/FloatKeys.h"
#include "timeline/IntKeys.h"
#include "timeline/KeyedPropertyBuilder.h"
#include "timeline/ListKeys.h"
#include "timeline/UintKeys.h"
#include "timeline/Vector3Keys.h"

using namespace DataEditor::Keyframe;
using DataEditor::AnimCurveData;
using QuorvEngine::Color32;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

// A curve that holds one value at every time.
std::unique_ptr<AnimCurveData> Constant(float value)
{
    // The fourth coefficient of a row is the constant term, so with the other three at zero the
    // curve gives value whatever the time.
    auto curve = std::make_unique<AnimCurveData>();
    curve->xScale = 1.0f;
    curve->fx1 = {0.0f, 1.0f};
    curve->fCoeff = {{0, 0, 0, value}, {0, 0, 0, value}};
    return curve;
}

// A curve that rises by one per second from zero.
std::unique_ptr<AnimCurveData> Ramp()
{
    // The third coefficient multiplies time, so the curve reads 0.25 at 0.25 s and 0.5 at 0.5 s.
    auto curve = std::make_unique<AnimCurveData>();
    curve->xScale = 1.0f;
    curve->fx1 = {0.0f};
    curve->fCoeff = {{0, 0, 1, 0}, {0, 0, 0, 0}};
    return curve;
}

// Works only for kinds that keep a single curve in fVal; the vector, colour and rotation kinds
// have one curve per component and are filled by hand.
template <class Kind>
std::unique_ptr<Kind> OneCurve(float value)
{
    auto kp = std::make_unique<Kind>();
    kp->fVal = Constant(value);
    return kp;
}

}  // namespace

TEST(KeyedPropertyTest, ScalarKindsEvaluateTheirCurve)
{
    // The second argument scales the curve: 1.5 * 2 = 3. Integer kinds then drop the fraction
    // towards zero, so -2.7 gives -2, and -1.5 as unsigned becomes -1, which wraps to 4294967295.
    EXPECT_FLOAT_EQ(OneCurve<FloatKeys>(1.5f)->GetFloatFrame(0.3f, 2.0f), 3.0f);
    EXPECT_EQ(OneCurve<IntKeys>(-2.7f)->GetIntFrame(0.3f, 1.0f), -2);
    EXPECT_EQ(OneCurve<UintKeys>(-1.5f)->GetUIntFrame(0.3f, 1.0f), 4294967295u);
    // A flag is true only when the curve is above 0.9, and the scale plays no part: 0.9 stays
    // false at scale 5, although 4.5 would pass, and 0.9001 is true at scale 0.
    EXPECT_FALSE(OneCurve<BoolKeys>(0.9f)->GetBoolFrame(0.3f, 5.0f));
    EXPECT_TRUE(OneCurve<BoolKeys>(0.9001f)->GetBoolFrame(0.3f, 0.0f));
    // Missing curves evaluate as 0, and a NaN never reaches an integer conversion.
    EXPECT_EQ(FloatKeys().GetFloatFrame(0.5f, 1.0f), 0.0f);
    EXPECT_EQ(OneCurve<IntKeys>(1.0f)->GetIntFrame(0.5f, std::numeric_limits<float>::quiet_NaN()), 0);
    // A value too large for the integer stops at the largest one instead of wrapping.
    EXPECT_EQ(OneCurve<IntKeys>(1e20f)->GetIntFrame(0.5f, 1.0f), INT32_MAX);
}

TEST(KeyedPropertyTest, VectorColourAndRotationKindsFillTheirLastValue)
{
    // No y curve is given, so y reads 0. The result is also kept in m_ret, which the next
    // evaluation of the same object overwrites.
    Vector3Keys vector;
    vector.x = Constant(1.0f);
    vector.z = Constant(-2.0f);
    const Vector3 v = vector.GetVector3Frame(0.5f, 2.0f);
    EXPECT_EQ(v, Vector3(2.0f, 0.0f, -4.0f));
    EXPECT_EQ(vector.m_ret, v);

    // Channels wrap to a byte instead of clamping: 256 becomes 0, -1 becomes 255, and 12.9 loses
    // its fraction.
    Color32Keys colour;
    colour.r = Constant(256.0f);
    colour.g = Constant(-1.0f);
    colour.b = Constant(12.9f);
    colour.a = Constant(255.0f);
    const Color32 c = colour.GetColor32Frame(0.5f, 1.0f);
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 12);
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(colour.m_color.g, 255);

    EulerQuatKeys rotation;
    // A new EulerQuatKeys already holds an x curve, and evaluating it untouched gives the identity
    // rotation.
    ASSERT_NE(rotation.x, nullptr);
    EXPECT_EQ(rotation.GetQuatFrame(0.5f, 1.0f), Quaternion(0, 0, 0, 1));
    // The scale applies to the angle before the conversion: 45 * 2 = 90 degrees about y. The
    // quaternion holds the sine and cosine of half that angle, both 0.7071, and m_conversionVector
    // keeps the scaled angles.
    rotation.y = Constant(45.0f);
    const Quaternion q = rotation.GetQuatFrame(0.5f, 2.0f);
    EXPECT_NEAR(q.x, 0.0f, 1e-4f);
    EXPECT_NEAR(q.y, 0.7071f, 1e-4f);
    EXPECT_NEAR(q.z, 0.0f, 1e-4f);
    EXPECT_NEAR(q.w, 0.7071f, 1e-4f);
    EXPECT_EQ(rotation.m_conversionVector, Vector3(0.0f, 90.0f, 0.0f));
}

TEST(KeyedPropertyTest, ListKeysReusesOneList)
{
    ListKeys list;
    auto first = std::make_unique<FloatKeys>();
    first->fVal = Ramp();
    list.childProperties.push_back(std::move(first));
    list.childProperties.push_back(OneCurve<FloatKeys>(4.0f));
    // The getter returns a reference to a list the object owns, so the second call replaces what
    // the first one returned. A caller that needs both results has to copy. The second read gives
    // 0.5 * 2 = 1 and 4 * 2 = 8.
    const std::vector<float>* once = &list.GetFloatListFrame(0.25f, 1.0f);
    const std::vector<float>& twice = list.GetFloatListFrame(0.5f, 2.0f);
    EXPECT_EQ(once, &twice);
    EXPECT_EQ(twice, (std::vector<float>{1.0f, 8.0f}));
}

TEST(KeyedPropertyTest, EachKindProvidesExactlyItsGetterAndBuilder)
{
    // The order here must match the order of the queries in answers, because the check expects
    // kind i to say yes to query i alone. A new kind needs an entry at the same position in both.
    std::vector<std::unique_ptr<KeyedProperty>> kinds;
    kinds.push_back(std::make_unique<FloatKeys>());
    kinds.push_back(std::make_unique<ListKeys>());
    kinds.push_back(std::make_unique<Vector3Keys>());
    kinds.push_back(std::make_unique<BoolKeys>());
    kinds.push_back(std::make_unique<EulerQuatKeys>());
    kinds.push_back(std::make_unique<IntKeys>());
    kinds.push_back(std::make_unique<UintKeys>());
    kinds.push_back(std::make_unique<Color32Keys>());
    for (size_t i = 0; i < kinds.size(); ++i) {
        const KeyedProperty& kp = *kinds[i];
        const bool answers[] = {kp.ImplementsFloatFrame(), kp.ImplementsFloatListFrame(), kp.ImplementsVector3Frame(),
                                kp.ImplementsBoolFrame(),  kp.ImplementsQuatFrame(),      kp.ImplementsIntFrame(),
                                kp.ImplementsUIntFrame(),  kp.ImplementsColor32Frame()};
        for (size_t j = 0; j < std::size(answers); ++j)
            EXPECT_EQ(answers[j], i == j) << kp.GetType().fullName << " query " << j;
        // Index 1 is ListKeys, the one kind here whose builder reports itself as invalid.
        EXPECT_EQ(kp.CreateBuilder()->IsValidBuilder(), i != 1) << kp.GetType().fullName;
    }
}

TEST(KeyedPropertyTest, AGetterTheKindLacksAnswersTheBoxedValueOrTheDefault)
{
    // The curve holds 2, yet the integer getter gives 0: a float kind does not convert its value
    // for another getter. The same holds for the rotation and list getters, which answer identity
    // and an empty list.
    auto floats = OneCurve<FloatKeys>(2.0f);
    EXPECT_EQ(floats->GetIntFrame(0.5f, 1.0f), 0);
    EXPECT_EQ(floats->GetQuatFrame(0.5f, 1.0f), Quaternion::identity);
    EXPECT_TRUE(floats->GetFloatListFrame(0.5f, 1.0f).empty());
    auto ints = OneCurve<IntKeys>(7.0f);
    EXPECT_EQ(ints->GetIntFrame(0.5f, 1.0f), 7);
    EXPECT_EQ(ints->GetFrame(0.5f, 1.0f), QuorvEngine::Value(int32_t{7}));
}

TEST(KeyedPropertyBuilderTest, FoldsSimultaneousValues)
{
    KeyedProperty::KPValue v;
    // Plays the part of a caller with several values at one time. fill writes the next value into
    // v, the first goes in through Init and the rest through Add, and GetValue then overwrites v
    // with the result.
    const auto fold = [&v](KeyedPropertyBuilder& builder, const auto& fill, int count) {
        for (int i = 0; i < count; ++i) {
            fill(i);
            if (i == 0)
                builder.Init(v);
            else
                builder.Add(v);
        }
        builder.GetValue(v);
    };

    // One true out of two gives true, but one out of three gives false, so the fold is neither a
    // plain "or" nor the last value. The second run uses the same builder, so Init has to start
    // afresh.
    BoolKeysBuilder flags;
    fold(flags, [&v](int i) { v.m_bool = i == 0; }, 2);
    EXPECT_TRUE(v.m_bool);
    fold(flags, [&v](int i) { v.m_bool = i == 0; }, 3);
    EXPECT_FALSE(v.m_bool);

    // Channels add up and wrap at 256: 200 + 100 = 300 gives 44, and 255 + 255 = 510 gives 254.
    Color32KeysBuilder colours;
    fold(colours, [&v](int i) { v.m_color = i == 0 ? Color32(200, 10, 0, 255) : Color32(100, 10, 0, 255); }, 2);
    EXPECT_EQ(v.m_color, Color32(44, 20, 0, 254));

    // Rotations are combined, not averaged: two quarter turns about y make a half turn, whose
    // quaternion is (0, 1, 0, 0).
    EulerQuatKeysBuilder rotations;
    fold(rotations, [&v](int) { v.m_quat = Quaternion::Euler(0.0f, 90.0f, 0.0f); }, 2);
    EXPECT_NEAR(v.m_quat.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.m_quat.y, 1.0f, 1e-5f);
    EXPECT_NEAR(v.m_quat.z, 0.0f, 1e-5f);
    EXPECT_NEAR(v.m_quat.w, 0.0f, 1e-5f);

    // Numbers are summed: 1.5 + 3 + 4.5 = 9. Integer sums wrap, so twice INT32_MAX gives -2 and
    // twice 0x80000001 gives 2.
    FloatKeysBuilder floats;
    fold(floats, [&v](int i) { v.m_float = 1.5f * static_cast<float>(i + 1); }, 3);
    EXPECT_FLOAT_EQ(v.m_float, 9.0f);
    IntKeysBuilder ints;
    fold(ints, [&v](int) { v.m_int = INT32_MAX; }, 2);
    EXPECT_EQ(v.m_int, -2);
    UintKeysBuilder uints;
    fold(uints, [&v](int) { v.m_uint = 0x80000001u; }, 2);
    EXPECT_EQ(v.m_uint, 2u);
    Vector3KeysBuilder vectors;
    fold(vectors, [&v](int i) { v.m_vector = Vector3(1.0f, static_cast<float>(i), 0.0f); }, 2);
    EXPECT_EQ(v.m_vector, Vector3(2.0f, 1.0f, 0.0f));

    // Takes the same three calls as the other builders, so a caller can run the sequence on it,
    // but IsValidBuilder says that it does not count as one.
    NullKeysBuilder lists;
    v.m_float = 3.0f;
    fold(lists, [&v](int) { v.m_float = 5.0f; }, 2);
    EXPECT_FALSE(lists.IsValidBuilder());
}

TEST(KeyedPropertyTest, KPValueBoxesTheFieldOfTheAskedType)
{
    KeyedProperty::KPValue v;
    EXPECT_EQ(v.m_quat, Quaternion::identity);
    v.m_float = 2.5f;
    v.m_uint = 9u;
    v.m_listFloat = {1.0f, 2.0f};
    EXPECT_EQ(v.GetValueType(QuorvEngine::TypeRefOf<float>()), QuorvEngine::Value(2.5f));
    // A pointer to a keys class asks for the field of that kind, so FloatKeys* reads m_float just
    // as float does.
    EXPECT_EQ(v.GetValueType(QuorvEngine::TypeRefOf<FloatKeys*>()), QuorvEngine::Value(2.5f));
    EXPECT_EQ(v.GetValueType(QuorvEngine::TypeRefOf<UintKeys*>()), QuorvEngine::Value(9u));
    EXPECT_EQ(v.GetValueType(QuorvEngine::TypeRefOf<Quaternion>()), QuorvEngine::Value(Quaternion::identity));
    const QuorvEngine::ValueList* list = v.GetValueType(QuorvEngine::TypeRefOf<std::vector<float>>()).AsList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2u);
    // A type with no matching field gives an empty value rather than an error.
    EXPECT_TRUE(v.GetValueType(QuorvEngine::TypeRefOf<std::string>()).IsNone());
    EXPECT_TRUE(v.m_internalReturn.IsNone());
}
