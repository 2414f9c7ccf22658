/*
 * Builds a line material and a cone once in Awake, then samples the mouse in every Update. The
 * cone takes its size from the fields at that moment, so changing them later does not reshape it.
 */
#include "tools/editing/GizmoTest.h"

#include "engine/assets/AssetObjects.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "tools/editing/GizmoUtils.h"
#include "ui/input/MouseInfo.h"

QUORV_REGISTER_TYPE(GizmoTest, "GizmoTest", QuorvEngine::Component)
{
    type.Field("coneRadius", &GizmoTest::coneRadius);
    type.Field("coneHeight", &GizmoTest::coneHeight);
    type.Field("handleLength", &GizmoTest::handleLength);
}

void GizmoTest::Awake()
{
    m_lineMaterial = GizmoUtils::MakeLineMaterial();
    m_cone = GizmoUtils::MakeCone(coneRadius, coneHeight);
}

void GizmoTest::Update()
{
    cursor = MouseInfo::Position();
    // On a 1920x1080 screen, a cursor at (480, 270) stores (0.25, 0.25, 0). The value stays until
    // the next press.
    if (QuorvEngine::Input::GetKeyDown(static_cast<int32_t>(QuorvEngine::KeyCode::Space)))
        startVertex = QuorvEngine::Vector3(cursor.x / static_cast<float>(QuorvEngine::Screen::width),
                                           cursor.y / static_cast<float>(QuorvEngine::Screen::height), 0.0f);
}
