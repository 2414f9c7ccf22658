#pragma once

#include <string>

#include "storydata/SceneObject.h"

namespace QuorvEngine {
class Entity;
}

namespace PlotloomData {

class PropModel;

// A copy of a prop template placed in a scene. Every node of the copy carries a mesh collider and a
// pointer back to this object, so that a ray that hits any part of the prop finds it.
class PropInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(PropInstance, DataEditor::SceneObject)

public:
    void InitializeCollision();
    // The pointer, mesh filter and mesh collider on the node, then down its children in order.
    void CreateCollidersRecursive(QuorvEngine::Entity* node);

    void PostLoadLate() override;
    void PostCreate() override;
    void PropertyChanged(const std::string& propertyName) override;

    PropModel* prop = nullptr;
    bool hideInFreeroam = false;
};

}  // namespace PlotloomData
