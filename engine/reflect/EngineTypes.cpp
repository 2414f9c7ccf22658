/*
 * Registers nine maths types as value records, so that their fields can be reached by name. Each
 * block runs once, when the first call of QuorvTypeOf makes the TypeInfo through MakeRecord; the
 * registrar added by the macro forces that call at start-up. The block tags the record with its
 * Value alternative, then lists its fields in the order serialisers write them.
 */
#include "engine/reflect/EngineTypes.h"

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

namespace {
// The Value alternative that holds each maths type, so a Value can name its record type.
void SetKind(TypeInfo& info, ValueKind kind) { info.recordKind = kind; }
}  // namespace

QUORV_REGISTER_RECORD(Vector2, "QuorvEngine.Vector2")
{
    // The tag has to be set inside the block, since the TypeInfo is handed out as const once it is
    // finished.
    SetKind(type.info(), ValueKind::kVector2);
    type.Field("x", &Vector2::x);
    type.Field("y", &Vector2::y);
}

QUORV_REGISTER_RECORD(Vector3, "QuorvEngine.Vector3")
{
    SetKind(type.info(), ValueKind::kVector3);
    type.Field("x", &Vector3::x);
    type.Field("y", &Vector3::y);
    type.Field("z", &Vector3::z);
}

QUORV_REGISTER_RECORD(Vector4, "QuorvEngine.Vector4")
{
    SetKind(type.info(), ValueKind::kVector4);
    type.Field("x", &Vector4::x);
    type.Field("y", &Vector4::y);
    type.Field("z", &Vector4::z);
    type.Field("w", &Vector4::w);
}

QUORV_REGISTER_RECORD(Quaternion, "QuorvEngine.Quaternion")
{
    // The four field names are the same as Vector4's, so the kind and the full name are what tell
    // the two records apart.
    SetKind(type.info(), ValueKind::kQuaternion);
    type.Field("x", &Quaternion::x);
    type.Field("y", &Quaternion::y);
    type.Field("z", &Quaternion::z);
    type.Field("w", &Quaternion::w);
}

QUORV_REGISTER_RECORD(Color, "QuorvEngine.Color")
{
    SetKind(type.info(), ValueKind::kColor);
    type.Field("r", &Color::r);
    type.Field("g", &Color::g);
    type.Field("b", &Color::b);
    type.Field("a", &Color::a);
}

QUORV_REGISTER_RECORD(Color32, "QuorvEngine.Color32")
{
    SetKind(type.info(), ValueKind::kColor32);
    type.Field("r", &Color32::r);
    type.Field("g", &Color32::g);
    type.Field("b", &Color32::b);
    type.Field("a", &Color32::a);
}

QUORV_REGISTER_RECORD(Rect, "QuorvEngine.Rect")
{
    SetKind(type.info(), ValueKind::kRect);
    type.Field("x", &Rect::x);
    type.Field("y", &Rect::y);
    type.Field("width", &Rect::width);
    type.Field("height", &Rect::height);
}

QUORV_REGISTER_RECORD(Bounds, "QuorvEngine.Bounds")
{
    SetKind(type.info(), ValueKind::kBounds);
    type.Field("center", &Bounds::center);
    type.Field("extents", &Bounds::extents);
}

QUORV_REGISTER_RECORD(Matrix4x4, "QuorvEngine.Matrix4x4")
{
    SetKind(type.info(), ValueKind::kMatrix4x4);
    // The first digit runs fastest: m00, m10, m20, m30, then m01. Registration order is also the
    // order of the written data, so sorting these lines by name would change it.
    type.Field("m00", &Matrix4x4::m00);
    type.Field("m10", &Matrix4x4::m10);
    type.Field("m20", &Matrix4x4::m20);
    type.Field("m30", &Matrix4x4::m30);
    type.Field("m01", &Matrix4x4::m01);
    type.Field("m11", &Matrix4x4::m11);
    type.Field("m21", &Matrix4x4::m21);
    type.Field("m31", &Matrix4x4::m31);
    type.Field("m02", &Matrix4x4::m02);
    type.Field("m12", &Matrix4x4::m12);
    type.Field("m22", &Matrix4x4::m22);
    type.Field("m32", &Matrix4x4::m32);
    type.Field("m03", &Matrix4x4::m03);
    type.Field("m13", &Matrix4x4::m13);
    type.Field("m23", &Matrix4x4::m23);
    type.Field("m33", &Matrix4x4::m33);
}

}  // namespace QuorvEngine
