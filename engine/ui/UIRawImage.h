#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

// The texture widget: one texture drawn whole over the rectangle (a fill amount below 1 shows that
// fraction from the left), with its own material or a material made for it. An owner that draws
// something else (an input field's caret and selection) switches fillGeometry off and writes the
// geometry itself through ownGeometry(), then marks the widget changed.
class UIRawImage : public UIWidget
{
    QUORV_TYPE(UIRawImage, UIWidget)

public:
    Object* mainTexture() const override { return m_texture.get(); }
    void SetMainTexture(Object* texture);
    Material* material() const override { return m_material.get(); }
    void SetMaterial(Material* material);
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool fillGeometry = true;
    UIGeometry& ownGeometry() { return m_ownGeometry; }
    // The texture's own size.
    void MakePixelPerfect() override;

protected:
    void OnFill(UIGeometry& geometry) override;

private:
    Ref<Object> m_texture;
    Ref<Material> m_material;
    float m_fillAmount = 1.0f;
    UIGeometry m_ownGeometry;
};

}  // namespace QuorvEngine
