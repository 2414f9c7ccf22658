#pragma once

#include "timeline/KeyedProperty.h"

#include <memory>
#include <vector>

namespace DataEditor::Keyframe {

// Keys of a list of floats: one keyed property per element.
class ListKeys : public KeyedProperty
{
    QUORV_TYPE(ListKeys, KeyedProperty)

public:
    QuorvEngine::Value GetFrame(float time, float scalar) override;
    const std::vector<float>& GetFloatListFrame(float time, float scalar) override;
    void UpdateTime(float sceneTime) override;
    // Resolves and unloads itself, then its children in order.
    void PostLoadLate() override;
    void Unload() override;
    std::unique_ptr<KeyedPropertyBuilder> CreateBuilder() const override;
    bool ImplementsFloatListFrame() const override { return true; }

    std::vector<std::unique_ptr<KeyedProperty>> childProperties;
    // Created with the object and reused by every evaluation.
    std::vector<float> m_ret;
};

}  // namespace DataEditor::Keyframe
