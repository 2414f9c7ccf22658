#pragma once

#include <string>

#include "engine/core/Component.h"

// A friendly name on a scene node, registered with the game master's tag manager while the node lives,
// so that story records can find the node by name.
class FW_Tag : public QuorvEngine::Component
{
    QUORV_TYPE(FW_Tag, QuorvEngine::Component)

public:
    // The name the tag was authored with, set in the scene.
    std::string friendlyName;
    // The name under which the tag registers.
    std::string m_friendlyName;
    // Set in the scene: a tag whose name is taken registers under a fresh unique name instead.
    bool m_forceUnique = false;

    // Copies the authored name into the registered one when that is still empty.
    void FixupNames();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
