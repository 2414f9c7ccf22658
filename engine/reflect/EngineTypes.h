#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace QuorvEngine {

struct TypeInfo;

// The engine's maths types as value records, under their "QuorvEngine." names with their public
// fields ("QuorvEngine.Vector3": x, y, z). Declared here rather than next to each type so that the
// maths headers stay free of the registry.
const TypeInfo& QuorvTypeOf(Vector2*);
const TypeInfo& QuorvTypeOf(Vector3*);
const TypeInfo& QuorvTypeOf(Vector4*);
const TypeInfo& QuorvTypeOf(Quaternion*);
const TypeInfo& QuorvTypeOf(Color*);
const TypeInfo& QuorvTypeOf(Color32*);
const TypeInfo& QuorvTypeOf(Rect*);
const TypeInfo& QuorvTypeOf(Bounds*);
const TypeInfo& QuorvTypeOf(Matrix4x4*);

}  // namespace QuorvEngine
