#pragma once

#include <string>
#include <vector>

#include "camera/FW_IAssetModificationProcessable.h"
#include "engine/core/Component.h"

// Marks a published prefab and carries its authoring tags; it does nothing at run time.
class OMPrefab : public QuorvEngine::Component, public FW_IAssetModificationProcessable
{
    QUORV_TYPE(OMPrefab, QuorvEngine::Component)

public:
    // The project folder of published shaders that the authoring hook accepts.
    static constexpr const char* c_validShaderPath = "Assets/Shaders/";

    std::vector<std::string> m_prefabTags;

protected:
    bool TakesFrameSteps() const override { return false; }
};
