/*
 * Loads light, locator and prop objects and inspects the engine entities they create. The fields
 * are filled in first, PostLoadLate then makes the instance from them, and UnloadEarly ends its
 * use. After the load a changed field reaches the engine only when PropertyChanged names it. For a
 * prop, the nodes of the instance also get what a ray needs to hit them and to find the prop
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "storydata/LightInstance.h"
#include "storydata/LocatorInstance.h"
#include "storydata/PropInstance.h"
#include "storydata/PropModel.h"
#include "tests/timeline/TimelineFixture.h"

namespace {

using PlotloomData::LightInstance;
using QuorvEngine::Entity;
using QuorvEngine::LightType;
using QuorvEngine::Vector3;

// Makes a flat square in the xz plane, twice half wide. The triangles are wound to face up,
// towards the ray that is cast down at them later.
QuorvEngine::Mesh* Square(float half)
{
    QuorvEngine::Mesh* mesh = QuorvEngine::Mesh::Create("Square");
    mesh->SetVertices({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

using SceneInstancesTest = TimelineFixture;

TEST_F(SceneInstancesTest, ALightPushesItsSettingsAtLoadAndOneAtATimeWhenAnnounced)
{
    LightInstance lamp;
    lamp.nodeName = "Lamp";
    lamp.type = LightType::Point;
    lamp.angle = 75.0f;
    lamp.color = QuorvEngine::Color32(255, 0, 51, 255);
    lamp.intensity = 2.0f;
    lamp.range = 7.0f;
    lamp.cullingMask = 5;
    lamp.m_shadows = QuorvEngine::LightShadows::Soft;
    lamp.shadowStrength = 1.5f;
    lamp.shadowBias = 0.2f;

    // Before the late load there is no light to change.
    lamp.PropertyChanged("range");
    EXPECT_FALSE(lamp.light);

    lamp.PostLoadLate();
    QuorvEngine::Light* light = lamp.light.get();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->entity(), lamp.Instance());
    EXPECT_EQ(light->type, LightType::Point);
    EXPECT_EQ(light->spotAngle, QuorvEngine::Light().spotAngle);  // a point light keeps the default
    // Colour bytes become fractions of 255, so 51 turns into 51 / 255 = 0.2.
    EXPECT_EQ(light->color(), QuorvEngine::Color(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_EQ(light->intensity, 2.0f);
    EXPECT_EQ(light->range, 7.0f);
    EXPECT_EQ(light->cullingMask, 5);
    EXPECT_EQ(light->shadows, QuorvEngine::LightShadows::Soft);
    EXPECT_EQ(light->shadowStrength, 1.5f);  // as stored at load
    EXPECT_EQ(light->shadowBias, 0.2f);

    // A field alone changes nothing; announcing it pushes that one setting.
    lamp.angle = 40.0f;
    lamp.range = 9.0f;
    EXPECT_EQ(light->spotAngle, QuorvEngine::Light().spotAngle);
    // The angle is pushed although this is still a point light: the light's type holds it back at
    // load, not when it is announced. The range of 9 stays behind until its own name is announced.
    lamp.PropertyChanged("angle");
    EXPECT_EQ(light->spotAngle, 40.0f);
    EXPECT_EQ(light->range, 7.0f);
    lamp.PropertyChanged("shadowStrength");
    EXPECT_EQ(light->shadowStrength, 1.0f);  // clamped on change
    // An unknown name is ignored, and it does not push the pending range either.
    lamp.PropertyChanged("nothingLikeThis");
    EXPECT_EQ(light->range, 7.0f);
    // As many setters as the settings filled in at the top, from type to shadowBias. A new setting
    // that can be announced changes this number.
    EXPECT_EQ(LightInstance::s_liSetFuncs().size(), 9u);
    lamp.UnloadEarly();
}

TEST_F(SceneInstancesTest, ALocatorHasAnEmptyInstance)
{
    PlotloomData::LocatorInstance spot;
    spot.nodeName = "Doorway";
    // Set before there is an instance; the load hands the position on to the entity it creates.
    spot.SetLocalPosition(Vector3(1, 0, 2));
    spot.PostLoadLate();
    Entity* instance = spot.Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->transform()->localPosition(), Vector3(1, 0, 2));
    // Only the transform and the way back to the object.
    EXPECT_EQ(instance->components().size(), 2u);
    EXPECT_NE(instance->GetComponent<SceneObjectPointer>(), nullptr);
    spot.UnloadEarly();
}

TEST_F(SceneInstancesTest, EveryNodeOfAPropLeadsARayBackToIt)
{
    // A crate with a lid, and a handle on the lid without a mesh of its own.
    Entity* crate = Entity::CreateTemplate("Crate");
    crate->AddComponent<QuorvEngine::MeshFilter>()->sharedMesh = Square(1);
    Entity* lid = Entity::CreateTemplate("Lid");
    lid->transform()->SetParent(crate->transform(), false);
    // The crate's square covers x from -1 to 1 and the lid's covers 9 to 11, so the ray going down
    // at x = 10 can meet only the lid.
    lid->transform()->SetLocalPosition(Vector3(10, 1, 0));
    lid->AddComponent<QuorvEngine::MeshFilter>()->sharedMesh = Square(1);
    Entity* handle = Entity::CreateTemplate("Handle");
    handle->transform()->SetParent(lid->transform(), false);

    PlotloomData::PropModel model;
    model.m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    // The template is put straight into the asset, so nothing has to be read from disk.
    model.m_prefabAsset->m_asset = crate;
    PlotloomData::PropInstance prop;
    prop.nodeName = "Crate";
    prop.prop = &model;
    prop.PostLoadLate();
    Entity* instance = prop.Instance();
    ASSERT_NE(instance, nullptr);
    // Crate, lid and handle in turn. The handle's template has neither a mesh filter nor a
    // collider, so its pair, with a mesh in the collider, comes from loading the prop.
    for (Entity* node : {instance, instance->transform()->GetChild(0)->entity(),
                         instance->transform()->GetChild(0)->GetChild(0)->entity()})
    {
        SCOPED_TRACE(node->name());
        ASSERT_NE(node->GetComponent<SceneObjectPointer>(), nullptr);
        EXPECT_EQ(node->GetComponent<SceneObjectPointer>()->SceneObject, &prop);
        ASSERT_NE(node->GetComponent<QuorvEngine::MeshFilter>(), nullptr);
        ASSERT_NE(node->GetComponent<QuorvEngine::MeshCollider>(), nullptr);
        EXPECT_TRUE(node->GetComponent<QuorvEngine::MeshCollider>()->sharedMesh());
    }
    Frames(1);

    QuorvEngine::RaycastHit hit;
    ASSERT_TRUE(QuorvEngine::Physics::Raycast(QuorvEngine::Ray(Vector3(10, 5, 0), Vector3::down), hit));
    EXPECT_EQ(hit.collider->entity()->name(), "Lid");
    SceneObjectPointer* pointer = SceneObjectPointer::GetSceneObjectPointerForCollider(hit.collider);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->SceneObject, &prop);
    // No collider gives no pointer, so the result of a ray that hit nothing can be passed on as it
    // is.
    EXPECT_EQ(SceneObjectPointer::GetSceneObjectPointerForCollider(nullptr), nullptr);

    // A collider on a node without a pointer finds the nearest one above it.
    Entity* loose = Entity::Create("Loose");
    loose->transform()->SetParent(instance->transform(), false);
    auto* looseCollider = loose->AddComponent<QuorvEngine::MeshCollider>();
    EXPECT_EQ(SceneObjectPointer::GetSceneObjectPointerForCollider(looseCollider),
              instance->GetComponent<SceneObjectPointer>());

    // A template that is not loaded leaves the prop without an instance.
    model.m_prefabAsset->m_asset = nullptr;
    // Announcing the prop builds its instance anew. The earlier instance is given up even when
    // there is nothing to replace it, so the pointers taken from it above must not be used after
    // this line.
    prop.PropertyChanged("prop");
    EXPECT_EQ(prop.Instance(), nullptr);
    prop.UnloadEarly();
    // The template belongs to the test and not to the prop, and it goes after the prop has been
    // unloaded.
    QuorvEngine::DestroyImmediate(crate);
}

}  // namespace
