/*
 * Registers CameraClearFlags for reflection, pairing each enumerator with the text name it is
 * known by.
 */
#include "engine/render/CameraClearFlags.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(CameraClearFlags, "QuorvEngine.CameraClearFlags")
{
    type.Add("Skybox", CameraClearFlags::Skybox)
        .Add("SolidColor", CameraClearFlags::SolidColor)
        .Add("Depth", CameraClearFlags::Depth)
        .Add("Nothing", CameraClearFlags::Nothing);
}

}  // namespace QuorvEngine
