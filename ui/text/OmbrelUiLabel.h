#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/text/LabelTextQueries.h"
#include "ui/text/OmbrelLabelBase.h"
#include "ui/text/OmbrelWdgtText.h"

// The text label of every screen: one text, literal or named by a localisation key and sheet, drawn in
// a bitmap font through the shared text engine. Colours are palette indices packed into the vertices.
// When the bitmap font lacks a glyph of the text, the label prints nothing itself and shows the text in
// a toolkit label child "__localized" drawn with the fallback dynamic font.
class OmbrelUiLabel : public OmbrelLabelBase, public LabelTextQueries<OmbrelUiLabel, OmbrelWdgtText>
{
    QUORV_TYPE(OmbrelUiLabel, OmbrelLabelBase)

public:
    static constexpr const char* c_localizedLabelName = "__localized";

    OmbrelUiLabel() = default;
    OmbrelUiLabel(const OmbrelUiLabel& other);
    ~OmbrelUiLabel() override;

    // --- text
    void SetText(const std::string& value) override;
    const std::string& textKey() const { return mTextKey; }
    void SetTextKey(const std::string& value);
    const std::string& textSheet() const { return mTextSheet; }
    void SetTextSheet(const std::string& value);
    const std::string& processedText();

    // --- font
    QuorvEngine::UIFont* bitmapFont() const { return mFont.get(); }
    void SetBitmapFont(QuorvEngine::UIFont* font);
    QuorvEngine::UIFont* font() const { return mFont.get(); }
    void SetFont(QuorvEngine::UIFont* value) { SetBitmapFont(value); }
    QuorvEngine::Object* ambigiousFont() const { return mFont.get(); }
    // Only a bitmap font is taken; anything else is ignored.
    void SetAmbigiousFont(QuorvEngine::Object* value);
    QuorvEngine::Material* material() const override;
    bool isValid() const override { return mFont.get() != nullptr; }
    int32_t defaultFontSize() const;

    // --- settings
    int32_t maxWidth() const { return mMaxWidth; }
    void SetMaxWidth(int32_t value);
    int32_t maxHeight() const { return mMaxHeight; }
    void SetMaxHeight(int32_t value);
    bool shrinkToFit() const { return mOverflow == Overflow::ShrinkContent; }
    void SetShrinkToFit(bool value);
    int32_t lineWidth() const { return UIWidget::width(); }
    void SetLineWidth(int32_t value) { SetWidth(value); }
    int32_t lineHeight() const { return UIWidget::height(); }
    void SetLineHeight(int32_t value) { SetHeight(value); }
    // Palette changes refill the geometry; the layout stays.
    int32_t insideColorIndex() const { return mInsideColorIndex; }
    void SetInsideColorIndex(int32_t value);
    int32_t outlineColorIndex() const { return mOutlineColorIndex; }
    void SetOutlineColorIndex(int32_t value);
    float outlineWidth() const { return mOutlineWidth; }
    void SetOutlineWidth(float value);

    // --- sizes (the fallback child's while it is in use)
    int32_t width() const override;
    int32_t height() const override;
    int32_t minWidth() const override;
    int32_t minHeight() const override;
    QuorvEngine::UILabel* LocalizedLabel() const { return m_dynamicLabelEnabled ? m_localizedLabel.get() : nullptr; }

    // --- operations
    void ProcessText() override;
    void ProcessAndRequest() override;
    void RefreshLocalization();
    void OmbrelLanguage_LanguageChanged() { RefreshLocalization(); }
    void RefreshTextKey();
    void EnableDynamicLabel();
    void EnableOmbrelLabel();
    void ResizeLocalizedCollider();
    void SetupOmbrelWdgtText() const;
    void UpdateOmbrelWdgtText() const;
    void MakePixelPerfect() override;
    QuorvEngine::Vector2 CalculatePrintedSize(const std::string& value);
    void OnUpdate() override;

    // --- what the text queries ask of the label
    void LoadTextEngine() { UpdateOmbrelWdgtText(); }
    static void ReleaseTextEngine() { OmbrelWdgtText::bitmapFont = nullptr; }
    // Overlay colours are stored with 8-bit precision.
    static QuorvEngine::Color OverlayColor(const QuorvEngine::Color& c);

    // --- fields set by templates and screens
    float mDynamicLabelOffsetX = 0.0f;
    float mDynamicLabelOffsetY = 0.0f;
    int32_t mMinWidth = 0;
    int32_t mMinHeight = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnFill(QuorvEngine::UIGeometry& geometry) override;

private:

    QuorvEngine::Ref<QuorvEngine::UIFont> mFont;
    std::string mTextKey;
    std::string mTextSheet;
    int32_t mMaxWidth = 0;
    int32_t mMaxHeight = 0;
    int32_t mInsideColorIndex = 0;
    int32_t mOutlineColorIndex = 0;
    float mOutlineWidth = 0.0f;
    QuorvEngine::Ref<QuorvEngine::UILabel> m_localizedLabel;
    bool m_forceUpdateLocalization = false;
    bool m_dynamicLabelEnabled = false;
    float m_lossyScale = 1.0f;
};
