#include "foundation/json/JsonSyntaxScanner.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/json/JsonSerializer.h"
#include "support/CaptureOutput.h"

namespace {

using DataEditor::JsonSyntaxScanner;

struct FaultCase
{
    const char* text;
    size_t fault;  // c_whole for a whole text
};

TEST(JsonSyntaxScanner, FindsTheFirstByteWhereTheTextStopsBeingJson)
{
    const std::vector<FaultCase> cases = {
        {R"({"a": [1, -2.5e3, true, null, "x\u00e9"], "b": {}})", JsonSyntaxScanner::c_whole},
        {" \n[ ]\r\n", JsonSyntaxScanner::c_whole},
        {"{\"a\": 1,}", 8},        // a trailing comma
        {"{\"a\" 1}", 5},          // no colon
        {"[1 2]", 3},              // no comma
        {"{\"a\": 01}", 7},        // a leading zero
        {"{\"a\": 1.}", 8},        // no digit after the point
        {"[tru]", 4},              // a word cut short
        {"{\"a\": \"x\ty\"}", 8},  // a control character inside a string
        {"[\"\\q\"]", 3},          // an unknown escape
        {"[\"\xC3\"]", 2},         // a cut UTF-8 sequence
        {"{\"a\": [1, 2]", 12},    // the text ends inside the object
        {"[1] [2]", 4},            // something after the value
        {"", 0},
        {"[[[1]]]", 2},            // deeper than the limit of two below
    };
    for (const FaultCase& c : cases)
        EXPECT_EQ(JsonSyntaxScanner::FirstFault(c.text, 2), c.fault) << c.text;
}

TEST(JsonSyntaxScanner, PlacesCountLinesAndColumnsFromOne)
{
    const std::string text = "{\n\t\"a\": ,\n}";
    const size_t fault = JsonSyntaxScanner::FirstFault(text, 8);
    EXPECT_EQ(JsonSyntaxScanner::Place(text, fault), "offset 8, line 2, column 7");
    EXPECT_EQ(JsonSyntaxScanner::Place(text, 0), "offset 0, line 1, column 1");
}

TEST(JsonSyntaxScanner, HandsOutStringMembersWithTheirPlace)
{
    const std::string text = R"({"$type": "A", "list": [{"$type": "B", "n": 1}], "s": "x"})";
    std::vector<std::string> seen;
    JsonSyntaxScanner::FirstFault(text, 8, [&](std::string_view key, std::string_view value, size_t offset) {
        seen.push_back(std::string(key) + "=" + std::string(value) + "@" + std::to_string(offset));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"$type=A@10", "$type=B@34", "s=x@54"}));
}

// The reader's message says which text is broken and where, not only that it is.
TEST(JsonSyntaxScanner, TheReadersMessageNamesTheSourceAndThePlace)
{
    BrimorTest::CaptureOutput output;
    EXPECT_EQ(DataEditor::JsonSerializer::DeserializeJsonObject(std::string_view("{\n\t\"a\": ,\n}"), "Data/level.txt"), nullptr);
    ASSERT_EQ(output.Errors().size(), 1u);
    EXPECT_NE(output.Errors()[0].find("Data/level.txt"), std::string::npos) << output.Errors()[0];
    EXPECT_NE(output.Errors()[0].find("at offset 8, line 2, column 7"), std::string::npos) << output.Errors()[0];
}

}  // namespace
