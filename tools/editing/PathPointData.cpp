/*
 * Colours and scales one sphere of a path gizmo and turns a press on it into a selection of its
 * point. Path3DGizmo fills in the index and the first-point flag, then drives the colour through
 * the select methods. The press goes to PlotloomClient with the editor stored on the same entity,
 * not to the gizmo directly.
 */
#include "tools/editing/PathPointData.h"

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "storydata/BoundPath3dEditorPointer.h"
#include "storydata/Path3dEditor.h"
#include "tools/PlotloomClient.h"
#include "tools/editing/TranslateManipulator.h"

QUORV_REGISTER_TYPE(PathPointData, "PathPointData", QuorvEngine::Component) {}

using QuorvEngine::Color;

void PathPointData::SetColor(const Color& color)
{
    if (QuorvEngine::Renderer* renderer = GetComponent<QuorvEngine::Renderer>())
        if (QuorvEngine::Material* material = renderer->material())
            material->SetColor("_Color", color);
}

Color PathPointData::color() const
{
    const QuorvEngine::Renderer* renderer = GetComponent<QuorvEngine::Renderer>();
    const QuorvEngine::Material* material = renderer != nullptr ? const_cast<QuorvEngine::Renderer*>(renderer)->material() : nullptr;
    return material != nullptr ? material->GetColor("_Color") : c_pointColor;
}

void PathPointData::Scale(float scale)
{
    transform()->SetLocalScale(QuorvEngine::Vector3(scale, scale, scale));
}

void PathPointData::Select(bool selected)
{
    // Deselecting falls back to the sphere's own resting colour, which differs for the first
    // point.
    if (selected)
        SetColor(c_selectedColor);
    else
        UpdateUnselectedColor();
    // A selected point is edited alone: the release must not move the path object.
    TranslateManipulator::ApplyToSceneObject = !selected;
}

void PathPointData::UpdateUnselectedColor()
{
    SetColor(m_firstPoint ? c_firstPointColor : c_pointColor);
}

// Uses the same colours as Select but leaves TranslateManipulator::ApplyToSceneObject alone, so it
// can be run over all the spheres without changing what a move applies to.
void PathPointData::SetParentObjectDirectlySelected(bool selected)
{
    if (selected)
        SetColor(c_selectedColor);
    else
        UpdateUnselectedColor();
}

void PathPointData::MouseDown()
{
    PlotloomClient* client = PlotloomClient::Instance();
    if (client == nullptr)
        return;
    client->SetRejectFocus(true);
    // The viewer's pick: the sphere's editor and point become the selection, which binds the move
    // handle to the point.
    const auto* pointer = GetComponent<PlotloomData::BoundPath3dEditorPointer>();
    // BuildPoints adds the pointer when the gizmo is bound to a path editor. Without one, the
    // press still rejects focus but selects nothing.
    if (pointer != nullptr && pointer->Editor != nullptr)
        client->Select(pointer->Editor, m_pointIndex);
}
