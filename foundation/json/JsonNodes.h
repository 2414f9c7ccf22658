#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "engine/reflect/Value.h"

namespace DataEditor::JsonForm {

// Equality of two keys, inline: the reader compares every key it meets with the key seen at the same
// place before, and nearly all keys are short.
inline bool KeyEquals(std::string_view a, std::string_view b)
{
    const size_t size = a.size();
    if (size != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    if (size >= 8 && size <= 16)
    {
        // Two words each, overlapping when the key is shorter than sixteen.
        uint64_t x0, y0, x1, y1;
        std::memcpy(&x0, x, 8);
        std::memcpy(&y0, y, 8);
        std::memcpy(&x1, x + size - 8, 8);
        std::memcpy(&y1, y + size - 8, 8);
        return x0 == y0 && x1 == y1;
    }
    if (size >= 4 && size < 8)
    {
        uint32_t x0, y0, x1, y1;
        std::memcpy(&x0, x, 4);
        std::memcpy(&y0, y, 4);
        std::memcpy(&x1, x + size - 4, 4);
        std::memcpy(&y1, y + size - 4, 4);
        return x0 == y0 && x1 == y1;
    }
    if (size > 16)
        return std::memcmp(x, y, size) == 0;
    for (size_t i = 0; i < size; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// The two shapes decoded JSON comes in: simdjson's document (files and text, the fast path) and a
// Value tree (lists and tables handed to the name-based setters). The reader of the JSON form runs on
// either through these two views, which answer the same questions.

class DomNode
{
public:
    DomNode() = default;
    explicit DomNode(simdjson::dom::element element) : m_element(element) {}

    bool IsNull() const { return m_element.type() == simdjson::dom::element_type::NULL_VALUE; }
    bool IsObject() const { return m_element.type() == simdjson::dom::element_type::OBJECT; }
    bool IsArray() const { return m_element.type() == simdjson::dom::element_type::ARRAY; }
    bool IsString() const { return m_element.type() == simdjson::dom::element_type::STRING; }
    std::string_view String() const
    {
        std::string_view text;
        return m_element.get_string().get(text) == simdjson::SUCCESS ? text : std::string_view();
    }

    // Typed reads for values that need no conversion: an integer that fits 64 signed bits; any
    // number as a double; a flag.
    bool Int64(int64_t& out) const { return m_element.get_int64().get(out) == simdjson::SUCCESS; }
    bool Double(double& out) const { return m_element.get_double().get(out) == simdjson::SUCCESS; }
    bool Bool(bool& out) const { return m_element.get_bool().get(out) == simdjson::SUCCESS; }

    // A value that is neither object nor array as a Value: integers exact, other numbers as reals.
    QuorvEngine::Value Plain() const
    {
        using Type = simdjson::dom::element_type;
        switch (m_element.type())
        {
        case Type::STRING: return QuorvEngine::Value(String());
        case Type::INT64: return Number<int64_t>();
        case Type::UINT64: return Number<uint64_t>();
        case Type::DOUBLE: return Number<double>();
        case Type::BOOL: return Number<bool>();
        default: return QuorvEngine::Value();
        }
    }

    // The last value of key when it is text (a repeated key keeps its last value).
    bool FindString(std::string_view key, std::string_view& out) const
    {
        std::string_view unused;
        return FindString(key, out, std::string_view(), unused);
    }
    // The same, and in the same walk the last text value of a second key (out2 unchanged without one).
    bool FindString(std::string_view key, std::string_view& out, std::string_view key2, std::string_view& out2) const
    {
        bool found = false;
        for (auto field : Object())
        {
            if (KeyEquals(field.key, key))
            {
                found = field.value.type() == simdjson::dom::element_type::STRING;
                if (found)
                    out = DomNode(field.value).String();
            }
            else if (!key2.empty() && KeyEquals(field.key, key2) &&
                     field.value.type() == simdjson::dom::element_type::STRING)
                out2 = DomNode(field.value).String();
        }
        return found;
    }

    // visit(key, node) for each field in text order until it returns false.
    template <class Visit>
    void ForEachField(Visit&& visit) const
    {
        for (auto field : Object())
            if (!visit(field.key, DomNode(field.value)))
                return;
    }

    size_t Size() const { return Array().size(); }

    // visit(index, node) for each element until it returns false.
    template <class Visit>
    void ForEachElement(Visit&& visit) const
    {
        size_t index = 0;
        for (simdjson::dom::element element : Array())
            if (!visit(index++, DomNode(element)))
                return;
    }

private:
    // The callers have checked the kind; a mismatch gives an empty object or array.
    simdjson::dom::object Object() const
    {
        simdjson::dom::object object;
        if (m_element.get_object().get(object) != simdjson::SUCCESS)
            return simdjson::dom::object();
        return object;
    }
    simdjson::dom::array Array() const
    {
        simdjson::dom::array array;
        if (m_element.get_array().get(array) != simdjson::SUCCESS)
            return simdjson::dom::array();
        return array;
    }
    template <class T>
    QuorvEngine::Value Number() const
    {
        T number{};
        return m_element.get<T>().get(number) == simdjson::SUCCESS ? QuorvEngine::Value(number) : QuorvEngine::Value();
    }

    simdjson::dom::element m_element;
};

class ValueNode
{
public:
    ValueNode() = default;
    explicit ValueNode(const QuorvEngine::Value& value) : m_value(&value) {}

    bool IsNull() const { return m_value->IsNone(); }
    bool IsObject() const { return m_value->IsTable(); }
    bool IsArray() const { return m_value->IsList(); }
    bool IsString() const { return m_value->IsString(); }
    std::string_view String() const { return m_value->AsString(); }
    bool Int64(int64_t& out) const { return Get(out); }
    bool Double(double& out) const { return Get(out); }
    bool Bool(bool& out) const { return Get(out); }
    QuorvEngine::Value Plain() const { return IsObject() || IsArray() ? QuorvEngine::Value() : *m_value; }

    bool FindString(std::string_view key, std::string_view& out) const
    {
        const QuorvEngine::Value* found = m_value->AsTable()->Find(key);
        if (found == nullptr || !found->IsString())
            return false;
        out = found->AsString();
        return true;
    }
    bool FindString(std::string_view key, std::string_view& out, std::string_view key2, std::string_view& out2) const
    {
        if (!key2.empty())
        {
            const QuorvEngine::Value* second = m_value->AsTable()->Find(key2);
            if (second != nullptr && second->IsString())
                out2 = second->AsString();
        }
        return FindString(key, out);
    }

    template <class Visit>
    void ForEachField(Visit&& visit) const
    {
        for (const auto& [key, value] : m_value->AsTable()->entries())
        {
            if (key.IsString())
            {
                if (!visit(std::string_view(key.AsString()), ValueNode(value)))
                    return;
            }
            else if (!visit(std::string_view(key.ToText()), ValueNode(value)))
                return;
        }
    }

    size_t Size() const { return m_value->AsList()->size(); }

    template <class Visit>
    void ForEachElement(Visit&& visit) const
    {
        const QuorvEngine::ValueList& list = *m_value->AsList();
        for (size_t i = 0; i < list.size(); ++i)
            if (!visit(i, ValueNode(list[i])))
                return;
    }

private:
    template <class T>
    bool Get(T& out) const
    {
        const T* held = m_value->TryGet<T>();
        if (held == nullptr)
            return false;
        out = *held;
        return true;
    }

    const QuorvEngine::Value* m_value = nullptr;
};

}  // namespace DataEditor::JsonForm
