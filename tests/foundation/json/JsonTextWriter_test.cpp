#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
    EXPECT_EQ(write(JsonFormat::kStreamlined), "{\n\"a\":1,\n\"b\":[true,{\n\"c\":null\n}],\n\"d\":{},\n\"e\":[]\n}");
    EXPECT_EQ(write(JsonFormat::kPretty),
              "{\n\t\"a\": 1,\n\t\"b\": [\n\t\ttrue,\n\t\t{\n\t\t\t\"c\": null\n\t\t}\n\t],\n\t\"d\": {},\n\t\"e\": []\n}");
}

TEST(JsonUtilTest, TypedLookups)
{
    using DataEditor::JsonUtil;
    BrimorTest::CaptureOutput output;
    QuorvEngine::Value decoded = JsonUtil::Decode(
        R"({"f":"2.5","i":7,"big":"9000000000","frac":7.5,"t":"true","one":1,"zero":"0","flag":false,"word":"yes",)"
        R"("list":[{"k":1},2],"bytes":"aGVsbG8=","bad":"***","s":3,"s":4})");
    const QuorvEngine::ValueTable* table = decoded.AsTable();
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(JsonUtil::JsonFloat(table, "f", 0.0f), 2.5f);
    EXPECT_FLOAT_EQ(JsonUtil::JsonFloat(table, "word", -1.0f), -1.0f);
    EXPECT_EQ(JsonUtil::JsonInt(table, "i", 0), 7);
    EXPECT_EQ(JsonUtil::JsonInt(table, "frac", -1), -1);
    EXPECT_EQ(JsonUtil::JsonInt(table, "big", -1), -1);
    EXPECT_EQ(JsonUtil::JsonInt64(table, "big", -1), 9000000000);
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
    EXPECT_EQ(JsonUtil::JsonEntry(list, 1), nullptr);
    EXPECT_EQ(JsonUtil::JsonEntry(list, 2), nullptr);
    EXPECT_EQ(JsonUtil::JsonByteArray(table, "bytes"), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(JsonUtil::JsonByteArray(table, "missing"), std::nullopt);
    EXPECT_EQ(JsonUtil::JsonByteArray(table, "bad"), std::nullopt);
    EXPECT_TRUE(output.HasError("JsonUtil.JsonByteArray: the value of bad is not Base64"));
    EXPECT_TRUE(JsonUtil::Decode("{oops").IsNone());
    EXPECT_TRUE(output.HasError("JsonUtil.Decode: the text is not valid JSON"));
}

}  // namespace
