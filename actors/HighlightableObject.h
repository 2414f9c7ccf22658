#pragma once

#include <cstdint>

#include "actors/HighlightManager.h"
#include "actors/HighlightableObjectBase.h"
#include "engine/math/Vector2.h"

// A highlightable drawn by the screen effect: selected on the rising edge its frame step sees,
// deselected on the falling edge its late step sees, so a flag set and cleared between two frame
// steps never reaches the manager.
class HighlightableObject : public HighlightableObjectBase
{
    QUORV_TYPE(HighlightableObject, HighlightableObjectBase)

public:
    HighlightManager::HighlightMode m_highlightMode = HighlightManager::HighlightMode::kOutlineHatch;
    QuorvEngine::Vector2 m_hatchScale = QuorvEngine::Vector2(1.0f, 1.0f);
    // -1 highlights every material; otherwise only the one at this index of each renderer.
    int32_t meshIndex = -1;

protected:
    void Start() override {}
    void Update() override;
    void LateUpdate() override;
    void OnWillRenderObject() override {}
};

// A character: the manager highlights it from its parent node down, with the character jitter.
class HighlightableCharacter : public HighlightableObject
{
    QUORV_TYPE(HighlightableCharacter, HighlightableObject)
};

// A paper object; told apart only by the mode set on it.
class HighlightablePaper : public HighlightableObject
{
    QUORV_TYPE(HighlightablePaper, HighlightableObject)
};
