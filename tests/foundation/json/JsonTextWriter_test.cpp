/*
 * Pins the JSON writer's number, string and layout rules, and the typed lookups that read decoded
 * JSON back. Small tables hold expected texts written by hand. Two wide sweeps then compare the
 * writer with a reference: reals with std::to_chars over the rounded value, escapes with the same
 * piece escaped alone. The number and escape helpers append to a fresh string on each call, so a
 * result holds nothing from an earlier one.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/json/JsonTextWriter.h"
#include "foundation/json/JsonUtil.h"
#include "support/CaptureOutput.h"

namespace {

using DataEditor::JsonFormat;
using DataEditor::JsonTextWriter;

std::string Real(double value)
{
    std::string out;
    JsonTextWriter::AppendReal(out, value);
    return out;
}

std::string Escaped(std::string_view text)
{
    std::string out;
    JsonTextWriter::AppendEscaped(out, text);
    return out;
}

TEST(JsonTextWriterTest, TextRules)
{
    struct NumberCase
    {
        double value;
        const char* text;
    };
    // Rounding is to four places: 0.123456 is 1234.56 ten-thousandths, so 1235 and "0.1235".
    // 0.00125 is 12.5 and goes to the even 12, while 0.00135 is 13.5 and goes to 14. A negative
    // value that rounds to zero loses its sign, and NaN and the infinities become "0", since JSON
    // has no text for them.
    const NumberCase numbers[] = {
        {0.123456, "0.1235"},
        {0.00125, "0.0012"},  // 12.5 ties to even
        {0.00135, "0.0014"},
        {0.000025, "0"},
        {-0.00001, "0"},
        {2.5, "2.5"},
        {-17.0, "-17"},
        {0.1f, "0.1"},  // a float's binary tail is rounded away
        {1e20, "1e+20"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const NumberCase& c : numbers)
        EXPECT_EQ(Real(c.value), c.text) << c.value;

    struct TextCase
    {
        std::string_view text;
        const char* escaped;
    };
    const TextCase texts[] = {
        {"plain ~ text", "plain ~ text"},
        {"\xc3\xa9", "\\u00e9"},
        {"\"\\/", "\\\"\\\\/"},
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
        {std::string_view("\x01\x1f\x7f", 3), "\\u0001\\u001f\\u007f"},
        {std::string_view("\0", 1), "\\u0000"},
        {"\xe2\x82\xac", "\\u20ac"},
        {"\xf0\x9f\x98\x80", "\\ud83d\\ude00"},
        {"\xff", "\\ufffd"},         // no UTF-8
        {"\xc3", "\\ufffd"},         // cut short
        {"\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},  // an encoded surrogate
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(Escaped(c.text), c.escaped) << c.escaped;
}

TEST(JsonTextWriterTest, EachLayoutsWhiteSpace)
{
    // One document goes through each layout: an object inside an array, an array inside an object,
    // and an empty one of both kinds, so only the white space can differ between the results.
    auto write = [](JsonFormat format) {
        std::string out;
        JsonTextWriter writer(format, out);
        writer.BeginObject();
        writer.Key("a");
        writer.Integer(1);
        writer.Key("b");
        writer.BeginArray();
        writer.Bool(true);
        writer.BeginObject();
        writer.Key("c");
        writer.Null();
        writer.EndObject();
        writer.EndArray();
        writer.Key("d");
        writer.BeginObject();
        writer.EndObject();
        writer.Key("e");
        writer.BeginArray();
        writer.EndArray();
        writer.EndObject();
        return out;
    };
    EXPECT_EQ(write(JsonFormat::kMinimal), R"({"a":1,"b":[true,{"c":null}],"d":{},"e":[]})");
    // The streamlined layout breaks lines around object members only. Array elements stay on one
    // line, nothing is indented, and empty containers stay closed up.
    EXPECT_EQ(write(JsonFormat::kStreamlined), "{\n\"a\":1,\n\"b\":[true,{\n\"c\":null\n}],\n\"d\":{},\n\"e\":[]\n}");
    EXPECT_EQ(write(JsonFormat::kPretty),
              "{\n\t\"a\": 1,\n\t\"b\": [\n\t\ttrue,\n\t\t{\n\t\t\t\"c\": null\n\t\t}\n\t],\n\t\"d\": {},\n\t\"e\": []\n}");
}

// Every real is written as the shortest text of its value rounded to four places, however the writer
// gets there: all four-place values of the range story data lives in, their ties and near neighbours,
// floats, and values of every magnitude.
TEST(JsonTextWriterTest, RealsAsShortestTextOfTheRoundedValue)
{
    // The reference shares RoundForText with the writer, so this sweep checks the digits and not
    // the rounding itself, which the table in TextRules pins. Plain to_chars gives the shortest
    // text that reads back as the same double, at most 24 characters, and adds no terminator,
    // hence the use of result.ptr.
    auto reference = [](double value) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), JsonTextWriter::RoundForText(value));
        return std::string(buffer, result.ptr);
    };
    std::vector<double> values;
    // Covers -12 to 12 in steps of 0.0001. For n = 12 the values are 0.0012, the tie 0.00125, the
    // doubles just above and below 0.0012, and 0.0012 as a float.
    for (int64_t n = -120000; n <= 120000; ++n)
    {
        const double placed = static_cast<double>(n) / 10000.0;
        values.insert(values.end(), {placed, (static_cast<double>(n) + 0.5) / 10000.0, std::nextafter(placed, 1e300),
                                     std::nextafter(placed, -1e300), static_cast<double>(static_cast<float>(placed))});
    }
    // The fixed seed makes the engine yield the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937_64 random(49);
    std::uniform_real_distribution<double> exponent(-8.0, 22.0);
    for (int i = 0; i < 100000; ++i)
    {
        const double magnitude = std::pow(10.0, exponent(random));
        values.push_back(i % 2 == 0 ? magnitude : -magnitude);
        values.push_back(static_cast<double>(static_cast<float>(magnitude)));
        values.push_back(std::round(magnitude));
    }
    for (int exponent10 = -5; exponent10 <= 20; ++exponent10)
    {
        const double power = std::pow(10.0, exponent10);
        // 9.9999 times a power lies just under the next one, where a digit count could slip, and
        // 1.00005 is a four-place tie when the power is 1.
        values.insert(values.end(), {power, power * 1.5, -power, power * 9.9999, power * 1.00005});
    }
    int mismatches = 0;
    // The count goes up only when the texts differ, and goes on past ten, so the log stays short
    // while the total stays true. Hexfloat shows the exact double.
    for (double value : values)
        if (Real(value) != reference(value) && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << value << std::defaultfloat << ": " << Real(value) << " not " << reference(value);
    EXPECT_EQ(mismatches, 0);
}

// Escaping is character by character: a character or UTF-8 sequence amid plain text, at every offset
// from the text's start and end, escapes as it does alone, and the plain text around it goes over as it
// stands.
TEST(JsonTextWriterTest, EscapesEachCharacterAsAloneAtEveryOffset)
{
    std::vector<std::string> pieces;
    // The count constructor makes NUL a string of one character, where a C string would be empty.
    for (int c = 0; c < 0x80; ++c)
        pieces.emplace_back(1, static_cast<char>(c));
    for (const char* sequence : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xff", "\xc3", "\xed\xa0\x80", "\xe2\x82", "\x80"})
        pieces.emplace_back(sequence);
    // Nothing in this text needs an escape, and its ASCII bytes cannot complete a cut UTF-8
    // sequence placed before them.
    const std::string plain = "Prop 12.34 of the harbour scene";
    for (const std::string& piece : pieces)
    {
        const std::string alone = Escaped(piece);
        for (size_t before = 0; before <= 17; ++before)
            for (size_t after : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(9)})
            {
                const std::string head = plain.substr(0, before);
                const std::string tail = plain.substr(plain.size() - after);
                ASSERT_EQ(Escaped(head + piece + tail), head + alone + tail) << alone << " after " << before;
            }
    }
}

TEST(JsonUtilTest, TypedLookups)
{
    using DataEditor::JsonUtil;
    BrimorTest::CaptureOutput output;
    // Numbers and booleans appear both bare and quoted, since the lookups accept either form.
    QuorvEngine::Value decoded = JsonUtil::Decode(
        R"({"f":"2.5","i":7,"big":"9000000000","frac":7.5,"t":"true","one":1,"zero":"0","flag":false,"word":"yes",)"
        R"("list":[{"k":1},2],"bytes":"aGVsbG8=","bad":"***","s":3,"s":4})");
    const QuorvEngine::ValueTable* table = decoded.AsTable();
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(JsonUtil::JsonFloat(table, "f", 0.0f), 2.5f);
    EXPECT_FLOAT_EQ(JsonUtil::JsonFloat(table, "word", -1.0f), -1.0f);
    EXPECT_EQ(JsonUtil::JsonInt(table, "i", 0), 7);
    // A fraction is not truncated to 7; the fallback comes back. The same happens to 9000000000
    // below, which is above the 32-bit limit of 2147483647 but fits JsonInt64.
    EXPECT_EQ(JsonUtil::JsonInt(table, "frac", -1), -1);
    EXPECT_EQ(JsonUtil::JsonInt(table, "big", -1), -1);
    EXPECT_EQ(JsonUtil::JsonInt64(table, "big", -1), 9000000000);
    // The fallbacks of the first four lookups are the opposite of the expected result, so a pass
    // proves the value was read. "yes" is no boolean and a null table has no members, so those two
    // return the fallback.
    EXPECT_TRUE(JsonUtil::JsonBool(table, "t", false));
    EXPECT_TRUE(JsonUtil::JsonBool(table, "one", false));
    EXPECT_FALSE(JsonUtil::JsonBool(table, "zero", true));
    EXPECT_FALSE(JsonUtil::JsonBool(table, "flag", true));
    EXPECT_TRUE(JsonUtil::JsonBool(table, "word", true));
    EXPECT_TRUE(JsonUtil::JsonBool(nullptr, "t", true));
    EXPECT_EQ(JsonUtil::JsonString(table, "i", "-"), "7");
    EXPECT_EQ(JsonUtil::JsonString(table, "s", "-"), "4");  // a repeated key keeps its last value
    EXPECT_EQ(JsonUtil::JsonString(table, "missing", "-"), "-");
    const QuorvEngine::ValueList* list = JsonUtil::JsonArray(table, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(JsonUtil::JsonArray(table, "i"), nullptr);
    EXPECT_NE(JsonUtil::JsonEntry(list, 0), nullptr);
    // Entry 1 is the number 2, not an object, and entry 2 is past the end; both give null.
    EXPECT_EQ(JsonUtil::JsonEntry(list, 1), nullptr);
    EXPECT_EQ(JsonUtil::JsonEntry(list, 2), nullptr);
    EXPECT_EQ(JsonUtil::JsonByteArray(table, "bytes"), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(JsonUtil::JsonByteArray(table, "missing"), std::nullopt);
    // A missing key and bad Base64 both give nullopt, but the bad value is also reported under its
    // key.
    EXPECT_EQ(JsonUtil::JsonByteArray(table, "bad"), std::nullopt);
    EXPECT_TRUE(output.HasError("JsonUtil.JsonByteArray: the value of bad is not Base64"));
    EXPECT_TRUE(JsonUtil::Decode("{oops").IsNone());
    EXPECT_TRUE(output.HasError("JsonUtil.Decode: the text is not valid JSON"));
}

}  // namespace
