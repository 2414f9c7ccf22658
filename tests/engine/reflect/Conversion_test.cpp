#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ReflectTestTypes.h"
#include "engine/reflect/Conversion.h"
#include "engine/reflect/TypeOps.h"

using namespace QuorvEngine;
using namespace ReflectTest;

TEST(ConversionTest, GeneralConversionTable)
{
    const TypeInfo& moodType = QuorvTypeOf(static_cast<eMood*>(nullptr));
    struct Case
    {
        Value in;
        const TypeRef* to;
        Value out;  // none: the conversion fails
    };
    const Case cases[] = {
        {Value(" TRUE "), &TypeRefOf<bool>(), Value(true)},
        {Value("1"), &TypeRefOf<bool>(), Value()},
        {Value(0.0), &TypeRefOf<bool>(), Value(false)},
        {Value(int32_t(-3)), &TypeRefOf<bool>(), Value(true)},
        {Value(true), &TypeRefOf<int32_t>(), Value(int32_t(1))},
        {Value(char16_t(u'A')), &TypeRefOf<int32_t>(), Value(int32_t(65))},
        {Value(int32_t(66)), &TypeRefOf<char16_t>(), Value(char16_t(u'B'))},
        {Value(66.0), &TypeRefOf<char16_t>(), Value()},
        {Value::Enum(moodType, 2), &TypeRefOf<int64_t>(), Value(int64_t(2))},
        {Value::Enum(moodType, 2), &TypeRefOf<std::string>(), Value("kAngry")},
        {Value(" kSleepy"), &TypeRefOf<eMood>(), Value::Enum(moodType, 5)},
        {Value("2"), &TypeRefOf<eMood>(), Value::Enum(moodType, 2)},
        {Value(2.0), &TypeRefOf<eMood>(), Value()},
        {Value(), &TypeRefOf<std::string>(), Value("")},
        {Value(), &TypeRefOf<float>(), Value()},
        {Value(true), &TypeRefOf<std::string>(), Value("True")},
        {Value(0.1f), &TypeRefOf<std::string>(), Value("0.1")},
        {Value(0.1f), &TypeRefOf<double>(), Value(double(0.1f))},
        {Value("1e3"), &TypeRefOf<float>(), Value(1000.0f)},
        {Value("+12"), &TypeRefOf<uint8_t>(), Value(uint8_t(12))},
        {Value(std::numeric_limits<uint64_t>::max()), &TypeRefOf<int64_t>(), Value()},
        {Value(std::numeric_limits<uint64_t>::max()), &TypeRefOf<double>(), Value(18446744073709551615.0)},
        {Value(Vector2(1, 2)), &TypeRefOf<Vector3>(), Value()},
        {Value(Vector3(1, 2, 3)), &TypeRefOf<Value>(), Value(Vector3(1, 2, 3))},
    };
    for (const Case& c : cases)
    {
        Value out;
        std::string error;
        bool ok = ConvertValue(c.in, *c.to, out, &error);
        if (c.out.IsNone())
        {
            EXPECT_FALSE(ok) << c.in.ToText() << " to " << c.to->Name() << " gave " << out.ToText();
            EXPECT_FALSE(error.empty());
        }
        else
        {
            EXPECT_TRUE(ok) << c.in.ToText() << " to " << c.to->Name() << ": " << error;
            EXPECT_EQ(out, c.out) << c.in.ToText() << " to " << c.to->Name();
        }
    }
}

TEST(ConversionTest, RoundHalfToEvenWhateverTheSign)
{
    EXPECT_EQ(RoundHalfToEven(0.5), 0.0);
    EXPECT_EQ(RoundHalfToEven(1.5), 2.0);
    EXPECT_EQ(RoundHalfToEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfToEven(-1.5), -2.0);
    EXPECT_EQ(RoundHalfToEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfToEven(4503599627370497.0), 4503599627370497.0);  // already whole
}
