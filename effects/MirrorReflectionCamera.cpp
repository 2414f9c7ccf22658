/*
 * Passes the companion camera's culling and post-render steps to the mirror it belongs to, and
 * does nothing there once the mirror is gone. EnableCamera switches on the camera found in Awake.
 */
#include "effects/MirrorReflectionCamera.h"

#include "effects/MirrorReflection.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/GL.h"

QUORV_REGISTER_TYPE(MirrorReflectionCamera, "MirrorReflectionCamera", QuorvEngine::Component)
{
}

void MirrorReflectionCamera::Awake()
{
    m_camera = GetComponent<QuorvEngine::Camera>();
}

void MirrorReflectionCamera::EnableCamera()
{
    if (QuorvEngine::Camera* camera = m_camera.get())
        camera->SetEnabled(true);
}

void MirrorReflectionCamera::OnPreCull()
{
    if (MirrorReflection* mirror = m_MirrorReflection.get())
        mirror->PrerenderSetup();
}

void MirrorReflectionCamera::OnPreRender()
{
    // A mirrored view reverses the winding of triangles, so without this swap culling would drop
    // the faces turned to the viewer.
    QuorvEngine::GL::invertCulling = true;
}

void MirrorReflectionCamera::OnPostRender()
{
    if (MirrorReflection* mirror = m_MirrorReflection.get())
        mirror->PostRenderCleanup();
}
