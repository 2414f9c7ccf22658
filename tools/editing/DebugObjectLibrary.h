#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

class ModelDebugObject;

// The debug-object templates by tag, and the debug objects that draw lines after the camera the
// library sits on has rendered; shaped like the gizmo library.
class DebugObjectLibrary : public QuorvEngine::Component
{
    QUORV_TYPE(DebugObjectLibrary, QuorvEngine::Component)

public:
    struct DebugObjectPrefab
    {
        std::string tag;
        QuorvEngine::Ref<QuorvEngine::Entity> prefab;
    };

    ~DebugObjectLibrary() override;

    static inline DebugObjectLibrary* Singleton = nullptr;

    static QuorvEngine::Entity* GetDebugObjectPrefab(std::string_view tag);
    void RegisterDebugObject(ModelDebugObject* debugObject);
    void ReleaseDebugObject(ModelDebugObject* debugObject);
    const std::vector<ModelDebugObject*>& registeredGlDebugObjects() const { return m_registeredGlDebugObjects; }

    std::vector<DebugObjectPrefab> m_debugPrefabs;

protected:
    void Awake() override;
    void OnPostRender() override;
    bool TakesFrameSteps() const override { return false; }

private:
    std::unordered_map<std::string, QuorvEngine::Ref<QuorvEngine::Entity>> m_debugObjects;
    // A debug object releases itself when destroyed.
    std::vector<ModelDebugObject*> m_registeredGlDebugObjects;
};
