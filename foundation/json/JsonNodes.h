#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "engine/core/InvariantText.h"
#include "engine/reflect/Value.h"

namespace DataEditor::JsonForm {

// Keys are compared with the key seen at the same place before, for nearly every key read.
using QuorvEngine::SameText;

// One key of an object and its value, as a reader collects an object's fields before reading them.
template <class Node>
struct NodeField
{
    std::string_view key;
    Node value;
};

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
    // The text of a string value, with one look at the kind; false for any other value.
    bool GetString(std::string_view& out) const { return m_element.get_string().get(out) == simdjson::SUCCESS; }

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

    // Every field in text order, appended to out (keyTexts is for views that need their key made).
    void CollectFields(std::vector<NodeField<DomNode>>& out, std::deque<std::string>&) const
    {
        for (auto field : Object())
            out.push_back(NodeField<DomNode>{field.key, DomNode(field.value)});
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
    bool GetString(std::string_view& out) const
    {
        if (!m_value->IsString())
            return false;
        out = m_value->AsString();
        return true;
    }
    bool Int64(int64_t& out) const { return Get(out); }
    bool Double(double& out) const { return Get(out); }
    bool Bool(bool& out) const { return Get(out); }
    QuorvEngine::Value Plain() const { return IsObject() || IsArray() ? QuorvEngine::Value() : *m_value; }

    // A key that is not text (a table taken from a dictionary member) gets its text form, kept in
    // keyTexts for as long as the views are used.
    void CollectFields(std::vector<NodeField<ValueNode>>& out, std::deque<std::string>& keyTexts) const
    {
        for (const auto& [key, value] : m_value->AsTable()->entries())
        {
            if (key.IsString())
                out.push_back(NodeField<ValueNode>{key.AsString(), ValueNode(value)});
            else
                out.push_back(NodeField<ValueNode>{keyTexts.emplace_back(key.ToText()), ValueNode(value)});
        }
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
