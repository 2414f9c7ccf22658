#pragma once

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Drives the eight wrinkle-map weights of an actor's face.
class WrinkleEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(WrinkleEvent, DataEditor::TimelineDurationEvent)

public:
    float WrinkleWeight0() const { return m_wrinkleWeight0; }
    void SetWrinkleWeight0(float value) { m_wrinkleWeight0 = value; }
    float WrinkleWeight1() const { return m_wrinkleWeight1; }
    void SetWrinkleWeight1(float value) { m_wrinkleWeight1 = value; }
    float WrinkleWeight2() const { return m_wrinkleWeight2; }
    void SetWrinkleWeight2(float value) { m_wrinkleWeight2 = value; }
    float WrinkleWeight3() const { return m_wrinkleWeight3; }
    void SetWrinkleWeight3(float value) { m_wrinkleWeight3 = value; }
    float WrinkleWeight4() const { return m_wrinkleWeight4; }
    void SetWrinkleWeight4(float value) { m_wrinkleWeight4 = value; }
    float WrinkleWeight5() const { return m_wrinkleWeight5; }
    void SetWrinkleWeight5(float value) { m_wrinkleWeight5 = value; }
    float WrinkleWeight6() const { return m_wrinkleWeight6; }
    void SetWrinkleWeight6(float value) { m_wrinkleWeight6 = value; }
    float WrinkleWeight7() const { return m_wrinkleWeight7; }
    void SetWrinkleWeight7(float value) { m_wrinkleWeight7 = value; }

private:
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
