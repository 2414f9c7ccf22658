#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ReflectTestTypes.h"
#include "engine/reflect/TypeRegistry.h"

using namespace QuorvEngine;
using namespace ReflectTest;

namespace {

const MemberInfo& M(const char* name)
{
    const MemberInfo* member = Sample::StaticType().FindMember(name);
    EXPECT_NE(member, nullptr) << name;
    return *member;
}

}  // namespace

TEST(MemberInfoTest, SetAndGetByNameRoundTripEveryKind)
{
    struct Case
    {
        const char* member;
        Value in;
        Value out;
    };
    const Case cases[] = {
        {"flag", Value(true), Value(true)},
        {"i8", Value(-128.0), Value(int8_t(-128))},
        {"u8", Value(int32_t(255)), Value(uint8_t(255))},
        {"i16", Value("-32768"), Value(int16_t(-32768))},
        {"u16", Value(uint64_t(65535)), Value(uint16_t(65535))},
        {"i32", Value(int32_t(-7)), Value(int32_t(-7))},
        {"u32", Value(4294967295.0), Value(uint32_t(4294967295u))},
        {"i64", Value(std::numeric_limits<int64_t>::min()), Value(std::numeric_limits<int64_t>::min())},
        {"u64", Value("18446744073709551615"), Value(std::numeric_limits<uint64_t>::max())},
        {"f", Value(1.5), Value(1.5f)},
        {"d", Value(" 0.1 "), Value(0.1)},
        {"c", Value("\xC3\xA9"), Value(char16_t(0xE9))},
        {"text", Value("caf\xC3\xA9"), Value("caf\xC3\xA9")},
        {"text", Value(2.5), Value("2.5")},
        {"position", Value(Vector3(1, 2, 3)), Value(Vector3(1, 2, 3))},
        {"weight", Value(2.0), Value(2.0f)},
    };
    for (const Case& c : cases)
    {
        Sample sample;
        std::string error;
        ASSERT_TRUE(M(c.member).Set(sample, c.in, &error)) << c.member << ": " << error;
        Value got = M(c.member).Get(sample);
        EXPECT_EQ(got, c.out) << c.member << " gave " << got.TypeName() << " " << got.ToText();
        // What Get gives goes back in unchanged.
        ASSERT_TRUE(M(c.member).Set(sample, got));
        EXPECT_EQ(M(c.member).Get(sample), c.out) << c.member;
    }
}

TEST(MemberInfoTest, EnumerationsSetByNameAndByNumber)
{
    Sample sample;
    const TypeInfo& moodType = QuorvTypeOf(static_cast<eMood*>(nullptr));
    ASSERT_TRUE(SetMember(sample, "mood", Value("kAngry")));
    EXPECT_EQ(sample.mood, eMood::kAngry);
    Value got = GetMember(sample, "mood");
    ASSERT_TRUE(got.IsEnum());
    EXPECT_EQ(got.AsEnum()->type, &moodType);
    EXPECT_EQ(got.ToText(), "kAngry");

    ASSERT_TRUE(SetMember(sample, "mood", Value(int32_t(5))));
    EXPECT_EQ(sample.mood, eMood::kSleepy);
    ASSERT_TRUE(SetMember(sample, "mood", Value::Enum(moodType, 0)));
    EXPECT_EQ(sample.mood, eMood::kCalm);
    ASSERT_TRUE(SetMember(sample, "parts", Value("kHead, kArms")));
    EXPECT_EQ(sample.parts, eParts(3));
    EXPECT_EQ(GetMember(sample, "parts").ToText(), "kHead, kArms");

    sample.mood = eMood::kAngry;
    std::string error;
    EXPECT_FALSE(M("mood").Set(sample, Value("kHappy"), &error));
    EXPECT_NE(error.find("\"kHappy\" is no value of ReflectTest.eMood"), std::string::npos) << error;
    EXPECT_FALSE(M("mood").Set(sample, Value("kangry"), &error));  // names are case-sensitive
    EXPECT_FALSE(M("mood").Set(sample, Value(int32_t(3)), &error));
    EXPECT_FALSE(M("mood").Set(sample, Value::Enum(QuorvTypeOf(static_cast<eParts*>(nullptr)), 1), &error));
    EXPECT_EQ(sample.mood, eMood::kAngry);
}

TEST(MemberInfoTest, RealsRoundToNearestEvenIntoIntegers)
{
    struct Case
    {
        double in;
        int32_t out;
    };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
                          {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {1e9, 1000000000}};
    for (const Case& c : cases)
    {
        Sample sample;
        ASSERT_TRUE(SetMember(sample, "i32", Value(c.in))) << c.in;
        EXPECT_EQ(sample.i32, c.out) << c.in;
        ASSERT_TRUE(SetMember(sample, "i64", Value(static_cast<float>(c.in)))) << c.in;
        EXPECT_EQ(sample.i64, c.out) << c.in;
    }
}

TEST(MemberInfoTest, ValuesThatDoNotFitFailAndLeaveTheMember)
{
    struct Case
    {
        const char* member;
        Value in;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"u8", Value(int32_t(256))},
        {"u8", Value(-1.0)},
        {"i8", Value(127.5)},  // rounds to 128
        {"i16", Value("40000")},
        {"u32", Value(int32_t(-1))},
        {"i32", Value(2147483648.0)},
        {"i32", Value(nan)},
        {"i64", Value(9223372036854775808.0)},
        {"u64", Value("-1")},
        {"i32", Value("2.5")},  // text for an integer holds no fraction
        {"i32", Value("twelve")},
        {"f", Value(1e300)},
        {"c", Value(int32_t(70000))},
        {"c", Value("ab")},
        {"flag", Value("yes")},
    };
    for (const Case& c : cases)
    {
        Sample sample;
        sample.u8 = 9;
        sample.i8 = 9;
        sample.i16 = 9;
        sample.u32 = 9;
        sample.i32 = 9;
        sample.i64 = 9;
        sample.u64 = 9;
        sample.f = 9;
        sample.c = u'9';
        sample.flag = true;
        Value before = M(c.member).Get(sample);
        std::string error;
        EXPECT_FALSE(M(c.member).Set(sample, c.in, &error)) << c.member << " took " << c.in.ToText();
        EXPECT_FALSE(error.empty()) << c.member;
        EXPECT_EQ(M(c.member).Get(sample), before) << c.member;
    }
}

TEST(MemberInfoTest, BadInputIsLoggedAndChangesNothing)
{
    LogCapture log;
    Sample sample;
    sample.i32 = 4;
    sample.position = Vector3(1, 1, 1);

    EXPECT_FALSE(SetMember(sample, "noSuchMember", Value(1.0)));
    EXPECT_TRUE(log.Has("ReflectTest.Sample has no member noSuchMember"));
    EXPECT_TRUE(GetMember(sample, "noSuchMember").IsNone());

    EXPECT_FALSE(SetMember(sample, "i32", Value(Vector3(1, 2, 3))));
    EXPECT_TRUE(log.Has("ReflectTest.Sample.i32: cannot set Int32 from Vector3"));
    EXPECT_FALSE(SetMember(sample, "position", Value(int32_t(3))));
    EXPECT_FALSE(SetMember(sample, "span", Value(Vector3())));
    EXPECT_FALSE(SetMember(sample, "numbers", Value(2.0)));
    EXPECT_TRUE(log.Has("expected a list"));
    EXPECT_FALSE(SetMember(sample, "version", Value(int32_t(8))));
    EXPECT_TRUE(log.Has("no setter"));
    EXPECT_FALSE(SetMember(sample, "i32", Value()));  // none is no number
    EXPECT_EQ(sample.i32, 4);
    EXPECT_EQ(sample.position, Vector3(1, 1, 1));

    // The zero value is there for callers that give none its meaning.
    EXPECT_TRUE(M("i32").SetZero(sample));
    EXPECT_EQ(sample.i32, 0);
}

TEST(MemberInfoTest, PropertiesStaticsAndPrivateFields)
{
    Sample sample;
    ASSERT_TRUE(SetMember(sample, "weight", Value(-3.0)));
    EXPECT_EQ(sample.weight(), 0.0f);  // the setter's own rule applies
    EXPECT_EQ(GetMember(sample, "version"), Value(int32_t(7)));
    ASSERT_TRUE(SetMember(sample, "m_secret", Value(int32_t(12))));
    EXPECT_EQ(GetMember(sample, "m_secret"), Value(int32_t(12)));

    ASSERT_TRUE(SetMember(sample, "s_made", Value(int32_t(3))));
    EXPECT_EQ(Sample::s_made, 3);
    EXPECT_EQ(M("s_made").Get(Sample()), Value(int32_t(3)));
    Sample::s_made = 0;

    // A derived object reaches its inherited members through the base's registration.
    DerivedSample derived;
    ASSERT_TRUE(SetMember(derived, "flag", Value(true)));
    ASSERT_TRUE(SetMember(derived, "i32", Value(int32_t(5))));  // the derived text member
    EXPECT_TRUE(derived.flag);
    EXPECT_EQ(derived.i32, "5");
    EXPECT_EQ(derived.Sample::i32, 0);
}

TEST(MemberInfoTest, ListElementsThroughTheMember)
{
    Sample sample;
    const MemberInfo& numbers = M("numbers");
    ASSERT_TRUE(numbers.Set(sample, Value(ValueList{Value(1.0), Value(2.5), Value("7")})));
    EXPECT_EQ(sample.numbers, (std::vector<int32_t>{1, 2, 7}));
    EXPECT_EQ(numbers.Count(sample), 3);
    ASSERT_TRUE(numbers.SetElement(sample, 1, Value(3.5)));
    ASSERT_TRUE(numbers.Append(sample, Value(int64_t(9))));
    EXPECT_EQ(sample.numbers, (std::vector<int32_t>{1, 4, 7, 9}));
    Value element;
    ASSERT_TRUE(numbers.GetElement(sample, 3, element));
    EXPECT_EQ(element, Value(int32_t(9)));

    std::string error;
    EXPECT_FALSE(numbers.SetElement(sample, 4, Value(1.0), &error));
    EXPECT_NE(error.find("index 4 is outside 0..3"), std::string::npos) << error;
    EXPECT_FALSE(numbers.Append(sample, Value("x"), &error));
    // A list that fails part-way is not stored.
    EXPECT_FALSE(numbers.Set(sample, Value(ValueList{Value(1.0), Value("x")}), &error));
    EXPECT_NE(error.find("element 1"), std::string::npos) << error;
    EXPECT_EQ(sample.numbers, (std::vector<int32_t>{1, 4, 7, 9}));

    ASSERT_TRUE(numbers.CreateCollection(sample));
    EXPECT_EQ(numbers.Count(sample), 0);
    EXPECT_EQ(M("i32").Count(sample), -1);

    // A one-dimensional array is created at its size and filled by index.
    const MemberInfo& samples = M("samples");
    ASSERT_TRUE(samples.CreateCollection(sample, 3));
    ASSERT_TRUE(samples.SetElement(sample, 2, Value("1.5")));
    EXPECT_EQ(sample.samples, (std::vector<float>{0.0f, 0.0f, 1.5f}));
    EXPECT_FALSE(samples.Append(sample, Value(1.0), &error));
}

TEST(MemberInfoTest, TwoDimensionalArrayElementsThroughTheMember)
{
    Sample sample;
    const MemberInfo& grid = M("grid");
    ASSERT_TRUE(grid.CreateCollection(sample, 2, 3));
    EXPECT_EQ(grid.Count(sample), 2);
    EXPECT_EQ(grid.Columns(sample), 3);
    ASSERT_TRUE(grid.SetElement(sample, 1, 2, Value(4.25)));
    EXPECT_EQ(sample.grid(1, 2), 4.25f);
    Value element;
    ASSERT_TRUE(grid.GetElement(sample, 1, 2, element));
    EXPECT_EQ(element, Value(4.25f));

    std::string error;
    EXPECT_FALSE(grid.SetElement(sample, 2, 0, Value(1.0), &error));
    EXPECT_FALSE(grid.SetElement(sample, 0, 3, Value(1.0), &error));
    EXPECT_NE(error.find("[0,3]"), std::string::npos) << error;

    // Whole arrays come as lists of rows of equal length.
    ValueList rows{Value(ValueList{Value(1.0), Value(2.0)}), Value(ValueList{Value(3.0), Value(4.0)})};
    ASSERT_TRUE(grid.Set(sample, Value(rows)));
    EXPECT_EQ(sample.grid.rows(), 2);
    EXPECT_EQ(sample.grid(1, 0), 3.0f);
    EXPECT_EQ(grid.Get(sample), Value(ValueList{Value(ValueList{Value(1.0f), Value(2.0f)}),
                                                Value(ValueList{Value(3.0f), Value(4.0f)})}));
    ValueList ragged{Value(ValueList{Value(1.0), Value(2.0)}), Value(ValueList{Value(3.0)})};
    EXPECT_FALSE(grid.Set(sample, Value(ragged), &error));
    EXPECT_NE(error.find("rows of different sizes"), std::string::npos) << error;
    EXPECT_EQ(sample.grid(1, 0), 3.0f);
}

TEST(MemberInfoTest, DictionaryEntriesThroughTheMember)
{
    Sample sample;
    const MemberInfo& counts = M("counts");
    ASSERT_TRUE(counts.DictionaryAdd(sample, Value("apples"), Value(3.0)));
    ASSERT_TRUE(counts.DictionaryAdd(sample, Value("pears"), Value("4")));
    std::string error;
    EXPECT_FALSE(counts.DictionaryAdd(sample, Value("apples"), Value(1.0), &error));
    EXPECT_NE(error.find("present already"), std::string::npos) << error;
    EXPECT_EQ(sample.counts.at("apples"), 3);
    EXPECT_EQ(counts.Count(sample), 2);

    Value got;
    ASSERT_TRUE(counts.DictionaryGet(sample, Value("pears"), got));
    EXPECT_EQ(got, Value(int32_t(4)));
    EXPECT_FALSE(counts.DictionaryGet(sample, Value("plums"), got, &error));

    std::vector<std::string> seen;
    EXPECT_TRUE(counts.ForEachEntry(sample, [&seen](const Value& key, const Value& value) {
        seen.push_back(key.AsString() + "=" + value.ToText());
        return true;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"apples=3", "pears=4"}));

    // A whole table; keys that meet after conversion fail as a whole.
    ValueTable table;
    table.Set(Value("plums"), Value(1.0));
    ASSERT_TRUE(counts.Set(sample, Value(table)));
    EXPECT_EQ(sample.counts.size(), 1u);
    ASSERT_TRUE(counts.CreateCollection(sample));
    EXPECT_TRUE(sample.counts.empty());
}

TEST(MemberInfoTest, ObjectMembersTakeOwnedAndReferencedObjects)
{
    Node root;
    const TypeInfo& type = Node::StaticType();
    const MemberInfo& spare = *type.FindMember("m_spare");
    const MemberInfo& buddy = *type.FindMember("m_buddy");
    const MemberInfo& children = *type.FindMember("m_children");
    EXPECT_EQ(spare.type().holding, Holding::kOwned);
    EXPECT_EQ(buddy.type().holding, Holding::kReference);
    EXPECT_EQ(buddy.type().type(), &Node::StaticType());

    auto made = std::make_unique<Node>();
    Node* raw = made.get();
    Value handed = Value::FromOwned(std::move(made));
    ASSERT_TRUE(spare.Set(root, handed));
    EXPECT_EQ(root.m_spare.get(), raw);
    EXPECT_EQ(handed.AsObject(), nullptr);  // taken out of the value

    std::string error;
    Sample notANode;
    EXPECT_FALSE(buddy.Set(root, Value(&notANode), &error));
    EXPECT_NE(error.find("is not a ReflectTest.Node"), std::string::npos) << error;
    ASSERT_TRUE(buddy.Set(root, Value(raw)));
    EXPECT_EQ(root.m_buddy, raw);
    EXPECT_EQ(buddy.Get(root).AsObject(), raw);
    // An owning member cannot take a plain pointer: the object has an owner already.
    Node other;
    EXPECT_FALSE(spare.Set(root, Value(&other), &error));
    EXPECT_EQ(root.m_spare.get(), raw);

    ASSERT_TRUE(children.Append(root, Value::FromOwned(std::make_unique<Node>())));
    EXPECT_EQ(children.Count(root), 1);
    ASSERT_TRUE(buddy.Set(root, Value()));
    EXPECT_EQ(root.m_buddy, nullptr);
}
