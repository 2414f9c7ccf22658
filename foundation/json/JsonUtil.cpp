/*
 * Turns JSON text into a tree of engine Values and reads typed fields back out of it. Decode has
 * simdjson parse the whole text, then FromElement rebuilds the result as Values, recursing into
 * objects and arrays. The scalar getters share one path: Lookup finds the Value, ToText renders it
 * and, for numbers, a parser reads that text, so a number held as text is handled like any other.
 * No state is kept between calls.
 */
#include "foundation/json/JsonUtil.h"

#include <limits>

#include <openssl/evp.h>
#include <simdjson.h>

#include "engine/reflect/Conversion.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"

namespace DataEditor {

using QuorvEngine::Value;
using QuorvEngine::ValueList;
using QuorvEngine::ValueTable;

namespace {

// simdjson has checked the nesting against c_maxDepth, so this recursion is bounded.
Value FromElement(simdjson::dom::element element)
{
    // Each getter answers an error code for an element of another kind, so the kinds are tried in
    // turn and the first success decides.
    simdjson::dom::object object;
    if (element.get_object().get(object) == simdjson::SUCCESS)
    {
        ValueTable table;
        for (auto field : object)
            table.Set(Value(field.key), FromElement(field.value));
        return Value(std::move(table));
    }
    simdjson::dom::array array;
    if (element.get_array().get(array) == simdjson::SUCCESS)
    {
        ValueList list;
        for (simdjson::dom::element item : array)
            list.push_back(FromElement(item));
        return Value(std::move(list));
    }
    std::string_view text;
    if (element.get_string().get(text) == simdjson::SUCCESS)
        return Value(text);
    bool flag = false;
    if (element.get_bool().get(flag) == simdjson::SUCCESS)
        return Value(flag);
    // Every number, integer or not, as a double.
    double real = 0;
    // get_double also accepts elements parsed as integers. Beyond 2^53 low digits are lost:
    // 9007199254740993 becomes 9007199254740992.
    if (element.get_double().get(real) == simdjson::SUCCESS)
        return Value(real);
    return Value();
}

// Folds an absent table and a missing key into one null, so the getters need a single test.
const Value* Lookup(const ValueTable* table, std::string_view key)
{
    return table != nullptr ? table->Find(key) : nullptr;
}

}  // namespace

Value JsonUtil::Decode(std::string_view json)
{
    simdjson::dom::parser parser;
    // Allocating up front is how the depth limit reaches the parser; parse enlarges the capacity
    // for longer text but keeps the limit, and deeper nesting is a parse error.
    [[maybe_unused]] simdjson::error_code allocated =
        parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, JsonSerializer::c_maxDepth);
    simdjson::dom::element root;
    simdjson::error_code error = parser.parse(json.data(), json.size()).get(root);
    if (error != simdjson::SUCCESS)
    {
        CommonTools::Output::ErrorMsg("JsonUtil.Decode: the text is not valid JSON (" +
                                      std::string(simdjson::error_message(error)) + ")");
        return Value();
    }
    // The elements live in the parser's memory, so the conversion has to finish before parser goes
    // out of scope.
    return FromElement(root);
}

const ValueList* JsonUtil::JsonArray(const ValueTable* table, std::string_view key)
{
    const Value* value = Lookup(table, key);
    return value != nullptr ? value->AsList() : nullptr;
}

const ValueTable* JsonUtil::JsonEntry(const ValueList* list, int32_t index)
{
    if (list == nullptr || index < 0 || static_cast<size_t>(index) >= list->size())
        return nullptr;
    return (*list)[static_cast<size_t>(index)].AsTable();
}

float JsonUtil::JsonFloat(const ValueTable* table, std::string_view key, float defaultValue)
{
    const Value* value = Lookup(table, key);
    double real = 0;
    if (value == nullptr || !QuorvEngine::ParseDouble(value->ToText(), real))
        return defaultValue;
    return static_cast<float>(real);
}

int32_t JsonUtil::JsonInt(const ValueTable* table, std::string_view key, int32_t defaultValue)
{
    const Value* value = Lookup(table, key);
    int64_t number = 0;
    // Parsing in 64 bits lets the range test see the true number: 2147483648 gives the default
    // instead of wrapping to a negative value.
    if (value == nullptr || !QuorvEngine::ParseInt64(value->ToText(), number) ||
        number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(number);
}

int64_t JsonUtil::JsonInt64(const ValueTable* table, std::string_view key, int64_t defaultValue)
{
    const Value* value = Lookup(table, key);
    int64_t number = 0;
    if (value == nullptr || !QuorvEngine::ParseInt64(value->ToText(), number))
        return defaultValue;
    return number;
}

bool JsonUtil::JsonBool(const ValueTable* table, std::string_view key, bool defaultValue)
{
    const Value* value = Lookup(table, key);
    if (value == nullptr)
        return defaultValue;
    if (value->IsBool())
        return value->AsBool();
    const std::string text = value->ToText();
    if (text == "true")
        return true;
    double real = 0;
    if (QuorvEngine::ParseDouble(text, real))
        return real != 0.0;
    return defaultValue;
}

std::string JsonUtil::JsonString(const ValueTable* table, std::string_view key, std::string_view defaultValue)
{
    const Value* value = Lookup(table, key);
    return value != nullptr ? value->ToText() : std::string(defaultValue);
}

std::optional<std::vector<uint8_t>> JsonUtil::JsonByteArray(const ValueTable* table, std::string_view key)
{
    const Value* value = Lookup(table, key);
    if (value == nullptr)
        return std::nullopt;
    const std::string text = value->ToText();
    // Four characters decode to at most three bytes, and the extra 3 cover an incomplete last
    // group: 8 characters reserve 9 bytes, of which at most 6 are used.
    std::vector<uint8_t> bytes(text.size() / 4 * 3 + 3);
    EVP_ENCODE_CTX* context = EVP_ENCODE_CTX_new();
    if (context == nullptr)
        return std::nullopt;
    EVP_DecodeInit(context);
    int written = 0;
    int last = 0;
    // The length is tested first because OpenSSL takes it as an int. EVP_DecodeUpdate answers 0
    // when it has met the end of the data and 1 when more may follow, so only a negative answer is
    // a failure.
    bool ok = text.size() <= static_cast<size_t>(std::numeric_limits<int>::max()) &&
              EVP_DecodeUpdate(context, bytes.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size())) >= 0 &&
              EVP_DecodeFinal(context, bytes.data() + written, &last) >= 0;
    EVP_ENCODE_CTX_free(context);
    if (!ok)
    {
        CommonTools::Output::ErrorMsg("JsonUtil.JsonByteArray: the value of " + std::string(key) + " is not Base64");
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(written + last));
    return bytes;
}

bool JsonUtil::HoldsArrays(std::string_view json, std::initializer_list<std::string_view> keys)
{
    const QuorvEngine::Value decoded = Decode(json);
    const QuorvEngine::ValueTable* root = decoded.IsTable() ? decoded.AsTable() : nullptr;
    if (root == nullptr)
        return false;
    // An empty array is enough for a key. For {"a":[],"b":1} and the keys a and b, a passes and b
    // fails, so the answer is false.
    for (std::string_view key : keys)
        if (JsonArray(root, key) == nullptr)
            return false;
    return true;
}

}  // namespace DataEditor
