/*
 * Builds a prop's scene copy and makes each part of it answer to ray hits. Late loading, creation
 * and a change of prop all instantiate the template first and add the colliders last, since
 * CreateCollidersRecursive walks the nodes of the finished copy.
 */
#include "storydata/PropInstance.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/PropModel.h"

namespace PlotloomData {

using QuorvEngine::Entity;

QUORV_REGISTER_TYPE(PropInstance, "PlotloomData.PropInstance", DataEditor::SceneObject)
{
    type.Field("prop", &PropInstance::prop).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("hideInFreeroam", &PropInstance::hideInFreeroam);
}

template <class T>
static T* GetOrAdd(Entity& node)
{
    T* component = node.GetComponent<T>();
    return component != nullptr ? component : node.AddComponent<T>();
}

void PropInstance::InitializeCollision()
{
    if (prop != nullptr)
        if (Entity* instance = Instance())
            CreateCollidersRecursive(instance);
}

void PropInstance::CreateCollidersRecursive(Entity* node)
{
    if (node == nullptr)
        return;
    // Set before the mesh components are looked at, so the node leads back here even if the walk
    // stops below.
    GetOrAdd<SceneObjectPointer>(*node)->SceneObject = this;
    auto* collider = GetOrAdd<QuorvEngine::MeshCollider>(*node);
    auto* filter = GetOrAdd<QuorvEngine::MeshFilter>(*node);
    if (collider == nullptr || filter == nullptr)
        return;
    // The filter's shared mesh is preferred, and its own mesh serves when there is none.
    collider->SetSharedMesh(filter->sharedMesh ? filter->sharedMesh : QuorvEngine::Ref<QuorvEngine::Mesh>(filter->mesh()));
    QuorvEngine::Transform* transform = node->transform();
    for (int32_t i = 0; i < transform->childCount(); ++i)
        CreateCollidersRecursive(transform->GetChild(i)->entity());
}

void PropInstance::PostLoadLate()
{
    CreateInstantiated(prop);
    SceneObject::PostLoadLate();
    InitializeCollision();
}

void PropInstance::PostCreate()
{
    CreateInstantiated(prop);
    SceneObject::PostCreate();
    InitializeCollision();
}

void PropInstance::PropertyChanged(const std::string& propertyName)
{
    SceneObject::PropertyChanged(propertyName);
    if (propertyName != "prop")
        return;
    // The new copy has none of the old one's added colliders or pointers, so they are set up
    // again.
    CreateInstantiated(prop);
    InitializeCollision();
}

}  // namespace PlotloomData
