/*
 * Prints the contents of a PBL byte stream as indented text lines. DumpPblFile loads the bytes and
 * a schema, DumpPbl sets up a TreePrinter, and its Root descends through Object, Property and
 * Value, which call one another for nested data. They share the reader's one position: each must
 * consume exactly the bytes of its value, or whatever follows is misread. The schema supplies
 * names and member types; where it has none, Untyped goes by the wire kind. A ProtoReadError
 * thrown on the way becomes the error text in DumpPbl.
 */
#include "app/content/PblDump.h"

#include "foundation/files/FileUtils.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoHelpers.h"
#include "foundation/pbl/ProtoReadError.h"
#include "foundation/pbl/ProtoReader.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

#include <algorithm>

#include <fmt/format.h>

using ProtoBufLike::PBLClassDesc;
using ProtoBufLike::PBLPropertyDesc;
using ProtoBufLike::PBLSchema;
using ProtoBufLike::ProtoHelpers;
using ProtoBufLike::WireType;
using QuorvEngine::TypeCode;
using QuorvEngine::TypeRef;

namespace BrimorContent {

namespace {

// Quotes and backslashes get a backslash and control bytes become hex, so a text stays on one
// line: a, newline, b gives "a\x0Ab". The unsigned cast keeps UTF-8 bytes from 0x80 up out of the
// control range where char is signed.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20)
            out += fmt::format("\\x{:02X}", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out + "\"";
}

// Generic values with their components; the value's own text form names only the type of a vector.
std::string GenericText(const QuorvEngine::Value& value)
{
    using QuorvEngine::ValueKind;
    if (const auto* v = value.TryGet<QuorvEngine::Vector2>())
        return fmt::format("Vector2 ({}, {})", v->x, v->y);
    if (const auto* v = value.TryGet<QuorvEngine::Vector3>())
        return fmt::format("Vector3 ({}, {}, {})", v->x, v->y, v->z);
    if (const auto* v = value.TryGet<QuorvEngine::Vector4>())
        return fmt::format("Vector4 ({}, {}, {}, {})", v->x, v->y, v->z, v->w);
    if (const auto* q = value.TryGet<QuorvEngine::Quaternion>())
        return fmt::format("Quaternion ({}, {}, {}, {})", q->x, q->y, q->z, q->w);
    if (const auto* c = value.TryGet<QuorvEngine::Color32>())
        return fmt::format("Color32 ({}, {}, {}, {})", c->r, c->g, c->b, c->a);
    return value.TypeName() + " " + value.ToText();
}

// Walks the bytes with the cursor's own reads, so that the dump shows what the readers would see.
class TreePrinter : public ProtoBufLike::ProtoReader {
public:
    TreePrinter(std::span<const uint8_t> bytes, const PBLSchema& schema, std::vector<std::string>& lines)
        : ProtoReader(bytes), m_schema(schema), m_lines(lines)
    {
    }

    void Root() { Object(0, "", true); }

private:
    void Line(int depth, const std::string& text) { m_lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + text); }
    static std::string Label(const std::string& label) { return label.empty() ? std::string() : label + " = "; }

    static std::string ClassName(const PBLClassDesc* desc, uint32_t classId)
    {
        return desc != nullptr ? fmt::format("{} (class {})", desc->className, classId)
                               : fmt::format("unknown class {}", classId);
    }

    // An object is a chain of sections: a class id, properties up to a zero header, then the next
    // class id, with 0 ending the chain. The sequence 7, properties, 0, 3, properties, 0, 0 prints
    // class 7 as the heading and class 3 as a bracketed line one level in, with the properties of
    // both at the same depth. withSize is true for the root and for property values, false for
    // container elements and generic values, which have no size in front.
    void Object(int depth, const std::string& label, bool withSize)
    {
        NestingGuard nesting(*this);
        // The loops below end on the zero ids, not on this size, but it has to be read to reach
        // the class id.
        if (withSize)
            ReadSize();
        auto classId = static_cast<uint32_t>(ReadVarUInt());
        // A first id of 0 stands for no object at all; no section or closing zero follows it.
        if (classId == 0) {
            Line(depth, Label(label) + "none");
            return;
        }
        Line(depth, Label(label) + ClassName(m_schema.GetClassDesc(classId), classId));
        bool first = true;
        while (classId != 0) {
            // An id the schema does not know leaves section null; its properties are still read
            // and labelled by number.
            const PBLClassDesc* section = m_schema.GetClassDesc(classId);
            if (!first)
                Line(depth + 1, fmt::format("[{}]", ClassName(section, classId)));
            first = false;
            for (;;) {
                int32_t id = 0;
                WireType wireType = WireType::kNone;
                ReadHeaderOrZero(id, wireType);
                if (id == 0)
                    break;
                const PBLPropertyDesc* property =
                    section != nullptr ? PBLSchema::GetPropertyDesc(*section, id) : nullptr;
                Property(depth + 1, id, wireType, property);
            }
            classId = static_cast<uint32_t>(ReadVarUInt());
        }
    }

    void Property(int depth, int32_t id, WireType wireType, const PBLPropertyDesc* property)
    {
        const std::string label = property != nullptr ? property->name : fmt::format("#{}", id);
        // A property can be in the schema and yet have no member behind it; then its name is shown
        // but the value is read by wire kind.
        if (property != nullptr && property->m_memberInfo != nullptr) {
            Value(depth, label, *property->m_memberInfo->m_type, wireType, true, property->referenceType);
            return;
        }
        Untyped(depth, label, wireType);
    }

    // A value whose type the code does not give: shown by its wire kind.
    void Untyped(int depth, const std::string& label, WireType wireType)
    {
        switch (wireType) {
        case WireType::kVarint:
            Line(depth, fmt::format("{} = {}", label, ReadVarUInt()));
            return;
        case WireType::kVarintZ:
            Line(depth, fmt::format("{} = {}", label, ReadVarIntZ()));
            return;
        case WireType::k64bit:
            Line(depth, fmt::format("{} = {} (fixed64)", label, ReadU64()));
            return;
        case WireType::k32bit: {
            // The four bytes are read twice, as float and as integer, since the wire kind does not
            // tell which was meant: 1.0 shows as 1 (fixed32 1065353216). The rewind has to come
            // between the two reads.
            const int32_t start = GetPos();
            const float real = ReadFloat();
            SetPos(start);
            Line(depth, fmt::format("{} = {} (fixed32 {})", label, real, ReadU32()));
            return;
        }
        case WireType::kVarLen: {
            // Texts are the likeliest content; anything with control bytes is shown by its length.
            const int32_t start = GetPos();
            // The length is read for the output, then the position goes back because ReadString
            // reads the length again itself.
            const uint64_t length = ReadVarUInt();
            SetPos(start);
            const std::string text = ReadString();
            // Besides control bytes, a text whose size differs from the stored length is shown by
            // its length alone.
            const bool printable = text.size() == length &&
                                   std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
            Line(depth, printable ? fmt::format("{} = {} ({} bytes)", label, Quoted(text), length)
                                  : fmt::format("{} = {} bytes", label, length));
            return;
        }
        default:
            // Nothing tells how long a value of another kind is, so it cannot be skipped to go on
            // behind it.
            Fail(fmt::format("Invalid wire kind {} for {}", static_cast<int>(wireType), label));
        }
    }

    // Prints a value by its declared type and recurses for elements. The wireType of a property
    // comes from its header; elements have no header, so theirs is derived from the element type.
    // referenceType can be set for properties alone, as elements pass it empty.
    void Value(int depth, const std::string& label, const TypeRef& type, WireType wireType, bool withSize,
               const std::string& referenceType)
    {
        // Pointers are stored as the id text of their target, so they are printed and not
        // followed. This test has to come before the type switch, which would read the id as an
        // object.
        if (!referenceType.empty()) {
            if (type.code == TypeCode::kList || type.code == TypeCode::kArray) {
                NestingGuard nesting(*this);
                ReadSize();
                int32_t count = 0;
                std::string shape;
                if (type.code == TypeCode::kArray) {
                    count = Shape(shape);
                } else {
                    count = ReadCount(1);
                    shape = fmt::format("list of {}", count);
                }
                Line(depth, label + " = " + shape + " pointers");
                for (int32_t i = 0; i < count; ++i)
                    Line(depth + 1, fmt::format("[{}] = -> {}", i, Quoted(ReadString())));
                return;
            }
            Line(depth, label + " = -> " + Quoted(ReadString()));
            return;
        }
        switch (type.code) {
        case TypeCode::kDictionary: {
            NestingGuard nesting(*this);
            ReadSize();
            // A key and a value take at least one byte each, hence 2.
            const int32_t count = ReadCount(2);
            Line(depth, fmt::format("{} = dictionary of {}", label, count));
            // Keys of class type are stored as id texts, so they fit into the label of the value;
            // other keys may need several lines.
            const bool objectKeys = type.key->code == TypeCode::kClass;
            for (int32_t i = 0; i < count; ++i) {
                if (objectKeys) {
                    const std::string id = ReadString();
                    Value(depth + 1, "[-> " + Quoted(id) + "]", *type.element, ProtoHelpers::GetWireType(*type.element),
                          false, {});
                    continue;
                }
                // The key is shown as a line of its own, the value under it.
                Value(depth + 1, fmt::format("key {}", i), *type.key, ProtoHelpers::GetWireType(*type.key), false, {});
                Value(depth + 1, fmt::format("value {}", i), *type.element, ProtoHelpers::GetWireType(*type.element),
                      false, {});
            }
            return;
        }
        case TypeCode::kList: {
            NestingGuard nesting(*this);
            ReadSize();
            const int32_t count = ReadCount(ProtoHelpers::MinElementBytes(*type.element));
            Line(depth, fmt::format("{} = list of {}", label, count));
            for (int32_t i = 0; i < count; ++i)
                Value(depth + 1, fmt::format("[{}]", i), *type.element, ProtoHelpers::GetWireType(*type.element), false, {});
            return;
        }
        case TypeCode::kArray: {
            NestingGuard nesting(*this);
            ReadSize();
            std::string shape;
            const int32_t count = Shape(shape);
            Line(depth, label + " = " + shape);
            for (int32_t i = 0; i < count; ++i)
                Value(depth + 1, fmt::format("[{}]", i), *type.element, ProtoHelpers::GetWireType(*type.element), false, {});
            return;
        }
        case TypeCode::kObject: {
            NestingGuard nesting(*this);
            int64_t tag = 0;
            // The tag selects the payload: a known type is an object without a size, the rest goes
            // through ReadGenericPayload. EndGenericValue takes the end that BeginGenericValue
            // returned, so the two calls have to stay paired.
            const int32_t end = BeginGenericValue(tag);
            if (tag == static_cast<int64_t>(ProtoBufLike::GenericTypeIds::kKnownType)) {
                Object(depth, label, false);
            } else {
                const QuorvEngine::Value value = ReadGenericPayload(tag);
                Line(depth, value.IsNone() ? fmt::format("{} = none (tag {})", label, tag)
                                           : fmt::format("{} = {}", label, GenericText(value)));
            }
            EndGenericValue(end);
            return;
        }
        case TypeCode::kString:
            Line(depth, label + " = " + Quoted(ReadString()));
            return;
        case TypeCode::kClass:
        case TypeCode::kRecord:
            Object(depth, label, withSize);
            return;
        case TypeCode::kFloat:
        case TypeCode::kDouble:
            Line(depth, fmt::format("{} = {}", label, ReadFloat()));
            return;
        case TypeCode::kEnum: {
            // Read as unsigned, then cast to signed for the name lookup; without type info the
            // bare number is printed.
            const uint64_t number = ReadUInt(wireType);
            const QuorvEngine::TypeInfo* info = type.type();
            Line(depth, fmt::format("{} = {}", label,
                                    info != nullptr ? info->EnumName(static_cast<int64_t>(number)) : std::to_string(number)));
            return;
        }
        case TypeCode::kBool:
            Line(depth, fmt::format("{} = {}", label, ReadUInt(wireType) != 0 ? "true" : "false"));
            return;
        case TypeCode::kUInt8:
        case TypeCode::kUInt16:
        case TypeCode::kUInt32:
        case TypeCode::kUInt64:
            Line(depth, fmt::format("{} = {}", label, ReadUInt(wireType)));
            return;
        case TypeCode::kInt16:
        case TypeCode::kInt32:
        case TypeCode::kInt64:
        case TypeCode::kChar:
            Line(depth, fmt::format("{} = {}", label, ReadInt(wireType)));
            return;
        default:
            Untyped(depth, label, wireType);
            return;
        }
    }

    // Rank and lengths of an array as "array 2 x 3"; returns the element count.
    int32_t Shape(std::string& shape)
    {
        const auto rank = static_cast<int32_t>(ReadVarInt());
        // The rank is checked before the loop, as each dimension's length takes at least one byte.
        CheckCount(static_cast<uint64_t>(rank < 0 ? 0 : rank), 1);
        uint64_t total = 1;
        shape = "array";
        for (int32_t r = 0; r < rank; ++r) {
            const auto length = static_cast<int32_t>(ReadVarInt());
            if (length < 0)
                Fail(fmt::format("Array dimension of length {}", length));
            // The product is formed in 64 bits and checked after each dimension, before the next
            // multiplication and the cast back to 32 bits. Lengths 2 and 3 take total from 1 to 2
            // to 6 and give "array 2 x 3"; a length of 0 makes the count 0.
            total *= static_cast<uint64_t>(length);
            CheckCount(total, 1);
            shape += (r == 0 ? " " : " x ") + std::to_string(length);
        }
        return static_cast<int32_t>(total);
    }

    const PBLSchema& m_schema;
    std::vector<std::string>& m_lines;
};

}  // namespace

// Lines are appended to what the caller passed in, and those printed before a read error stay
// there, so a false answer can come with a partial dump.
bool DumpPbl(std::span<const uint8_t> bytes, const PBLSchema& schema, std::vector<std::string>& lines,
             std::string& error)
{
    TreePrinter printer(bytes, schema, lines);
    if (!printer.isValid()) {
        error = "not a PBL file";
        return false;
    }
    try {
        printer.Root();
    } catch (const ProtoBufLike::ProtoReadError& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool DumpPblFile(const std::string& file, const std::string& schemaFile, std::vector<std::string>& lines,
                 std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!FileUtils::ReadByteFile(file, bytes)) {
        error = "cannot read " + file;
        return false;
    }
    // Owns a schema loaded from a file until the dump is done; schema only points at it.
    std::unique_ptr<PBLSchema> loaded;
    const PBLSchema* schema = nullptr;
    if (schemaFile.empty()) {
        // An empty schemaFile selects PBLSchema's own s_schemaSchema, which needs no file;
        // MakeSchemaSchema supplies it when that pointer is still null.
        schema = PBLSchema::s_schemaSchema != nullptr ? PBLSchema::s_schemaSchema.get() : &PBLSchema::MakeSchemaSchema();
    } else {
        loaded = PBLSchema::LoadSchema(schemaFile);
        if (loaded == nullptr) {
            error = "cannot load the schema " + schemaFile;
            return false;
        }
        schema = loaded.get();
    }
    return DumpPbl(bytes, *schema, lines, error);
}

}  // namespace BrimorContent
