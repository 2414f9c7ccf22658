/*
 * Draws single coloured lines in the main camera's view with immediate GL calls. DrawLine first
 * calls CreateMaterials, which fills the shared s_lineMaterial once, then sets up the matrix and
 * the material pass before it sends the two vertices.
 */
#include "foundation/util/GLUtil.h"

#include "camera/BrimorMainCamera.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "foundation/output/Output.h"

using namespace QuorvEngine;

void GLUtil::CreateMaterials()
{
    // A failed load leaves s_lineMaterial empty, so the next call tries again and repeats the
    // message.
    if (s_lineMaterial)
        return;
    const Material* source = Resources::Load<Material>("LineMaterial");
    if (source == nullptr)
    {
        CommonTools::Output::ErrorMsg("GLUtil.CreateMaterials: the built-in resource LineMaterial is missing; lines are drawn without it");
        return;
    }
    Material* made = Material::Create(source);
    made->SetName("LineMaterial");
    s_lineMaterial = made;
}

void GLUtil::DrawLine(const Vector3& begin, const Vector3& end, const Color& colour, const Transform* parentTransform)
{
    CreateMaterials();
    const Camera* camera = BrimorMainCamera::main();
    if (camera == nullptr)
    {
        CommonTools::Output::ErrorMsg("GLUtil.DrawLine: there is no main camera to draw in");
        return;
    }
    // The missing-camera return lies above this push, so each push is matched by the pop at the
    // end.
    GL::PushMatrix();
    GL::SetModelview(camera->worldToCameraMatrix());
    // Multiplied in after the view matrix, so a vertex goes from the parent's space to the world
    // and then to the camera.
    if (parentTransform != nullptr)
        GL::MultMatrix(parentTransform->localToWorldMatrix());
    if (const Material* material = s_lineMaterial.get())
        material->SetPass(0);
    GL::Begin(GL::LINES);
    GL::Color(colour);
    GL::Vertex(begin);
    GL::Vertex(end);
    GL::End();
    GL::PopMatrix();
}
