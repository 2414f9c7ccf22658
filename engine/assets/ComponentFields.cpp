/*
 * Sets the members of reflected objects and records from parsed JSON. Reflection gives the member
 * and declared type for each key, ToValue builds a Value to suit that type, and the member's Set
 * does the last conversion and the write. ToValue and ToRecord call each other for nested data,
 * while engine objects are found through ResolveReference and ResolveAsset in the tree and bundles
 * that FieldSources leads to. A helper that fails returns false and leaves its reason in the
 * shared FieldContext; ApplyFields logs it and goes on with the next field.
 */
#include "engine/assets/ComponentFields.h"

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetManifests.h"
#include "engine/assets/JsonValues.h"
#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {

namespace {

using simdjson::dom::element;

// Made anew for each top-level field, so one field's error text cannot turn up in the message of
// another. It refers to the caller's sources rather than copying them, so it must not outlive the
// call.
struct FieldContext
{
    const FieldSources& sources;
    std::string_view source;
    std::string error;
};

// The open bundle read from a file at that path, or whose path ends with it ("UI/uiatlases.bytes"),
// ignoring case; none when no such bundle is open.
AssetBundle* FindOpenBundle(std::string_view path)
{
    for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles())
    {
        const std::string& source = bundle->sourcePath();
        // The character before the matched ending must be a slash, so only whole path parts match.
        // For "UI/uiatlases.bytes" (18 characters), "Data/UI/uiatlases.bytes" (23) has its slash
        // at index 4 and matches, while "OldUI/uiatlases.bytes" has a "d" there and does not. The
        // size test comes first to keep that index from wrapping below zero. When several bundles
        // match, the first in the list wins.
        if (EqualsIgnoreCase(source, path) ||
            (source.size() > path.size() && EndsWithIgnoreCase(source, path) && source[source.size() - path.size() - 1] == '/'))
            return bundle;
    }
    return nullptr;
}

// An asset the value names: of the tree's bundle, or a built-in resource; with a "bundle" path, of
// that other bundle, which must be open already (screens take the fonts and atlases of a shared
// bundle that is loaded before them). Entities and components are reached by reference, not by asset
// name.
bool ResolveAsset(std::string_view name, std::string_view bundlePath, const TypeInfo& wanted, FieldContext& context, Value& out)
{
    if (wanted.IsA(Entity::StaticType()) || wanted.IsA(Component::StaticType()))
    {
        context.error = "a " + wanted.name + " is named by reference, not as an asset";
        return false;
    }
    AssetBundle* bundle = context.sources.bundle;
    if (!bundlePath.empty())
    {
        bundle = FindOpenBundle(bundlePath);
        if (bundle == nullptr)
        {
            context.error = "no " + wanted.name + " named " + std::string(name) + ": the bundle " + std::string(bundlePath) +
                            " is not loaded";
            return false;
        }
    }
    Object* asset = LoadNamedAsset(bundle, name);
    // An asset of the right name but the wrong type is reported just like a missing one; a type
    // derived from the wanted one passes.
    if (asset == nullptr || !asset->GetType().IsA(wanted))
    {
        context.error = "no " + wanted.name + " named " + std::string(name) +
                        (!bundlePath.empty() ? " in the bundle " + std::string(bundlePath)
                                             : (bundle != nullptr ? " in the bundle" : " among the resources"));
        return false;
    }
    out = Value::FromEngineObject(asset);
    return true;
}

// The entity (or one of its components) that a reference names: a "/" path from the tree's root. A
// reference held by a component-typed field takes that component of the entity unless it names one.
bool ResolveReference(element e, const TypeInfo& wanted, FieldContext& context, Value& out)
{
    // "asset" is tried before "ref", so a value holding both names an asset and its "component" is
    // not read.
    std::string_view path;
    if (e["asset"].get_string().get(path) == simdjson::SUCCESS)
    {
        std::string_view bundlePath;
        // A missing "bundle" means the tree's own bundle, but one that is present and not a string
        // is an error instead of quietly falling back to that bundle.
        if (e["bundle"].error() != simdjson::NO_SUCH_FIELD && e["bundle"].get_string().get(bundlePath) != simdjson::SUCCESS)
        {
            context.error = "an asset's \"bundle\" is a bundle path";
            return false;
        }
        return ResolveAsset(path, bundlePath, wanted, context, out);
    }
    if (e["ref"].get_string().get(path) != simdjson::SUCCESS)
    {
        context.error = "a reference needs a \"ref\" path or an \"asset\" name";
        return false;
    }
    if (context.sources.root == nullptr)
    {
        context.error = "references lead nowhere here";
        return false;
    }
    // An empty path stays at the root itself.
    Entity* target = context.sources.root;
    if (!path.empty())
    {
        Transform* found = context.sources.root->transform()->Find(path);
        if (found == nullptr)
        {
            context.error = "no entity at " + std::string(path);
            return false;
        }
        target = found->entity();
    }
    std::string_view componentType;
    // A named component takes precedence over the field's own type and is not compared with it
    // here; the member's Set is what receives the mismatch.
    if (e["component"].get_string().get(componentType) == simdjson::SUCCESS)
    {
        const TypeInfo* type = Component::FindType(componentType);
        Component* component = type != nullptr ? target->GetComponent(*type) : nullptr;
        if (component == nullptr)
        {
            context.error = "no " + std::string(componentType) + " on " + target->name();
            return false;
        }
        out = Value::FromEngineObject(component);
        return true;
    }
    if (wanted.IsA(Component::StaticType()))
    {
        Component* component = target->GetComponent(wanted);
        if (component == nullptr)
        {
            context.error = "no " + wanted.name + " on " + target->name();
            return false;
        }
        out = Value::FromEngineObject(component);
        return true;
    }
    out = Value::FromEngineObject(target);
    return true;
}

// Declared ahead because records hold values and values can be records.
bool ToValue(element e, const TypeRef& type, FieldContext& context, Value& out, int depth);

// A list of numbers is the short form of the math types, chosen by full type name; an object sets
// fields by name over a default record, so fields left out keep their defaults. One bad field
// fails the whole record, and as it is built in out, the target's member is not touched.
bool ToRecord(element e, const TypeInfo& recordType, FieldContext& context, Value& out, int depth)
{
    float v[4];
    const std::string& name = recordType.fullName;
    if (e.is_array())
    {
        // A colour may leave out alpha: when reading four numbers fails, v[3] is set to 1 before
        // three are read, so [1, 0.5, 0] gives Color(1, 0.5, 0, 1).
        if (name == "QuorvEngine.Vector2" && JsonFloats(e, v, 2))
            out = Vector2(v[0], v[1]);
        else if (name == "QuorvEngine.Vector3" && JsonFloats(e, v, 3))
            out = Vector3(v[0], v[1], v[2]);
        else if (name == "QuorvEngine.Vector4" && JsonFloats(e, v, 4))
            out = Vector4(v[0], v[1], v[2], v[3]);
        else if (name == "QuorvEngine.Quaternion" && JsonFloats(e, v, 4))
            out = Quaternion(v[0], v[1], v[2], v[3]);
        else if (name == "QuorvEngine.Color" && (JsonFloats(e, v, 4) || (v[3] = 1, JsonFloats(e, v, 3))))
            out = Color(v[0], v[1], v[2], v[3]);
        else if (name == "QuorvEngine.Rect" && JsonFloats(e, v, 4))
            out = Rect(v[0], v[1], v[2], v[3]);
        else
        {
            context.error = "the numbers do not make a " + recordType.name;
            return false;
        }
        return true;
    }
    simdjson::dom::object fields;
    if (e.get_object().get(fields) != simdjson::SUCCESS)
    {
        context.error = "a " + recordType.name + " is written as a list of numbers or an object of fields";
        return false;
    }
    out = Value::DefaultRecord(recordType);
    // This points into the record held by out, so out must not be assigned again while the loop
    // writes through it.
    void* data = out.MutableRecordData();
    for (auto [key, value] : fields)
    {
        const MemberInfo* member = recordType.FindMember(key);
        Value fieldValue;
        if (member == nullptr)
        {
            context.error = recordType.name + " has no field " + std::string(key);
            return false;
        }
        if (!ToValue(value, member->type(), context, fieldValue, depth + 1) ||
            !member->Set(Instance::Record(data), fieldValue, &context.error))
            return false;
    }
    return true;
}

bool ToValue(element e, const TypeRef& type, FieldContext& context, Value& out, int depth)
{
    // The top value has depth 0 and each list item or record field adds one, so depth 32 still
    // converts and 33 is refused. This bounds the recursion.
    if (depth > 32)
    {
        context.error = "the value is nested too deeply";
        return false;
    }
    // Tested before the type, so null gives an empty Value for every kind of member, and Set
    // decides whether the member takes it.
    if (e.is_null())
    {
        out = Value();
        return true;
    }
    switch (type.code)
    {
        case TypeCode::kRecord:
            return type.type() != nullptr && ToRecord(e, *type.type(), context, out, depth);
        case TypeCode::kClass:
            if (type.holding == Holding::kEngine && e.is_object() && type.type() != nullptr)
                return ResolveReference(e, *type.type(), context, out);
            context.error = "only engine references ({\"ref\": ...} or {\"asset\": ...}) can be set here";
            return false;
        case TypeCode::kList:
        case TypeCode::kArray:
        {
            simdjson::dom::array items;
            if (type.rank > 1 || type.element == nullptr || e.get_array().get(items) != simdjson::SUCCESS)
            {
                context.error = "a list is written as a JSON array";
                return false;
            }
            // Items convert one by one to the element type, and the first that fails drops the
            // whole list.
            ValueList list;
            for (element item : items)
            {
                Value v;
                if (!ToValue(item, *type.element, context, v, depth + 1))
                    return false;
                list.push_back(std::move(v));
            }
            out = Value(std::move(list));
            return true;
        }
        case TypeCode::kDictionary:
            context.error = "dictionaries cannot be set on a component here";
            return false;
        default: break;
    }
    // Plain values: the member's conversion decides what fits.
    bool b;
    // Integers are tried before double because simdjson also reads them as doubles, which would
    // round 9007199254740993 to 9007199254740992. The unsigned read catches what is too large for
    // int64_t, such as 9223372036854775808.
    int64_t i;
    uint64_t u;
    double d;
    // This view points into the parsed document, so the text is copied into a std::string before
    // it is stored.
    std::string_view text;
    if (e.get_bool().get(b) == simdjson::SUCCESS)
        out = b;
    else if (e.get_int64().get(i) == simdjson::SUCCESS)
        out = i;
    else if (e.get_uint64().get(u) == simdjson::SUCCESS)
        out = u;
    else if (e.get_double().get(d) == simdjson::SUCCESS)
        out = d;
    else if (e.get_string().get(text) == simdjson::SUCCESS)
        out = std::string(text);
    else
    {
        context.error = "the value does not fit a " + type.Name();
        return false;
    }
    return true;
}

}  // namespace

namespace {

// Fields are applied in the order of the JSON and independently: a bad one is logged and skipped,
// and those already set stay set.
void ApplyFields(Instance target, const TypeInfo& type, simdjson::dom::element fields, const FieldSources& sources,
                 std::string_view source)
{
    simdjson::dom::object members;
    if (fields.get_object().get(members) != simdjson::SUCCESS)
    {
        Debug::LogError(std::string(source) + ": the fields of " + type.name + " must be an object");
        return;
    }
    for (auto [key, value] : members)
    {
        const MemberInfo* member = type.FindMember(key);
        // A static member belongs to the type and not to this target, so it is refused as if it
        // did not exist.
        if (member == nullptr || member->isStatic())
        {
            Debug::LogError(std::string(source) + ": " + type.name + " has no field " + std::string(key));
            continue;
        }
        FieldContext context{sources, source, {}};
        Value converted;
        // Set runs only after a successful conversion, and both report through the same error
        // text. A log line reads like "menu.json: Image.color: the numbers do not make a Color".
        if (!ToValue(value, member->type(), context, converted, 0) || !member->Set(target, converted, &context.error))
            Debug::LogError(std::string(source) + ": " + type.name + "." + std::string(key) + ": " + context.error);
    }
}

}  // namespace

// Members are looked up on the type the object itself reports, so a caller holding only a base
// reference still reaches them.
void ApplyObjectFields(Reflected& object, simdjson::dom::element fields, const FieldSources& sources, std::string_view source)
{
    ApplyFields(Instance(object), object.GetType(), fields, sources, source);
}

// A bare record pointer carries no type, so the caller must pass the one that truly describes the
// memory; members are written straight into it.
void ApplyRecordFields(void* record, const TypeInfo& type, simdjson::dom::element fields, const FieldSources& sources,
                       std::string_view source)
{
    ApplyFields(Instance::Record(record), type, fields, sources, source);
}

}  // namespace QuorvEngine
