#pragma once

#include "engine/core/Ref.h"
#include "storydata/TimelineDurationEvent.h"

class WrinkleWeights;

namespace PlotloomData {

// Drives the eight wrinkle-map weights of an actor's face.
class WrinkleEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(WrinkleEvent, DataEditor::TimelineDurationEvent)

public:
    // Each setter stores its weight and hands all eight to the owner's wrinkle component.
    float WrinkleWeight0() const { return m_wrinkleWeight0; }
    void SetWrinkleWeight0(float value);
    float WrinkleWeight1() const { return m_wrinkleWeight1; }
    void SetWrinkleWeight1(float value);
    float WrinkleWeight2() const { return m_wrinkleWeight2; }
    void SetWrinkleWeight2(float value);
    float WrinkleWeight3() const { return m_wrinkleWeight3; }
    void SetWrinkleWeight3(float value);
    float WrinkleWeight4() const { return m_wrinkleWeight4; }
    void SetWrinkleWeight4(float value);
    float WrinkleWeight5() const { return m_wrinkleWeight5; }
    void SetWrinkleWeight5(float value);
    float WrinkleWeight6() const { return m_wrinkleWeight6; }
    void SetWrinkleWeight6(float value);
    float WrinkleWeight7() const { return m_wrinkleWeight7; }
    void SetWrinkleWeight7(float value);

    // The wrinkle component on the owner's rig instance; none without one.
    void FindScriptObject();
    // Follows the owner's rig swaps from now until unload.
    void PostLoadLate() override;
    void Unload() override;

    QuorvEngine::Ref<WrinkleWeights> m_scriptObject;
    DataEditor::SceneObject* m_eventAttachedOwner = nullptr;
    bool m_allowSetAttribute = false;

private:
    void CopyWeights();
    void Detach();

    float m_wrinkleWeight0 = 0.0f;
    float m_wrinkleWeight1 = 0.0f;
    float m_wrinkleWeight2 = 0.0f;
    float m_wrinkleWeight3 = 0.0f;
    float m_wrinkleWeight4 = 0.0f;
    float m_wrinkleWeight5 = 0.0f;
    float m_wrinkleWeight6 = 0.0f;
    float m_wrinkleWeight7 = 0.0f;
};

}  // namespace PlotloomData
